// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramEnd.h"

#include "app/MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

// Dialogs that open again as each one is cancelled are given up on after
// this many: the window closes over them.
constexpr int kMostDialogs = 50;

void EndAfterDialogs(QPointer<TMainForm> form, int cancelled)
{
    if (!form)
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && cancelled < kMostDialogs) {
        // Its own loop ends and the handler that opened it goes on as after
        // "Отмена"; the end goes on once that handler has returned.
        modal->close(); // a box closes by its Escape button, a dialog rejects
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
        QTimer::singleShot(0, form, [form, cancelled] { EndAfterDialogs(form, cancelled + 1); });
        return;
    }
    form->CloseKeepingNote();
    QCoreApplication::quit();
}

} // namespace

void EndOnRequest(TMainForm &form)
{
    EndAfterDialogs(&form, 0);
}
