// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderFeature.h"

#include "app/CalendarWindow.h"
#include "app/EventNotes.h"
#include "app/MonthPlacement.h"
#include "app/NoteDay.h"
#include "app/reminders/DesktopNotifier.h"
#include "app/reminders/ReminderDialog.h"
#include "app/reminders/ReminderTimer.h"
#include "app/reminders/ReminderWindow.h"
#include "marks/MarkFiles.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace {

// Ties the reminder book to the calendar window, the timer, the tray and the notices. The
// constructor reads the book, and Start runs later from the event loop. ShowDue takes what is due,
// marks it in the book, shows it through Notify and ends in Armed, which sets the timer for the
// next one. Changes by the user and snoozes also end in Armed, and their writes pass through
// Written, which throws on failure. The same book feeds the marks, tooltips and legend of the
// grids. With no session bus the notifier is null and the program's own window takes its place.
ReminderNotifier *SystemNotifier(QObject *parent)
{
#ifndef Q_OS_WIN
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        return new DesktopNotifier(bus, parent);
#else
    // The Windows build has no D-Bus: its notices show in the program's own
    // window.
    (void)parent;
#endif
    return nullptr; // the program's own window shows them
}

// A reminder due this long ago or more was missed (the program was not
// running, the machine slept, the clock was set forward); a later one comes
// on time.
constexpr WallMinute kMissedAfterMinutes = 2;

const QString kTrayToldKey = QStringLiteral("TrayTold");
const QString kShowTodayKey = QStringLiteral("ShowTodayAtStart");

} // namespace

QString ReminderLine(const Reminder &reminder)
{
    const int minute = reminder.minuteOfDay;
    // Width 2, base 10 and a zero fill: minute 545 of the day reads 09:05.
    QString line = QStringLiteral("Напоминание: %1:%2, %3")
                       .arg(minute / 60, 2, 10, QLatin1Char('0'))
                       .arg(minute % 60, 2, 10, QLatin1Char('0'))
                       .arg(DaysBeforeText(reminder.daysBefore));
    if (reminder.yearly)
        line += QStringLiteral(", каждый год");
    return line;
}

ReminderFeature::~ReminderFeature()
{
    delete FOwnWindow; // null once its parent deleted it
}

// The notifier is made without a parent because this object is not yet constructed; the other
// constructor adopts it. The clock watcher is made only here, so a feature given its own clock
// gets none.
ReminderFeature::ReminderFeature(CalendarWindow &window, QObject *parent)
    : ReminderFeature(window, parent, {}, SystemNotifier(nullptr))
{
    auto *watcher = new ClockWatcher(this);
    connect(watcher, &ClockWatcher::Changed, this, platform::Guarded([this] { ClockChanged(); }));
}

