// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders as a feature of the window: the mark, tooltip line, word and
// legend entry of a day with one; the dialog that sets it; reminders.ini read
// at the start, a damaged one named and left as it is; and the notices at
// their time through a notification service of the tests' own on a private
// bus (or the program's own window where none answers), their answers, the
// missed ones in one list, and nothing shown twice whichever way the clock
// goes. "Now" is a clock the test sets: no test waits for the time.
#include "app/reminders/ReminderFeature.h"

#include "FakeCalendarWindow.h"
#include "TestSupport.h"
#include "app/EventNotes.h"
#include "app/reminders/DesktopNotifier.h"
#include "app/reminders/ReminderDialog.h"
#include "app/reminders/ReminderTimer.h"
#include "app/reminders/ReminderWindow.h"
#include "platform/IniFile.h"
#include "tests/app/PrivateNotificationBus.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

QDateTime At(int y, int m, int d, int hour, int minute)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute));
}

// Every test starts at the same moment with an empty note file and no reminders.ini. The tests own
// their features as locals, so a feature is gone before the window and folder it refers to.
class ReminderFeatureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Weekdays count from Monday as 0, which makes Friday 4; the second argument says whether
        // the year is a leap one.
        m_window.year = FakeCalendarWindow::Table(2027, false, 4); // 1 January 2027: a Friday
        m_events = m_window.DataFile(QStringLiteral("events.ini"));
        m_file = m_window.DataFile(QStringLiteral("reminders.ini"));
        // Only the note file is created. Leaving reminders.ini absent lets a test prove that
        // nothing was written by checking that the file does not exist.
        ASSERT_TRUE(testsupport::WriteBytes(m_events, QByteArray()));
    }

    // The feature as the window makes it at a start, its clock the test's.
    std::unique_ptr<ReminderFeature> Start(ReminderNotifier *notifier)
    {
        // The clock captures `this` and reads m_now at each call, so a later assignment to m_now
        // is what the feature sees as the time. The fixture must therefore outlive the feature.
        auto feature = std::make_unique<ReminderFeature>(
            m_window, nullptr, [this] { return m_now; }, notifier);
        QCoreApplication::processEvents(); // the start's look at what was missed
        return feature;
    }

    void Note(const QDate &date, const QString &text)
    {
        // Notes are filed by year, with the date as key, for example 2027 and "04.01.2027". A
        // failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(
            WriteNote(m_events, date.year(), date.toString(QStringLiteral("dd.MM.yyyy")), text));
    }

    // A reminder kept in the file, nothing due before `shownUpTo` shown.
    void Keep(Reminder reminder, const QDateTime &shownUpTo)
    {
        // This minute decides what a start treats as missed. With m_now passed in, a reminder due
        // later today is still to come; with an earlier date, whatever fell due in between is
        // reported as missed. The reminder is a copy, so the caller's stays unchanged.
        reminder.shownUpTo = WallMinuteOf(shownUpTo);
        ASSERT_TRUE(WriteReminder(m_file, reminder));
    }

    QTemporaryDir m_dir;
    // Built from m_dir's path, so m_dir has to stay declared above it: members are initialised in
    // the order of declaration.
    FakeCalendarWindow m_window{m_dir.path()};
    QString m_events;
    QString m_file;
    // Monday, 08:00, one hour before a reminder that is given nothing but a date falls due
    // (09:00).
    QDateTime m_now = At(2027, 1, 4, 8, 0);
};

// --- the layer ---------------------------------------------------------------

