// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's files are Windows-1251 text. These two routines are the one
// place where bytes become text and text becomes bytes for that code page.
#include <QByteArray>
#include <QString>

namespace platform {

// Windows-1251 bytes to text; every byte 0x80-0xFF maps to one character and
// back (0x98, unassigned in the code page, survives as U+0098).
QString DecodeAnsi(const QByteArray &bytes);

// Text to Windows-1251 bytes; a character the code page lacks becomes '?'.
QByteArray EncodeAnsi(const QString &text);

// True when the code page holds `c`: it comes back unchanged from
// EncodeAnsi and DecodeAnsi (a surrogate half never does).
bool IsAnsiCharacter(QChar c);

} // namespace platform