ReminderFeature::ReminderFeature(CalendarWindow &window, QObject *parent, Clock now,
                                 ReminderNotifier *notifier)
    : WindowFeature(window, parent),
      FNow(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })),
      FNotifier(notifier), FBook(window.DataFile(kRemindersFileName))
{
    // Setting the parent takes ownership: the notifier is deleted together with the feature.
    if (FNotifier) {
        FNotifier->setParent(this);
        connect(FNotifier, &ReminderNotifier::OpenAsked, this,
                platform::Guarded([this](const QDate &day) { OpenDay(day); }));
        connect(FNotifier, &ReminderNotifier::SnoozeAsked, this,
                platform::Guarded(
                    [this](const QDate &day, SnoozeChoice choice) { SnoozeDay(day, choice); }));
        // A notice the service could not take is shown in the own window as one that came on time,
        // not as missed.
        connect(
            FNotifier, &ReminderNotifier::Unavailable, this,
            platform::Guarded([this](const ReminderNotice &notice) { ShowOwn(notice, false); }));
    }
    mnReminder =
        window.AddMenuItem(MenuPlace::FileNotes, QStringLiteral("Напоминание..."), "mnReminder");
    mnReminder->setToolTip(QStringLiteral("Напоминание о заметке выбранного дня"));
    connect(mnReminder, &QAction::triggered, this,
            platform::Guarded([this] { mnReminderClick(); }));
    // The same for a day of its menu: the day framed, then its dialog.
    window.AddDayMenuItem(
        DayMenuPlace::Day, QStringLiteral("Напоминание…"), "mnDayReminder",
        [this](const CalendarDay &day) {
            // The day has to be framed first, because mnReminderClick works on the framed date. If
            // framing fails, no dialog opens.
            platform::RunGuarded([&] {
                if (const std::optional<QDate> date = NoteDateOf(day.date);
                    date && Window.FrameDate(*date))
                    mnReminderClick();
            });
        },
        [](const CalendarDay &day) { return NoteDateOf(day.date).has_value(); });
    mnShowTodayAtStart = window.AddMenuItem(
        MenuPlace::ServiceStart, QStringLiteral("Показывать при запуске заметку и напоминания дня"),
        "mnShowTodayAtStart");
    mnShowTodayAtStart->setCheckable(true);
    // The timer asks the time through FNow, so it and ShowDue go by the same clock.
    FTimer = new ReminderTimer([this] { return FNow(); }, this);
    connect(FTimer, &ReminderTimer::Due, this, platform::Guarded([this] { ShowDue(false); }));
    FTray = new ReminderTray(this);
    FTray->SetToday(window.Today());
    connect(FTray, &ReminderTray::OpenAsked, this, platform::Guarded([this] { OpenDay({}); }));
    connect(FTray, &ReminderTray::ExitAsked, this, platform::Guarded([this] { ExitFromTray(); }));
    // FBalloonDay is read at the click, not now. While it is still unset, OpenDay gets an invalid
    // date and only brings the window up.
    connect(FTray, &ReminderTray::MessageClicked, this,
            platform::Guarded([this] { OpenDay(FBalloonDay); }));
    // Close events reach the top-level window, so the filter sits there and not on the dialog
    // parent itself.
    if (QWidget *parent = window.DialogParent())
        parent->window()->installEventFilter(this);
    // The result is not needed here: the book keeps the damage text, and Start shows it.
    FBook.Read();
    FTray->SetShown(!FBook.All().empty());
    // Once the window is up: the damage named, what was missed listed.
    QTimer::singleShot(0, this, platform::Guarded([this] { Start(); }));
}

WallMinute ReminderFeature::Now() const
{
    return WallMinuteOf(FNow());
}

void ReminderFeature::Start()
{
    if (!FBook.Damage().isEmpty())
        platform::ShowMessage(
            QStringLiteral("Файл %1 повреждён и не будет изменён, пока вы не измените "
                           "напоминание:\n%2")
                .arg(QDir::toNativeSeparators(Window.DataFile(kRemindersFileName)),
                     FBook.Damage()));
    // Comes before TodayText, which then works from what is still pending once the missed ones are
    // marked.
    ShowDue(true);
    if (mnShowTodayAtStart->isChecked())
        if (const QString today = TodayText(); !today.isEmpty())
            platform::ShowMessage(today);
}

// Refreshes what is derived from the book: the timer, the tray's list, the icon and the listeners
// of RemindersChanged. Call it after each change to the book; without it the timer would go on
// waiting for the old time.
void ReminderFeature::Armed()
{
    // Next is empty when nothing is pending, and that is passed on as it is.
    FTimer->Arm(FBook.Next());
    QStringList coming;
    for (const DueReminder &due : FBook.Coming(5))
        coming << WallMinuteText(due.pending.due) + QStringLiteral(" — ") +
                      NoticeOfDate(due.date).body;
    FTray->SetComing(coming);
    FTray->SetShown(!FBook.All().empty());
    emit RemindersChanged();
}

void ReminderFeature::ReadSettings(const TIniFile &ini, const QString &section)
{
    FTrayTold = ini.ReadBool(section, kTrayToldKey, false);
    mnShowTodayAtStart->setChecked(ini.ReadBool(section, kShowTodayKey, false));
}

void ReminderFeature::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteBoolOnceChanged(ini, section, kTrayToldKey, FTrayTold);
    WriteBoolOnceChanged(ini, section, kShowTodayKey, mnShowTodayAtStart->isChecked());
}

