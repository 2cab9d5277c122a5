// SPDX-License-Identifier: GPL-3.0-or-later
// The day cells' tooltips and the Paschalia on the real main window: the
// texts, the feasts painted in both styles over the mark files and across the
// end of a year, the menu and its setting.
#include "MainFormFixture.h"

#include "app/feasts/FeastLayer.h"

#include "calendar/DateStyles.h"
#include "calendar/Paschalia.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QAccessible>
#include <QActionGroup>
#include <QHelpEvent>
#include <QMenu>
#include <QRadioButton>
#include <QToolTip>

#include <map>

namespace {

class MainFormFeasts : public MainFormTest {
protected:
    // The text hovering the cell of `day` shows.
    static QString ToolTipOfDay(TMonthObj *grid, int day)
    {
        const std::optional<::DayCell> place = PlaceOfDay(grid, day);
        return place ? grid->DayToolTipText(place->weekday, place->week)
                     : QStringLiteral("<no cell>");
    }

    // The colour of the cell that shows `day` in a grid.
    static std::uint32_t ColorOf(TMonthObj *grid, int day)
    {
        const std::optional<::DayCell> place = PlaceOfDay(grid, day);
        return place ? grid->DateColor(place->weekday, place->week) : 0xFFFFFFFFu;
    }

    // The colour of the feast mark of the cell that shows `day` in a grid.
    static std::uint32_t FeastOf(TMonthObj *grid, int day)
    {
        const std::optional<::DayCell> place = PlaceOfDay(grid, day);
        return place ? grid->Content().feasts[place->weekday][place->week] : 0xFFFFFFFEu;
    }

    // The days that carry the feast mark, by grid year and month, with the
    // first feast their tooltips name.
    std::map<std::tuple<std::int32_t, int, int>, QString> PaintedFeasts()
    {
        std::map<std::tuple<std::int32_t, int, int>, QString> painted;
        for (const auto &column : m_form->FMonths)
            for (TMonthObj *grid : column) {
                if (!grid)
                    continue;
                const int month = m_form->ComboMonth->findText(grid->MonthName) + 1;
                for (std::uint8_t weekday = 0; weekday < 7; ++weekday)
                    for (std::uint8_t week = 0; week < 6; ++week)
                        if (grid->Content().feasts[weekday][week] == clPaschalia)
                            painted[{grid->GridYear, month, grid->GetDate(weekday, week).toInt()}] =
                                grid->DayToolTipText(weekday, week)
                                    .section(QLatin1Char('\n'), 4, 4);
            }
        return painted;
    }

