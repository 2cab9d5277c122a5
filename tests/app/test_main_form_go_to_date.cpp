// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: "Перейти к дате…" (Ctrl+G) takes a day of any year of
// the calendar's range in the style shown, moves the view there and frames
// it; a text that is no day is refused in the dialog, which says why.
#include "MainFormFixture.h"

#include "app/gotodate/GoToDate.h"
#include "app/gotodate/GoToDateDialog.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class MainFormGoToDateTest : public MainFormTest {};

TEST_F(MainFormGoToDateTest, ATypedDayOfAnyYearIsFramedInTheStyleShown)
{
    struct Case {
        const char *text;
        bool oldStyle;
        CalendarDate framed; // astronomical year
    };
    const Case cases[] = {
        {"15.03.-44", false, {-43, 3, 15}},  {"31.12.32767", false, {32767, 12, 31}},
        {"1.1.10000", false, {10000, 1, 1}}, {"01.01.-32768", true, {-32767, 1, 1}},
        {"29.02.1900", true, {1900, 2, 29}}, {"20.03.2007", false, {2007, 3, 20}},
    };
    TMainForm &form = Open(QDate(2007, 3, 14));
    ASSERT_EQ(form.Feature<GoToDate>()->mnGoToDate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        if (form.OldStyle() != c.oldStyle)
            QTest::mouseClick(form.rgStyle->Button(c.oldStyle ? 1 : 0), Qt::LeftButton);
        testsupport::AnswerDialog<GoToDateDialog>(
            [&] { QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier); },
            [&](GoToDateDialog *dialog) {
                dialog->edDate->setText(QString::fromUtf8(c.text));
                QTest::keyClick(dialog->edDate, Qt::Key_Return);
            });
        EXPECT_EQ(form.FramedDay(), (CalendarDay{c.framed, c.oldStyle}));
        TMonthObj *grid = GridOf(c.framed.year, c.framed.month);
        ASSERT_NE(grid, nullptr);
        // The day is framed and is the window's focus (the offscreen
        // platform does not give the window back its activation).
        const DayRef day = DayOf(grid, c.framed.day);
        EXPECT_TRUE(grid->IsChosen(day.cell.weekday, day.cell.week));
        EXPECT_EQ(form.focusWidget(), grid->DayBox());
        EXPECT_EQ(grid->DayBoxCell(), day.cell);
        if (!form.isActiveWindow()) {
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
    }
}

TEST_F(MainFormGoToDateTest, ATextThatIsNoDayIsRefusedAndTheViewStays)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const std::optional<CalendarDay> before = form.FramedDay();
    ASSERT_TRUE(before.has_value());
    const struct {
        const char *text;
        const char *reason;
    } cases[] = {{"29.02.1900", "нет в новом стиле"},
                 {"01.01.32768", "от -32768 до 32767"},
                 {"01.01.0", "Года 0 нет"},
                 {"завтра", "дд.мм.гггг"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::AnswerDialog<GoToDateDialog>(
            [&] { form.Feature<GoToDate>()->mnGoToDate->trigger(); },
            [&](GoToDateDialog *dialog) {
                dialog->edDate->setText(QString::fromUtf8(c.text));
                QTest::keyClick(dialog->edDate, Qt::Key_Return);
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_TRUE(dialog->lReason->text().contains(QString::fromUtf8(c.reason)))
                    << dialog->lReason->text().toStdString();
                dialog->reject();
            });
        EXPECT_EQ(form.FramedDay(), before);
    }
}

} // namespace
