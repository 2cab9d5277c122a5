// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one face: "MS Sans Serif" as the forms were laid out for.
// Where it is missing, narrow faces stand in before the system's sans-serif,
// so that texts fit the places measured for its narrow letters.
#include <QFont>

namespace platform {

// The face at 8 points, regular or bold.
QFont ProgramFont(bool bold = false);

} // namespace platform