TEST_F(ReminderFeatureTest, ADayWithAReminderIsMarkedSaidAndInTheLegend)
{
    // The values are the day, the minute of the day, the days of warning and whether it is yearly:
    // 18 * 60 + 30 = 1110 is 18:30, one day ahead.
    Keep({QDate(2027, 5, 14), 18 * 60 + 30, 1, false}, m_now);
    Keep({QDate(2000, 2, 29), kDefaultReminderMinute, 7, true}, m_now);  // yearly
    Keep({QDate(2026, 5, 20), kDefaultReminderMinute, 0, false}, m_now); // another year
    auto feature = Start(nullptr);

    // Months count from 0, so 4 is May. The mark belongs on the day the reminder is about, the
    // 14th, and not on the 13th, when its notice comes.
    const LayerMonth may{m_window.year, 4, false};
    GridContent content = FakeCalendarWindow::Numbers(m_window.year, 4);
    feature->Paint(may, content);
    std::vector<int> marked;
    // Collects the day number of each marked cell of the 7 by 6 grid. Comparing the whole list
    // also proves that the 20th stays unmarked, as its reminder is for 2026 and not yearly.
    for (std::uint8_t d = 0; d < 7; ++d)
        for (std::uint8_t w = 0; w < 6; ++w)
            if (content.reminders[d][w])
                marked.push_back(content.days[d][w]);
    EXPECT_EQ(marked, std::vector<int>{14});
    // Both callables are checked before they are called. Day 20 then shows that an unmarked day
    // gives an empty list, not an empty line.
    const DaySaying saying = feature->Say(may);
    ASSERT_TRUE(saying.toolTip && saying.words);
    EXPECT_EQ(saying.toolTip(14), QStringList{QStringLiteral("Напоминание: 18:30, за 1 день")});
    EXPECT_TRUE(saying.toolTip(20).isEmpty());
    EXPECT_EQ(saying.words(14, content), QStringList{QStringLiteral("напоминание")});
    std::vector<LegendEntry> legend;
    // The entry depends on the marks in the grids passed in, not on the book: the January grid at
    // the end has no mark and adds nothing, although three reminders are still kept.
    feature->AddLegend({&content}, legend);
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_TRUE(legend[0].sample.reminder);
    EXPECT_EQ(legend[0].text, QStringLiteral("Напоминание"));

    // A yearly 29 February: on the 28th in the common year 2027, on the
    // 29th in 2028, never before its own year.
    for (const auto &[year, leap, firstWeekday, day] :
         {std::tuple{2027, false, 4, 28}, std::tuple{2028, true, 5, 29},
          std::tuple{1999, false, 4, 0}}) {
        SCOPED_TRACE(year);
        const TYear table = FakeCalendarWindow::Table(year, leap, std::uint8_t(firstWeekday));
        GridContent february = FakeCalendarWindow::Numbers(table, 1);
        feature->Paint({table, 1, false}, february);
        // Stays 0 when no cell is marked, which is what 1999 expects: that year comes before the
        // reminder's own year, 2000.
        int markedDay = 0;
        for (std::uint8_t d = 0; d < 7; ++d)
            for (std::uint8_t w = 0; w < 6; ++w)
                if (february.reminders[d][w])
                    markedDay = february.days[d][w];
        EXPECT_EQ(markedDay, day);
    }
    std::vector<LegendEntry> none;
    GridContent plain = FakeCalendarWindow::Numbers(m_window.year, 0);
    feature->AddLegend({&plain}, none);
    EXPECT_TRUE(none.empty());
}

// --- the dialog ----------------------------------------------------------------

