// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question asked before the memo's unrecorded text is left behind: "Да"
// records it, "Нет" drops it, "Отмена" stays where the user was.
#include <QDate>
#include <QString>

enum class NoteAnswer { Record, Drop, Stay };

// "Сохранить заметку на dd.mm.yyyy?"
QString SaveNoteQuestion(const QDate &date);

// Asks it in a modal box captioned "Orvalen" ("Да" preselected, Escape is
// "Отмена"). Its buttons are named NoteYes, NoteNo and NoteCancel.
NoteAnswer AskToSaveNote(const QDate &date);

// Told when "Запомнить" finds no date for the note; the memo keeps its text.
inline const QString kNoDateForNote =
    QStringLiteral("Заметка не записана: не выбран день. Выберите день в календаре.");
