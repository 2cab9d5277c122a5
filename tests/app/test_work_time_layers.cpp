// SPDX-License-Identifier: GPL-3.0-or-later
// On the real window: the production calendar and my crew's shifts as layers
// of the day cells in both styles, their tooltips and legend, their menu
// items and key of calendar.ini, the import of a production calendar and of
// the names of days, the norm and summary dialogs, and the export of shifts.
#include "MainFormFixture.h"

#include "app/worktime/WorkTimeLayer.h"

#include "calendar/Contrast.h"
#include "calendar/DayLegend.h"
#include "calendar/DayToolTip.h"
#include "marks/ShiftFile.h"
#include "marks/ShiftsDialog.h"
#include "marks/StringR.h"
#include "marks/WorkNormDialog.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

using testsupport::On;

const QString kProduction = QStringLiteral("production.ini");
const QString kShifts = QStringLiteral("shifts.ini");

testsupport::ModalStep TypeName(const QString &objectName, const QString &name)
{
    return On<QFileDialog>([=](QFileDialog *files) {
        EXPECT_EQ(files->objectName(), objectName);
        auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(box, nullptr);
        box->setText(name);
        static_cast<QDialog *>(files)->accept();
    });
}

testsupport::ModalStep TakeMessage(QString *text, QMessageBox::Icon *icon = nullptr)
{
    return On<QMessageBox>([=](QMessageBox *box) {
        *text = box->text();
        if (icon != nullptr)
            *icon = box->icon();
        box->accept();
    });
}

std::int32_t Jdn(int year, int month, int day)
{
    return JdnFromGregorian({year, month, day});
}

class WorkTimeLayersTest : public MainFormTest {
protected:
    // The cell of a day; the test fails when no grid shows its month.
    DayRef Day(std::int32_t year, int month, int day)
    {
        TMonthObj *grid = GridOf(year, month);
        if (!grid)
            ADD_FAILURE() << "no grid shows " << month << "." << year;
        return DayOf(grid, day);
    }

    static CellLook Look(const DayRef &day)
    {
        return day.grid->LookOf(day.cell.weekday, day.cell.week);
    }

    // A picture of the day's cell and one of its pixels, in the cell's coordinates.
    static QColor PixelOf(const DayRef &day, const QPoint &at)
    {
        return day.Picture().pixelColor(at);
    }

    QStringList LegendTexts()
    {
        QStringList texts;
        for (const LegendEntry &entry : LegendOf(Form())->Entries())
            texts << entry.text;
        return texts;
    }

    // Decrees of 2024 as a hand-written file holds them: a day off moved from
    // a Saturday of January, a working Saturday, a shortened day, and a
    // Sunday made a working day.
    void WriteProduction2024()
    {
        WriteIni(kProduction,
                 {"[2024]", "Май=1,9,10", "Праздник 09.05=День Победы", "Перенос 10.05=06.01.2024",
                  "Апрель рабочие=27", "Апрель сокращённые=30", "Июнь рабочие=2"});
    }

    // Day, night, sleep-off, day off from 1 May 2024 for crew 1 (mine) and
    // crew 2 two days later; a day shift set by hand for my crew on 13 May,
    // where the cycle has a day shift too.
    ShiftSchedule Schedule(bool withOverride)
    {
        ShiftSchedule s = DefaultShiftSchedule(Jdn(2024, 5, 1));
        s.Cycle = *ParseCycle(QStringLiteral("ДНОВ"), s.Kinds);
        s.Crews.push_back({QStringLiteral("Бригада 2"), 2});
        if (withOverride)
            SetOverride(s, 0, Jdn(2024, 5, 13), Jdn(2024, 5, 13), 0);
        return s;
    }
    void WriteShifts(bool withOverride)
    {
        ASSERT_TRUE(WriteShiftFile(FilePath(kShifts), Schedule(withOverride)));
    }