TEST_F(ReminderFeatureTest, ADaysMenuOffersTheReminderOfThatDayAndFramesItFirst)
{
    auto feature = Start(nullptr);
    // The feature gives the window its menu item when it is made, so the lookup has to come after
    // Start().
    const FakeCalendarWindow::DayItem *item =
        m_window.DayItemNamed(QStringLiteral("mnDayReminder"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, QStringLiteral("Напоминание…"));
    // Only a day that can hold a note has one: years 1..9999.
    EXPECT_TRUE(item->applies({{2027, 3, 8}, false}));
    EXPECT_FALSE(item->applies({{-43, 3, 15}, false}));
    EXPECT_FALSE(item->applies({{10000, 1, 1}, false}));

    // A different day from the one the item is used on. If the item worked on the framed day
    // without moving the frame first, the reminder would land on 4 January and the last check
    // would fail.
    m_window.framed = QDate(2027, 1, 4);
    testsupport::AnswerDialog<ReminderDialog>(
        [&] {
            item->act({{2027, 3, 8}, false});
        },
        [](ReminderDialog *dialog) { dialog->accept(); });
    EXPECT_EQ(m_window.framedDates, std::vector<QDate>{QDate(2027, 3, 8)});
    EXPECT_NE(feature->Book().Of(QDate(2027, 3, 8)), nullptr);
    EXPECT_EQ(feature->Book().Of(QDate(2027, 1, 4)), nullptr);
}

// Opens the same dialog three times on one day: to set a reminder, to change it and to remove it.
// Each opening also checks that the dialog shows what the previous one stored.
TEST_F(ReminderFeatureTest, TheDialogSetsChangesAndRemovesTheFramedDaysReminder)
{
    auto feature = Start(nullptr);
    m_window.framed = QDate(2027, 3, 8);
    testsupport::AnswerDialog<ReminderDialog>([&] { feature->mnReminder->trigger(); },
                                              [](ReminderDialog *dialog) {
                                                  // With no reminder kept for the day, the dialog
                                                  // offers 09:00 on the same day and hides the button
                                                  // that removes.
                                                  EXPECT_EQ(dialog->edTime->time(), QTime(9, 0));
                                                  EXPECT_EQ(dialog->cbBefore->currentText(),
                                                            QStringLiteral("в тот же день"));
                                                  EXPECT_FALSE(dialog->btnRemove->isVisible());
                                                  // Entry 3 of the list is a week ahead: it ends up as
                                                  // daysBefore == 7 below.
                                                  dialog->cbBefore->setCurrentIndex(3);
                                                  dialog->cbYearly->setChecked(true);
                                                  dialog->accept();
                                              });
    const Reminder *set = feature->Book().Of(QDate(2027, 3, 8));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->minuteOfDay, 9 * 60);
    EXPECT_EQ(set->daysBefore, 7);
    EXPECT_TRUE(set->yearly);
    // The timer waits for the notice, not for the day itself: 8 March less 7 days is 1 March, at
    // 09:00.
    EXPECT_EQ(feature->Timer()->Next(), WallMinuteOf(At(2027, 3, 1, 9, 0)));
    // One accepted dialog makes the window fill itself once.
    EXPECT_EQ(m_window.fills, 1);
    // Written as the README says, in CR LF lines.
    const QByteArray written = testsupport::ReadBytes(m_file);
    EXPECT_TRUE(written.contains("[08.03.2027]\r\nTime=09:00\r\nBefore=7\r\nYearly=1\r\n"))
        << written.constData();
    EXPECT_EQ(ReadReminders(m_file).reminders.size(), 1u);

    // A number of days of its own, then removed.
    testsupport::AnswerDialog<ReminderDialog>([&] { feature->mnReminder->trigger(); },
                                              [](ReminderDialog *dialog) {
                                                  EXPECT_EQ(dialog->cbBefore->currentIndex(), 3);
                                                  EXPECT_TRUE(dialog->cbYearly->isChecked());
                                                  // Entry 4 takes the number of days from seDays, so
                                                  // the entry is chosen before the number is set.
                                                  dialog->cbBefore->setCurrentIndex(4);
                                                  dialog->seDays->setValue(10);
                                                  dialog->edTime->setTime(QTime(7, 15));
                                                  dialog->accept();
                                              });
    EXPECT_EQ(feature->Book().Of(QDate(2027, 3, 8))->daysBefore, 10);
    // Ten days before 8 March is 26 February, as February 2027 has 28 days. The timer has to
    // follow the change and drop the earlier 1 March.
    EXPECT_EQ(feature->Timer()->Next(), WallMinuteOf(At(2027, 2, 26, 7, 15)));
    testsupport::AnswerDialog<ReminderDialog>([&] { feature->mnReminder->trigger(); },
                                              [](ReminderDialog *dialog) {
                                                  // The 10 comes back into the number field, and the
                                                  // remove button is visible now that the day has a
                                                  // reminder.
                                                  EXPECT_EQ(dialog->seDays->value(), 10);
                                                  ASSERT_TRUE(dialog->btnRemove->isVisible());
                                                  dialog->btnRemove->click();
                                              });
    EXPECT_EQ(feature->Book().Of(QDate(2027, 3, 8)), nullptr);
    // Next() holds no value once nothing is left to wait for, so it is tested as a condition
    // before any test reads it.
    EXPECT_FALSE(feature->Timer()->Next());
    EXPECT_TRUE(ReadReminders(m_file).reminders.empty());
}

// Covers a year above the range, a year below it and no framed day at all. All three get a message
// box that names the range in place of the dialog.
TEST_F(ReminderFeatureTest, ADayOutsideTheNotesYearsIsRefusedWithTheReason)
{
    auto feature = Start(nullptr);
    for (const std::optional<QDate> &framed :
         {std::optional<QDate>(QDate(10000, 1, 1)), std::optional<QDate>(QDate(-5, 3, 1)),
          std::optional<QDate>()}) {
        m_window.framed = framed;
        const QString said = testsupport::AnswerNextModal(
            [&] { feature->mnReminder->trigger(); },
            [](QWidget *modal) { EXPECT_NE(qobject_cast<QMessageBox *>(modal), nullptr); });
        EXPECT_TRUE(said.contains(QStringLiteral("с 1 по 9999"))) << said.toStdString();
    }
    // SetUp() never creates this file, so its absence shows that none of the three refusals wrote
    // anything.
    EXPECT_FALSE(QFile::exists(m_file));
}

