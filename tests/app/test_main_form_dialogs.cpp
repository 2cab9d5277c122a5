// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dialog commands on the real widgets: red dates, the
// work/rest schedule, the month export and the about box.
#include "MainFormFixture.h"

#include "app/MonthPlacement.h"
#include "app/gotodate/GoToDateDialog.h"
#include "dialogs/About.h"
#include "dialogs/SaveTo.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"
#include "marks/StringR.h"
#include "platform/DatePicker.h"
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Text colour of the cell of `day` (1-based) of month `month` in a grid of FYear.
std::uint32_t ColourOf(TMainForm &form, TMonthObj *grid, int month, int day)
{
    const DayCell cell = CellOfDay(day - 1, form.FYear.Months[month].FirstDay);
    return grid->DateColor(cell.weekday, cell.week);
}

// Runs `command` and answers the dialog of type Form that it opens.
template <class Form>
bool Answer(const std::function<void()> &command, const std::function<void(Form *)> &answer)
{
    bool answered = false;
    testsupport::AnswerNextModal(command, [&](QWidget *modal) {
        auto *form = qobject_cast<Form *>(modal);
        ASSERT_NE(form, nullptr);
        answered = true;
        answer(form);
    });
    return answered;
}

void PickFirstColour(QComboBox *colours)
{
    colours->setFocus();
    QTest::keyClick(colours, Qt::Key_Home);
}

// Types the file name into the save-file dialog and confirms it, as the user
// does (selectFile leaves a focused name box alone).
void TypeFileName(QFileDialog *files, const QString &name)
{
    auto *box = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(box, nullptr);
    box->setText(name);
    static_cast<QDialog *>(files)->accept(); // runs QFileDialog's own accept
}

constexpr int kMarch = 2;
constexpr int kApril = 3;

} // namespace

TEST_F(MainFormTest, DatesCommandAddsTheMarkAndFillsTheGridsAgain)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *march = Grid(1, 0);
    // A mark written behind the window's back shows only after a refill.
    WriteIni(QStringLiteral("reddates.ini"),
             {QStringLiteral("[Март]"), QStringLiteral("BlueDates=20")});
    ASSERT_EQ(ColourOf(form, march, kMarch, 20), clWindowText);

    EXPECT_TRUE(Answer<TRedDatesForm>(
        [&] { form.mnDates->trigger(); },
        [](TRedDatesForm *dialog) {
            EXPECT_EQ(dialog->ComboDay->currentText(), QStringLiteral("14"));
            EXPECT_EQ(dialog->ComboMonth->currentText(), QStringLiteral("Март"));
            PickFirstColour(dialog->cbColor);
            QTest::mouseClick(dialog->bbtnAdd, Qt::LeftButton);
        }));
    EXPECT_EQ(ReadIniValue(FilePath(QStringLiteral("reddates.ini")), QStringLiteral("Март"),
                           QStringLiteral("RedDates")),
              QStringLiteral("14"));
    EXPECT_EQ(form.FCurMonth, march);
    EXPECT_EQ(ColourOf(form, march, kMarch, 14), clRed);
    EXPECT_EQ(ColourOf(form, march, kMarch, 20), clBlue);
}

TEST_F(MainFormTest, DatesCommandWithoutAChangeLeavesTheGridsAlone)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    TMonthObj *april = Grid(2, 0);
    WriteIni(QStringLiteral("reddates.ini"),
             {QStringLiteral("[Апрель]"), QStringLiteral("BlueDates=20")});
    // A selected grid is the one the dialog opens for.
    april->Selected = true;
    april->Day = 5;
    EXPECT_TRUE(Answer<TRedDatesForm>(
        [&] { form.btnDates->click(); },
        [](TRedDatesForm *dialog) {
            EXPECT_EQ(dialog->ComboDay->currentText(), QStringLiteral("5"));
            EXPECT_EQ(dialog->ComboMonth->currentText(), QStringLiteral("Апрель"));
            QTest::mouseClick(dialog->bbtnCancel, Qt::LeftButton);
        }));
    EXPECT_EQ(form.FCurMonth, april);
    EXPECT_EQ(ColourOf(form, april, kApril, 20), clWindowText);
}

