// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

// Runs one-button boxes on a nested event loop: the two Show functions differ only in the icon
// they pass, which also picks the object name, while ConfirmBox builds its own box because it
// needs two buttons and an answer.
void ShowBox(QMessageBox::Icon icon, const QString &text)
{
    // With no active window the parent is null and the box stands as a window of its own.
    QMessageBox box(icon, kApplicationTitle, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(icon == QMessageBox::Critical ? QStringLiteral("ErrorBox")
                                                    : QStringLiteral("MessageBox"));
    box.exec();
}

} // namespace

void ShowMessage(const QString &text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString &message)
{
    ShowBox(QMessageBox::Critical, message);
}

bool ConfirmBox(const QString &question)
{
    QMessageBox box(QMessageBox::Question, kApplicationTitle, question,
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ConfirmBox"));
    box.setDefaultButton(QMessageBox::No);
    // Closing the window counts as the escape button too, so exec() then returns No and the caller
    // gets false.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace platform