    // Types a span into the shift export dialog and presses OK.
    static void AskForSpan(QDialog &form, const QDate &first, const QDate &last)
    {
        auto *from = form.findChild<platform::DatePicker *>("dtpFrom");
        auto *to = form.findChild<platform::DatePicker *>("dtpTo");
        ASSERT_TRUE(from && to);
        from->SetDate(first);
        to->SetDate(last);
        form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    QString SettingsText()
    {
        return QString::fromLatin1(testsupport::ReadBytes(FilePath("calendar.ini")));
    }
};

// The decrees painted on the window: off by the menu item, then on, in the
// new style and in the old, where the same days carry other numbers.
TEST_F(WorkTimeLayersTest, ProductionDaysPaintedInBothStyles)
{
    WriteProduction2024();
    Open(QDate(2024, 5, 14));
    // Off: a Friday in the colour of weekdays, a Sunday red.
    EXPECT_EQ(Day(2024, 5, 10).Colour(), clWindowText);
    EXPECT_EQ(Day(2024, 6, 2).Colour(), clRed);
    EXPECT_FALSE(Look(Day(2024, 4, 30)).shortened);

    MenuItem(Form(), "mnProduction")->trigger();
    ASSERT_TRUE(MenuItem(Form(), "mnProduction")->isChecked());
    EXPECT_EQ(Day(2024, 5, 10).Colour(), clRed);        // moved from 6 January
    EXPECT_EQ(Day(2024, 5, 9).Colour(), clRed);         // a Thursday holiday
    EXPECT_EQ(Day(2024, 4, 27).Colour(), clWindowText); // a working Saturday
    EXPECT_EQ(Day(2024, 6, 2).Colour(), clWindowText);  // a working Sunday, not red
    EXPECT_EQ(Day(2024, 6, 9).Colour(), clRed);         // an ordinary Sunday stays red
    EXPECT_EQ(Day(2024, 5, 13).Colour(), clWindowText); // an ordinary Monday
    const DayRef shortened = Day(2024, 4, 30);
    EXPECT_TRUE(Look(shortened).shortened);
    EXPECT_FALSE(Look(Day(2024, 4, 29)).shortened);
    // The shortened day's mark: its corner in the mark's colour.
    const QRect mark = ShortenedMarkRect(shortened.Rect()).translated(-shortened.Rect().topLeft());
    const QColor corner = PixelOf(shortened, mark.topLeft() + QPoint(1, 1));
    EXPECT_EQ(corner, MarkColour(clShortenedMark, shortened.grid->palette(),
                                 shortened.grid->BackgroundColour(shortened.cell.weekday,
                                                                  shortened.cell.week)));
    EXPECT_NE(corner, PixelOf(Day(2024, 4, 29), mark.topLeft() + QPoint(1, 1)));

    // The old style: 10 May is 27 April there, 2 June is 20 May, 30 April is 17 April.
    QTest::mouseClick(Form().rgStyle->Button(1), Qt::LeftButton);
    ASSERT_EQ(Form().rgStyle->ItemIndex(), 1);
    EXPECT_EQ(Day(2024, 4, 27).Colour(), clRed);
    EXPECT_EQ(Day(2024, 5, 20).Colour(), clWindowText);
    EXPECT_TRUE(Look(Day(2024, 4, 17)).shortened);
    EXPECT_FALSE(Look(Day(2024, 4, 30)).shortened);
    EXPECT_TRUE(
        Day(2024, 4, 27).ToolTip().contains(QStringLiteral("Выходной (перенесён с 6 января)")))
        << Day(2024, 4, 27).ToolTip().toStdString();
}

TEST_F(WorkTimeLayersTest, ProductionToolTipsAndLegend)
{
    WriteProduction2024();
    OpenWith({"ShowProduction=1", "ShowLegend=1"}, QDate(2024, 5, 14));
    ASSERT_TRUE(MenuItem(Form(), "mnProduction")->isChecked());
    const struct {
        int month;
        int day;
        const char *line;
    } cases[] = {
        {5, 10, "Выходной (перенесён с 6 января)"},
        {5, 9, "Выходной: День Победы"},
        {4, 27, "Рабочая суббота"},
        {6, 2, "Рабочее воскресенье"},
        {4, 30, "Сокращённый день (7 часов)"},
    };
    for (const auto &c : cases) {
        const QStringList lines = Day(2024, c.month, c.day).ToolTip().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << lines.join(" | ").toStdString();
    }
    // An ordinary day says nothing of the production calendar.
    EXPECT_FALSE(Day(2024, 5, 13).ToolTip().contains(QStringLiteral("ыходной")));
    const QStringList legend = LegendTexts();
    EXPECT_TRUE(legend.contains(QStringLiteral("Выходной по производственному календарю")));
    EXPECT_TRUE(legend.contains(QStringLiteral("Сокращённый день")));

    // Off: neither the lines nor the legend's entries.
    MenuItem(Form(), "mnProduction")->trigger();
    EXPECT_FALSE(Day(2024, 5, 10).ToolTip().contains(QStringLiteral("Выходной")));
    EXPECT_FALSE(LegendTexts().contains(QStringLiteral("Сокращённый день")));
}

// A year without a decree follows the Labour Code and says so.
TEST_F(WorkTimeLayersTest, YearWithoutDecreeIsMarkedAsTheLaw)
{
    OpenWith({"ShowProduction=1"}, QDate(2031, 11, 14));
    const DayRef unity = Day(2031, 11, 4); // a Tuesday
    EXPECT_EQ(unity.Colour(), clRed);
    EXPECT_TRUE(unity.ToolTip()
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral(
                        "Выходной: День народного единства, по закону, без постановления")))
        << unity.ToolTip().toStdString();
    EXPECT_TRUE(Look(Day(2031, 11, 3)).shortened); // the working day before it
}

