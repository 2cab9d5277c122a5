// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DatePicker.h"

#include "platform/DateText.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The event panel's picker: 128 x 21 at 0, 28.
class DatePickerTest : public ::testing::Test {
protected:
    // Each test gets a new picker inside a small window. The window must be active before the test
    // goes on, since keyboard focus, which some tests check, is given only in an active window.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(128, 80);
        // The window owns the picker as its child, so the fixture keeps a plain pointer and must
        // not delete it.
        picker = new DatePicker(window.get());
        picker->setObjectName(QStringLiteral("dtpEvent"));
        picker->setGeometry(0, 28, 128, 21);
        spy = std::make_unique<QSignalSpy>(picker, &DatePicker::dateChanged);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The box and the button are found by type among the picker's children; the result is null if
    // there is no such child.
    QLineEdit *Display() const { return picker->findChild<QLineEdit *>(); }
    QToolButton *DropButton() const { return picker->findChild<QToolButton *>(); }
    // The view is found by the object name Qt gives it inside QCalendarWidget. Calling this also
    // builds the calendar if it does not exist yet.
    QAbstractItemView *CalendarView() const
    {
        return picker->Calendar()->findChild<QAbstractItemView *>(
            QStringLiteral("qt_calendar_calendarview"));
    }
    // The cell of a day of the month the calendar shows.
    QPoint CellOfDay(int day) const
    {
        QAbstractItemView *view = CalendarView();
        QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // The calendar shows under a week of the month before and at
                // most two weeks of the month after, so a day from 15 to 21
                // is found only in the month shown.
                if (index.data().toString() == QString::number(day))
                    return view->visualRect(index).center();
            }
        }
        // Stands for a day that was not found. It lies outside the viewport, so a click there
        // would reach no cell.
        return QPoint(-1, -1);
    }

    // Members are destroyed in reverse order: the spy goes first, then the window together with
    // the picker.
    std::unique_ptr<QWidget> window;
    DatePicker *picker = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

