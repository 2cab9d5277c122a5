// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the program that its first window does not use, with the
// libraries only they need: on Linux each is a module (orvalen-NAME.so)
// that the program loads when one of its functions is first called; the
// Windows program and the tests link the same code in. A module gives the
// table of its functions (ICalendarTable.h, PrintTable.h, SyncTable.h); the
// program's functions of the same names (ICalendarCalls.cpp, PrintCalls.cpp,
// SyncCalls.cpp) call through it.

// The name every module gives its table under.
#define ORVALEN_MODULE_TABLE orvalen_module_table