TEST_F(WorkTimeLayersTest, MenuItemsAndTheKeyWrittenOnlyWhenOn)
{
    Open(QDate(2024, 5, 14));
    const QList<QAction *> items = Form().mnService->actions();
    const qsizetype production = items.indexOf(MenuItem(Form(), "mnProduction"));
    ASSERT_GE(production, 0);
    EXPECT_LT(items.indexOf(MenuItem(Form(), "mnClearPeriod")), production);
    EXPECT_EQ(items.indexOf(SubmenuOf(Form(), "mnProductionCountry")->menuAction()),
              production + 1);
    EXPECT_EQ(items.indexOf(MenuItem(Form(), "mnWorkNorm")), production + 2);
    EXPECT_EQ(items.indexOf(MenuItem(Form(), "mnImportProduction")), production + 3);
    EXPECT_EQ(items.indexOf(MenuItem(Form(), "mnShifts")), production + 4);
    EXPECT_EQ(items.indexOf(MenuItem(Form(), "mnShiftSummary")), production + 5);
    EXPECT_LT(production + 5, items.indexOf(MenuItem(Form(), "mnLegend")));
    EXPECT_TRUE(MenuItem(Form(), "mnProduction")->isCheckable());
    EXPECT_EQ(MenuItem(Form(), "mnProduction")->text(),
              QStringLiteral("Производственный календарь"));
    EXPECT_EQ(MenuItem(Form(), "mnWorkNorm")->text(), QStringLiteral("Норма рабочего времени…"));
    EXPECT_EQ(MenuItem(Form(), "mnShifts")->text(), QStringLiteral("График смен…"));
    EXPECT_FALSE(MenuItem(Form(), "mnShiftSummary")->isEnabled()); // no schedule yet
    Close();
    EXPECT_FALSE(SettingsText().contains(QStringLiteral("ShowProduction")));

    Open(QDate(2024, 5, 14));
    MenuItem(Form(), "mnProduction")->trigger();
    Close();
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("ShowProduction=1\r\n")));
    Open(QDate(2024, 5, 14));
    EXPECT_TRUE(MenuItem(Form(), "mnProduction")->isChecked());
    MenuItem(Form(), "mnProduction")->trigger();
    Close();
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("ShowProduction=0\r\n")));
}

TEST_F(WorkTimeLayersTest, WorkNormOpensForTheFramedMonth)
{
    WriteProduction2024();
    Open(QDate(2024, 5, 14));
    QString period;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnWorkNorm")->trigger(); },
                                    {On<TFormWorkNorm>([&](TFormWorkNorm *form) {
                                        period = form->lPeriod->text();
                                        form->btnClose->click();
                                    })});
    EXPECT_EQ(period, QStringLiteral("Май 2024 г."));
}

// My crew's shift: the kind's colour as the background and its short name;
// a day set by hand looks different from the same kind given by the cycle.
TEST_F(WorkTimeLayersTest, ShiftsTintTheCellsAndAnOverrideDiffers)
{
    WriteShifts(false);
    Open(QDate(2024, 5, 14));
    const std::vector<ShiftKind> kinds = DefaultShiftKinds();
    const struct {
        int day;
        int kind;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {31, 2}};
    for (const auto &c : cases) {
        const DayRef day = Day(2024, 5, c.day);
        const ShiftKind &kind = kinds[std::size_t(c.kind)];
        EXPECT_EQ(Look(day).shift.name, kind.ShortName) << c.day;
        EXPECT_FALSE(Look(day).shift.overridden);
        // The left edge, away from the number and the name, is the kind's colour.
        EXPECT_EQ(PixelOf(day, QPoint(4, day.Rect().height() / 2)),
                  ColourOf(kind.Colour, day.grid->palette()))
            << c.day;
    }
    // The name is drawn: the bottom right corner of a day shift's cell holds
    // ink darker than the tint, where an untinted cell of April holds none
    // of the name.
    const DayRef fifth = Day(2024, 5, 5);
    const QImage picture = fifth.Picture();
    const QRect name = ShiftNameRect(fifth.Rect()).translated(-fifth.Rect().topLeft());
    const int tint = picture.pixelColor(4, picture.height() / 2).lightness();
    int ink = 0;
    for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left() + name.width() / 2; x <= name.right(); ++x)
            ink += picture.pixelColor(x, y).lightness() < tint - 60 ? 1 : 0;
    EXPECT_GT(ink, 3);

    const QImage plain = Day(2024, 5, 13).Picture();
    Close();
    WriteShifts(true);
    Open(QDate(2024, 5, 14));
    const DayRef overridden = Day(2024, 5, 13);
    EXPECT_TRUE(Look(overridden).shift.overridden);
    EXPECT_EQ(Look(overridden).shift.name, QStringLiteral("Д"));
    EXPECT_NE(overridden.Picture(), plain);
}

// In a dark palette (Fusion) the numbers on the pale shift colours turn dark
// enough to read as text, and a note's mark stays in sight, on the window as
// it shows them; the kept colours stay as they are.
TEST_F(WorkTimeLayersTest, ShiftedDaysReadInADarkPalette)
{
    WriteShifts(true);
    WriteIni(QStringLiteral("events.ini"), {"[2024]", "06.05.2024=Смена"});
    const QPalette oldPalette = QApplication::palette();
    const QString oldStyle = QApplication::style()->name(); // the old style is deleted
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(testsupport::DarkPalette());
    Open(QDate(2024, 5, 14));
    for (int number = 1; number <= 31; ++number) {
        const DayRef day = Day(2024, 5, number);
        SCOPED_TRACE(number);
        const CellLook look = Look(day);
        ASSERT_NE(look.shift.tint, kNoMark);
        const QColor background = day.grid->BackgroundColour(day.cell.weekday, day.cell.week);
        if (!look.chosen) // the frame runs along the chosen day's edges
            EXPECT_EQ(PixelOf(day, QPoint(4, day.Rect().height() / 2)), background);
        const QPalette &palette = day.grid->palette();
        EXPECT_GE(
            ContrastRatio(day.grid->NumberColour(day.cell.weekday, day.cell.week), background),
            kTextContrast);
        EXPECT_GE(ContrastRatio(ShiftNameColour(look.shift.tint, palette, background), background),
                  kTextContrast);
        if (look.note)
            EXPECT_GE(ContrastRatio(NoteMarkColour(palette, background), background),
                      kLeastContrast);
    }
    EXPECT_TRUE(Look(Day(2024, 5, 6)).note);
    Form().grab().save(QDir::temp().filePath(QStringLiteral("orvalen_dark.png")));
    Close();
    QApplication::setPalette(oldPalette);
    QApplication::setStyle(oldStyle);
}

