// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramEnd.h"

#include "app/MainForm.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace {

// Dialogs that open again as each one is cancelled are given up on after
// this many: the end goes on over them.
constexpr int kMostDialogs = 50;

void CancelDialogsThen(const std::function<void()> &then, int cancelled)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || cancelled >= kMostDialogs) {
        then();
        return;
    }
    // Its own loop ends and the handler that opened it goes on as after
    // "Отмена"; the end goes on once that handler has returned.
    modal->close(); // a box closes by its Escape button, a dialog rejects
    if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
        dialog->reject();
    QTimer::singleShot(0, qApp, [then, cancelled] { CancelDialogsThen(then, cancelled + 1); });
}

} // namespace

void EndOnRequest(TMainForm &form)
{
    CancelDialogsThen(
        [window = QPointer<TMainForm>(&form)] {
            if (window)
                window->CloseKeepingNote();
            QCoreApplication::quit();
        },
        0);
}

void CancelDialogs()
{
    CancelDialogsThen([] {}, 0);
}