TEST_F(DatePickerTest, ShowsTheDateWithAFourDigitYearAcrossTheWholeRange)
{
    // The cases include both ends of the range. Year 99 must stay year 99 and be padded to 0099,
    // not moved into a later century.
    const struct {
        QDate date;
        const char *text;
    } cases[] = {{QDate(1, 1, 1), "01.01.0001"},
                 {QDate(99, 7, 9), "09.07.0099"},
                 {QDate(2005, 3, 5), "05.03.2005"},
                 {QDate(9999, 12, 31), "31.12.9999"}};
    for (const auto &c : cases) {
        picker->SetDate(c.date);
        EXPECT_EQ(picker->Date(), c.date) << c.text;
        EXPECT_EQ(picker->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Display()->text(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(spy->count(), 0) << "setting the date from code is no choice";
}

TEST_F(DatePickerTest, ADateOutsideTheRangeLeavesTheDateAsItWas)
{
    picker->SetDate(QDate(2005, 3, 5));
    // Qt has no year 0, so 31 December of year -1 is the day just before the range, and 1 January
    // 10000 is the day just after it. Both are valid to QDate, so a validity check alone would let
    // them through; the empty date is the invalid one.
    for (const QDate date : {QDate(), QDate(-1, 12, 31), QDate(10000, 1, 1), QDate(-44, 3, 15)}) {
        picker->SetDate(date);
        EXPECT_EQ(picker->Date(), QDate(2005, 3, 5));
        EXPECT_EQ(Display()->text(), QStringLiteral("05.03.2005"));
    }
}

TEST_F(DatePickerTest, ATypedDateIsKeptOnEnterOrWhenTheFocusLeaves)
{
    const struct {
        const char *typed;
        QDate date;
    } cases[] = {{"12122012", QDate(2012, 12, 12)},
                 {"12.12.2012", QDate(2012, 12, 12)}, // the dots typed too
                 {"01010001", QDate(1, 1, 1)},
                 {"31129999", QDate(9999, 12, 31)},
                 {"29022024", QDate(2024, 2, 29)}};
    for (const bool byEnter : {true, false}) {
        for (const auto &c : cases) {
            picker->SetDate(QDate(2005, 3, 5));
            spy->clear();
            Display()->setFocus();
            QTest::keyClick(Display(), Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Display()->selectedText(), QStringLiteral("05.03.2005")) << "Ctrl+A";
            QTest::keyClick(Display(), Qt::Key_Home);
            QTest::keyClicks(Display(), QString::fromLatin1(c.typed));
            EXPECT_EQ(picker->Date(), QDate(2005, 3, 5)) << "nothing is kept while typing";
            if (byEnter)
                QTest::keyClick(Display(), Qt::Key_Return);
            else
                window->setFocus(); // the focus leaves the box
            EXPECT_EQ(picker->Date(), c.date) << c.typed << (byEnter ? " Enter" : " focus out");
            EXPECT_EQ(picker->Text(), platform::DateToText(c.date));
            ASSERT_EQ(spy->count(), 1) << c.typed;
            EXPECT_EQ(spy->at(0).at(0).toDate(), c.date);
        }
    }
}

TEST_F(DatePickerTest, ADateThatDoesNotExistIsRefusedWithAWordAndTheDateStays)
{
    QSignalSpy refused(picker, &DatePicker::dateRefused);
    const struct {
        const char *typed;
        const char *word; // in what the user is told
    } cases[] = {{"31022027", "Такой даты нет: 31.02.2027"},
                 {"29022027", "Такой даты нет: 29.02.2027"},
                 {"01130027", "Такой даты нет"},
                 {"00012027", "Такой даты нет"},
                 {"01010000", "от 01.01.0001 до 31.12.9999"},
                 {"0101", "не полностью"}};
    for (const auto &c : cases) {
        picker->SetDate(QDate(2005, 3, 5));
        refused.clear();
        Display()->setFocus();
        QTest::keyClick(Display(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Display(), Qt::Key_Delete);
        QTest::keyClicks(Display(), QString::fromLatin1(c.typed));
        QTest::keyClick(Display(), Qt::Key_Return);
        EXPECT_EQ(picker->Date(), QDate(2005, 3, 5)) << c.typed;
        EXPECT_EQ(Display()->text(), QStringLiteral("05.03.2005")) << "the date is shown again";
        ASSERT_EQ(refused.count(), 1) << c.typed;
        EXPECT_TRUE(refused.at(0).at(0).toString().contains(QString::fromUtf8(c.word)))
            << refused.at(0).at(0).toString().toStdString();
    }
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(DatePickerTest, UpAndDownStepThePartUnderTheCaretWithinTheRange)
{
    const struct {
        QDate from;
        int caret; // 0-2 the day, 3-5 the month, 6-10 the year
        Qt::Key key;
        QDate to;
    } cases[] = {{QDate(2005, 3, 31), 1, Qt::Key_Up, QDate(2005, 4, 1)},
                 {QDate(2005, 3, 31), 4, Qt::Key_Down, QDate(2005, 2, 28)},
                 {QDate(2024, 2, 29), 8, Qt::Key_Up, QDate(2025, 2, 28)},
                 {QDate(1, 1, 1), 0, Qt::Key_Down, QDate(1, 1, 1)},
                 {QDate(9999, 12, 31), 10, Qt::Key_Up, QDate(9999, 12, 31)}};
    for (const auto &c : cases) {
        picker->SetDate(c.from);
        spy->clear();
        Display()->setFocus();
        Display()->setCursorPosition(c.caret);
        QTest::keyClick(Display(), c.key);
        EXPECT_EQ(picker->Date(), c.to) << c.from.toString().toStdString() << " " << c.caret;
        EXPECT_EQ(picker->Text(), platform::DateToText(c.to));
        EXPECT_EQ(Display()->cursorPosition(), c.caret) << "the caret stays on its part";
        EXPECT_EQ(spy->count(), c.to == c.from ? 0 : 1);
    }
}

TEST_F(DatePickerTest, AShownNoDateTakesNoTypingUntilADateIsSetAgain)
{
    picker->ShowNoDate(QStringLiteral("нет даты"));
    Display()->setFocus();
    QTest::keyClicks(Display(), QStringLiteral("12122012"));
    QTest::keyClick(Display(), Qt::Key_Up);
    QTest::keyClick(Display(), Qt::Key_Return);
    EXPECT_EQ(Display()->text(), QString());
    EXPECT_EQ(Display()->placeholderText(), QStringLiteral("нет даты"));
    EXPECT_EQ(spy->count(), 0);
    picker->SetDate(QDate(2005, 3, 5));
    EXPECT_EQ(Display()->text(), QStringLiteral("05.03.2005"));
    EXPECT_FALSE(Display()->isReadOnly());
}

TEST_F(DatePickerTest, TheDropButtonOpensACalendarOnTheDate)
{
    picker->SetDate(QDate(2005, 3, 5));
    ASSERT_TRUE(DropButton());
    EXPECT_EQ(DropButton()->arrowType(), Qt::DownArrow);
    EXPECT_FALSE(picker->Calendar()->isVisible());
    QTest::mouseClick(DropButton(), Qt::LeftButton);
    ASSERT_TRUE(picker->Calendar()->isVisible());
    // As a popup the calendar is a window of its own, which can reach beyond the small parent
    // window and closes on a click outside it.
    EXPECT_TRUE(picker->Calendar()->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(picker->Calendar()->selectedDate(), QDate(2005, 3, 5));
    // It opens below the picker.
    EXPECT_GE(picker->Calendar()->geometry().top(), picker->mapToGlobal(QPoint(0, 21)).y());
}

TEST_F(DatePickerTest, AClickOnADaySetsTheDateAndClosesTheCalendar)
{
    picker->SetDate(QDate(2005, 3, 5));
    picker->ShowCalendar();
    const QPoint cell = CellOfDay(15);
    // Stops here if the day is missing, so that the click below always has a real cell.
    ASSERT_NE(cell, QPoint(-1, -1));
    // The cell is given in viewport coordinates, so the click has to go to the viewport and not to
    // the view around it.
    QTest::mouseClick(CalendarView()->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(picker->Date(), QDate(2005, 3, 15));
    EXPECT_EQ(Display()->text(), QStringLiteral("15.03.2005"));
    EXPECT_FALSE(picker->Calendar()->isVisible());
    ASSERT_EQ(spy->count(), 1);
    // The first argument of the first signal is the new date itself, so a receiver need not ask
    // the picker for it.
    EXPECT_EQ(spy->at(0).at(0).toDate(), QDate(2005, 3, 15));
}

TEST_F(DatePickerTest, TheKeyboardChoosesDaysDownToTheFirstOfYearOne)
{
    picker->SetDate(QDate(1, 1, 2));
    picker->ShowCalendar();
    // The first Left moves from 2 to 1 January; the second has nowhere to go and must leave the
    // selection there. Return then takes the day and closes the calendar.
    QTest::keyClick(CalendarView(), Qt::Key_Left);
    QTest::keyClick(CalendarView(), Qt::Key_Left); // no day before 01.01.0001
    QTest::keyClick(CalendarView(), Qt::Key_Return);
    EXPECT_EQ(picker->Date(), QDate(1, 1, 1));
    EXPECT_EQ(Display()->text(), QStringLiteral("01.01.0001"));
    EXPECT_FALSE(picker->Calendar()->isVisible());

    picker->SetDate(QDate(9999, 12, 30));
    picker->ShowCalendar();
    QTest::keyClick(CalendarView(), Qt::Key_Right);
    QTest::keyClick(CalendarView(), Qt::Key_Right); // no day after 31.12.9999
    QTest::keyClick(CalendarView(), Qt::Key_Return);
    EXPECT_EQ(picker->Text(), QStringLiteral("31.12.9999"));
    // One signal for each Return. Moving with the arrows and setting the date from code add none.
    EXPECT_EQ(spy->count(), 2);
}

TEST_F(DatePickerTest, ChoosingTheSameDayOrEscapeChangesNothing)
{
    picker->SetDate(QDate(2005, 3, 15));
    picker->ShowCalendar();
    // Clicking the day already set closes the calendar like any choice, but sends no signal
    // because the date is the same.
    QTest::mouseClick(CalendarView()->viewport(), Qt::LeftButton, {}, CellOfDay(15));
    EXPECT_FALSE(picker->Calendar()->isVisible());
    picker->ShowCalendar();
    // The selection moves to the 16th, and Escape must drop it: the picker still holds the 15th
    // afterwards.
    QTest::keyClick(CalendarView(), Qt::Key_Right);
    QTest::keyClick(picker->Calendar(), Qt::Key_Escape);
    EXPECT_FALSE(picker->Calendar()->isVisible());
    EXPECT_EQ(picker->Date(), QDate(2005, 3, 15));
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(DatePickerTest, FFourOrAltDownInTheBoxOpensTheCalendar)
{
    // The keys are handled while the box has the focus, so the focus is set and checked first.
    Display()->setFocus();
    ASSERT_TRUE(Display()->hasFocus());
    QTest::keyClick(Display(), Qt::Key_F4);
    EXPECT_TRUE(picker->Calendar()->isVisible());
    // Closed between the two keys, so that the second check can pass only if Alt+Down opens the
    // calendar by itself.
    picker->Calendar()->hide();
    QTest::keyClick(Display(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(picker->Calendar()->isVisible());
}

TEST_F(DatePickerTest, TheCalendarTakesThePickersFont)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    picker->setFont(font);
    EXPECT_EQ(picker->Calendar()->font().pointSize(), 8);
}

TEST(DatePicker, IsOneHundredTwentyEightByTwentyOne)
{
    // With no parent, geometry or date given, the picker has its own default size and starts on
    // today's date.
    DatePicker picker;
    EXPECT_EQ(picker.size(), QSize(128, 21));
    EXPECT_EQ(picker.Date(), QDate::currentDate());
}

TEST(DatePicker, BuildsItsCalendarWhenFirstAskedFor)
{
    QWidget window;
    auto *picker = new DatePicker(&window);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    picker->setFont(font);
    // Neither creating the picker nor setting its font may build the calendar; the first call to
    // Calendar does. Calling Calendar earlier in this test would defeat the check.
    EXPECT_EQ(picker->findChild<QCalendarWidget *>(), nullptr);
    QCalendarWidget *calendar = picker->Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(picker->Calendar(), calendar);
    // The second call returned the same object, and the picker has it as its only calendar child,
    // so the picker also deletes it.
    EXPECT_EQ(picker->findChildren<QCalendarWidget *>().size(), 1);
    EXPECT_FALSE(calendar->isVisible());
    // The font set on the picker before the calendar was built reaches it.
    EXPECT_EQ(calendar->font().pointSize(), 8);
    // The calendar carries the picker's own limits, so its selection cannot leave the range that
    // SetDate accepts.
    EXPECT_EQ(calendar->minimumDate(), DatePicker::MinimumDate());
    EXPECT_EQ(calendar->maximumDate(), DatePicker::MaximumDate());
}