// Builds up to two parts, the note and the reminders, and joins them with a blank line. With
// neither, the result is empty and Start shows no message.
QString ReminderFeature::TodayText() const
{
    const QDate today = Window.Today();
    QStringList lines;
    const QString note =
        ReadNote(Window.DataFile(kEventsFileName), today.year(), platform::DateToText(today));
    if (!note.isEmpty())
        lines
            << QStringLiteral("Заметка на сегодня, %1:\n%2").arg(platform::DateToText(today), note);
    QStringList due;
    // Asking for as many as the book holds means that nothing is cut off. Only pending occurrences
    // are listed, so the day compared is the one the reminder falls due, not the date of its note.
    for (const DueReminder &coming : FBook.Coming(FBook.All().size()))
        if (DateOfWallMinute(coming.pending.due) == today)
            due << QStringLiteral("%1 — %2").arg(WallMinuteText(coming.pending.due).mid(11),
                                                 NoticeOfDate(coming.date).body);
    if (!due.isEmpty())
        lines << QStringLiteral("Напоминания на сегодня:\n") + due.join(u'\n');
    return lines.join(QStringLiteral("\n\n"));
}

void ReminderFeature::DayMarksShown()
{
    FTray->SetToday(Window.Today());
}

bool ReminderFeature::eventFilter(QObject *watched, QEvent *event)
{
    // The user's own close (the title bar's button, the window manager's
    // key) while reminders are set keeps the program in the tray; a close
    // from the program ("Выход", Ctrl+Q) ends it as always.
    if (event->type() == QEvent::Close && event->spontaneous() && !FExiting && FTray->Shown()) {
        // Ignoring the event refuses the close, and returning true keeps it from the window's own
        // handler. Both are needed for the window to be hidden rather than closed.
        event->ignore();
        static_cast<QWidget *>(watched)->hide();
        if (!FTrayTold) {
            // WriteSettings saves this flag, so the message is not repeated in later runs.
            FTrayTold = true;
            FTray->Say(QStringLiteral("Orvalen остаётся в области уведомлений, чтобы напомнить "
                                      "о заметках. Выход — в меню этого значка."));
        }
        return true;
    }
    return WindowFeature::eventFilter(watched, event);
}

void ReminderFeature::ExitFromTray()
{
    QWidget *parent = Window.DialogParent();
    if (!parent)
        return;
    // Lets the close pass the event filter. It is reset right after because the window may refuse
    // to close, and then the program goes on running.
    FExiting = true;
    const bool closed = parent->window()->close();
    FExiting = false;
    // A window closed while hidden ends no event loop by itself.
    if (closed)
        QCoreApplication::quit();
}

// Turns the book's false into an exception, so the caller's remaining steps are skipped. The text
// carries the file's path in the platform's own form.
void ReminderFeature::Written(bool written)
{
    if (!written)
        throw platform::IniWriteError(
            QDir::toNativeSeparators(Window.DataFile(kRemindersFileName)));
}

ReminderNotice ReminderFeature::NoticeOfDate(const QDate &date) const
{
    // The note is looked up by the reminder's own date, not by the day it is due, and read from
    // the file each time, so the notice carries its present text.
    const QString events = Window.DataFile(kEventsFileName);
    return NoticeOf(date, ReadNote(events, date.year(), platform::DateToText(date)));
}

ReminderWindow *ReminderFeature::Own()
{
    // FOwnWindow turns null when its parent deletes the window, so the next notice makes a new
    // one.
    if (!FOwnWindow) {
        FOwnWindow = new ReminderWindow(Window.DialogParent());
        // Queued, so the handler runs from the event loop after the window has finished with the
        // click that sent the signal. The snooze connection below does the same.
        connect(FOwnWindow, &ReminderWindow::OpenAsked, this,
                platform::Guarded([this](const QDate &day) { OpenDay(day); }),
                Qt::QueuedConnection);
        connect(FOwnWindow, &ReminderWindow::SnoozeAsked, this,
                platform::Guarded(
                    [this](const QDate &day, SnoozeChoice choice) { SnoozeDay(day, choice); }),
                Qt::QueuedConnection);
    }
    return FOwnWindow;
}

