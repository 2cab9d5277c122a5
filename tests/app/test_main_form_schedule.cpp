// SPDX-License-Identifier: GPL-3.0-or-later
// The work/rest schedule as a lasting layer of the main window, on the real
// widgets: added across the year end, painted on every fill, remembered in
// calendar.ini, switched off and removed.
#include "MainFormFixture.h"

#include "app/MonthPlacement.h"
#include "app/schedule/ScheduleSettings.h"
#include "marks/MarkFiles.h"
#include "marks/MonthNames.h"
#include "marks/PeriodUnit.h"
#include "marks/StringR.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The schedule of the tests: four on, four off from 20 November 2026.
const QDate kStart(2026, 11, 20);
constexpr int kWork = 4;
constexpr int kRest = 4;
// Added with the window on December 2026 in six months (November 2026 to
// April 2027 shown), it runs a year on from its start month.
const QDate kLastWritten(2027, 11, 30);

constexpr int kAquaItem = 3; // "Морской" in the schedule dialog
constexpr std::uint32_t kAqua = 0xFFFF00u;
constexpr int kLimeItem = 2; // "Зеленый", the dialog's preset
constexpr std::uint32_t kLime = 65280u;

// Whether `date` is a work day of the schedule as written: a walk over real
// dates, day by day from the start, knowing nothing of the program's tables.
bool Scheduled(const QDate &date)
{
    const qint64 t = kStart.daysTo(date);
    return t >= 0 && date <= kLastWritten && t % (kWork + kRest) < kWork;
}

// Weekday of a date, 0 = Monday.
int WeekdayOf(const QDate &date)
{
    return date.dayOfWeek() - 1;
}

// Checks every day cell of every grid: a work day of the schedule shows
// `colour` when the layer is `shown`, any other day its default colour
// (Sundays red). Returns the mismatches, and counts the work days seen.
QStringList Mismatches(TMainForm &form, bool shown, std::uint32_t colour, int *workDaysSeen)
{
    QStringList wrong;
    *workDaysSeen = 0;
    for (const auto &column : form.FMonths) {
        for (TMonthObj *grid : column) {
            if (!grid)
                continue;
            const int month = kMonthNames.indexOf(grid->MonthName) + 1;
            const QDate first(grid->GridYear, month, 1);
            for (int day = 1; day <= first.daysInMonth(); ++day) {
                const QDate date(grid->GridYear, month, day);
                const DayCell cell = CellOfDay(day - 1, WeekdayOf(first));
                const bool work = shown && Scheduled(date);
                *workDaysSeen += work;
                // A work day is tinted in the schedule's colour; its number
                // keeps its own colour (or takes the schedule's where the
                // schedule dialog painted perioday.ini in place of the job dates).
                const std::uint32_t plain = cell.weekday == 6 ? clRed : clWindowText;
                const std::uint32_t number = grid->DateColor(cell.weekday, cell.week);
                const std::uint32_t tint = grid->Content().tints[cell.weekday][cell.week];
                if (grid->GetDate(cell.weekday, cell.week) != QString::number(day) ||
                    tint != (work ? colour : kNoMark) ||
                    (number != plain && !(work && number == colour)))
                    wrong << date.toString(Qt::ISODate);
            }
        }
    }
    return wrong;
}

// Runs the check above, reports what went wrong where, and returns the
// number of work days the grids show.
int ExpectSchedule(TMainForm &form, bool shown, std::uint32_t colour, const char *where)
{
    SCOPED_TRACE(where);
    int workDays = 0;
    const QStringList wrong = Mismatches(form, shown, colour, &workDays);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char(' ')).toStdString();
    return workDays;
}

// The months the grids show, as "month/year" in walk order.
QStringList ShownMonths(TMainForm &form)
{
    QStringList shown;
    for (int r = 0; r <= form.FRows; ++r)
        for (int c = 0; c <= form.FCols; ++c)
            shown << QStringLiteral("%1/%2")
                         .arg(kMonthNames.indexOf(form.FMonths[c][r]->MonthName) + 1)
                         .arg(form.FMonths[c][r]->GridYear);
    return shown;
}