// shifts.ini written, changed or removed while the window is open shows at
// the next refill of the grids.
TEST_F(WorkTimeLayersTest, ShiftFileChangedOutsideShowsAtTheNextRefill)
{
    Open(QDate(2024, 5, 14));
    const auto refill = [&] {
        Form().MonthChange(5);
        Form().MonthChange(4);
    };
    EXPECT_EQ(Look(Day(2024, 5, 1)).shift.tint, kNoMark);
    WriteShifts(false);
    refill();
    EXPECT_EQ(Look(Day(2024, 5, 1)).shift.name, QStringLiteral("Д"));
    EXPECT_FALSE(Look(Day(2024, 5, 13)).shift.overridden);
    WriteShifts(true);
    refill();
    EXPECT_TRUE(Look(Day(2024, 5, 13)).shift.overridden);
    ASSERT_TRUE(QFile::remove(FilePath(kShifts)));
    refill();
    EXPECT_EQ(Look(Day(2024, 5, 1)).shift.tint, kNoMark);
}

TEST_F(WorkTimeLayersTest, ShiftToolTipListsEveryCrewAndTheLegendTheKinds)
{
    WriteShifts(true);
    OpenWith({"ShowLegend=1"}, QDate(2024, 5, 14));
    const QStringList lines = Day(2024, 5, 13).ToolTip().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Бригада 1 (моя): День, вручную")))
        << lines.join(" | ").toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Бригада 2: Отсыпной")))
        << lines.join(" | ").toStdString();
    const QStringList legend = LegendTexts();
    for (const char *kind : {"День", "Ночь", "Отсыпной", "Выходной", "Смена задана вручную"})
        EXPECT_TRUE(legend.contains(QString::fromUtf8(kind))) << kind;
    EXPECT_FALSE(legend.contains(QStringLiteral("Отпуск"))); // shown nowhere
    EXPECT_TRUE(MenuItem(Form(), "mnShiftSummary")->isEnabled());
}

// Shifts begin on the cycle's start (1 May 2024 here, 18 April in the old
// style): the days before it, far back and next to it, show no shift and list
// no crew, in either style; the summary of a month before it says so.
TEST_F(WorkTimeLayersTest, NoShiftBeforeTheCycleStarts)
{
    ShiftSchedule s = DefaultShiftSchedule(Jdn(2024, 5, 1));
    ApplyPreset(s, ShiftPresets()[4]); // four crews of 12 hours: ДДННВВВВ, offsets 0, 2, 4, 6
    ASSERT_EQ(s.Crews.size(), 4u);
    ASSERT_TRUE(WriteShiftFile(FilePath(kShifts), s));
    const struct {
        const char *name;
        CalendarDate date; // new style, astronomical year
        int crews;         // crews the tooltip lists
        const char *mine;  // my crew's short name shown, "" for none
    } cases[] = {
        {"1812", {1812, 9, 7}, 0, ""},
        {"-44", {-43, 3, 15}, 0, ""},
        {"the day before", {2024, 4, 30}, 0, ""},
        {"the start", {2024, 5, 1}, 4, "Д"},
        {"the day after", {2024, 5, 2}, 4, "Д"},
        {"three days on", {2024, 5, 4}, 4, "Н"},
    };
    Open(QDate(2024, 5, 14));
    // The summary of April, new style: no shifts.
    ChooseMonth(3);
    QString summary;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnShiftSummary")->trigger(); },
                                    {On<QDialog>([&](QDialog *form) {
                                        summary = form->findChild<QLabel *>("lSummary")->text();
                                        form->accept();
                                    })});
    EXPECT_EQ(summary, QStringLiteral("Смен нет: график начинается 01.05.2024."));
    for (const bool oldStyle : {false, true}) {
        if (oldStyle)
            QTest::mouseClick(Form().rgStyle->Button(1), Qt::LeftButton);
        ASSERT_EQ(Form().rgStyle->ItemIndex(), oldStyle ? 1 : 0);
        for (const auto &c : cases) {
            const CalendarDate date = oldStyle ? OtherStyleDate(c.date, false) : c.date;
            SCOPED_TRACE(std::string(c.name) + (oldStyle ? ", old style" : ", new style"));
            ChooseMonth(date.month - 1);
            TypeYear(QString::number(EnteredYear(date.year)));
            const DayRef day = Day(date.year, date.month, date.day);
            const QStringList lines = day.ToolTip().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.filter(QStringLiteral("Бригада")).size(), c.crews)
                << lines.join(" | ").toStdString();
            EXPECT_EQ(Look(day).shift.name, QString::fromUtf8(c.mine));
            EXPECT_EQ(Look(day).shift.tint == kNoMark, c.crews == 0);
        }
    }
}

