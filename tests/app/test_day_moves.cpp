// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/daykeys/DayMoves.h"

#include "MainFormFixture.h"

#include "app/NoteDay.h"
#include "calendar/CalendarDay.h"
#include "calendar/DayToolTip.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QDir>
#include <QRadioButton>
#include <Qt>
#include <gtest/gtest.h>

namespace {

// Table-driven checks of day-by-day navigation: a row's start date, move and style go through
// MovedDate and the result must equal the row's last date. Separate tests cover the mapping from
// keys to moves and the month count with its inverse. Years are plain signed numbers here, with a
// year 0 between -1 and 1.
struct MoveCase {
    const char *name;
    CalendarDate from;
    DayMove move;
    bool oldStyle;
    CalendarDate to;
};

TEST(DayMoves, MovesKeepToTheCalendarOfTheStyle)
{
    // Where the target month is shorter, the day is cut to its last one: 31 January 2007 plus a
    // month gives 28 February, not 3 March.
    const MoveCase cases[] = {
        {"next day over a month end", {2007, 1, 31}, DayMove::NextDay, false, {2007, 2, 1}},
        {"previous day over a year end", {2007, 1, 1}, DayMove::PrevDay, false, {2006, 12, 31}},
        {"next week", {2007, 2, 25}, DayMove::NextWeek, false, {2007, 3, 4}},
        {"previous week", {2007, 3, 4}, DayMove::PrevWeek, false, {2007, 2, 25}},
        {"a month on from the 31st", {2007, 1, 31}, DayMove::NextMonth, false, {2007, 2, 28}},
        {"a leap February in the old style only",
         {1900, 1, 31},
         DayMove::NextMonth,
         true,
         {1900, 2, 29}},
        {"the same in the new style", {1900, 1, 31}, DayMove::NextMonth, false, {1900, 2, 28}},
        {"a month back over a year end", {2007, 1, 15}, DayMove::PrevMonth, false, {2006, 12, 15}},
        {"a year on from 29 February", {2008, 2, 29}, DayMove::NextYear, false, {2009, 2, 28}},
        {"a year back before the year 1", {1, 6, 10}, DayMove::PrevYear, false, {0, 6, 10}},
        {"a month back from January of year 0", {0, 1, 5}, DayMove::PrevMonth, true, {-1, 12, 5}},
        {"first of the month", {2007, 3, 14}, DayMove::FirstOfMonth, false, {2007, 3, 1}},
        {"last of the month", {2007, 4, 14}, DayMove::LastOfMonth, false, {2007, 4, 30}},
    };
    // EXPECT rather than ASSERT, so a failing row is reported by name and the remaining rows still
    // run.
    for (const MoveCase &c : cases)
        EXPECT_EQ(MovedDate(c.from, c.move, c.oldStyle), c.to) << c.name;
}

// The arrows follow the way the weekdays run: across, left and right step a
// day; down, up and down do.
TEST(DayMoves, ArrowsFollowTheDirectionOfTheWeekdays)
{
    // The last argument is the direction: with 1 the weekdays run across, with 0 they run down.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Right, false, 1), DayMove::NextDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Down, false, 1), DayMove::NextWeek);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Right, false, 0), DayMove::NextWeek);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Down, false, 0), DayMove::NextDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Up, false, 0), DayMove::PrevDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_Left, false, 1), DayMove::PrevDay);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageUp, false, 1), DayMove::PrevMonth);
    // The flag turns a page key's month step into a year step.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageUp, true, 1), DayMove::PrevYear);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_PageDown, true, 0), DayMove::NextYear);
    EXPECT_EQ(DayMoveOfKey(Qt::Key_End, false, 0), DayMove::LastOfMonth);
    // A key that stands for no move yields an empty optional, not a default move.
    EXPECT_EQ(DayMoveOfKey(Qt::Key_A, false, 0), std::nullopt);
}

TEST(DayMoves, MonthCountsRunWithoutAGapOverTheYearZero)
{
    // The outer years lie one past each end of the signed 16-bit range, so a count narrowed to 16
    // bits would fail the round trip.
    for (std::int32_t year : {-32769, -1, 0, 1, 2007, 32768})
        for (std::int32_t month : {1, 6, 12}) {
            const CalendarDate first = FirstOfMonthCount(MonthCount(year, month));
            EXPECT_EQ(first, (CalendarDate{year, month, 1})) << year << "/" << month;
        }
    EXPECT_EQ(MonthCount(0, 1) - MonthCount(-1, 12), 1);
    // 1900 divides by 100 but not by 400, so only the old style makes it a leap year.
    EXPECT_EQ(DaysInMonth(1900, 2, true), 29);
    EXPECT_EQ(DaysInMonth(1900, 2, false), 28);
}

} // namespace