// Number of work days of the month of `first` in the schedule.
int WorkDaysIn(const QDate &first)
{
    int count = 0;
    for (int day = 1; day <= first.daysInMonth(); ++day)
        count += Scheduled(first.addDays(day - 1));
    return count;
}

class MainFormScheduleTest : public MainFormTest {
protected:
    // Adds the schedule through the menu, choosing the start 20 November and
    // the colour item; the counts stay at the dialog's four and four.
    void AddSchedule(int colourItem)
    {
        testsupport::AnswerDialog<TPeriodForm>(
            [&] { Form().mnPeriod->trigger(); },
            [&](TPeriodForm *dialog) {
                EXPECT_EQ(dialog->cbWorkCount->currentText(), QStringLiteral("4"));
                EXPECT_EQ(dialog->cbRestCount->currentText(), QStringLiteral("4"));
                testsupport::ChooseItem(dialog->ComboDay, kStart.day() - 1);
                testsupport::ChooseItem(dialog->ComboMonth, kStart.month() - 1);
                testsupport::ChooseItem(dialog->cbColor, colourItem);
                QTest::mouseClick(dialog->bbtnAdd, Qt::LeftButton);
            });
    }

    // Answers the confirmation box of "Убрать график" with the given button
    // and returns its text.
    QString ClearSchedule(QMessageBox::StandardButton answer)
    {
        return testsupport::AnswerNextModal([&] { MenuItem(Form(), "mnClearPeriod")->trigger(); },
                                            [&](QWidget *modal) {
                                                auto *box = qobject_cast<QMessageBox *>(modal);
                                                ASSERT_NE(box, nullptr);
                                                EXPECT_EQ(box->objectName(),
                                                          QStringLiteral("ConfirmBox"));
                                                box->button(answer)->click();
                                            });
    }

    QString ScheduleFile() const { return FilePath(kPeriodDaysFileName); }
};

} // namespace

TEST_F(MainFormScheduleTest, MenuItemsFollowThePeriodCommand)
{
    TMainForm &form = Open(QDate(2026, 12, 5));
    const QList<QAction *> items = form.mnService->actions();
    const qsizetype period = items.indexOf(form.mnPeriod);
    ASSERT_GE(period, 0);
    ASSERT_GT(items.size(), period + 2);
    EXPECT_EQ(items.at(period + 1), MenuItem(form, "mnShowPeriod"));
    EXPECT_EQ(items.at(period + 2), MenuItem(form, "mnClearPeriod"));
    EXPECT_EQ(MenuItem(form, "mnShowPeriod")->objectName(), QStringLiteral("mnShowPeriod"));
    EXPECT_EQ(MenuItem(form, "mnShowPeriod")->text(), QStringLiteral("Показывать график"));
    EXPECT_TRUE(MenuItem(form, "mnShowPeriod")->isCheckable());
    EXPECT_FALSE(MenuItem(form, "mnShowPeriod")->isChecked());
    EXPECT_EQ(MenuItem(form, "mnClearPeriod")->objectName(), QStringLiteral("mnClearPeriod"));
    EXPECT_EQ(MenuItem(form, "mnClearPeriod")->text(), QStringLiteral("Убрать график"));
}