    void ChooseStyle(int item)
    {
        QTest::mouseClick(m_form->rgStyle->Button(item), Qt::LeftButton);
        ASSERT_EQ(m_form->rgStyle->ItemIndex(), item);
    }
};

QString Utf8(const char *text)
{
    return QString::fromUtf8(text);
}

TEST_F(MainFormFeasts, EveryDayCellShowsBothStylesAndItsJulianDay)
{
    TMainForm &form = Open(QDate(2026, 12, 15));
    TMonthObj *december = GridOf(2026, 12);
    ASSERT_NE(december, nullptr);
    EXPECT_EQ(ToolTipOfDay(december, 15),
              Utf8("15 декабря 2026 г. (новый стиль)\n2 декабря 2026 г. (старый стиль)\n"
                   "вторник, 349-й день года\nЮлианский день 2461390"));
    // Every cell of every grid: a day has a tooltip that starts with it, a
    // cell without a day has none.
    for (const auto &column : form.FMonths)
        for (TMonthObj *grid : column)
            for (std::uint8_t weekday = 0; grid && weekday < 7; ++weekday)
                for (std::uint8_t week = 0; week < 6; ++week) {
                    const QString day = grid->GetDate(weekday, week);
                    const QString tip = grid->DayToolTipText(weekday, week);
                    if (day.isEmpty())
                        EXPECT_TRUE(tip.isEmpty()) << grid->MonthName.toStdString();
                    else
                        EXPECT_TRUE(tip.startsWith(day + QLatin1Char(' '))) << tip.toStdString();
                }

    ChooseStyle(1);
    december = GridOf(2026, 12);
    ASSERT_NE(december, nullptr);
    EXPECT_EQ(ToolTipOfDay(december, 2),
              Utf8("2 декабря 2026 г. (старый стиль)\n15 декабря 2026 г. (новый стиль)\n"
                   "вторник, 336-й день года\nЮлианский день 2461390"));
    // The first days of the old style's 2027 are 2026 in the new style.
    TMonthObj *january = GridOf(2027, 1);
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(ToolTipOfDay(january, 1),
              Utf8("1 января 2027 г. (старый стиль)\n14 января 2027 г. (новый стиль)\n"
                   "четверг, 1-й день года\nЮлианский день 2461420"));
}

TEST_F(MainFormFeasts, YearsBeforeOneShowAsEnteredAtTheEndOfTheRange)
{
    TMainForm &form = Open(QDate(2026, 1, 10));
    ChooseStyle(1);
    // The bottom end, reached by the spinner's down arrow from -32767.
    form.udYear->SetPosition(-32767);
    form.edYear->setFocus();
    QTest::keyClick(form.edYear, Qt::Key_Down);
    ASSERT_EQ(form.FYear.Year, -32767);
    TMonthObj *january = GridOf(-32767, 1);
    ASSERT_NE(january, nullptr);
    EXPECT_EQ(ToolTipOfDay(january, 1),
              Utf8("1 января -32768 г. (старый стиль)\n28 апреля -32769 г. (новый стиль)\n"
                   "среда, 1-й день года\nЮлианский день -10247088"));
    // December of the year before the range, in the first grid: a month of
    // no year of the calendar, shown empty and dimmed.
    TMonthObj *december = GridOf(-32768, 12);
    ASSERT_NE(december, nullptr);
    EXPECT_FALSE(december->isEnabled());
}

// Hovering a cell shows its tooltip and neither moves the focus nor marks a
// grid; the click that follows still enters the cell first and then runs the
// click handler, which files the clicked date.
TEST_F(MainFormFeasts, ToolTipLeavesFocusAndClickOrderAlone)
{
    TMainForm &form = Open(QDate(2026, 12, 15));
    TMonthObj *december = GridOf(2026, 12);
    const DayRef today = DayOf(december, 15);
    const DayRef hovered = DayOf(december, 20);
    ASSERT_TRUE(today.HasFocus());
    std::vector<bool> selected;
    for (const auto &column : form.FMonths)
        for (TMonthObj *grid : column)
            if (grid)
                selected.push_back(grid->Selected);

    const QString tip = hovered.ToolTip();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(tip, ToolTipOfDay(december, 20));
    EXPECT_TRUE(tip.startsWith(Utf8("20 декабря 2026 г. (новый стиль)")));
    // The focused day's tooltip, hovered over the edit box that lies on it.
    EXPECT_EQ(today.ToolTip(), ToolTipOfDay(december, 15));

    EXPECT_TRUE(today.HasFocus());
    std::vector<bool> after;
    for (const auto &column : form.FMonths)
        for (TMonthObj *grid : column)
            if (grid)
                after.push_back(grid->Selected);
    EXPECT_EQ(after, selected);
    EXPECT_EQ(december->Day, 15);
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2026, 12, 15));

    hovered.Click();
    EXPECT_TRUE(hovered.HasFocus());
    EXPECT_EQ(form.FCurMonth, december);
    EXPECT_EQ(december->Day, 20);
    EXPECT_EQ(form.dtpEvent->Date(), QDate(2026, 12, 20));
    QToolTip::hideText();
}

TEST_F(MainFormFeasts, PaschaliaMenuAtTheEndOfService)
{
    TMainForm &form = Open();
    ASSERT_NE(PaschaliaMenu(form), nullptr);
    EXPECT_EQ(form.mnService->actions().back(), PaschaliaMenu(form)->menuAction());
    EXPECT_EQ(PaschaliaMenu(form)->title(), Utf8("Пасхалия"));
    const QList<QAction *> items = PaschaliaMenu(form)->actions();
    ASSERT_EQ(items.size(), 3);
    const char *texts[] = {"Нет", "Православная", "Западная"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->text(), Utf8(texts[i]));
        EXPECT_TRUE(items[i]->isCheckable());
        ASSERT_NE(items[i]->actionGroup(), nullptr);
        EXPECT_TRUE(items[i]->actionGroup()->isExclusive());
    }
    EXPECT_TRUE(MenuItem(form, "mnPaschaliaNone")->isChecked());
    MenuItem(form, "mnPaschaliaWestern")->trigger();
    EXPECT_TRUE(MenuItem(form, "mnPaschaliaWestern")->isChecked());
    EXPECT_FALSE(MenuItem(form, "mnPaschaliaNone")->isChecked());
    EXPECT_EQ(form.Feature<FeastLayer>()->FPaschalia, Paschalia::Western);
}