TEST_F(MainFormTest, PeriodCommandPaintsTheScheduleInItsColour)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(Answer<TPeriodForm>(
        [&] { form.mnPeriod->trigger(); },
        [](TPeriodForm *dialog) { QTest::mouseClick(dialog->bbtnAdd, Qt::LeftButton); }));
    // Four on, four off from 14 March; six months with March chosen show
    // February to July, and a schedule runs a year on, so March 2007 to
    // March 2008 are written.
    const QString file = FilePath(QStringLiteral("perioday.ini"));
    EXPECT_EQ(ReadIniValue(file, QStringLiteral("2007"), QStringLiteral("Март")),
              QStringLiteral("14,15,16,17,22,23,24,25,30,31"));
    EXPECT_FALSE(ReadIniValue(file, QStringLiteral("2007"), QStringLiteral("Июль")).isEmpty());
    EXPECT_FALSE(ReadIniValue(file, QStringLiteral("2008"), QStringLiteral("Март")).isEmpty());
    EXPECT_EQ(ReadIniValue(file, QStringLiteral("2008"), QStringLiteral("Апрель")), QString());
    EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 14), clLime);
    EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 19), clWindowText); // a rest day
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("10"));
}

TEST_F(MainFormTest, PeriodCommandCancelledPaintsNothing)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(Answer<TPeriodForm>(
        [&] { form.btnPeriod->click(); },
        [](TPeriodForm *dialog) { QTest::mouseClick(dialog->bbtnCancel, Qt::LeftButton); }));
    EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("perioday.ini"))));
    EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 14), clWindowText);
}

// A new schedule asks before it replaces the stored one: "Нет" keeps the
// dialog open and the file as it was, "Да" replaces it.
TEST_F(MainFormTest, PeriodCommandAsksBeforeReplacingTheStoredSchedule)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    WriteIni(QStringLiteral("perioday.ini"), {QStringLiteral("[2007]"), QStringLiteral("Март=1")});
    const QString file = FilePath(QStringLiteral("perioday.ini"));
    const QByteArray stored = testsupport::ReadBytes(file);
    for (const bool agree : {false, true}) {
        QString asked;
        bool stayedOpen = false;
        EXPECT_TRUE(Answer<TPeriodForm>(
            [&] { form.mnPeriod->trigger(); },
            [&](TPeriodForm *dialog) {
                asked = testsupport::AnswerNextModal(
                    [&] { QTest::mouseClick(dialog->bbtnAdd, Qt::LeftButton); },
                    [agree](QWidget *box) {
                        auto *question = qobject_cast<QMessageBox *>(box);
                        ASSERT_NE(question, nullptr);
                        question->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
                    });
                stayedOpen = dialog->isVisible();
                if (stayedOpen)
                    dialog->reject();
            }));
        EXPECT_EQ(asked, QStringLiteral("Заменить записанный график новым?"));
        EXPECT_EQ(stayedOpen, !agree);
        if (agree) {
            EXPECT_NE(testsupport::ReadBytes(file), stored);
            EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 14), clLime);
        } else {
            EXPECT_EQ(testsupport::ReadBytes(file), stored);
        }
    }
}

// A schedule that cannot be written is said with the file's name; the dialog
// stays open and the calendar shows no new schedule.
TEST_F(MainFormTest, PeriodCommandThatCannotWriteSaysSo)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const QString file = FilePath(QStringLiteral("perioday.ini"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("perioday.ini")));
    QString said;
    EXPECT_TRUE(
        Answer<TPeriodForm>([&] { form.mnPeriod->trigger(); },
                            [&](TPeriodForm *dialog) {
                                said = testsupport::AnswerNextModal(
                                    [&] { QTest::mouseClick(dialog->bbtnAdd, Qt::LeftButton); },
                                    [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
                                EXPECT_TRUE(dialog->isVisible());
                                QTest::mouseClick(dialog->bbtnCancel, Qt::LeftButton);
                            }));
    EXPECT_EQ(said, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(file));
    EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 14), clWindowText);
    EXPECT_FALSE(MenuItem(form, "mnShowPeriod")->isChecked());
}

TEST_F(MainFormTest, SaveCommandWithoutAGridRefuses)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    form.FCurMonth = nullptr;
    while (form.FindMonth() != nullptr) {
    }
    bool dialogShown = false;
    const QString text = testsupport::AnswerNextModal([&] { form.mnSave->trigger(); },
                                                      [&](QWidget *modal) {
                                                          dialogShown = qobject_cast<TSaveToForm *>(
                                                                            modal) != nullptr;
                                                          modal->close();
                                                      });
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(text, QStringLiteral("Операция не возможна! Выберите любой день в нужном месяце."));
}

