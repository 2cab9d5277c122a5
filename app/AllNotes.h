// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every note of the notes file, decoded through the notes' own codec, for
// the commands that take all notes at once (the iCalendar export). Pure logic.
#include "marks/ICalendarExport.h"

#include <vector>

// The notes of every year section (a section named by a stored year, as the
// program writes them), in file order; keys that hold no note are skipped.
std::vector<NoteItem> ReadAllNotes(const QString &fileName);
