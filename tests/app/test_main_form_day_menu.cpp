// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: a right click on a day opens that day's own menu (its
// note, the note deleted, its date copied, "Дата 1"/"Дата 2", a reminder),
// and a double click opens the day's note with the caret in the memo.
#include "MainFormFixture.h"

#include "app/EventNotes.h"
#include "app/NoteMemo.h"
#include "app/reminders/ReminderBook.h"
#include "app/reminders/ReminderDialog.h"
#include "app/reminders/ReminderFeature.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
        QStringList seen;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll.stop();
            QAction *chosen = nullptr;
            for (QAction *item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                seen << item->objectName() + (item->isEnabled() ? QString() : QStringLiteral("-"));
                if (item->objectName() == choice)
                    chosen = item;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        poll.start();
        RightClickAt(day.grid, day.Centre());
        poll.stop();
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
    EXPECT_EQ(form.focusWidget(), form.meEvent);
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

} // namespace