namespace {

// Exports the current grid through the export dialog into `target`; returns
// the lines of the file written. The command runs from its menu item, or as
// `command` says (its key).
QList<QByteArray> ExportCurrentGrid(TMainForm &form, const QString &target,
                                    const std::function<void()> &command = {})
{
    bool answered = false;
    testsupport::AnswerNextModal(
        [&] {
            if (command)
                command();
            else
                form.mnSave->trigger();
        },
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<TSaveToForm *>(modal);
            ASSERT_NE(dialog, nullptr);
            answered = true;
            testsupport::AnswerNextModal(
                [&] { QTest::mouseClick(dialog->btnSave, Qt::LeftButton); },
                [&](QWidget *files) {
                    ASSERT_NE(qobject_cast<QFileDialog *>(files), nullptr);
                    TypeFileName(qobject_cast<QFileDialog *>(files), target);
                });
        });
    EXPECT_TRUE(answered);
    return testsupport::ReadBytes(target).split('\n');
}

} // namespace

// The export writes the year of the grid it writes, as the user reads it:
// "Год -44" for March -44 (stored as -43), and in a view of two years each
// month with its own year.
TEST_F(MainFormTest, SaveCommandWritesTheGridsOwnYear)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    form.edYear->setText(QStringLiteral("-44"));
    QTest::keyClick(form.edYear, Qt::Key_Return);
    ASSERT_EQ(form.FYear.Year, -43) << form.edYear->text().toStdString();
    QList<QByteArray> lines = ExportCurrentGrid(form, FilePath(QStringLiteral("bc.cal")));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QByteArray("       \xC3\xEE\xE4 -44\r"));  // "Год -44"
    EXPECT_EQ(lines.at(2), QByteArray("        \xCC\xE0\xF0\xF2\r")); // "Март"

    // December 2027 chosen: the grids run November 2027 to April 2028.
    form.edYear->setText(QStringLiteral("2027"));
    QTest::keyClick(form.edYear, Qt::Key_Return);
    ChooseMonth(11);
    ASSERT_EQ(form.gbGroupYear->title(), QStringLiteral(" 2027–2028 "));
    const struct {
        int column, row;
        const char *year;
    } grids[] = {{1, 1, "2028"}, {1, 0, "2027"}};
    for (const auto &g : grids) {
        form.FCurMonth = Grid(g.column, g.row);
        lines = ExportCurrentGrid(form, FilePath(QStringLiteral("m%1.cal").arg(g.year)));
        ASSERT_GE(lines.size(), 1);
        EXPECT_EQ(lines.at(0).trimmed(), QByteArray("\xC3\xEE\xE4 ") + g.year)
            << Grid(g.column, g.row)->MonthName.toStdString();
    }
}

// "Записать…" in the three-month layout writes the month of the framed day,
// however the layout was reached and the day framed, in either style, around
// the turn of a year. Each path ends with the frame where the user put it,
// and the file names that month and its year.
class ExportOfTheFramedDay : public MainFormTest {
public:
    // The steps of a road, written as a table, reach the fixture's own.
    using MainFormTest::ChooseLayout;
    using MainFormTest::Form;
    using MainFormTest::TypeYear;

    using Steps = std::function<void(ExportOfTheFramedDay &)>;

