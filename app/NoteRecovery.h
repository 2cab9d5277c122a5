// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memo's unrecorded text when the system ends the program (a logout, a
// shutdown, `kill`): nobody may be there to answer "Сохранить заметку?", so
// the text is neither recorded nor lost. It is kept in unrecorded-notes.ini
// in the data folder (the layout of events.ini: a section per year, a key
// per date), and the next start asks about each note kept there, showing
// it: "Да" records it in events.ini, as the answer would have, "Нет" drops
// it, "Отмена" asks again at the start after.
#include <QDate>
#include <QString>

// Keeps `note`, the memo's text for `date`, for the next start; a note
// emptied (a removal not recorded) is not kept: the stored note stays.
// False, said on standard error, when the file could not be written.
bool KeepUnrecordedNote(const QString &appDir, const QDate &date, const QString &note);

// The question of the next start, one box per note kept (named
// UnrecordedNoteQuestion; buttons UnrecordedYes, UnrecordedNo, UnrecordedCancel).
QString UnrecordedNoteQuestion(const QDate &date, const QString &note);
void AskAboutUnrecordedNotes(const QString &appDir);