// NoteStored() is called after the note file has changed. It asks only when the day has a reminder
// and no note any more: with the note still there, the first call must return without a box.
TEST_F(ReminderFeatureTest, DeletingANoteAsksWhetherItsReminderGoesToo)
{
    Note(QDate(2027, 3, 8), QStringLiteral("Цветы"));
    Keep({QDate(2027, 3, 8)}, m_now);
    auto feature = Start(nullptr);
    // Stored again: nothing asked.
    feature->NoteStored(QDate(2027, 3, 8));
    ASSERT_TRUE(DeleteNote(m_events, 2027, QStringLiteral("08.03.2027")));
    // "No" has to come first. It keeps the reminder, so the second call has something to ask
    // about; after "Yes" there would be no reminder left.
    for (const bool goes : {false, true}) {
        const QString asked = testsupport::AnswerNextModal(
            [&] { feature->NoteStored(QDate(2027, 3, 8)); },
            [goes](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                ASSERT_NE(box, nullptr);
                box->button(goes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
        EXPECT_TRUE(asked.contains(QStringLiteral("08.03.2027"))) << asked.toStdString();
        // The book and the file must agree after either answer: the reminder is gone from both
        // exactly when `goes` is true.
        EXPECT_EQ(feature->Book().Of(QDate(2027, 3, 8)) == nullptr, goes);
        EXPECT_EQ(ReadReminders(m_file).reminders.empty(), goes);
    }
}

// --- reminders.ini at the start ---------------------------------------------------

TEST_F(ReminderFeatureTest, AStartCanSayTodaysNoteAndTheRemindersDueToday)
{
    // The window's today and the test's clock are separate values and both have to say 4 January.
    m_window.today = QDate(2027, 1, 4);
    Note(QDate(2027, 1, 4), QStringLiteral("Сдать отчёт"));
    Note(QDate(2027, 1, 5), QStringLiteral("Позвонить"));
    Keep({QDate(2027, 1, 4), 17 * 60}, m_now);    // today at 17:00
    Keep({QDate(2027, 1, 5), 12 * 60, 1}, m_now); // a day early: today at 12:00
    Keep({QDate(2027, 1, 6), 12 * 60}, m_now);    // not today
    const QString settings = m_window.DataFile(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(settings, "[Settings]\r\n"));
    {
        // Off by default: no key written, nothing said.
        ReminderFeature feature(
            m_window, nullptr, [this] { return m_now; }, nullptr);
        TIniFile ini(settings);
        feature.ReadSettings(ini, QStringLiteral("Settings"));
        EXPECT_FALSE(feature.mnShowTodayAtStart->isChecked());
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        feature.WriteSettings(ini, QStringLiteral("Settings"));
        // A setting left at its default adds no key, so the file keeps its bytes exactly.
        EXPECT_EQ(testsupport::ReadBytes(settings), QByteArray("[Settings]\r\n"));
        // Triggering the action switches the setting on, so the next WriteSettings() has something
        // to write.
        feature.mnShowTodayAtStart->trigger();
        feature.WriteSettings(ini, QStringLiteral("Settings"));
    }
    EXPECT_TRUE(testsupport::ReadBytes(settings).contains("ShowTodayAtStart=1\r\n"));
    const QString said = testsupport::AnswerNextModal(
        [&] {
            // A local of the lambda, so the events have to run here too: a box that opens from the
            // event loop needs the feature to be alive still.
            ReminderFeature feature(
                m_window, nullptr, [this] { return m_now; }, nullptr);
            feature.ReadSettings(TIniFile(settings), QStringLiteral("Settings"));
            QCoreApplication::processEvents();
        },
        [](QWidget *) {});
    // The list goes by the time of the notice, not by the day it is about, so 12:00 for 5 January
    // stands before 17:00 for 4 January. Each line carries the note of its own day, and the
    // reminder of 6 January is left out.
    EXPECT_EQ(said, QStringLiteral("Заметка на сегодня, 04.01.2027:\nСдать отчёт\n\n"
                                   "Напоминания на сегодня:\n"
                                   "12:00 — 05.01.2027 — Позвонить\n"
                                   "17:00 — 04.01.2027 — Сдать отчёт"));
}

TEST_F(ReminderFeatureTest, ADamagedFileIsNamedAndNotWrittenUntilTheUserChangesAReminder)
{
    Note(QDate(2027, 1, 4), QStringLiteral("Позвонить"));
    // The first section is sound and due on 4 January at 09:00, an hour after the start, so it is
    // not reported as missed. The second cannot be read, as 25 is no hour.
    const QByteArray damaged = "[04.01.2027]\r\nTime=09:00\r\nBefore=0\r\nYearly=0\r\n"
                               "Snoozed=\r\nShown=01.01.2027 00:00\r\n"
                               "[05.01.2027]\r\nTime=25:00\r\n";
    ASSERT_TRUE(testsupport::WriteBytes(m_file, damaged));
    std::unique_ptr<ReminderFeature> feature;
    // The box comes up inside Start(), while the feature is being made and its first events run,
    // so the assignment has to happen within the lambda.
    const QString said =
        testsupport::AnswerNextModal([&] { feature = Start(nullptr); }, [](QWidget *) {});
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(m_file))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Time=25:00"))) << said.toStdString();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(testsupport::ReadBytes(m_file), damaged);

    // The sound reminder still comes, once, and the file stays as it was.
    m_now = At(2027, 1, 4, 9, 0);
    // The notice is due now, but the file may not be touched yet. That it was shown is known only
    // to the running feature, and the second ClockChanged() proves that this is enough to stop a
    // repeat.
    feature->ClockChanged();
    ASSERT_NE(feature->OwnWindow(), nullptr);
    EXPECT_EQ(feature->OwnWindow()->Lines(), 1);
    feature->ClockChanged();
    EXPECT_EQ(feature->OwnWindow()->Lines(), 1);
    EXPECT_EQ(testsupport::ReadBytes(m_file), damaged);

    // The user's change writes it.
    m_window.framed = QDate(2027, 2, 1);
    testsupport::AnswerDialog<ReminderDialog>([&] { feature->mnReminder->trigger(); },
                                              [](ReminderDialog *dialog) { dialog->accept(); });
    const QByteArray written = testsupport::ReadBytes(m_file);
    // The dialog is accepted as it opens, which sets 1 February at 09:00. The same write carries
    // out the shown minute of 4 January that had been held back, so a later start will not show
    // that reminder again.
    EXPECT_NE(written, damaged);
    EXPECT_TRUE(written.contains("[01.02.2027]\r\nTime=09:00\r\n"));
    EXPECT_TRUE(written.contains("Shown=04.01.2027 09:00\r\n")) << written.constData();
}

// --- the notices -------------------------------------------------------------------

// Without a notification service (the Windows build has none, a Linux desktop
// may have none) a reminder at its time shows in the program's own window:
// once whatever the clock does, its "Открыть" framing the day and its
// "Отложить" bringing it back at the time chosen.
TEST_F(ReminderFeatureTest, WithoutANotifierTheProgramsOwnWindowShowsItAtItsTimeOnce)
{
    Note(QDate(2027, 1, 4), QStringLiteral("Позвонить\nв обед"));
    Keep({QDate(2027, 1, 4), 9 * 60}, m_now);
    auto feature = Start(nullptr);
    EXPECT_EQ(feature->OwnWindow(), nullptr);
    // The wait is already set at the start, yet no window is made before there is something to
    // show.
    EXPECT_EQ(feature->Timer()->Next(), WallMinuteOf(At(2027, 1, 4, 9, 0)));

    m_now = At(2027, 1, 4, 8, 59); // a minute early: nothing
    feature->ClockChanged();
    EXPECT_EQ(feature->OwnWindow(), nullptr);
    m_now = At(2027, 1, 4, 9, 0);
    feature->ClockChanged();
    ReminderWindow *own = feature->OwnWindow();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Напоминание"));
    EXPECT_EQ(own->Lines(), 1);
    // Only the first line of the note is shown, after the date; "в обед" is left out.
    EXPECT_EQ(own->findChild<QLabel *>(QStringLiteral("lReminderText"))->text(),
              QStringLiteral("04.01.2027 — Позвонить"));
    // The shown minute goes to the file at the moment of showing, not when the user answers.
    EXPECT_EQ(ReadReminders(m_file).reminders.at(0).shownUpTo, WallMinuteOf(m_now));

    // The clock set back and forward again: never twice.
    m_now = At(2027, 1, 3, 9, 0);
    feature->ClockChanged();
    m_now = At(2027, 1, 4, 9, 1);
    feature->ClockChanged();
    EXPECT_EQ(own->Lines(), 1);
    // A reminder that is not yearly has nothing more to wait for once it has been shown.
    EXPECT_FALSE(feature->Timer()->Next());

    // "Отложить" for 10 minutes (from 09:01): it comes again then, in the
    // same window.
    QPushButton *snooze = own->findChild<QPushButton *>(QStringLiteral("btnSnooze"));
    ASSERT_NE(snooze, nullptr);
    // The first entry of the menu is 10 minutes. The window hides only after the events have run,
    // hence the call that follows.
    snooze->menu()->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(own->isVisible());
    // Counted from the clock at the answer, 09:01, and not from the 09:00 at which the reminder
    // was due: 09:01 + 10 minutes = 09:11.
    EXPECT_EQ(feature->Timer()->Next(), WallMinuteOf(At(2027, 1, 4, 9, 11)));
    m_now = At(2027, 1, 4, 9, 11);
    feature->ClockChanged();
    ASSERT_EQ(feature->OwnWindow(), own);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->Lines(), 1);

    // The line answered before is on its way out; the shown one's button.
    QPushButton *open = nullptr;
    for (QPushButton *button : own->findChildren<QPushButton *>(QStringLiteral("btnOpen")))
        if (button->isVisible())
            open = button;
    ASSERT_NE(open, nullptr);
    open->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window.framedDates, std::vector<QDate>{QDate(2027, 1, 4)});
    EXPECT_FALSE(own->isVisible());
}