    // The window given back the activation a dialog took (the offscreen
    // platform does not give it back).
    void Activate()
    {
        if (!Form().isActiveWindow()) {
            Form().activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Form()));
        }
    }
    void Show(const QString &year, int month)
    {
        TypeYear(year);
        ChooseMonth(month - 1);
    }
    void Click(std::int32_t year, int month, int day)
    {
        TMonthObj *grid = GridOf(year, month);
        ASSERT_NE(grid, nullptr) << month << "." << year << " is not shown";
        DayOf(grid, day).Click();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void GoTo(const char *text)
    {
        testsupport::AnswerDialog<GoToDateDialog>(
            [&] { QTest::keyClick(&Form(), Qt::Key_G, Qt::ControlModifier); },
            [&](GoToDateDialog *dialog) {
                dialog->edDate->setText(QLatin1String(text));
                QTest::keyClick(dialog->edDate, Qt::Key_Return);
            });
        Activate();
    }
    void Pick(const QDate &date)
    {
        PickDate(date);
        Activate();
    }
    // A dialog command opened and cancelled.
    void Cancel(QAction *command)
    {
        testsupport::AnswerNextModal([&] { command->trigger(); },
                                     [](QWidget *dialog) { dialog->close(); });
        Activate();
    }
    // A click on the year's up or down arrow.
    void Step(const char *arrow)
    {
        auto *button = Form().udYear->findChild<QToolButton *>(QLatin1String(arrow));
        ASSERT_NE(button, nullptr) << arrow;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The layout item chosen as the user does with the mouse: one choice.
    void ChooseLayoutAtOnce(int item)
    {
        Form().cboxCalendarStyle->setCurrentIndex(item);
        emit Form().cboxCalendarStyle->activated(item);
    }

    // The grid the frame is drawn in, and the day's number there.
    std::pair<TMonthObj *, QString> Frame()
    {
        for (const auto &column : Form().FMonths)
            for (TMonthObj *grid : column)
                for (std::uint8_t w = 0; grid && w < 7; ++w)
                    for (std::uint8_t k = 0; k < 6; ++k)
                        if (grid->IsChosen(w, k))
                            return {grid, grid->GetDate(w, k)};
        return {nullptr, QString()};
    }
};

TEST_F(ExportOfTheFramedDay, EveryRoadToTheLayoutAndToTheDay)
{
    using T = ExportOfTheFramedDay;
    const QString threeMonths = QStringLiteral("CalendarStyle=1");
    const QString panel = QStringLiteral("ShowEventPanel=1");
    const QDate today(2027, 1, 14);
    struct Case {
        const char *road;
        QStringList settings;
        T::Steps steps;
        CalendarDate framed; // the same numbers in either style
    };
    const Case cases[] = {
        // The layout from calendar.ini, January chosen: December 2026 to February 2027.
        {"start, click in the middle grid",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 31);
         },
         {2027, 1, 31}},
        {"start, click December of the year before",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 31);
         },
         {2026, 12, 31}},
        {"start, click February",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 2, 1);
         },
         {2027, 2, 1}},
        // December chosen: November 2026 to January 2027.
        {"start, December chosen, click January of the year after",
         {threeMonths},
         [](T &t) {
             t.Show("2026", 12);
             t.Click(2027, 1, 1);
         },
         {2027, 1, 1}},
        // The layout by the keyboard, from six months and from the year.
        {"keys from six months, click",
         {},
         [](T &t) {
             t.ChooseLayout(1);
             t.Show("2027", 1);
             t.Click(2027, 1, 2);
         },
         {2027, 1, 2}},
        {"keys from the year layout, click",
         {QStringLiteral("YearLayout=1")},
         [](T &t) {
             t.ChooseLayout(1);
             t.Show("2027", 1);
             t.Click(2027, 1, 3);
         },
         {2027, 1, 3}},
        {"mouse choice of the layout, click",
         {},
         [](T &t) {
             t.ChooseLayoutAtOnce(1);
             t.Show("2027", 1);
             t.Click(2026, 12, 30);
         },
         {2026, 12, 30}},
        {"the year layout left with January framed",
         {QStringLiteral("YearLayout=1")},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 20);
             t.ChooseLayoutAtOnce(1);
         },
         {2027, 1, 20}},
        {"the year layout left with March framed, January chosen",
         {QStringLiteral("YearLayout=1")},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 3, 20);
             t.ChooseLayoutAtOnce(1);
         },
         {2027, 3, 20}},
        {"December of the year before framed, the year layout and back",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 31);
             t.ChooseLayoutAtOnce(kLayoutYear);
             t.ChooseLayoutAtOnce(1);
         },
         {2026, 12, 31}},
        // The day framed by the keys, over the turn of the year and out of view.
        {"PageUp into December",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 15);
             t.Key(Qt::Key_PageUp);
         },
         {2026, 12, 15}},
        {"PageDown into February",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 15);
             t.Key(Qt::Key_PageDown);
         },
         {2027, 2, 15}},
        {"PageDown out of view",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 2, 15);
             t.Key(Qt::Key_PageDown);
         },
         {2027, 3, 15}},
        {"PageUp out of view",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 15);
             t.Key(Qt::Key_PageUp);
         },
         {2026, 11, 15}},
        {"Ctrl+PageDown a year on",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 15);
             t.Key(Qt::Key_PageDown, Qt::ControlModifier);
         },
         {2028, 1, 15}},
        {"End, then Home",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 2, 10);
             t.Key(Qt::Key_End);
             t.Click(2027, 1, 10);
             t.Key(Qt::Key_Home);
         },
         {2027, 1, 1}},
        {"Down from the year's last day, weekdays down",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 31);
             t.Key(Qt::Key_Down);
         },
         {2027, 1, 1}},
        {"Up a week into the year before, weekdays across",
         {threeMonths, QStringLiteral("modeDays=1")},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 3);
             t.Key(Qt::Key_Up);
         },
         {2026, 12, 27}},
        {"Right past the last grid, weekdays across",
         {threeMonths, QStringLiteral("modeDays=1")},
         [](T &t) {
             t.Show("2026", 12);
             t.Click(2027, 1, 31);
             t.Key(Qt::Key_Right);
         },
         {2027, 2, 1}},
        // "Перейти к дате…", the note's date picker and "Сегодня".
        {"go to a shown day",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.GoTo("31.12.2026");
         },
         {2026, 12, 31}},
        {"go to a day out of view",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.GoTo("01.03.2027");
         },
         {2027, 3, 1}},
        {"the picker",
         {threeMonths, panel},
         [](T &t) {
             t.Show("2027", 1);
             t.Pick(QDate(2027, 2, 1));
         },
         {2027, 2, 1}},
        {"the picker out of view",
         {threeMonths, panel},
         [](T &t) {
             t.Show("2027", 1);
             t.Pick(QDate(2026, 11, 30));
         },
         {2026, 11, 30}},
        // The year stepped or typed with the day framed: the frame stays in its grid.
        {"year arrow up",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 31);
             t.Step("udYear_up");
         },
         {2028, 1, 31}},
        {"year arrow down, December of the year before",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 31);
             t.Step("udYear_down");
         },
         {2025, 12, 31}},
        {"year typed, February",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 2, 1);
             t.TypeYear("2026");
         },
         {2026, 2, 1}},
        // Dialogs and the panel after the day was framed, also when another
        // grid was entered by Tab before.
        {"Tab into February, click January, Период…",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 20);
             for (int tab = 0; tab < 30; ++tab)
                 t.Key(Qt::Key_Tab);
             t.Click(2027, 1, 10);
             t.Cancel(t.Form().mnPeriod);
         },
         {2027, 1, 10}},
        {"Tab into February, click January, Даты…",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 20);
             for (int tab = 0; tab < 30; ++tab)
                 t.Key(Qt::Key_Tab);
             t.Click(2027, 1, 10);
             t.Cancel(t.Form().mnDates);
         },
         {2027, 1, 10}},
        {"Tab into February, click December, the note panel",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 1, 20);
             for (int tab = 0; tab < 30; ++tab)
                 t.Key(Qt::Key_Tab);
             t.Click(2026, 12, 10);
             QTest::mouseClick(t.Form().bbtnEvent, Qt::LeftButton);
         },
         {2026, 12, 10}},
        {"February chosen, click January, Период…",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 2);
             t.Click(2027, 1, 10);
             t.Cancel(t.Form().mnPeriod);
         },
         {2027, 1, 10}},
        {"February chosen, click March, Даты…",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 2);
             t.Click(2027, 3, 10);
             t.Cancel(t.Form().mnDates);
         },
         {2027, 3, 10}},
        {"Период… right after the click",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2027, 2, 5);
             t.Cancel(t.Form().mnPeriod);
         },
         {2027, 2, 5}},
        {"the days laid across",
         {threeMonths},
         [](T &t) {
             t.Show("2027", 1);
             t.Click(2026, 12, 29);
             QTest::mouseClick(t.Form().rgModeDays->Button(1), Qt::LeftButton);
         },
         {2026, 12, 29}},
    };
    for (const bool oldStyle : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.road) + (oldStyle ? ", old style" : ", new style"));
            TMainForm &form = OpenWith(c.settings, today);
            if (form.OldStyle() != oldStyle)
                QTest::mouseClick(form.rgStyle->Button(oldStyle ? 1 : 0), Qt::LeftButton);
            c.steps(*this);
            ASSERT_EQ(form.cboxCalendarStyle->currentIndex(), 1);
            EXPECT_EQ(form.FramedDay(), (CalendarDay{c.framed, oldStyle}));
            const auto [grid, day] = Frame();
            ASSERT_NE(grid, nullptr) << "no day framed";
            EXPECT_EQ(grid, GridOf(c.framed.year, c.framed.month)) << grid->MonthName.toStdString();
            EXPECT_EQ(day, QString::number(c.framed.day));
            // By its key, where the focus is: on the framed day.
            const QList<QByteArray> lines =
                ExportCurrentGrid(form, FilePath(QStringLiteral("x.cal")), [] {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
                });
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(platform::DecodeAnsi(lines.at(0).trimmed()),
                      QStringLiteral("Год %1").arg(c.framed.year));
            EXPECT_EQ(platform::DecodeAnsi(lines.at(2).trimmed()),
                      form.ComboMonth->itemText(c.framed.month - 1));
            Close();
        }
    }
}