// March to August 2026 in the six grids: the four movable feasts of each
// Paschalia in each style (the church year's feasts turned off), with their
// names in the tooltips, and nothing else painted.
TEST_F(MainFormFeasts, FeastsArePaintedInTheStyleShown)
{
    using Painted = std::map<std::tuple<std::int32_t, int, int>, QString>;
    const QString palm = Utf8("Вербное воскресенье");
    const QString entry = Utf8("Вход Господень в Иерусалим");
    const QString easter = Utf8("Пасха");
    const QString ascension = Utf8("Вознесение");
    const QString trinity = Utf8("Троица");
    const QString pentecost = Utf8("Пятидесятница");
    struct Case {
        const char *choice; // the menu item
        int style;
        Painted expected;
    };
    const Case cases[] = {
        {"mnPaschaliaOrthodox",
         0,
         {{{2026, 4, 5}, entry},
          {{2026, 4, 12}, easter},
          {{2026, 5, 21}, ascension},
          {{2026, 5, 31}, trinity}}},
        {"mnPaschaliaOrthodox",
         1,
         {{{2026, 3, 23}, entry},
          {{2026, 3, 30}, easter},
          {{2026, 5, 8}, ascension},
          {{2026, 5, 18}, trinity}}},
        {"mnPaschaliaWestern",
         0,
         {{{2026, 3, 29}, palm},
          {{2026, 4, 5}, easter},
          {{2026, 5, 14}, ascension},
          {{2026, 5, 24}, pentecost}}},
        {"mnPaschaliaWestern",
         1,
         {{{2026, 3, 16}, palm},
          {{2026, 3, 23}, easter},
          {{2026, 5, 1}, ascension},
          {{2026, 5, 11}, pentecost}}},
        {"mnPaschaliaNone", 0, {}},
    };
    TMainForm &form = Open(QDate(2026, 4, 15));
    ASSERT_TRUE(PaintedFeasts().empty());
    MenuItem(form, "mnChurchFeasts")->trigger();
    for (const Case &c : cases) {
        ChooseStyle(c.style);
        MenuItem(form, c.choice)->trigger();
        EXPECT_EQ(PaintedFeasts(), c.expected)
            << MenuItem(form, c.choice)->text().toStdString() << " " << c.style;
    }
}

// A feast is a mark of its own: the number keeps the colour of its mark file.
TEST_F(MainFormFeasts, FeastsAreMarkedOverEveryMarkFile)
{
    WriteIni(QStringLiteral("reddates.ini"),
             {"[Апрель]", "RedDates=12", "FuchsiaDates=12,13", "AquaDates=5"});
    WriteIni(QStringLiteral("jobdates.ini"), {"[2026]", "Апрель=12,14"});
    TMainForm &form = Open(QDate(2026, 4, 15));
    TMonthObj *april = GridOf(2026, 4);
    ASSERT_NE(april, nullptr);
    EXPECT_EQ(ColorOf(april, 12), clBlue);
    EXPECT_EQ(FeastOf(april, 12), kNoMark);
    MenuItem(form, "mnPaschaliaOrthodox")->trigger();
    for (const int day : {5, 12})
        EXPECT_EQ(FeastOf(april, day), clPaschalia) << day;
    EXPECT_EQ(ColorOf(april, 5), clAqua);
    EXPECT_EQ(ColorOf(april, 12), clBlue);
    EXPECT_EQ(ColorOf(april, 13), clFuchsia);
    EXPECT_EQ(FeastOf(april, 13), kNoMark);
    EXPECT_EQ(ColorOf(april, 14), clBlue);
    // The feast colour is none of the mark colours nor the red of Sundays.
    for (const std::uint32_t mark : {clRed, clBlue, clLime, clAqua, clFuchsia})
        EXPECT_NE(clPaschalia, mark);
}

