// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reminders of the notes: "Напоминание..." in "Файл" sets, changes or
// removes the reminder of the framed day's note (reminders.ini); every day
// with one shows the reminder's mark, a tooltip line, a word read out and
// its legend entry. One timer waits for the next reminder due; at its time
// the notice goes to the desktop's notifications (or to the program's own
// window where none answers), with "Открыть" and "Отложить". Reminders due
// while the program was not running, or passed over by a wake or a clock
// set forward, come in one list "Пропущенные напоминания". "Now" comes from
// one clock, which tests set.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "app/reminders/ReminderBook.h"
#include "app/reminders/ReminderNotifier.h"
#include "app/reminders/ReminderTray.h"
#include "app/reminders/ReminderWindow.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class QAction;
class ReminderTimer;

class ReminderFeature : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // `now` defaults to the system clock; `notifier` (owned, may be null:
    // the program's own window) to the desktop's notification service.
    ReminderFeature(CalendarWindow &window, QObject *parent);
    ReminderFeature(CalendarWindow &window, QObject *parent, Clock now, ReminderNotifier *notifier);
    // The program's own reminder window goes with the feature, also where
    // the window gave it no parent.
    ~ReminderFeature() override;

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    GridLayer *Layer() override { return this; }
    void DayMarksShown() override;
    void NoteStored(const QDate &date) override;

    LayerPlace Place() const override { return LayerPlace::Reminders; }
    void Paint(const LayerMonth &month, GridContent &content) override;
    DaySaying Say(const LayerMonth &month) const override;
    void AddLegend(const std::vector<const GridContent *> &shown,
                   std::vector<LegendEntry> &entries) const override;

    QAction *mnReminder = nullptr; // "Напоминание..."
    void mnReminderClick();
    // "Показывать при запуске заметку и напоминания дня" (ShowTodayAtStart in
    // calendar.ini once on): the start says today's note and the reminders
    // due today.
    QAction *mnShowTodayAtStart = nullptr;
    // What that start says; empty when there is nothing.
    QString TodayText() const;

    // What is due now is shown: on time as notices, the rest as missed.
    void ShowDue(bool atStart);
    // The answers of a notice, by the reminder's date.
    void OpenDay(const QDate &date);
    void SnoozeDay(const QDate &date, SnoozeChoice choice);
    // The clock was set or the machine woke.
    void ClockChanged();

    const ReminderBook &Book() const { return FBook; }
    ReminderTimer *Timer() const { return FTimer; }
    // The tray's icon, shown while reminders are set; a close of the window
    // by the user then only hides it (said once, the first time).
    ReminderTray *Tray() const { return FTray; }
    // "Выход" of the tray's menu: the window closes as "Выход" of its own
    // menu closes it, and the program ends.
    void ExitFromTray();
    // The program's own window of notices; null until one is shown.
    ReminderWindow *OwnWindow() const { return FOwnWindow; }

signals:
    // The reminders changed (set, removed, shown, put off).
    void RemindersChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WallMinute Now() const;
    void Start();
    void Armed();
    void Notify(const DueReminder &due, bool missed);
    ReminderNotice NoticeOfDate(const QDate &date) const;
    ReminderWindow *Own();
    void ShowOwn(const ReminderNotice &notice, bool missed);
    void Written(bool written);

    Clock FNow;
    ReminderNotifier *FNotifier = nullptr;
    ReminderBook FBook;
    ReminderTimer *FTimer = nullptr;
    QPointer<ReminderWindow> FOwnWindow;
    ReminderTray *FTray = nullptr;
    bool FTrayTold = false; // "TrayTold" in calendar.ini, once said
    bool FExiting = false;
    QDate FBalloonDay; // the day of the tray's last balloon (Windows)
};

// The reminder as a tooltip says it: "Напоминание: 09:00, за 1 день, каждый год".
QString ReminderLine(const Reminder &reminder);
