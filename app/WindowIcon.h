// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QIcon>

// The program's window icon: the installed SVG icon drawn ahead at the sizes
// the X window system is given (data/window-icon, kept equal to the SVG by
// test_window_icon), built in as their pixels. Rendering the SVG took a tenth
// of the time to the first window, and decoding the PNG pictures a fiftieth.
QIcon WindowIcon();