// A screen reader hears what the cell shows of working time: the decree
// and every crew's shift, as the tooltip says them.
TEST_F(WorkTimeLayersTest, DaysAreNamedWithTheirDecreesAndShifts)
{
    WriteProduction2024();
    WriteShifts(true);
    OpenWith({"ShowProduction=1"}, QDate(2024, 5, 14));
    const auto nameOf = [&](int day) {
        const DayRef ref = Day(2024, 5, day);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(ref.grid);
        return table->child(ref.cell.week * 7 + ref.cell.weekday)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(9), QStringLiteral("9 мая 2024 г., четверг, Выходной: День Победы, "
                                        "Бригада 1 (моя): День, Бригада 2: Отсыпной"));
    EXPECT_EQ(nameOf(13), QStringLiteral("13 мая 2024 г., понедельник, "
                                         "Бригада 1 (моя): День, вручную, Бригада 2: Отсыпной"));
    MenuItem(Form(), "mnProduction")->trigger();
    EXPECT_FALSE(nameOf(9).contains(QStringLiteral("Выходной")));
}

// More entries than three rows hold: the strip grows, and the window with
// it, so that every sample and its text stay in view.
TEST_F(WorkTimeLayersTest, LegendGrowsToShowEveryEntry)
{
    WriteProduction2024();
    WriteShifts(true);
    WriteIni(QStringLiteral("reddates.ini"), {"[Май]", "RedDates=3", "BlueDates=6", "GreenDates=7",
                                              "AquaDates=8", "FuchsiaDates=16"});
    WriteIni(QStringLiteral("events.ini"), {"[2024]", "15.05.2024=Встреча"});
    TMainForm &form = OpenWith({"ShowProduction=1", "ShowLegend=1"}, QDate(2024, 5, 14));
    form.show();
    const TDayLegend &legend = *LegendOf(form);
    ASSERT_GT(legend.Entries().size(), 12u) << LegendTexts().join(" | ").toStdString();
    EXPECT_GT(legend.height(), TDayLegend::kHeight);
    const QRect inWindow(legend.mapTo(&form, QPoint(0, 0)), legend.size());
    EXPECT_TRUE(form.rect().contains(inWindow));
    for (std::size_t k = 0; k < legend.Entries().size(); ++k)
        EXPECT_TRUE(legend.rect().contains(legend.SampleRect(k))) << k;

    // Hidden, the window gives the strip's whole height back.
    const int tall = form.height();
    MenuItem(form, "mnLegend")->trigger();
    EXPECT_EQ(form.height(), tall - inWindow.height());
}

// With the work/rest schedule shown too, the shift's colour fills the cell
// and the schedule's work day shows as a strip along the top.
TEST_F(WorkTimeLayersTest, ScheduleShowsAsAStripOverAShift)
{
    WriteShifts(false);
    WriteIni(QStringLiteral("perioday.ini"), {"[2024]", "Май=6"});
    OpenWith({"ShowPeriod=1", "PeriodColor=255"}, QDate(2024, 5, 14));
    const DayRef worked = Day(2024, 5, 6);
    const DayRef free = Day(2024, 5, 7);
    const QRect strip = ScheduleStripRect(worked.Rect()).translated(-worked.Rect().topLeft());
    const QPoint inStrip = strip.topLeft() + QPoint(2, 1);
    const QColor stripColour = PixelOf(worked, inStrip);
    EXPECT_GT(stripColour.red(), 150);
    EXPECT_LT(stripColour.green(), 100);
    EXPECT_NE(PixelOf(free, inStrip), stripColour);
    // The cell's background below the strip is still the shift's.
    EXPECT_EQ(PixelOf(worked, QPoint(4, worked.Rect().height() / 2)),
              ColourOf(DefaultShiftKinds()[1].Colour, worked.grid->palette()));
}

// The dialog's Save fills the grids anew.
TEST_F(WorkTimeLayersTest, ShiftsDialogRefillsTheGrids)
{
    Open(QDate(2024, 5, 14));
    EXPECT_EQ(Look(Day(2024, 5, 14)).shift.tint, kNoMark);
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnShifts")->trigger(); },
                                    {On<TShiftsForm>([&](TShiftsForm *form) {
                                        form->edCycle->setText(QStringLiteral("ДН"));
                                        form->bbtnSave->click();
                                    })});
    // The cycle starts today; the day before has no shift.
    EXPECT_EQ(Look(Day(2024, 5, 14)).shift.name, QStringLiteral("Д"));
    EXPECT_EQ(Look(Day(2024, 5, 15)).shift.name, QStringLiteral("Н"));
    EXPECT_EQ(Look(Day(2024, 5, 13)).shift.tint, kNoMark);
}

// Every day a 12-hour day shift: February 2027 by its decree (built into the
// program, whatever the data folder holds) has 19 working days, one of them
// shortened (Saturday 20 February), so 151 hours of norm; 28 shifts are 336
// hours, 12 of them on the holiday of 23 February and 12 on 22 February, a
// day off by decree.
TEST_F(WorkTimeLayersTest, SummaryOfMyCrewsMonthAndYear)
{
    ShiftSchedule s = DefaultShiftSchedule(Jdn(2027, 1, 1));
    s.Cycle = *ParseCycle(QStringLiteral("Д"), s.Kinds);
    ASSERT_TRUE(WriteShiftFile(FilePath(kShifts), s));
    Open(QDate(2027, 2, 10));
    QStringList month;
    QStringList year;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnShiftSummary")->trigger(); }, {On<QDialog>([&](QDialog *form) {
            EXPECT_EQ(form->objectName(), QStringLiteral("ShiftSummaryForm"));
            auto *text = form->findChild<QLabel *>("lSummary");
            auto *span = form->findChild<QComboBox *>("cbSpan");
            ASSERT_TRUE(text && span);
            month = text->text().split('\n');
            Choose(span, 2);
            year = text->text().split('\n');
            form->accept();
        })});
    EXPECT_EQ(month,
              (QStringList{"День 28",
                           "Отработано 336 ч, в праздники 12 ч, в дни отдыха по постановлению 12 ч",
                           "Норма 151 ч", "Переработка 185 ч"}));
    ASSERT_EQ(year.size(), 4);
    EXPECT_EQ(year[0], QStringLiteral("День 365"));
}