// Today's day, in the style shown: "Сегодня" frames it, also when it is the
// first of January and the month before is another year's.
TEST_F(ExportOfTheFramedDay, TodayInEitherStyle)
{
    for (const bool oldStyle : {false, true}) {
        for (const QDate today : {QDate(2027, 1, 1), QDate(2027, 1, 13), QDate(2026, 12, 31)}) {
            SCOPED_TRACE(today.toString(Qt::ISODate).toStdString() + (oldStyle ? " old" : " new"));
            TMainForm &form = OpenWith({QStringLiteral("CalendarStyle=1")}, today);
            if (form.OldStyle() != oldStyle)
                QTest::mouseClick(form.rgStyle->Button(oldStyle ? 1 : 0), Qt::LeftButton);
            Show(QStringLiteral("2030"), 6);
            QTest::keyClick(&form, Qt::Key_Home, Qt::ControlModifier);
            Activate();
            const StyleDate shown = DateInStyle(today, oldStyle);
            const CalendarDate framed{shown.storedYear, shown.month + 1, shown.day};
            EXPECT_EQ(form.FramedDay(), (CalendarDay{framed, oldStyle}));
            const QList<QByteArray> lines =
                ExportCurrentGrid(form, FilePath(QStringLiteral("t.cal")));
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(platform::DecodeAnsi(lines.at(0).trimmed()),
                      QStringLiteral("Год %1").arg(framed.year));
            EXPECT_EQ(platform::DecodeAnsi(lines.at(2).trimmed()),
                      form.ComboMonth->itemText(framed.month - 1));
            Close();
        }
    }
}