void ReminderFeature::ShowOwn(const ReminderNotice &notice, bool missed)
{
    ReminderWindow *own = Own();
    own->Add(notice, missed);
    own->show();
    own->raise();
}

void ReminderFeature::Notify(const DueReminder &due, bool missed)
{
    const ReminderNotice notice = NoticeOfDate(due.date);
#ifdef Q_OS_WIN
    // No notification service: the tray's balloon tells it (a click on it
    // opens the day), and the program's own window holds its buttons.
    if (!missed && FTray->Shown()) {
        // Only the latest balloon's day is kept: after two in a row, a click opens the second
        // one's day.
        FBalloonDay = due.date;
        FTray->Say(notice.body);
    }
#endif
    // Missed reminders go to the own window even when a notifier exists.
    if (missed || !FNotifier) {
        ShowOwn(notice, missed);
    } else {
        FNotifier->Show(notice);
    }
}

void ReminderFeature::ShowDue(bool atStart)
{
    // Read once, so that the whole batch is judged by the same minute. DueAt returns a list of its
    // own, which lets MarkShown change the book during the loop.
    const WallMinute now = Now();
    // Each is marked shown before it shows: whatever the clock does next,
    // it never comes twice.
    for (const DueReminder &due : FBook.DueAt(now)) {
        Written(FBook.MarkShown(due));
        // For one due at 09:00, a check at 09:01 gives a difference of 1 and an ordinary notice;
        // at 09:02 the difference is 2 and it counts as missed. At the start each one counts as
        // missed, however recent.
        Notify(due, atStart || now - due.pending.due >= kMissedAfterMinutes);
    }
    // Done even when nothing was due, as the timer has to be set again in that case too.
    Armed();
}

void ReminderFeature::ClockChanged()
{
    FTimer->ClockChanged();
}