// A year no decree is known of: the norm line says that it is the Labour
// Code's estimate, a year with its decree says nothing more.
TEST_F(WorkTimeLayersTest, SummaryNormSaysWhenItIsAnEstimate)
{
    const struct {
        QDate day;
        QString normEnd;
        QString source; // which calendar, and what it knows of the year
    } cases[] = {
        {QDate(2028, 3, 10), QStringLiteral(" ч (по закону, без постановления)"),
         QStringLiteral("Производственный календарь: Россия; 2028: по закону, без постановления")},
        {QDate(2027, 3, 10), QStringLiteral(" ч"),
         QStringLiteral("Производственный календарь: Россия")}};
    ShiftSchedule s = DefaultShiftSchedule(Jdn(2027, 1, 1));
    s.Cycle = *ParseCycle(QStringLiteral("Д"), s.Kinds);
    ASSERT_TRUE(WriteShiftFile(FilePath(kShifts), s));
    for (const auto &c : cases) {
        Open(c.day);
        QStringList lines;
        QString source;
        testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnShiftSummary")->trigger(); },
                                        {On<QDialog>([&](QDialog *form) {
                                            auto *text = form->findChild<QLabel *>("lSummary");
                                            auto *from = form->findChild<QLabel *>("lNormSource");
                                            ASSERT_TRUE(text && from);
                                            lines = text->text().split('\n');
                                            source = from->text();
                                            form->accept();
                                        })});
        EXPECT_EQ(source, c.source);
        ASSERT_EQ(lines.size(), 4) << c.day.toString().toStdString();
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Норма "))) << lines[2].toStdString();
        EXPECT_TRUE(lines[2].endsWith(c.normEnd)) << lines[2].toStdString();
    }
}

// A production calendar read from iCalendar into production.ini: the days
// counted, shown at once; a broken file changes nothing.
TEST_F(WorkTimeLayersTest, ImportOfAProductionCalendar)
{
    const QString ics = FilePath(QStringLiteral("production_2027.ics"));
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("production_2027.ics")), ics));
    OpenWith({"ShowProduction=1"}, QDate(2027, 5, 14));
    EXPECT_EQ(Day(2027, 6, 5).Colour(), clWindowText);
    QString message;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnImportICalendar")->trigger(); },
                                    {TypeName(QStringLiteral("ImportICalendarDialog"), ics),
                                     TypeName(QStringLiteral("ImportTargetDialog"), kProduction),
                                     TakeMessage(&message)});
    EXPECT_EQ(message, QStringLiteral("Дней производственного календаря прочитано: 13.\n"
                                      "Пропущено дней: 2."));
    EXPECT_EQ(ReadIniValue(FilePath(kProduction), "2027", "Май"), QStringLiteral("3"));
    EXPECT_EQ(ReadIniValue(FilePath(kProduction), "2027", "Июнь рабочие"), QStringLiteral("5"));
    EXPECT_EQ(Day(2027, 5, 3).Colour(), clRed);
    EXPECT_TRUE(Day(2027, 6, 5).ToolTip().split('\n').contains(QStringLiteral("Рабочая суббота")));

    const QByteArray before = testsupport::ReadBytes(FilePath(kProduction));
    const QString broken = FilePath(QStringLiteral("broken.ics"));
    ASSERT_TRUE(testsupport::WriteBytes(broken, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART"));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnImportICalendar")->trigger(); },
                                    {TypeName(QStringLiteral("ImportICalendarDialog"), broken),
                                     TypeName(QStringLiteral("ImportTargetDialog"), kProduction),
                                     TakeMessage(&message, &icon)});
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(message.contains(QStringLiteral("не является файлом iCalendar")))
        << message.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kProduction)), before);
}

