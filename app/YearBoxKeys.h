// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year box's key filter: which keys reach the box, told by their Windows
// virtual-key codes, in which the filter's rules are written. Pure logic.

// The virtual-key code of a key as the year box's filter knows them (8 =
// Backspace, 13 = Enter, 35 End, 36 Home, 37..40 arrows, 46 Delete, 48..57
// digits, 96..105 keypad digits, 65..90 letters, ...); 0 for a key without one.
int VirtualKeyOf(int qtKey, bool keypad);

// Whether a key edits a number and may reach the year box: Backspace, End,
// Home, Left, Right, Delete, the digits and the minus of both keyboards (the
// box itself takes a minus only at the front: a year before 1).
bool IsYearEditKey(int virtualKey);

inline constexpr int kVirtualKeyEnter = 13;
