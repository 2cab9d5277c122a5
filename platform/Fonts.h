// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one face: "MS Sans Serif" as the forms were laid out for.
// Where it is missing, narrow faces stand in before the system's sans-serif,
// so that texts fit the places measured for its narrow letters.
#include <QFont>
#include <QString>

namespace platform {

// The face at 8 points, regular or bold.
QFont ProgramFont(bool bold = false);

// `font`, made smaller in half points down to 6 points when `text` is wider
// than `width` pixels in it, so that a text longer than its place was laid
// out for still shows whole.
QFont FontFitting(const QFont &font, const QString &text, int width);

// Whether `font` asks first for a face whose letters are semi-condensed
// already (DejaVu Sans Condensed, 87 % wide): there a request for
// QFont::SemiCondensed draws the same glyphs, yet loads the face once more.
bool DrawnSemiCondensed(const QFont &font);

} // namespace platform
