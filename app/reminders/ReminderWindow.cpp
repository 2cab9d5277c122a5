// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderWindow.h"

#include "platform/HandlerGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lists reminders as rows of one layout, a widget per day, with the day kept as a property of the
// widget so that Add can find the row and replace it. A row's buttons first go through Answered,
// which takes the row out and hides the window after the last one, and then emit the signal with
// the day. Add does not show the window itself.
const char *const kDayProperty = "reminderDay";

} // namespace

ReminderWindow::ReminderWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReminderWindow"));
    setWindowTitle(QStringLiteral("Напоминание"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    FLines = new QVBoxLayout(this);
    setModal(false);
}

int ReminderWindow::Lines() const
{
    return FLines->count();
}

void ReminderWindow::Add(const ReminderNotice &notice, bool missed)
{
    for (int k = 0; k < FLines->count(); ++k) {
        QWidget *line = FLines->itemAt(k)->widget();
        if (line && line->property(kDayProperty).toDate() == notice.day) {
            FLines->removeWidget(line);
            delete line;
            // Replacing keeps at most one line per day, so the first match ends the search.
            break;
        }
    }
    // Once set, the flag stays until the list is empty: a notice added with `missed` false after a
    // missed one leaves the title as it was.
    FMissed = FMissed || missed;
    setWindowTitle(FMissed ? QStringLiteral("Пропущенные напоминания")
                           : QStringLiteral("Напоминание"));
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("ReminderLine"));
    line->setProperty(kDayProperty, notice.day);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(notice.body, line);
    text->setObjectName(QStringLiteral("lReminderText"));
    // A note's text is shown as typed; "<b>" in it must not be taken for markup.
    text->setTextFormat(Qt::PlainText);
    row->addWidget(text, 1);
    auto *open = new QPushButton(QStringLiteral("Открыть"), line);
    open->setObjectName(QStringLiteral("btnOpen"));
    auto *snooze = new QPushButton(QStringLiteral("Отложить"), line);
    snooze->setObjectName(QStringLiteral("btnSnooze"));
    auto *choices = new QMenu(snooze);
    choices->setObjectName(QStringLiteral("mnSnooze"));
    // A copy for the handlers below, which run long after the reference `notice` may be gone.
    const QDate day = notice.day;
    const std::pair<const char *, SnoozeChoice> kChoices[] = {
        {"на 10 минут", SnoozeChoice::TenMinutes},
        {"на час", SnoozeChoice::OneHour},
        {"до завтра", SnoozeChoice::Tomorrow}};
    for (const auto &[label, choice] : kChoices) {
        QAction *action = choices->addAction(QString::fromUtf8(label));
        connect(action, &QAction::triggered, this,
                platform::Guarded([this, line, day, choice = choice] {
                    // The line leaves the layout before the signal goes out, so a receiver that
                    // calls Add for the same day gets a new line and does not delete this one.
                    Answered(line);
                    emit SnoozeAsked(day, choice);
                }));
    }
    snooze->setMenu(choices);
    row->addWidget(open);
    row->addWidget(snooze);
    connect(open, &QPushButton::clicked, this, platform::Guarded([this, line, day] {
                Answered(line);
                emit OpenAsked(day);
            }));
    FLines->addWidget(line);
    adjustSize();
}

void ReminderWindow::Answered(QWidget *line)
{
    FLines->removeWidget(line);
    line->hide();
    // The click being handled comes from a child of this line, so deletion waits for the event
    // loop.
    line->deleteLater();
    if (FLines->count() == 0) {
        FMissed = false;
        hide();
    } else {
        adjustSize();
    }
}