// --- on the real window ------------------------------------------------------

namespace {

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Every key that moves the day.
const KeyPress kEveryMove[] = {
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_PageUp, {}},
    {Qt::Key_PageDown, {}},
    {Qt::Key_PageUp, Qt::ControlModifier},
    {Qt::Key_PageDown, Qt::ControlModifier},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
};

// The first and last days of the calendar's range and the days around the
// years the notes hold (astronomical years: 0 is -1, -32767 is -32768).
const CalendarDate kEdgeDays[] = {{-32767, 1, 1}, {0, 12, 31},   {1, 1, 1},
                                  {9999, 12, 31}, {10000, 1, 1}, {32767, 12, 31}};

class DayMovesOnTheWindow : public MainFormTest {
protected:
    // The window with the note panel shown, weekdays across (Right is the
    // next day), in the style asked.
    TMainForm &OpenInStyle(bool oldStyle)
    {
        TMainForm &form = OpenWith(
            {QStringLiteral("modeDays=1"), QStringLiteral("ShowEventPanel=1")}, QDate(2007, 3, 14));
        if (oldStyle)
            QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
        EXPECT_EQ(form.rgStyle->ItemIndex(), oldStyle ? 1 : 0);
        return form;
    }

    QString Press(const KeyPress &press)
    {
        return testsupport::AnswerNextModal(
            [&] { QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers); },
            [](QWidget *box) { box->close(); });
    }

    // The day that holds the focus, with its astronomical year.
    std::optional<CalendarDate> FocusedDate()
    {
        const DayRef day = FocusedDay();
        if (!day.grid)
            return std::nullopt;
        return CalendarDate{day.grid->GridYear,
                            Form().ComboMonth->findText(day.grid->MonthName) + 1,
                            day.Text().toInt()};
    }

    // The focus, the frame, the picker and the memo are on `date`: the
    // picker and the memo show its note when the notes hold it, else they
    // are off and say why.
    void ExpectOn(const CalendarDate &date, bool oldStyle)
    {
        TMainForm &form = Form();
        EXPECT_EQ(FocusedDate(), date);
        EXPECT_EQ(form.FramedDay(), (CalendarDay{date, oldStyle}));
        EXPECT_EQ(form.FCurMonth, FocusedDay().grid);
        EXPECT_TRUE(FocusedDay().grid->IsChosen(FocusedDay().cell.weekday, FocusedDay().cell.week));
        const std::optional<QDate> note = NoteDateOf(date);
        EXPECT_EQ(form.NoteDate(), note);
        EXPECT_EQ(form.dtpEvent->isEnabled(), note.has_value());
        EXPECT_EQ(form.NoteBox()->isEnabled(), note.has_value());
        if (note) {
            EXPECT_EQ(form.dtpEvent->Text(), DayText(date));
            EXPECT_EQ(form.NoteBox()->placeholderText(), QString());
        } else {
            const QString reason = NoNoteReason(CalendarDay{date, oldStyle});
            EXPECT_EQ(form.dtpEvent->Text(), QString());
            EXPECT_EQ(form.dtpEvent->toolTip(), reason);
            EXPECT_EQ(form.NoteBox()->placeholderText(), reason);
            EXPECT_EQ(form.NoteBox()->Note(), QString());
        }
    }
};

