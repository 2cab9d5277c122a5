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

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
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

TEST_F(MainFormTest, SaveCommandWritesTheStoredYearOfTheChosenYear)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    // The year -44 is stored as -43 (no year 0).
    form.edYear->setText(QStringLiteral("-44"));
    QTest::keyClick(form.edYear, Qt::Key_Return);
    ASSERT_EQ(form.FYear.Year, -43) << form.edYear->text().toStdString();
    const QString target = FilePath(QStringLiteral("month.cal"));
    EXPECT_TRUE(
        Answer<TSaveToForm>([&] { form.mnSave->trigger(); },
                            [&](TSaveToForm *dialog) {
                                testsupport::AnswerNextModal(
                                    [&] { QTest::mouseClick(dialog->btnSave, Qt::LeftButton); },
                                    [&](QWidget *modal) {
                                        auto *files = qobject_cast<QFileDialog *>(modal);
                                        ASSERT_NE(files, nullptr);
                                        TypeFileName(files, target);
                                    });
                            }));
    const QList<QByteArray> lines = testsupport::ReadBytes(target).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QByteArray("       \xC3\xEE\xE4 -43\r"));  // "Год -43"
    EXPECT_EQ(lines.at(2), QByteArray("        \xCC\xE0\xF0\xF2\r")); // "Март"
}

TEST_F(MainFormTest, AboutCommandShowsTheBox)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    EXPECT_TRUE(Answer<TFormAbout>(
        [&] { form.mnAbout->trigger(); },
        [](TFormAbout *about) { QTest::mouseClick(about->btnClose, Qt::LeftButton); }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
