// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the bitmap buttons, drawn in code so that they stay crisp at
// any scale. The same glyph serves every button with the same role.
#include <QIcon>

namespace platform {

QIcon GlyphAdd();        // add / store: bbtnAdd of the dialogs, bbtnEventRecord
QIcon GlyphDelete();     // bbtnDelete
QIcon GlyphOk();         // confirm buttons
QIcon GlyphCancel();     // cancel buttons
QIcon GlyphDateNumber(); // btnDateNumber
QIcon GlyphDates();      // btnDates
QIcon GlyphPeriod();     // btnPeriod
QIcon GlyphOpen();       // bbtnOpen

} // namespace platform