void ReminderFeature::OpenDay(const QDate &date)
{
    if (QWidget *parent = Window.DialogParent()) {
        QWidget *window = parent->window();
        // Also brings back a window that the event filter hid in the tray, or one that is
        // minimized.
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
    // An invalid date, as the tray's open command gives, leaves the framed day as it was.
    if (date.isValid())
        Window.FrameDate(date);
}

void ReminderFeature::SnoozeDay(const QDate &date, SnoozeChoice choice)
{
    const Reminder *reminder = FBook.Of(date);
    if (!reminder)
        return; // removed meanwhile
    // What it shows again: the occurrence shown last.
    const WallMinute now = Now();
    // The answer brings only the reminder's date, so the occurrence is put together again from the
    // book. Where nothing is recorded as shown, now stands in.
    Pending shown{now, reminder->shownUpTo.value_or(now), date};
    // The reminder's own minute of day matters only for the choice of tomorrow; the other two
    // count from now.
    Written(FBook.Snooze({date, shown}, SnoozeUntil(choice, now, reminder->minuteOfDay)));
    Armed();
}

void ReminderFeature::mnReminderClick()
{
    const std::optional<QDate> date = Window.FramedDate();
    // With no day framed, an invalid date is asked about instead. The uses of *date below rely on
    // that giving a refusal text.
    const QString refusal = date ? ReminderRefusal(*date) : ReminderRefusal(QDate());
    if (!refusal.isEmpty()) {
        platform::ShowMessage(refusal);
        return;
    }
    const Reminder *kept = FBook.Of(*date);
    // The dialog gets a copy. Its exec runs an event loop in which the timer can change the book,
    // so kept must not be used after it.
    ReminderDialog dialog(*date, kept ? std::optional<Reminder>(*kept) : std::nullopt,
                          Window.DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An accepted dialog without a reminder means removal. Now is read after the dialog closes, so
    // the time spent in it counts as past.
    if (const std::optional<Reminder> chosen = dialog.Chosen())
        Written(FBook.Set(*chosen, Now()));
    else
        Written(FBook.Remove(*date));
    Armed();
    // The grids show marks made from the book by Paint and Say, so they are filled again after the
    // change.
    Window.FillGridsAgain();
}

void ReminderFeature::NoteStored(const QDate &date)
{
    // Goes on only for a day with a reminder whose note is now empty; storing a note with text
    // asks nothing.
    if (!FBook.Of(date))
        return;
    const QString events = Window.DataFile(kEventsFileName);
    if (!ReadNote(events, date.year(), platform::DateToText(date)).isEmpty())
        return;
    // Declining keeps the reminder, although its note is gone.
    if (!platform::ConfirmBox(QStringLiteral("Заметка на %1 удалена. Убрать и её напоминание?")
                                  .arg(platform::DateToText(date))))
        return;
    Written(FBook.Remove(date));
    Armed();
    Window.FillGridsAgain();
}

namespace {

// The day (1..31) of `month` that `reminder` marks, or 0.
int MarkedDay(const Reminder &reminder, const LayerMonth &month)
{
    // The table counts months from 0 and QDate from 1: March is 2 here and 3 there, hence the + 1
    // below.
    const TMonth &shown = month.table.Months[month.month];
    if (reminder.date.month() != month.month + 1)
        return 0;
    // A yearly reminder marks its first year and later ones up to 9999. One of 29 February 2024
    // gives 0 in 2023, min(29, 28) = 28 in 2025 and 29 in 2028.
    const std::int32_t year = month.table.Year;
    if (reminder.yearly ? year < reminder.date.year() || year > 9999 : year != reminder.date.year())
        return 0;
    // 29 February, yearly, on the 28th of a common year.
    return std::min<int>(reminder.date.day(), shown.Days);
}

} // namespace

// Only sets marks and clears none, so two reminders on one day simply share the cell.
void ReminderFeature::Paint(const LayerMonth &month, GridContent &content)
{
    const std::uint8_t firstDay = month.table.Months[month.month].FirstDay;
    for (const Reminder &reminder : FBook.All()) {
        if (const int day = MarkedDay(reminder, month)) {
            // CellOfDay takes the day counted from 0, so the 1st goes in as 0.
            const DayCell cell = CellOfDay(day - 1, firstDay);
            content.reminders[cell.weekday][cell.week] = true;
        }
    }
}

DaySaying ReminderFeature::Say(const LayerMonth &month) const
{
    // Gathered once for the month and copied into both functions below, which can then outlive
    // this call and any change to the book. They go on giving these lines until Say is called
    // again.
    std::vector<std::pair<int, QString>> lines;
    for (const Reminder &reminder : FBook.All())
        if (const int day = MarkedDay(reminder, month))
            lines.emplace_back(day, ReminderLine(reminder));
    if (lines.empty())
        return {};
    DaySaying saying;
    // One day can have several lines: in a common year, yearly reminders of 28 and 29 February
    // both fall on the 28th, and the tooltip gives both.
    saying.toolTip = [lines](std::uint8_t day) {
        QStringList said;
        for (const auto &[marked, line] : lines)
            if (marked == day)
                said << line;
        return said;
    };
    // The word is given once, however many reminders share the day.
    saying.words = [lines](std::uint8_t day, const GridContent &) {
        for (const auto &[marked, line] : lines)
            if (marked == day)
                return QStringList{QStringLiteral("напоминание")};
        return QStringList();
    };
    return saying;
}

void ReminderFeature::AddLegend(const std::vector<const GridContent *> &shown,
                                std::vector<LegendEntry> &entries) const
{
    for (const GridContent *content : shown) {
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                // Cells whose day number is 0 are passed over, so a mark counts only where a day
                // is shown.
                if (content->days[d][w] != 0 && content->reminders[d][w]) {
                    CellLook sample = LegendSample();
                    sample.reminder = true;
                    entries.push_back({sample, QStringLiteral("Напоминание")});
                    // The first marked day settles it: the legend gets one entry however many
                    // grids and days carry the mark, and none without such a day.
                    return;
                }
            }
        }
    }
}
