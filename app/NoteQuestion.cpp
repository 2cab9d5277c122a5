// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteQuestion.h"

#include "platform/DateText.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// Turns the button clicked in a modal box into a NoteAnswer; the box takes its text from
// SaveNoteQuestion, and the answer comes from comparing the clicked button with those added to the
// box.
QString SaveNoteQuestion(const QDate &date)
{
    return QStringLiteral("Сохранить заметку на %1?").arg(platform::DateToText(date));
}

NoteAnswer AskToSaveNote(const QDate &date)
{
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QMessageBox::Question, platform::kApplicationTitle, SaveNoteQuestion(date),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("NoteQuestion"));
    QPushButton *yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("NoteYes"));
    no->setObjectName(QStringLiteral("NoteNo"));
    cancel->setObjectName(QStringLiteral("NoteCancel"));
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return NoteAnswer::Record;
    if (box.clickedButton() == no)
        return NoteAnswer::Drop;
    // Escape and closing the box count as a click on the escape button, so both end here.
    return NoteAnswer::Stay;
}
