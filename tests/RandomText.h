// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Generated text for the property tests of what the program stores.
#include "platform/AnsiText.h"

#include <QString>
#include <QStringList>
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

// Any text a user may type or paste into a one-line box, drawn with
// `random`: the pieces of RandomUserText and letters outside Windows-1251
// (Kazakh, Greek, Chinese, ticks, emoji outside the basic plane, combining
// marks), the profile's own signs, tabs and other control characters, and
// at either end blanks and quotes of either kind, alone or in pairs. No line
// break and no NUL: no line of a file holds those.
inline QString RandomPastedText(std::mt19937 &random, int pieces)
{
    auto pick = [&](qsizetype n) {
        return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random));
    };
    static const QStringList foreign = {
        QStringLiteral("Қайрат"), QStringLiteral("ӘҒҚҢӨҰҮҺІ"), QStringLiteral("Ωμέγα"),
        QStringLiteral("班组"),   QStringLiteral("✓"),         QStringLiteral("😀"),
        QStringLiteral("𝄞"),      QStringLiteral("е\u0308"),   QStringLiteral("\u00A0"),
        QStringLiteral("\uFEFF"), QStringLiteral("ẞ"),         QStringLiteral("\u200B")};
    static const QStringList signs = {
        QStringLiteral("="),  QStringLiteral(";"),    QStringLiteral("["),    QStringLiteral("]"),
        QStringLiteral("\""), QStringLiteral("'"),    QStringLiteral("\t"),   QStringLiteral("\v"),
        QStringLiteral("\f"), QStringLiteral("\x1A"), QStringLiteral("\x01"), QStringLiteral("#")};
    static const QStringList ends = {
        QStringLiteral(" "), QStringLiteral("  "),   QStringLiteral("\t"), QStringLiteral("\""),
        QStringLiteral("'"), QStringLiteral("\x1A"), QStringLiteral("\v")};
    QString text;
    for (int i = 0; i < pieces; ++i) {
        switch (pick(3)) {
        case 0:
            text += foreign.at(pick(foreign.size()));
            break;
        case 1:
            text += signs.at(pick(signs.size()));
            break;
        default:
            text += RandomUserText(random, 1);
            break;
        }
    }
    switch (pick(4)) {
    case 0: { // the same quote around it
        const QString quote = pick(2) == 0 ? QStringLiteral("\"") : QStringLiteral("'");
        text = quote + text + quote;
        break;
    }
    case 1:
        text = ends.at(pick(ends.size())) + text + ends.at(pick(ends.size()));
        break;
    case 2:
        text = ends.at(pick(ends.size())) + text;
        break;
    default:
        break;
    }
    return text;
}

} // namespace testsupport