TEST_F(MainFormScheduleTest, StaysOnTheCalendarAcrossTheYearEndAndARestart)
{
    TMainForm &form = Open(QDate(2026, 12, 5));
    ASSERT_EQ(ShownMonths(form),
              QStringList({"11/2026", "12/2026", "1/2027", "2/2027", "3/2027", "4/2027"}));
    ExpectSchedule(form, false, kAqua, "before the schedule");

    AddSchedule(kAquaItem);
    EXPECT_TRUE(MenuItem(form, "mnShowPeriod")->isChecked());
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "after Add"), 0);
    // The refresh after the dialog counts the schedule of the chosen month.
    EXPECT_EQ(form.lCountDays->text(), QString::number(WorkDaysIn(QDate(2026, 12, 1))));
    EXPECT_EQ(ReadIniValue(ScheduleFile(), QStringLiteral("2026"), QStringLiteral("Октябрь")),
              QString());
    EXPECT_EQ(ReadIniValue(ScheduleFile(), QStringLiteral("2026"), QStringLiteral("Ноябрь")),
              QStringLiteral("20,21,22,23,28,29,30"));
    EXPECT_FALSE(
        ReadIniValue(ScheduleFile(), QStringLiteral("2027"), QStringLiteral("Ноябрь")).isEmpty());
    EXPECT_EQ(ReadIniValue(ScheduleFile(), QStringLiteral("2027"), QStringLiteral("Декабрь")),
              QString());
    form.grab().save(QStringLiteral("/tmp/orvalen_schedule.png"));

    ChooseMonth(1); // February 2026: January to June 2026, before the start
    ASSERT_EQ(ShownMonths(form).front(), QStringLiteral("1/2026"));
    EXPECT_EQ(ExpectSchedule(form, true, kAqua, "February 2026"), 0);
    ChooseMonth(10); // November 2026: October 2026 to March 2027
    ASSERT_EQ(ShownMonths(form).back(), QStringLiteral("3/2027"));
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "November 2026"), 0);

    TypeYear(QStringLiteral("2027")); // October 2027 to March 2028
    ASSERT_EQ(ShownMonths(form).front(), QStringLiteral("10/2027"));
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "November 2027"), 0);
    ChooseMonth(3); // April 2027: March to August 2027
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "April 2027"), 0);

    ChooseLayout(1); // three months: March to May 2027
    ASSERT_EQ(ShownMonths(form), QStringList({"3/2027", "4/2027", "5/2027"}));
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "three months"), 0);
    ChooseLayout(2);

    Close();
    const TIniFile settings(FilePath(QStringLiteral("calendar.ini")));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), kShowPeriodKey, {}),
              QStringLiteral("1"));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), kPeriodColorKey, {}),
              QString::number(kAqua));

    TMainForm &again = Open(QDate(2026, 12, 5));
    EXPECT_TRUE(MenuItem(again, "mnShowPeriod")->isChecked());
    EXPECT_GT(ExpectSchedule(again, true, kAqua, "after a restart"), 0);
}

TEST_F(MainFormScheduleTest, PaintedOverTheJobDatesWhileTheCountStaysWithThem)
{
    WriteIni(QStringLiteral("jobdates.ini"),
             {QStringLiteral("[2026]"), QStringLiteral("Декабрь=1,5")});
    TMainForm &form = Open(QDate(2026, 12, 5));
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    AddSchedule(kLimeItem);

    ChooseMonth(10); // fills as every change of month makes them
    ChooseMonth(11);
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    TMonthObj *december = Grid(1, 0);
    ASSERT_EQ(december->MonthName, QStringLiteral("Декабрь"));
    const int firstDay = WeekdayOf(QDate(2026, 12, 1));
    const DayCell first = CellOfDay(0, firstDay); // a job date and a work day
    const DayCell fifth = CellOfDay(4, firstDay); // a job date and a rest day
    ASSERT_TRUE(Scheduled(QDate(2026, 12, 1)));
    ASSERT_FALSE(Scheduled(QDate(2026, 12, 5)));
    // The work day shows both: the job date's blue number on the schedule's tint.
    EXPECT_EQ(december->DateColor(first.weekday, first.week), clBlue);
    EXPECT_EQ(december->Content().tints[first.weekday][first.week], kLime);
    EXPECT_EQ(december->DateColor(fifth.weekday, fifth.week), clBlue);
    EXPECT_EQ(december->Content().tints[fifth.weekday][fifth.week], kNoMark);

    // Switched off, the fill is as without a layer; the job dates stay.
    MenuItem(form, "mnShowPeriod")->trigger();
    EXPECT_FALSE(MenuItem(form, "mnShowPeriod")->isChecked());
    EXPECT_EQ(december->DateColor(first.weekday, first.week), clBlue);
    EXPECT_EQ(december->Content().tints[first.weekday][first.week], kNoMark);
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("2"));
    const DayCell second = CellOfDay(5, firstDay);
    ASSERT_TRUE(Scheduled(QDate(2026, 12, 6)));
    EXPECT_EQ(december->Content().tints[second.weekday][second.week], kNoMark);

    MenuItem(form, "mnShowPeriod")->trigger();
    EXPECT_EQ(december->Content().tints[second.weekday][second.week], kLime);
    EXPECT_EQ(december->DateColor(second.weekday, second.week), clRed); // a Sunday
}