// In the new style the Orthodox feasts of 32767 move into November and
// December; the January of 32768 that the third grid shows stays empty.
TEST_F(MainFormFeasts, FeastsLandInTheGridOfTheNextYear)
{
    WriteIni(QStringLiteral("calendar.ini"),
             {"[Settings]", "CalendarStyle=1", "Paschalia=1", "ChurchFeasts=0"});
    TMainForm &form = Open(QDate(2026, 12, 1));
    TypeYear(QStringLiteral("32767"));
    ASSERT_EQ(form.FYear.Year, 32767);
    ASSERT_EQ(form.FYearNext.Year, 32768);
    const std::int32_t easter = JdnFromJulian(JulianEaster(32767));
    const char *names[] = {"Вход Господень в Иерусалим", "Пасха", "Вознесение", "Троица"};
    const int offsets[] = {-7, 0, 39, 49};
    std::map<std::tuple<std::int32_t, int, int>, QString> expected;
    for (int i = 0; i < 4; ++i) {
        const CalendarDate day = GregorianFromJdn(easter + offsets[i]);
        // January of 32768, past the range, is shown empty: no feast there.
        if (GridOf(day.year, day.month) && day.year <= 32767)
            expected[{day.year, day.month, day.day}] = Utf8(names[i]);
    }
    EXPECT_EQ(PaintedFeasts(), expected);
    ASSERT_EQ(GregorianFromJdn(easter + 49).year, 32768);
}

