// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours the program keeps for marked days, as COLORREF (0x00BBGGRR).
// Plain numbers: files and pure logic name them without a widget header.
#include <cstdint>

// Text colour meaning "the system window-text colour" rather than a COLORREF.
inline constexpr std::uint32_t clWindowText = 0x80000008u;
inline constexpr std::uint32_t clRed = 255u; // COLORREF 0x00BBGGRR
inline constexpr std::uint32_t clBlue = 0xFF0000u;
inline constexpr std::uint32_t clLime = 65280u;
inline constexpr std::uint32_t clAqua = 0xFFFF00u;
inline constexpr std::uint32_t clFuchsia = 0xFF00FFu;
inline constexpr std::uint32_t clMaroon = 128u;
