// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated text for the property tests of what the program stores.
#include "platform/AnsiText.h"

#include <QString>
#include <random>

namespace testsupport {

// Text a user may type or paste, drawn with `random`: `pieces` Cyrillic and
// Latin words, signs and mojibake (UTF-8 Cyrillic shown as Windows-1251, as
// "РџСЂРёРІРµС‚"), some apart, some run together. Every character is in
// Windows-1251; no line break or tab, and no space at either end.
inline QString RandomUserText(std::mt19937 &random, int pieces)
{
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    static const QString cyrillic =
        QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    static const QString latin =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    static const QString signs = QStringLiteral(".,;:!?-—–«»№()\"'%€¤\\/=[]_");
    auto word = [&](const QString &letters) {
        QString out;
        for (qsizetype n = 1 + pick(8); n > 0; --n)
            out += letters.at(pick(letters.size()));
        return out;
    };
    QString text;
    for (int i = 0; i < pieces; ++i) {
        if (i > 0 && pick(3) != 0)
            text += QLatin1Char(' ');
        switch (pick(4)) {
        case 0:
            text += word(cyrillic);
            break;
        case 1:
            text += word(latin);
            break;
        case 2:
            text += signs.at(pick(signs.size()));
            break;
        default:
            text += platform::DecodeAnsi(word(cyrillic).toUtf8());
            break;
        }
    }
    return text;
}

} // namespace testsupport