TEST_F(MainFormScheduleTest, SettingsAreWrittenOnlyOnceTheyDifferOrArePresent)
{
    // Added in the preset colour and switched off again: nothing differs
    // from the defaults, so the file keeps only the three layout settings.
    Open(QDate(2026, 12, 5));
    AddSchedule(kLimeItem);
    MenuItem(Form(), "mnShowPeriod")->trigger();
    Close();
    EXPECT_EQ(testsupport::ReadBytes(FilePath(QStringLiteral("calendar.ini"))),
              QByteArray("[Settings]\r\nCalendarStyle=2\r\nmodeDays=0\r\nShowEventPanel=0\r\n"));

    // Keys already in the file are written back, also with default values.
    WriteIni(QStringLiteral("calendar.ini"),
             {QStringLiteral("[Settings]"), QStringLiteral("ShowPeriod=1"),
              QStringLiteral("PeriodColor=16711935")});
    TMainForm &form = Open(QDate(2026, 12, 5));
    EXPECT_TRUE(MenuItem(form, "mnShowPeriod")->isChecked());
    EXPECT_GT(ExpectSchedule(form, true, 0xFF00FFu, "the colour from calendar.ini"), 0);
    MenuItem(form, "mnShowPeriod")->trigger();
    Close();
    const TIniFile settings(FilePath(QStringLiteral("calendar.ini")));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), kShowPeriodKey, {}),
              QStringLiteral("0"));
    EXPECT_EQ(settings.ReadString(QStringLiteral("Settings"), kPeriodColorKey, {}),
              QStringLiteral("16711935"));
}

TEST_F(MainFormScheduleTest, RemovedOnlyAfterTheConfirmation)
{
    TMainForm &form = Open(QDate(2026, 12, 5));
    AddSchedule(kAquaItem);
    const QByteArray written = testsupport::ReadBytes(ScheduleFile());
    ASSERT_FALSE(written.isEmpty());

    const QString question = ClearSchedule(QMessageBox::No);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(testsupport::ReadBytes(ScheduleFile()), written);
    EXPECT_GT(ExpectSchedule(form, true, kAqua, "answered No"), 0);

    ClearSchedule(QMessageBox::Yes);
    EXPECT_FALSE(QFile::exists(ScheduleFile()));
    ExpectSchedule(form, false, kAqua, "answered Yes");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct ReadCase {
    const char *name;
    QStringList lines;
    ScheduleSettings expected;
};

TEST(ScheduleSettings, ReadWithDefaultsForWhatIsNoSetting)
{
    const ReadCase cases[] = {
        {"missing", {}, {false, kLime}},
        {"shown, aqua", {"ShowPeriod=1", "PeriodColor=16776960"}, {true, kAqua}},
        {"hexadecimal colour", {"PeriodColor=0xFF00FF"}, {false, 0xFF00FFu}},
        {"black", {"PeriodColor=0"}, {false, 0u}},
        {"colour above COLORREF", {"PeriodColor=16777216"}, {false, kLime}},
        {"negative colour", {"PeriodColor=-1"}, {false, kLime}},
        {"no number", {"ShowPeriod=yes", "PeriodColor=green"}, {false, kLime}},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            testsupport::WriteBytes(file, (QStringList{QStringLiteral("[Settings]")} + c.lines)
                                              .join(QStringLiteral("\r\n"))
                                              .toLatin1()));
        EXPECT_EQ(ReadScheduleSettings(TIniFile(file), QStringLiteral("Settings")), c.expected);
    }
}