// Before the first fill nothing is counted; afterwards the chosen month's
// count is shown, 0 when there is no jobdates.ini.
TEST_F(MainFormTest, MarkedDaysShowTheRealCount)
{
    {
        TMainForm &form = Open(QDate(2007, 3, 14));
        EXPECT_EQ(form.lDaysLeap->text(), QStringLiteral("Помеченных дней:"));
        EXPECT_EQ(form.lCountDays->text(), QStringLiteral("0"));
        Close();
    }
    WriteIni(QStringLiteral("jobdates.ini"),
             {QStringLiteral("[2007]"), QStringLiteral("Март=1,5,9")});
    TMainForm &form = Open(QDate(2007, 3, 14));
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("3"));
    QFile::remove(FilePath(QStringLiteral("jobdates.ini")));
    ChooseMonth(3);
    EXPECT_EQ(form.lCountDays->text(), QStringLiteral("0"));
}

// A mark file named on the command line that cannot be read is said in a
// box once the window is up; one that can is painted.
TEST_F(MainFormTest, MarkFileOfTheCommandLineThatCannotBeReadIsSaid)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const QString missing = FilePath(QStringLiteral("нет.ini"));
    const QString said = testsupport::AnswerNextModal(
        [&] {
            form.OpenMarkFileAtStart(missing);
            QTest::qWait(50);
        },
        [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(said, QStringLiteral("Не удаётся прочитать файл отметок ") +
                        QDir::toNativeSeparators(missing));

    WriteIni(QStringLiteral("marks.ini"), {QStringLiteral("[2007]"), QStringLiteral("Март=20")});
    const QString none = testsupport::AnswerNextModal(
        [&] {
            form.OpenMarkFileAtStart(FilePath(QStringLiteral("marks.ini")));
            QTest::qWait(50);
        },
        [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(none, QString());
    EXPECT_EQ(ColourOf(form, Grid(1, 0), kMarch, 20), clBlue);
}

TEST_F(MainFormTest, AboutCommandShowsTheBox)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(Answer<TFormAbout>(
        [&] { form.mnAbout->trigger(); },
        [](TFormAbout *about) { QTest::mouseClick(about->btnClose, Qt::LeftButton); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
