// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of a month grid: a table of its 42 day cells,
// in rows and columns as they are shown, each cell named by its owner's
// words for the day (full date, weekday, what is marked on it).

// Makes Qt's accessibility ask for a grid's table interface; once per
// program, every grid calls it.
void InstallMonthGridAccessibility();