#ifndef Q_OS_WIN
// Adds a private bus with a notification service on it, so that notices leave through a
// DesktopNotifier and the tests can read what the service was asked to show.
class ReminderNoticeTest : public ReminderFeatureTest {
protected:
    void SetUp() override
    {
        // The base prepares the folder and the files first. A fatal failure there ends only the
        // base's SetUp(), so the lines below still run, but the test body is skipped.
        ReminderFeatureTest::SetUp();
        ASSERT_FALSE(m_bus.Address().isEmpty());
        ASSERT_TRUE(m_bus.StartService());
        m_connection = m_bus.Connection();
        ASSERT_TRUE(m_connection.isConnected());
    }
    std::unique_ptr<ReminderFeature> StartNotifying()
    {
        return Start(new DesktopNotifier(m_connection));
    }
    // What the service was asked to show, once at least `atLeast` calls
    // arrived; with none asked for, what arrived while the events so far ran.
    QStringList Bodies(std::size_t atLeast = 0)
    {
        // Lets waiting events run for at most 50 ms, so calls the feature has just made can go out
        // before the record is read.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QStringList bodies;
        for (const QJsonObject &call :
             atLeast ? RecordedAfter(m_connection, atLeast) : Recorded(m_connection))
            bodies << call[QStringLiteral("body")].toString();
        return bodies;
    }