// "Страна: ..." beside the layer: the grids, tooltips, legend and norm follow
// the country chosen, and its key is written only once it is not Russia.
TEST_F(WorkTimeLayersTest, CountryChosenIsFollowedAndKept)
{
    OpenWith({"ShowProduction=1", "ShowLegend=1"}, QDate(2026, 7, 10));
    EXPECT_EQ(SubmenuOf(Form(), "mnProductionCountry")->title(), QStringLiteral("Страна: Россия"));
    EXPECT_NE(Day(2026, 7, 3).Colour(), clRed); // a Friday in Russia
    Close();
    EXPECT_FALSE(SettingsText().contains(QStringLiteral("ProductionCountry")));

    Open(QDate(2026, 7, 10));
    auto *belarus = SubmenuOf(Form(), "mnProductionCountry")
                        ->findChild<QAction *>(QStringLiteral("mnCountry_by"));
    ASSERT_NE(belarus, nullptr);
    belarus->trigger();
    EXPECT_TRUE(belarus->isChecked());
    EXPECT_EQ(SubmenuOf(Form(), "mnProductionCountry")->title(),
              QStringLiteral("Страна: Беларусь"));
    EXPECT_EQ(Day(2026, 7, 3).Colour(), clRed);
    EXPECT_TRUE(Day(2026, 7, 3)
                    .ToolTip()
                    .split('\n')
                    .contains(QStringLiteral(
                        "Выходной: День Независимости Республики Беларусь (День Республики)")))
        << Day(2026, 7, 3).ToolTip().toStdString();
    EXPECT_TRUE(Look(Day(2026, 7, 2)).shortened);
    EXPECT_TRUE(LegendTexts().contains(
        QStringLiteral("Выходной по производственному календарю (Беларусь)")));
    QStringList norm;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnWorkNorm")->trigger(); },
                                    {On<TFormWorkNorm>([&](TFormWorkNorm *form) {
                                        norm << form->lCountry->text()
                                             << QString::number(form->lEstimate->isVisible());
                                        form->btnClose->click();
                                    })});
    EXPECT_EQ(norm, (QStringList{"Страна: Беларусь", "0"}));
    Close();
    EXPECT_TRUE(SettingsText().contains(QStringLiteral("ProductionCountry=by\r\n")));
    Open(QDate(2026, 7, 10));
    EXPECT_EQ(SubmenuOf(Form(), "mnProductionCountry")->title(),
              QStringLiteral("Страна: Беларусь"));
}

// A year without data says so where the user looks, and offers the import:
// Belarus in 2027 has no data (no days painted), Russia in 2028 only the
// code's estimate.
TEST_F(WorkTimeLayersTest, YearWithoutDataSaysSoAndOffersTheImport)
{
    OpenWith({"ShowProduction=1", "ShowLegend=1", "ProductionCountry=by"}, QDate(2027, 3, 10));
    EXPECT_NE(Day(2027, 3, 8).Colour(), clRed); // Women's Day, a Monday: nothing known
    EXPECT_TRUE(
        Day(2027, 3, 8).ToolTip().split('\n').contains(QStringLiteral("Нет данных за 2027 год")));
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("нет данных за 2027 год")));
    EXPECT_TRUE(LegendTexts().contains(QStringLiteral("Загрузить постановление…")));

    // The norm dialog offers the import; the decree read, it shows the year.
    const QString decree = FilePath(QStringLiteral("by-2027.xml"));
    ASSERT_TRUE(testsupport::WriteBytes(
        decree, "<calendar year=\"2027\" country=\"by\"><days><day d=\"03.08\" t=\"1\"/>"
                "</days></calendar>"));
    QStringList seen;
    QString message;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnWorkNorm")->trigger(); },
        {On<TFormWorkNorm>([&](TFormWorkNorm *form) {
             seen << form->lEstimate->text() << QString::number(form->btnImport->isVisible());
             form->btnImport->click();
         }),
         TypeName(QStringLiteral("ImportProductionDialog"), decree), TakeMessage(&message),
         On<TFormWorkNorm>([&](TFormWorkNorm *form) {
             seen << QString::number(form->lEstimate->isVisible())
                  << QString::number(form->btnImport->isVisible());
             form->btnClose->click();
         })});
    EXPECT_EQ(seen, (QStringList{"нет данных за 2027 год", "1", "0", "0"}));
    EXPECT_EQ(message, QStringLiteral("Прочитано:\n2027, Беларусь: 105 выходных, 0 сокращённых "
                                      "дней; норма 2080 ч"));
    EXPECT_EQ(Day(2027, 3, 8).Colour(), clRed);
    EXPECT_TRUE(QFile::exists(FilePath(QStringLiteral("production-by.ini"))));
    EXPECT_FALSE(QFile::exists(FilePath(kProduction)));
    EXPECT_FALSE(LegendTexts().contains(QStringLiteral("Загрузить постановление…")));

    // Russia in 2028: the estimate, named in the legend; its link opens the import.
    Close();
    OpenWith({"ShowProduction=1", "ShowLegend=1"}, QDate(2028, 3, 10));
    const QStringList legend = LegendTexts();
    EXPECT_TRUE(legend.contains(QStringLiteral("2028: по закону, без постановления")));
    Form().grab().save(QStringLiteral("/tmp/prod_legend.png")); // TEMP
    const auto link = legend.indexOf(QStringLiteral("Загрузить постановление…"));
    ASSERT_GE(link, 0);
    const QRect sample = LegendOf(Form())->SampleRect(std::size_t(link));
    bool opened = false;
    testsupport::AnswerModalsInTurn(
        [&] {
            QTest::mouseClick(LegendOf(Form()), Qt::LeftButton, {},
                              sample.topLeft() + QPoint(8, 8));
        },
        {On<QFileDialog>([&](QFileDialog *files) {
            opened = files->objectName() == QStringLiteral("ImportProductionDialog");
            files->reject();
        })});
    EXPECT_TRUE(opened);
}

