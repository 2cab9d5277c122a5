// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: a right click on a day opens that day's own menu (its
// note, the note deleted, its date copied, "Дата 1"/"Дата 2", a reminder),
// and a double click opens the day's note with the caret in the memo.
#include "MainFormFixture.h"

#include "app/EventNotes.h"
#include "app/NoteMemo.h"
#include "app/noteundo/NoteUndo.h"
#include "app/reminders/ReminderBook.h"
#include "app/reminders/ReminderDialog.h"
#include "app/reminders/ReminderFeature.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// A right click as the toolkit gives it on Linux: the press, then the menu's
// event to the widget that took the press, then the release. (QTest's mouse
// events on a widget go to it alone; the toolkit's menu event is not made.)
void RightClickAt(QWidget *widget, const QPoint &point)
{
    QWidget *under = widget->childAt(point) ? widget->childAt(point) : widget;
    const QPoint at = under->mapFrom(widget, point);
    QTest::mousePress(under, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
    QApplication::sendEvent(under, &menu);
    QTest::mouseRelease(under, Qt::RightButton, {}, at);
}

class MainFormDayMenuTest : public MainFormTest {
protected:
    // Right-clicks `day` and answers the menu that opens from a timer: the
    // entry named `choice` is chosen (none: the menu is closed). Returns the
    // names of its entries, "-" for a disabled one's suffix.
    QStringList RightClickChoosing(const DayRef &day, const QString &choice = {})
    {
        QStringList seen =
            testsupport::AnswerMenu([&] { RightClickAt(day.grid, day.Centre()); }, choice);
        seen.removeAll(QStringLiteral("|"));
        // A desktop gives the activation back to the window whose menu
        // closed; the offscreen platform under Wine leaves no window active,
        // and an inactive window takes no focus from the next click.
        QWidget *window = day.grid->window();
        QCoreApplication::processEvents(); // the platform's word of the menu's end
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        EXPECT_FALSE(seen.isEmpty()) << "no menu opened";
        return seen;
    }
};

TEST_F(MainFormDayMenuTest, ARightClickFramesTheDayAndOffersWhatAppliesToIt)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *march = GridOf(2007, 3);
    ASSERT_NE(march, nullptr);

    EXPECT_EQ(RightClickChoosing(DayOf(march, 20)),
              QStringList({"mnDayNote", "mnDayDeleteNote", "mnDayCopyDate", "mnDayDate1",
                           "mnDayDate2", "mnDayReminder"}));
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{2007, 3, 20}, false}));
    // No note: nothing to delete.
    EXPECT_EQ(
        RightClickChoosing(DayOf(march, 21)),
        QStringList({"mnDayNote", "mnDayCopyDate", "mnDayDate1", "mnDayDate2", "mnDayReminder"}));
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{2007, 3, 21}, false}));

    // A day no note can be kept for: no note, no reminder; its date copies
    // as the user writes its year.
    ClickOn({-43, 3, 15});
    TMonthObj *old = GridOf(-43, 3);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(RightClickChoosing(DayOf(old, 15), QStringLiteral("mnDayCopyDate")),
              QStringList({"mnDayNote-", "mnDayCopyDate", "mnDayDate1", "mnDayDate2"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("15.03.-44"));
}

TEST_F(MainFormDayMenuTest, TheEntriesActOnTheDayClicked)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *march = GridOf(2007, 3);
    ASSERT_NE(march, nullptr);

    RightClickChoosing(DayOf(march, 8), QStringLiteral("mnDayCopyDate"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("08.03.2007"));

    RightClickChoosing(DayOf(march, 4), QStringLiteral("mnDayDate1"));
    EXPECT_EQ(form.ldate1->text(), QStringLiteral("04.03.2007"));
    const QString between = testsupport::AnswerNextModal(
        [&] { RightClickChoosing(DayOf(march, 8), QStringLiteral("mnDayDate2")); },
        [](QWidget *box) { box->close(); });
    EXPECT_EQ(form.ldate2->text(), QStringLiteral("08.03.2007"));
    EXPECT_TRUE(between.contains(QStringLiteral("С 04.03.2007 по 08.03.2007")))
        << between.toStdString();

    // "Заметка": the panel opens on the day, the caret in the memo.
    RightClickChoosing(DayOf(march, 20), QStringLiteral("mnDayNote"));
    ASSERT_NE(form.meEvent, nullptr);
    EXPECT_TRUE(form.meEvent->isVisible());
    EXPECT_EQ(form.focusWidget(), form.meEvent)
        << (form.focusWidget() ? form.focusWidget()->metaObject()->className() : "none") << " "
        << (form.focusWidget() ? form.focusWidget()->objectName().toStdString() : "") << " active "
        << (QApplication::activeWindow() ? "yes" : "no") << " appfocus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 20));
    EXPECT_EQ(form.meEvent->Note(), QStringLiteral("Встреча"));

    // "Удалить заметку": gone from the file and from the day's marks.
    RightClickChoosing(DayOf(march, 20), QStringLiteral("mnDayDeleteNote"));
    EXPECT_TRUE(ReadNote(FilePath(QStringLiteral("events.ini")), 2007, "20.03.2007").isEmpty());
    const DayRef twentieth = DayOf(march, 20);
    EXPECT_FALSE(march->Content().notes[twentieth.cell.weekday][twentieth.cell.week]);

    // The reminders' entry opens the dialog of that day.
    testsupport::AnswerDialog<ReminderDialog>(
        [&] { RightClickChoosing(DayOf(march, 22), QStringLiteral("mnDayReminder")); },
        [](ReminderDialog *dialog) { dialog->accept(); });
    EXPECT_NE(form.Feature<ReminderFeature>()->Book().Of(QDate(2007, 3, 22)), nullptr);
    EXPECT_EQ(form.FramedDay(), (CalendarDay{{2007, 3, 22}, false}));
}

TEST_F(MainFormDayMenuTest, ADoubleClickOpensTheDaysNoteWithTheCaretInTheMemo)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    TMainForm &form = Open(QDate(2007, 3, 14));
    ASSERT_EQ(form.meEvent, nullptr); // the panel hidden at the first start
    TMonthObj *march = GridOf(2007, 3);
    const DayRef day = DayOf(march, 20);
    day.Click();
    QTest::mouseDClick(march->DayBox(), Qt::LeftButton, {}, march->DayBox()->rect().center());
    ASSERT_NE(form.meEvent, nullptr);
    EXPECT_TRUE(form.meEvent->isVisible());
    EXPECT_EQ(form.focusWidget(), form.meEvent);
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 20));
    EXPECT_EQ(form.meEvent->Note(), QStringLiteral("Встреча"));
}

