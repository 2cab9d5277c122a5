// SPDX-License-Identifier: GPL-3.0-or-later
// Year navigation on the real window: the spinner, the typed year, the key
// filter of the year box and the style switch.
#include "MainFormFixture.h"

#include "app/MonthPlacement.h"
#include "platform/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

class MainFormYearsTest : public MainFormTest {
protected:
    void UseLayout(int item)
    {
        WriteIni(QStringLiteral("calendar.ini"),
                 {QStringLiteral("[Settings]"), QStringLiteral("CalendarStyle=%1").arg(item)});
    }
    void Step(Qt::Key arrow) { QTest::keyClick(Form().edYear, arrow); }

    // Everything a step could change that the user sees or the marks read.
    QString Shown()
    {
        TMainForm &form = Form();
        QStringList parts{form.edYear->text(),
                          form.gbGroupYear->title(),
                          form.lYearDaysCnt->text(),
                          QString::number(form.FYearPrev.Year),
                          QString::number(form.FYear.Year),
                          QString::number(form.FYearNext.Year)};
        for (int r = 0; r <= form.FRows; ++r)
            for (int c = 0; c <= form.FCols; ++c)
                parts << Grid(c, r)->title() + QString::number(Grid(c, r)->GridYear) +
                             Grid(c, r)->GetDate(0, 0) + Grid(c, r)->GetDate(6, 5);
        return parts.join(QLatin1Char('|'));
    }
};

TEST_F(MainFormYearsTest, ArrowsRebuildTheThreeTables)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 2008);
    EXPECT_EQ(form.FYearPrev.Year, 2007);
    EXPECT_EQ(form.FYear.Year, 2008);
    EXPECT_EQ(form.FYearNext.Year, 2009);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("366"));
    EXPECT_EQ(Grid(1, 0)->GridYear, 2008);
    EXPECT_EQ(Grid(1, 0)->GetDate(5, 0), QStringLiteral("1")); // 1 March 2008 was a Saturday
    EXPECT_EQ(form.FUpDownButton, 0);
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), 2007);
    EXPECT_EQ(form.FUpDownButton, 1);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("365"));
}

TEST_F(MainFormYearsTest, StepsOverYearZeroInBothDirections)
{
    UseLayout(1);
    TMainForm &form = Open(QDate(2007, 1, 10));
    form.udYear->SetPosition(1);
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), -1);
    EXPECT_EQ(form.FYearPrev.Year, -1); // the year -2
    EXPECT_EQ(form.FYear.Year, 0);      // the year -1
    EXPECT_EQ(form.FYearNext.Year, 1);
    EXPECT_EQ(Grid(0, 0)->MonthName, QStringLiteral("Декабрь"));
    EXPECT_EQ(Grid(0, 0)->GridYear, -1);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" -1 - 0 "));

    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 1);
    EXPECT_EQ(form.FYearPrev.Year, 0); // the year -1
    EXPECT_EQ(form.FYear.Year, 1);
    EXPECT_EQ(form.FYearNext.Year, 2);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 0 - 1 "));
}

TEST_F(MainFormYearsTest, AtTheEndsOfTheRangeNothingWraps)
{
    TMainForm &form = Open(QDate(2007, 12, 5)); // six grids, December: the next year shows
    TypeYear(QStringLiteral("32767"));
    EXPECT_EQ(form.FYearNext.Year, 32768);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 32767 - 32768 "));
    EXPECT_EQ(Grid(2, 0)->GridYear, 32768);
    const QString atTop = Shown();
    Step(Qt::Key_Up);
    EXPECT_EQ(form.udYear->Position(), 32767);
    EXPECT_EQ(Shown(), atTop);
    ChooseMonth(0);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 32766 - 32767 "));

    // The bottom end, reached by the spinner.
    form.udYear->SetPosition(-32767);
    Step(Qt::Key_Down);
    ASSERT_EQ(form.udYear->Position(), -32768);
    EXPECT_EQ(form.FYearPrev.Year, -32768); // the year -32769
    EXPECT_EQ(form.FYear.Year, -32767);
    EXPECT_EQ(Grid(0, 0)->GridYear, -32768);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" -32768 - -32767 "));
    const QString atBottom = Shown();
    Step(Qt::Key_Down);
    EXPECT_EQ(form.udYear->Position(), -32768);
    EXPECT_EQ(Shown(), atBottom);
}

TEST_F(MainFormYearsTest, TypedYearIsAppliedWithEnter)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    TypeYear(QStringLiteral("2010"));
    EXPECT_EQ(form.udYear->Position(), 2010);
    EXPECT_EQ(form.FYear.Year, 2010);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Grid(c, r)->GridYear, 2010);
    EXPECT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2010 "));
    EXPECT_FALSE(form.edYear->isReadOnly());

    TypeYear(QStringLiteral("0"));
    EXPECT_EQ(form.udYear->Position(), 1);
    EXPECT_EQ(form.FYear.Year, 1);

    // Out of range: the position stays, the tables are rebuilt for it, the text stays.
    TypeYear(QStringLiteral("70000"));
    EXPECT_EQ(form.udYear->Position(), 1);
    EXPECT_EQ(form.FYear.Year, 1);
    EXPECT_EQ(form.edYear->text(), QStringLiteral("70000"));
}

TEST_F(MainFormYearsTest, YearBoxLetsThroughOnlyKeysThatEditANumber)
{
    TMainForm &form = Open();
    QLineEdit *box = form.edYear;
    box->setFocus();
    box->setText(QStringLiteral("2007"));
    box->end(false);
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Minus, Qt::Key_Space, Qt::Key_Period}) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), QStringLiteral("2007")) << key;
        EXPECT_FALSE(box->isReadOnly()) << key;
    }
    QTest::keyClick(box, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(box->text(), QStringLiteral("2007"));
    QTest::keyClick(box, Qt::Key_5);
    QTest::keyClick(box, Qt::Key_6, Qt::KeypadModifier);
    EXPECT_EQ(box->text(), QStringLiteral("200756"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("0075"));
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClick(box, Qt::Key_1);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_9);
    EXPECT_EQ(box->text(), QStringLiteral("010795"));

    // Pressed here and released elsewhere: the box is not left locked.
    QTest::keyPress(box, Qt::Key_B);
    EXPECT_TRUE(box->isReadOnly());
    form.ComboMonth->setFocus();
    QTest::keyRelease(form.ComboMonth, Qt::Key_B);
    box->setFocus();
    EXPECT_FALSE(box->isReadOnly());
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->text(), QStringLiteral("0107935"));
}

TEST_F(MainFormYearsTest, StyleSwitchRebuildsTheSameYear)
{
    TMainForm &form = Open();
    QTest::mouseClick(form.rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(form.rgStyle->ItemIndex(), 1);
    TypeYear(QStringLiteral("1900"));
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("366"));
    TMonthObj *february = nullptr;
    ChooseMonth(1);
    february = Grid(1, 0);
    const DayCell last = CellOfDay(28, form.FYear.Months[1].FirstDay);
    EXPECT_EQ(february->GetDate(last.weekday, last.week), QStringLiteral("29")); // old style
    QTest::mouseClick(form.rgStyle->Button(0), Qt::LeftButton);
    EXPECT_EQ(form.lYearDaysCnt->text(), QStringLiteral("365"));
    EXPECT_EQ(form.udYear->Position(), 1900);
    EXPECT_EQ(form.FYear.Year, 1900);
    EXPECT_EQ(form.FUpDownButton, 0);
}

} // namespace