// Clicks and moves on the edge days of the range and of the notes' years
// frame and focus the day without a box; the picker and the memo say calmly
// when the notes do not hold it.
TEST_F(DayMovesOnTheWindow, EdgeDaysAreFramedWithoutABox)
{
    const struct {
        const char *name;
        CalendarDate from;
        std::optional<KeyPress> key; // none: the click alone
        CalendarDate to;
        bool oldStyleOnly;
    } cases[] = {
        {"a click on 31.12.32767", {32767, 12, 31}, {}, {32767, 12, 31}, false},
        {"a click on 01.01.-32768", {-32767, 1, 1}, {}, {-32767, 1, 1}, false},
        {"a click on 27.12.-1", {0, 12, 27}, {}, {0, 12, 27}, false},
        {"Right on 31.12.9999", {9999, 12, 31}, KeyPress{Qt::Key_Right, {}}, {10000, 1, 1}, false},
        {"Left on 01.01.0001", {1, 1, 1}, KeyPress{Qt::Key_Left, {}}, {0, 12, 31}, false},
        {"Right on 31.12.-1", {0, 12, 31}, KeyPress{Qt::Key_Right, {}}, {1, 1, 1}, false},
        {"Left on 01.01.10000", {10000, 1, 1}, KeyPress{Qt::Key_Left, {}}, {9999, 12, 31}, false},
        {"Page Down on 31.12.9999",
         {9999, 12, 31},
         KeyPress{Qt::Key_PageDown, {}},
         {10000, 1, 31},
         false},
        {"Ctrl+Page Up on 29.02.-1",
         {0, 2, 29},
         KeyPress{Qt::Key_PageUp, Qt::ControlModifier},
         {-1, 2, 28},
         false},
        {"End in February -32768",
         {-32767, 2, 1},
         KeyPress{Qt::Key_End, {}},
         {-32767, 2, 28},
         false},
        {"Left on 01.01.-32768: the range ends",
         {-32767, 1, 1},
         KeyPress{Qt::Key_Left, {}},
         {-32767, 1, 1},
         false},
        {"Right on 31.12.32767: the range ends",
         {32767, 12, 31},
         KeyPress{Qt::Key_Right, {}},
         {32767, 12, 31},
         false},
        {"Right on 28.02.1900 of the old style",
         {1900, 2, 28},
         KeyPress{Qt::Key_Right, {}},
         {1900, 2, 29},
         true},
    };
    for (const bool oldStyle : {false, true}) {
        OpenInStyle(oldStyle);
        for (const auto &c : cases) {
            if (c.oldStyleOnly && !oldStyle)
                continue;
            SCOPED_TRACE(std::string(c.name) + (oldStyle ? ", old style" : ", new style"));
            EXPECT_EQ(ClickOn(c.from), QString());
            ExpectOn(c.from, oldStyle);
            if (c.key)
                EXPECT_EQ(Press(*c.key), QString());
            ExpectOn(c.to, oldStyle);
        }
        Form().grab().save(QDir::temp().filePath(
            QStringLiteral("orvalen_edge_day_%1.png").arg(oldStyle ? "old" : "new")));
        Close();
    }
}

// Every key move from every edge day, in both styles: the day the move leads
// to, or the same day past either end of the range; never a box.
TEST_F(DayMovesOnTheWindow, EveryMoveFromEveryEdgeDay)
{
    for (const bool oldStyle : {false, true}) {
        OpenInStyle(oldStyle);
        for (const CalendarDate &from : kEdgeDays) {
            for (const KeyPress &press : kEveryMove) {
                SCOPED_TRACE(DayText(from).toStdString() + " key " + std::to_string(press.key) +
                             (press.modifiers ? " ctrl" : "") + (oldStyle ? " old" : " new"));
                ASSERT_EQ(ClickOn(from), QString());
                const std::optional<DayMove> move =
                    DayMoveOfKey(press.key, press.modifiers.testFlag(Qt::ControlModifier), 1);
                ASSERT_TRUE(move.has_value());
                CalendarDate to = MovedDate(from, *move, oldStyle);
                if (to.year < -32767 || to.year > 32767)
                    to = from;
                EXPECT_EQ(Press(press), QString());
                ExpectOn(to, oldStyle);
            }
        }
        Close();
    }
}

} // namespace