    PrivateBus m_bus;
    // QDBusConnection has no default constructor, so this only fills the place until SetUp()
    // assigns the bus's connection. Declared after m_bus, it is destroyed before it.
    QDBusConnection m_connection{QString()};
};

TEST_F(ReminderNoticeTest, EachReminderComesAtItsTimeOnceWhateverTheClockDoes)
{
    struct Case {
        const char *what;
        Reminder reminder;
        QDateTime due;
        const char *body;
    };
    // Each due time is worked out by hand: 15 January less 2 days is the 13th at 18:30, and a
    // yearly 29 February falls on the 28th in 2027. The text of a yearly reminder keeps the date
    // it was set for, such as 14.05.1990.
    const Case cases[] = {
        {"on its day", {QDate(2027, 1, 10)}, At(2027, 1, 10, 9, 0), "10.01.2027 — Врач"},
        {"two days early",
         {QDate(2027, 1, 15), 18 * 60 + 30, 2},
         At(2027, 1, 13, 18, 30),
         "15.01.2027 — Врач"},
        {"yearly",
         {QDate(1990, 5, 14), 8 * 60, 0, true},
         At(2027, 5, 14, 8, 0),
         "14.05.1990 — Врач"},
        {"29 February, yearly",
         {QDate(2000, 2, 29), 9 * 60, 0, true},
         At(2027, 2, 28, 9, 0),
         "29.02.2000 — Врач"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, window and clock, so no reminder of an earlier case is
        // read. The bus is shared by all of them.
        QTemporaryDir dir;
        FakeCalendarWindow window(dir.path());
        ASSERT_TRUE(WriteNote(window.DataFile(QStringLiteral("events.ini")), c.reminder.date.year(),
                              c.reminder.date.toString(QStringLiteral("dd.MM.yyyy")),
                              QStringLiteral("Врач\nв 3 кабинет")));
        Reminder kept = c.reminder;
        kept.shownUpTo = WallMinuteOf(At(2027, 1, 4, 8, 0));
        ASSERT_TRUE(WriteReminder(window.DataFile(QStringLiteral("reminders.ini")), kept));
        // The service's record grows from case to case, so each case counts from what was there
        // before it.
        const std::size_t before = Bodies().size();
        QDateTime now = At(2027, 1, 4, 8, 0);
        ReminderFeature feature(
            window, nullptr, [&now] { return now; }, new DesktopNotifier(m_connection));
        QCoreApplication::processEvents();
        EXPECT_EQ(feature.Timer()->Next(), WallMinuteOf(c.due));
        EXPECT_TRUE(feature.Timer()->Waiting());

        now = c.due.addSecs(-60); // a minute early: nothing
        feature.ClockChanged();
        now = c.due;
        feature.ClockChanged();
        // Waits for exactly one call more than before. The size check then also covers the
        // minute-early ClockChanged() above, whose call would show up as one too many.
        QStringList bodies = Bodies(before + 1);
        ASSERT_EQ(bodies.size(), qsizetype(before + 1));
        EXPECT_EQ(bodies.last(), QString::fromUtf8(c.body));
        EXPECT_EQ(feature.OwnWindow(), nullptr);

        // The clock set back and forward again, and the same time again:
        // never twice. The yearly ones wait for next year.
        now = c.due.addDays(-1);
        feature.ClockChanged();
        // Half a minute past the due time is still the same wall minute, so this is the same time
        // coming round again.
        now = c.due.addSecs(30);
        feature.ClockChanged();
        EXPECT_EQ(Bodies().size(), qsizetype(before + 1));
        // The yearly ones move on to 14 May 2028 and, as 2028 is a leap year, to 29 February
        // itself. The others leave the timer with nothing.
        if (c.reminder.yearly)
            EXPECT_EQ(DateOfWallMinute(*feature.Timer()->Next()).year(), 2028);
        else
            EXPECT_FALSE(feature.Timer()->Next());
        // Shown, as the file keeps it for the next start.
        const RemindersRead read = ReadReminders(window.DataFile(QStringLiteral("reminders.ini")));
        ASSERT_EQ(read.reminders.size(), 1u);
        // Still the due minute, although the clock has been a day back in the meantime.
        EXPECT_EQ(read.reminders[0].shownUpTo, WallMinuteOf(c.due));
    }
}

TEST_F(ReminderNoticeTest, TheAnswersOpenTheDayAndPutTheReminderOff)
{
    Note(QDate(2027, 1, 4), QStringLiteral("Позвонить маме"));
    Keep({QDate(2027, 1, 4), 9 * 60}, m_now);
    auto feature = StartNotifying();
    m_now = At(2027, 1, 4, 9, 0);
    feature->ClockChanged();
    std::vector<QJsonObject> calls = RecordedAfter(m_connection, 1);
    ASSERT_EQ(calls.size(), 1u);
    // The service's id for this notice. The answers below are sent with it, and each later notice
    // must name it as the one it replaces.
    const uint id = calls[0][QStringLiteral("id")].toInt();
    QDBusInterface fake = Fake(m_connection);

    struct Case {
        const char *action;
        QDateTime until;
    };
    // Each time counts from where the previous case left the clock, so the order matters: 09:00 +
    // 10 minutes = 09:10, then + 60 minutes = 10:10, then 09:00 on the next day.
    const Case snoozes[] = {
        {"snooze-10", At(2027, 1, 4, 9, 10)},
        {"snooze-60", At(2027, 1, 4, 10, 10)},
        {"snooze-tomorrow", At(2027, 1, 5, 9, 0)},
    };
    std::size_t shown = 1;
    for (const Case &c : snoozes) {
        SCOPED_TRACE(c.action);
        // The spy has to exist before the answer is sent: the answer travels over the bus, and
        // wait() sees only signals that come after the spy was made.
        QSignalSpy changed(feature.get(), &ReminderFeature::RemindersChanged);
        fake.call(QStringLiteral("Invoke"), id, QString::fromLatin1(c.action));
        ASSERT_TRUE(changed.wait(10000));
        EXPECT_EQ(feature->Timer()->Next(), WallMinuteOf(c.until));
        // The new time is in the file as well, so putting a reminder off outlasts the program.
        EXPECT_EQ(ReadReminders(m_file).reminders.at(0).snoozedUntil, WallMinuteOf(c.until));
        EXPECT_EQ(Bodies().size(), qsizetype(shown)); // not before its time
        m_now = c.until;
        feature->ClockChanged();
        calls = RecordedAfter(m_connection, ++shown);
        ASSERT_EQ(calls.size(), shown);
        EXPECT_EQ(calls.back()[QStringLiteral("body")].toString(),
                  QStringLiteral("04.01.2027 — Позвонить маме"));
        // The repeated notice takes the place of the first one instead of adding another to the
        // desktop.
        EXPECT_EQ(static_cast<uint>(calls.back()[QStringLiteral("replaces")].toInt()), id);
    }
    EXPECT_FALSE(feature->Timer()->Next());

    fake.call(QStringLiteral("Invoke"), id, QStringLiteral("open"));
    // The answer arrives over the bus, so the framed day is waited for, up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window.framedDates.empty(); }, 10000));
    EXPECT_EQ(m_window.framedDates, std::vector<QDate>{QDate(2027, 1, 4)});
}

// Two reminders fell due between 1 January and the start on the 4th, and a third lies ahead. The
// missed ones come in the program's own list and not through the service, even though the service
// is running.
TEST_F(ReminderNoticeTest, WhatWasMissedComesInOneListOnce)
{
    Note(QDate(2027, 1, 2), QStringLiteral("Сдать отчёт"));
    Note(QDate(2027, 1, 3), QStringLiteral("Полить цветы"));
    // Shown up to 1 January at midnight only, so 2 January 09:00 and 3 January 20:00 both lie
    // before the start at 08:00 on the 4th.
    Keep({QDate(2027, 1, 2)}, At(2027, 1, 1, 0, 0));
    Keep({QDate(2027, 1, 3), 20 * 60}, At(2027, 1, 1, 0, 0));
    Keep({QDate(2027, 1, 20)}, At(2027, 1, 1, 0, 0));
    {
        // Missed while the program was not running.
        auto feature = StartNotifying();
        ReminderWindow *list = feature->OwnWindow();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Пропущенные напоминания"));
        EXPECT_EQ(list->Lines(), 2);
        QStringList texts;
        for (const QLabel *label : list->findChildren<QLabel *>(QStringLiteral("lReminderText")))
            texts << label->text();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("02.01.2027 — Сдать отчёт"),
                                      QStringLiteral("03.01.2027 — Полить цветы")}));
        EXPECT_TRUE(Bodies().isEmpty());
        // "Открыть" of a line frames its day, and the line goes.
        list->findChildren<QPushButton *>(QStringLiteral("btnOpen")).at(1)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_window.framedDates, std::vector<QDate>{QDate(2027, 1, 3)});
        EXPECT_EQ(list->Lines(), 1);
        // "Отложить" of the other puts it off for an hour.
        QPushButton *snooze = list->findChild<QPushButton *>(QStringLiteral("btnSnooze"));
        ASSERT_NE(snooze, nullptr);
        // The second entry of the menu is an hour: 08:00 becomes 09:00 on 4 January.
        snooze->menu()->actions().at(1)->trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(feature->Book().Of(QDate(2027, 1, 2))->snoozedUntil,
                  WallMinuteOf(At(2027, 1, 4, 9, 0)));

        // A clock set forward over a day: the one it passed comes as missed.
        m_now = At(2027, 1, 21, 12, 0);
        feature->ClockChanged();
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->Lines(), 2); // the one put off, and 20 January
        EXPECT_TRUE(Bodies().isEmpty());
    }
    // The next start shows none of them again.
    auto again = StartNotifying();
    // The first feature ended with two lines unanswered. Having been shown is what counts, so the
    // new one, reading the same file at the same clock, has nothing to list and nothing to wait
    // for.
    EXPECT_EQ(again->OwnWindow(), nullptr);
    EXPECT_FALSE(again->Timer()->Next());
}

