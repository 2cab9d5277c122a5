// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes file: one note per date, filed in the section of the grid's stored
// year under the key "dd.mm.yyyy". A note reads back exactly as it was stored
// (all its lines, any length, blanks and quotes at either end); a plain
// one-line note stays a plain `key=value` line, and whatever a note holds it
// never adds, changes or hides another line of the file. Pure logic.
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The note of `dateText` in section `gridYear`, or the empty text. Failures
// to read are absorbed (empty text).
QString ReadNote(const QString &fileName, std::int32_t gridYear, const QString &dateText);

// Stores the note; returns false when the file could not be written. The
// file must exist.
bool WriteNote(const QString &fileName, std::int32_t gridYear, const QString &dateText,
               const QString &note);

// Removes the note of `dateText` (its line only; the section stays, even
// when empty); a missing file or note is left alone. Returns false when the
// file could not be written.
bool DeleteNote(const QString &fileName, std::int32_t gridYear, const QString &dateText);

// The value written for a note, and back. Exposed for tests.
QString EncodeNoteValue(const QString &note);
QString DecodeNoteValue(const QString &value);

// The notes of section `gridYear`, each key with its note as ReadNote reads
// it, in file order; keys whose note is empty are left out. One pass over the
// section, through the parsed-file cache.
std::vector<std::pair<QString, QString>> ReadSectionNotes(const QString &fileName,
                                                          std::int32_t gridYear);

// The notes of `month` (1..12) of the grid's year `gridYear` (keys
// "dd.mm.yyyy" of that month whose note is not empty): day and note, in file
// order; none for a year the dates cannot be written in.
std::vector<std::pair<int, QString>> NotesOfMonth(const QString &fileName, std::int32_t gridYear,
                                                  int month);

// The days of NotesOfMonth.
std::vector<int> NotedDays(const QString &fileName, std::int32_t gridYear, int month);