// "Импорт производственного календаря...": the JSON of 2027, a year the
// program holds already, asked about; a broken file leaves the file as it was.
TEST_F(WorkTimeLayersTest, ImportOfAPublishedCalendar)
{
    const QString json = FilePath(QStringLiteral("calendar.json"));
    ASSERT_TRUE(QFile::copy(testsupport::DataPath(QStringLiteral("production_2027.json")), json));
    OpenWith({"ShowProduction=1"}, QDate(2027, 5, 14));
    QString question;
    QString message;
    testsupport::AnswerModalsInTurn([&] { MenuItem(Form(), "mnImportProduction")->trigger(); },
                                    {TypeName(QStringLiteral("ImportProductionDialog"), json),
                                     On<QMessageBox>([&](QMessageBox *box) {
                                         question = box->text();
                                         box->button(QMessageBox::Yes)->click();
                                     }),
                                     TakeMessage(&message)});
    EXPECT_EQ(question,
              QStringLiteral(
                  "Производственный календарь уже содержит год (2027). Заменить прочитанным?"));
    EXPECT_EQ(message,
              QStringLiteral("Прочитано:\n2027: 118 выходных, 4 сокращённых дня; норма 1972 ч"));
    EXPECT_EQ(ReadIniValue(FilePath(kProduction), "2027", "Май"), QStringLiteral("3,10"));
    EXPECT_EQ(Day(2027, 5, 10).Colour(), clRed);

    const QByteArray before = testsupport::ReadBytes(FilePath(kProduction));
    const QString broken = FilePath(QStringLiteral("broken.json"));
    ASSERT_TRUE(testsupport::WriteBytes(broken, "{\"year\": 2028, \"months\": [{\"month\": 2,"));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnImportProduction")->trigger(); },
        {TypeName(QStringLiteral("ImportProductionDialog"), broken), TakeMessage(&message, &icon)});
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(message.contains(QStringLiteral("broken.json: строка 1"))) << message.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(kProduction)), before);
}

// The names of the days an import brings into a mark file go beside it and
// show in the days' tooltips.
TEST_F(WorkTimeLayersTest, ImportedDayNamesShowInTheToolTip)
{
    const QString ics = FilePath(QStringLiteral("days.ics"));
    ASSERT_TRUE(testsupport::WriteBytes(
        ics,
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//RU\r\n"
        "BEGIN:VEVENT\r\nUID:a@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240412\r\n"
        "SUMMARY:День космонавтики\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b@t\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240412\r\n"
        "SUMMARY:Запуск\\, ракета\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"));
    Open(QDate(2024, 5, 14));
    QString message;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnImportICalendar")->trigger(); },
        {TypeName(QStringLiteral("ImportICalendarDialog"), ics),
         TypeName(QStringLiteral("ImportTargetDialog"), QStringLiteral("jobdates.ini")),
         TakeMessage(&message)});
    EXPECT_EQ(ReadIniValue(FilePath(QStringLiteral("jobdates-names.ini")), "2024", "12.04"),
              QStringLiteral("День космонавтики; Запуск, ракета"));
    const QStringList lines = Day(2024, 4, 12).ToolTip().split('\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("День космонавтики; Запуск, ракета")))
        << lines.join(" | ").toStdString();
    EXPECT_EQ(Day(2024, 4, 12).Colour(), clBlue);
}

// The export adds my crew's shifts for the span chosen: one event per shift
// with hours, none for the days off of the cycle.
TEST_F(WorkTimeLayersTest, ExportAddsMyCrewsShifts)
{
    WriteShifts(false);
    Open(QDate(2024, 5, 14));
    const QString ics = FilePath(QStringLiteral("shifts.ics"));
    QString message;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnExportICalendar")->trigger(); },
        {TypeName(QStringLiteral("ExportICalendarDialog"), ics), On<QDialog>([&](QDialog *form) {
             EXPECT_EQ(form->objectName(), QStringLiteral("ShiftExportForm"));
             AskForSpan(*form, QDate(2024, 5, 1), QDate(2024, 5, 28));
         }),
         TakeMessage(&message)});
    // 28 days of a 4-day cycle: 7 day and 7 night shifts.
    EXPECT_EQ(message, QStringLiteral("Записано событий: 14.\nПропущено (нет даты с 1 по 9999 "
                                      "год): 0."));
    const QString text = QString::fromUtf8(testsupport::ReadBytes(ics));
    EXPECT_EQ(text.count(QStringLiteral("SUMMARY:День\\, 12 ч")), 7);
    EXPECT_EQ(text.count(QStringLiteral("SUMMARY:Ночь\\, 12 ч")), 7);
    EXPECT_TRUE(text.contains(QStringLiteral("DTSTART;VALUE=DATE:20240501")));
    EXPECT_FALSE(text.contains(QStringLiteral("DTSTART;VALUE=DATE:20240503"))); // sleep-off

    // More than two years is refused, and the dialog stays.
    QString refusal;
    testsupport::AnswerModalsInTurn(
        [&] { MenuItem(Form(), "mnExportICalendar")->trigger(); },
        {TypeName(QStringLiteral("ExportICalendarDialog"), FilePath(QStringLiteral("long.ics"))),
         On<QDialog>([&](QDialog *form) {
             AskForSpan(*form, QDate(2024, 5, 1), QDate(2026, 5, 1));
             EXPECT_TRUE(form->isVisible());
             form->reject();
         }),
         TakeMessage(&refusal)});
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("long.ics"))));
    EXPECT_EQ(refusal, QStringLiteral("Смены записываются за срок от одного дня до двух лет."));
}

} // namespace