// The Orthodox year of 2027 on the window in both styles: its feasts (the
// highest first), fasts, fast-free weeks and memorial days in the tooltips
// and the screen reader's names, the legend, and the submenu that chooses.
TEST_F(MainFormFeasts, TheChurchYearShowsInTheToolTipsNamesAndLegend)
{
    TMainForm &form = Open(QDate(2027, 4, 15));
    const QList<QAction *> service = form.mnService->actions();
    ASSERT_GE(service.size(), 2);
    QMenu *church = SubmenuOf(form, "mnChurchYear");
    ASSERT_NE(church, nullptr);
    EXPECT_EQ(church->title(), Utf8("Церковный год"));
    EXPECT_EQ(service[service.size() - 2], church->menuAction());
    EXPECT_FALSE(church->menuAction()->isEnabled());
    MenuItem(form, "mnPaschaliaOrthodox")->trigger();
    EXPECT_TRUE(church->menuAction()->isEnabled());

    const auto name = [](TMonthObj *grid, int day) {
        const std::optional<::DayCell> place = PlaceOfDay(grid, day);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        return table->child(place->week * 7 + place->weekday)->text(QAccessible::Name);
    };
    struct Case {
        int style, month, day;
        QStringList lines; // the tooltip's lines after the day's four
    };
    const Case cases[] = {
        {0, 5, 2, {"Пасха", "сплошная седмица: Светлая седмица"}},
        {0, 4, 25, {"Вход Господень в Иерусалим", "Великий пост"}},
        {0, 4, 7, {"Благовещение Пресвятой Богородицы", "Великий пост"}},
        {0, 3, 15, {"Великий пост"}},
        {0, 3, 10, {"сплошная седмица: Сырная седмица (Масленица, без мяса)"}},
        {0, 3, 6, {"Вселенская родительская (мясопустная) суббота"}},
        {0, 5, 11, {"Радоница"}},
        {0, 6, 10, {"Вознесение"}},
        {0, 6, 20, {"Троица"}},
        {0, 6, 23, {"сплошная седмица: Троицкая седмица"}}, // a Wednesday
        {0, 6, 30, {"Петров пост"}},
        {0, 7, 12, {"Петра и Павла"}},
        {0, 7, 14, {"постный день (среда)"}},
        {0, 7, 15, {}},
        // The old style shows the same days on their Julian dates.
        {1, 4, 19, {"Пасха", "сплошная седмица: Светлая седмица"}},
        {1, 3, 25, {"Благовещение Пресвятой Богородицы", "Великий пост"}},
        {1, 6, 29, {"Петра и Павла"}},
        {1, 6, 28, {"Петров пост"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.month << " " << c.day);
        ChooseStyle(c.style);
        TMonthObj *grid = GridOf(2027, c.month);
        ASSERT_NE(grid, nullptr);
        const QString tip = ToolTipOfDay(grid, c.day);
        EXPECT_EQ(tip.split(QLatin1Char('\n')).mid(4), c.lines) << tip.toStdString();
        for (const QString &line : c.lines)
            EXPECT_TRUE(name(grid, c.day).contains(line)) << name(grid, c.day).toStdString();
        EXPECT_EQ(FeastOf(grid, c.day) != kNoMark,
                  !c.lines.isEmpty() && !c.lines[0].contains(Utf8("пост")) &&
                      !c.lines[0].contains(Utf8("седмица")) &&
                      !c.lines[0].contains(Utf8("суббота")) && c.lines[0] != Utf8("Радоница"));
    }
    ChooseStyle(0);
    form.grab().save(QStringLiteral("/tmp/orvalen_church_year.png"));
    QStringList legend;
    for (const LegendEntry &entry : form.Switchboard().ShownLegend())
        legend << entry.text;
    for (const char *text : {"Праздник Пасхалии", "Постный день", "Родительская суббота"})
        EXPECT_TRUE(legend.contains(Utf8(text))) << text;

    // Without the fasts they leave the tooltips, the cells and the legend.
    MenuItem(form, "mnChurchFasts")->trigger();
    EXPECT_EQ(ToolTipOfDay(GridOf(2027, 3), 15).split(QLatin1Char('\n')).size(), 4);
    legend.clear();
    for (const LegendEntry &entry : form.Switchboard().ShownLegend())
        legend << entry.text;
    EXPECT_FALSE(legend.contains(Utf8("Постный день")));
    Close();
    EXPECT_TRUE(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini")))
                    .endsWith("Paschalia=1\r\nChurchFasts=0\r\n"));
}

// The Western year: Ash Wednesday opens Lent, the days of the Gregorian
// calendar, the Advent's first Sunday and All Souls' Day.
TEST_F(MainFormFeasts, TheWesternYearHasItsOwnDays)
{
    TMainForm &form = Open(QDate(2027, 3, 15));
    MenuItem(form, "mnPaschaliaWestern")->trigger();
    // Western Easter 2027: 28 March.
    const struct {
        int month, day;
        QStringList lines;
    } cases[] = {
        {2, 10, {"Пепельная среда", "Великий пост"}},
        {3, 21, {"Вербное воскресенье", "Великий пост"}},
        {3, 25, {"Благовещение", "Великий пост"}},
        {3, 26, {"Страстная пятница", "Великий пост"}},
        {3, 27, {"Великий пост"}},
        {3, 28, {"Пасха"}},
        {2, 9, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << " " << c.day);
        const QString tip = ToolTipOfDay(GridOf(2027, c.month), c.day);
        EXPECT_EQ(tip.split(QLatin1Char('\n')).mid(4), c.lines) << tip.toStdString();
    }
}

TEST_F(MainFormFeasts, ChoiceIsKeptInTheSettingsOnceItIsNotNone)
{
    const QByteArray threeSettings(
        "[Settings]\r\nCalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0\r\n");
    Open();
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))), threeSettings);

    MenuItem(Open(), "mnPaschaliaOrthodox")->trigger();
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              threeSettings + "Paschalia=1\r\n");

    TMainForm &form = Open(QDate(2026, 4, 15));
    EXPECT_EQ(form.Feature<FeastLayer>()->FPaschalia, Paschalia::Orthodox);
    EXPECT_TRUE(MenuItem(form, "mnPaschaliaOrthodox")->isChecked());
    EXPECT_FALSE(MenuItem(form, "mnPaschaliaNone")->isChecked());
    EXPECT_EQ(FeastOf(GridOf(2026, 4), 12), clPaschalia);
    EXPECT_EQ(ColorOf(GridOf(2026, 4), 12), clRed);
    MenuItem(form, "mnPaschaliaNone")->trigger();
    EXPECT_EQ(FeastOf(GridOf(2026, 4), 12), kNoMark);
    EXPECT_EQ(ColorOf(GridOf(2026, 4), 12), clRed);
    Close();
    // Back to "Нет": the key stays and says so.
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              threeSettings + "Paschalia=0\r\n");

    // A value the program does not know reads as "Нет".
    WriteIni(QStringLiteral("calendar.ini"), {"[Settings]", "Paschalia=7"});
    EXPECT_TRUE(MenuItem(Open(), "mnPaschaliaNone")->isChecked());
}

} // namespace
