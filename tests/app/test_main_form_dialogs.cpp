// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dialog commands on the real widgets: red dates, the
// work/rest schedule, the month export and the about box.
#include "MainFormFixture.h"

#include "app/MonthPlacement.h"
#include "dialogs/About.h"
#include "dialogs/SaveTo.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"
#include "marks/StringR.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
// the lines of the file written.
QList<QByteArray> ExportCurrentGrid(TMainForm &form, const QString &target)
{
    bool answered = false;
    testsupport::AnswerNextModal(
        [&] { form.mnSave->trigger(); },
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
