// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Floor division and the matching remainder, so that negative years and day
// numbers need no special cases (C++ division truncates towards zero).
#include <cstdint>

// floor(a / b) for b > 0 and a > INT32_MIN + b.
constexpr std::int32_t FloorDiv(std::int32_t a, std::int32_t b)
{
    return (a >= 0 ? a : a - (b - 1)) / b;
}

// a - b * floor(a / b), in 0 .. b - 1, for b > 0 and a > INT32_MIN + b.
constexpr std::int32_t FloorMod(std::int32_t a, std::int32_t b)
{
    return a - b * FloorDiv(a, b);
}
