// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A square picture built into the program as its pixels: scripts/png-pixels.py
// writes them from PNG files when the program is built, so that showing the
// picture decodes nothing.
#include <cstdint>

struct PixelPicture {
    int size;                  // width and height in pixels
    const std::uint32_t *argb; // size × size words 0xAARRGGBB, row by row (QImage::Format_ARGB32)
};