// --- "Отменить": the last store or delete of a note taken back ---------------

TEST_F(MainFormDayMenuTest, CtrlZOutsideTheMemoTakesBackTheLastStoreOfANote)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    TMainForm &form = OpenWith({"ShowEventPanel=1"}, QDate(2007, 3, 14));
    TMonthObj *march = GridOf(2007, 3);
    EXPECT_FALSE(form.Feature<NoteUndo>()->mnUndoNote->isEnabled());
    DayOf(march, 20).Click();
    form.meEvent->setFocus();
    QTest::keyClicks(form.meEvent, QStringLiteral(" 15:00"));
    // In the memo Ctrl+Z is the memo's own: the typing goes, nothing stored changes.
    QTest::keyClick(form.meEvent, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(form.meEvent->Note(), QStringLiteral("Встреча 15:00"));
    EXPECT_EQ(ReadNote(FilePath(QStringLiteral("events.ini")), 2007, "20.03.2007"),
              QStringLiteral("Встреча"));
    form.meEvent->SetNote(QStringLiteral("Встреча у Пети"));
    QTest::mouseClick(form.bbtnEventRecord, Qt::LeftButton);
    const QString events = FilePath(QStringLiteral("events.ini"));
    EXPECT_EQ(ReadNote(events, 2007, "20.03.2007"), QStringLiteral("Встреча у Пети"));
    ASSERT_TRUE(form.Feature<NoteUndo>()->mnUndoNote->isEnabled());

    // From another day: the note comes back and its day is shown.
    DayOf(march, 25).Click();
    QTest::keyClick(march->DayBox(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadNote(events, 2007, "20.03.2007"), QStringLiteral("Встреча"));
    EXPECT_EQ(form.NoteDate(), QDate(2007, 3, 20));
    EXPECT_EQ(form.meEvent->Note(), QStringLiteral("Встреча"));
    // One step: nothing more to take back.
    EXPECT_FALSE(form.Feature<NoteUndo>()->mnUndoNote->isEnabled());
}

TEST_F(MainFormDayMenuTest, ADeletedNoteComesBackAndALongOneIsAskedAboutFirst)
{
    WriteIni(QStringLiteral("events.ini"), {"[2007]", "20.03.2007=Встреча"});
    TMainForm &form = OpenWith({"ShowEventPanel=1"}, QDate(2007, 3, 14));
    TMonthObj *march = GridOf(2007, 3);
    const QString events = FilePath(QStringLiteral("events.ini"));

    // One line: deleted without a question, back from the day's menu.
    RightClickChoosing(DayOf(march, 20), QStringLiteral("mnDayDeleteNote"));
    EXPECT_TRUE(ReadNote(events, 2007, "20.03.2007").isEmpty());
    const QStringList offered = RightClickChoosing(DayOf(march, 20), QStringLiteral("mnDayUndo"));
    EXPECT_TRUE(offered.contains(QStringLiteral("mnDayUndo")));
    EXPECT_EQ(ReadNote(events, 2007, "20.03.2007"), QStringLiteral("Встреча"));
    const DayRef twentieth = DayOf(march, 20);
    EXPECT_TRUE(march->Content().notes[twentieth.cell.weekday][twentieth.cell.week]);

    // Two lines: the delete asks; "Нет" keeps it, in the file and the memo.
    DayOf(march, 21).Click();
    form.meEvent->SetNote(QStringLiteral("Купить:\nхлеб"));
    QTest::mouseClick(form.bbtnEventRecord, Qt::LeftButton);
    const QString kept = testsupport::AnswerNextModal(
        [&] { RightClickChoosing(DayOf(march, 21), QStringLiteral("mnDayDeleteNote")); },
        [](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::No)->click(); });
    EXPECT_TRUE(kept.contains(QStringLiteral("Удалить заметку 21.03.2007 (строк: 2)")))
        << kept.toStdString();
    EXPECT_EQ(ReadNote(events, 2007, "21.03.2007"), QStringLiteral("Купить:\nхлеб"));
    EXPECT_EQ(form.meEvent->Note(), QStringLiteral("Купить:\nхлеб"));
    EXPECT_FALSE(form.meEvent->HasUnrecordedChanges());
    // "Да" deletes it, and "Отменить" brings it back.
    testsupport::AnswerNextModal(
        [&] { RightClickChoosing(DayOf(march, 21), QStringLiteral("mnDayDeleteNote")); },
        [](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(ReadNote(events, 2007, "21.03.2007").isEmpty());
    form.Feature<NoteUndo>()->mnUndoNote->trigger();
    EXPECT_EQ(ReadNote(events, 2007, "21.03.2007"), QStringLiteral("Купить:\nхлеб"));
}

} // namespace