TEST_F(ReminderNoticeTest, WithoutANotificationServiceTheProgramsOwnWindowShowsIt)
{
    // Stopped after SetUp() has started it: the connection to the bus stays, but nothing on it
    // takes the notice.
    m_bus.StopService();
    Note(QDate(2027, 1, 4), QStringLiteral("Позвонить"));
    Keep({QDate(2027, 1, 4)}, m_now);
    auto feature = StartNotifying();
    m_now = At(2027, 1, 4, 9, 0);
    feature->ClockChanged();
    // The service's absence comes back asynchronously.
    EXPECT_TRUE(QTest::qWaitFor([&] { return feature->OwnWindow() != nullptr; }, 30000));
    // The same window, title and text as when no notifier is given at all, and "Открыть" frames
    // the day in the same way.
    ReminderWindow *own = feature->OwnWindow();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(own->windowTitle(), QStringLiteral("Напоминание"));
    EXPECT_EQ(own->findChild<QLabel *>(QStringLiteral("lReminderText"))->text(),
              QStringLiteral("04.01.2027 — Позвонить"));
    own->findChild<QPushButton *>(QStringLiteral("btnOpen"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window.framedDates, std::vector<QDate>{QDate(2027, 1, 4)});
    EXPECT_FALSE(own->isVisible());
}
#endif

} // namespace
