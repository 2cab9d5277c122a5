// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/RedDatesUnit.h"

#include "TestSupport.h"
#include "calendar/MonthObj.h"
#include "marks/RedDateLists.h"
#include "marks/StringR.h"
#include "platform/AnsiText.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ChooseItem;

namespace {

// Used both as the section name in reddates.ini and as the month the grid shows, so it must match
// the spelling of the first item in the dialog's month list.
const QString kJanuary = QStringLiteral("Январь");

// One change of a colour list: the file before (null: no file), the change,
// and the value and result expected after it.
struct ListCase {
    const char *name;
    const char *fileBefore; // nullptr: reddates.ini does not exist
    bool add;               // Add, else Delete
    // Plain digits, or an empty string for the case where no day was chosen.
    const char *day;
    const char *valueAfter;
    bool changed;
};

// Holds no state of its own; each case makes its own temporary folder in the test body, so one
// case's file cannot reach another.
class RedDateListChange : public ::testing::TestWithParam<ListCase> {};

} // namespace

// Puts the file in its starting state, makes one change, then checks the returned flag and the
// stored value separately. The flag matters because a call may leave the value alone and still has
// to say so.
TEST_P(RedDateListChange, WritesTheExpectedList)
{
    const ListCase &c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reddates.ini"));
    // A null pointer leaves the file uncreated, which is a different start from a file whose
    // section lacks the key.
    if (c.fileBefore != nullptr) {
        ASSERT_TRUE(testsupport::WriteBytes(file, QByteArray(c.fileBefore)));
    }
    const QString day = QString::fromLatin1(c.day);
    const bool changed = c.add ? TryAddRedDate(file, kJanuary, QStringLiteral("RedDates"), day)
                               : TryDeleteRedDate(file, kJanuary, QStringLiteral("RedDates"), day);
    EXPECT_EQ(changed, c.changed) << c.name;
    // Holds for the cases that start without a file too: even a delete that finds nothing to
    // remove and returns false is expected to leave a file behind.
    ASSERT_TRUE(QFile::exists(file)) << c.name;
    EXPECT_EQ(ReadIniValue(file, kJanuary, QStringLiteral("RedDates")),
              QString::fromLatin1(c.valueAfter))
        << c.name;
}

// "\xDF\xED\xE2\xE0\xF0\xFC" is "Январь" in Windows-1251.
#define JANUARY "[\xDF\xED\xE2\xE0\xF0\xFC]\r\n"

// JANUARY is joined to the literal after it, giving one string with the section line first. Adding
// sorts the items as text, not as numbers: 1,10,3 plus 2 becomes 1,10,2,3, and an empty item sorts
// ahead of the digits, giving ",1,7". Adding a listed day returns false. Deleting does not sort:
// 5,1 without 5 is 1, and 3,1,3 without 3 loses just the first one, leaving 1,3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedDateListChange,
    ::testing::Values(
        ListCase{"first day into a missing file", nullptr, true, "7", "7", true},
        ListCase{"first day under a missing key", JANUARY "BlueDates=3\r\n", true, "7", "7", true},
        ListCase{"sorted as text", JANUARY "RedDates=1,10,3\r\n", true, "2", "1,10,2,3", true},
        ListCase{"already listed", JANUARY "RedDates=1,10,3\r\n", true, "10", "1,10,3", false},
        ListCase{"unsorted list gets sorted", JANUARY "RedDates=5,1\r\n", true, "3", "1,3,5", true},
        ListCase{"no day chosen adds an empty item", JANUARY "RedDates=1,7\r\n", true, "", ",1,7",
                 true},
        ListCase{"delete keeps the order", JANUARY "RedDates=5,1\r\n", false, "5", "1", true},
        ListCase{"delete the first occurrence only", JANUARY "RedDates=3,1,3\r\n", false, "3",
                 "1,3", true},
        ListCase{"delete the only day", JANUARY "RedDates=9\r\n", false, "9", "", true},
        ListCase{"delete an unlisted day", JANUARY "RedDates=5,1\r\n", false, "4", "5,1", false},
        ListCase{"delete from a missing file", nullptr, false, "4", "", false},
        ListCase{"delete the empty item", JANUARY "RedDates=,1,7\r\n", false, "", "1,7", true}));

// Compares the raw bytes, since reading the value back would not show whether the key line itself
// survived. "RedDates=9" has to become "RedDates=" with its line ending intact.
TEST(RedDateLists, DeletingTheOnlyDayKeepsTheKeyWithAnEmptyValue)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reddates.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, JANUARY "RedDates=9\r\n"));
    EXPECT_TRUE(TryDeleteRedDate(file, kJanuary, QStringLiteral("RedDates"), QStringLiteral("9")));
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray(JANUARY "RedDates=\r\n"));
}

// Ties the position of a colour in the dialog's list to a key in the file. Reordering one without
// the other would write days under the wrong colour.
TEST(RedDateLists, ColourItemsSelectTheirKeys)
{
    const QStringList keys = {QStringLiteral("RedDates"), QStringLiteral("BlueDates"),
                              QStringLiteral("LimeDates"), QStringLiteral("AquaDates"),
                              QStringLiteral("FuchsiaDates")};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(RedDatesKey(i), keys.at(i));
    // A combo box reports -1 when nothing is selected, and 5 is one past the last colour; both
    // fall back to the first key instead of indexing outside the list.
    EXPECT_EQ(RedDatesKey(-1), keys.at(0));
    EXPECT_EQ(RedDatesKey(5), keys.at(0));
}

namespace {

// Gives each test a fresh folder, a parent window and a grid set to 7 January. Tests change the
// grid or the file first and then call Run, because the dialog takes its preselection when it
// opens.
class RedDatesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on without a
        // folder.
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<QWidget>();
        grid = new TMonthObj(0, 0, 160, 170, 0, kJanuary, window.get());
        grid->MonthName = kJanuary;
        // The day the dialog preselects. Tests that need another state overwrite it before Run; 0
        // stands for no clicked day.
        grid->Day = 7;
    }

    // ShowRedDates is given just the folder, so this name has to equal the one the dialog appends.
    QString File() const { return dir.filePath(QStringLiteral("reddates.ini")); }

    // Opens the dialog for the grid, runs `answer` on it, and returns what
    // ShowRedDates returned.
    bool Run(const std::function<void(TRedDatesForm *)> &answer)
    {
        bool result = false;
        // The dialog is opened inside the first lambda, and its result is stored by reference once
        // it closes. The answer therefore has to end by closing the form: through Cancel, Escape,
        // reject, or an Add or Delete that succeeds.
        testsupport::AnswerDialog<TRedDatesForm>(
            [&] { result = ShowRedDates(grid, dir.path(), window.get()); }, answer);
        return result;
    }

    // Declared before the window, so it is destroyed after it and the folder outlasts the widgets.
    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    // Passed to ShowRedDates as it stands at the time of the call; a test may set it to null to
    // open the dialog without a grid.
    TMonthObj *grid = nullptr;
};

} // namespace

TEST_F(RedDatesDialogTest, OpensOnTheGridsDayAndMonthWithTheFirstColour)
{
    Run([this](TRedDatesForm *form) {
        EXPECT_EQ(form->objectName(), QStringLiteral("RedDatesForm"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Установка «красной» даты"));
        EXPECT_EQ(form->size(), QSize(276, 71));
        // Equal limits mean the user cannot resize the dialog, which the fixed positions checked
        // below depend on.
        EXPECT_EQ(form->minimumSize(), form->maximumSize());
        EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(form->windowFlags() & Qt::WindowSystemMenuHint);

        EXPECT_EQ(form->gbRedDates->geometry(), QRect(0, 0, 166, 70));
        EXPECT_EQ(form->ComboDay->geometry(), QRect(8, 14, 50, 21));
        EXPECT_EQ(form->ComboMonth->geometry(), QRect(64, 14, 94, 21));
        EXPECT_EQ(form->cbColor->geometry(), QRect(8, 40, 150, 21));
        EXPECT_EQ(form->bbtnAdd->geometry(), QRect(172, 4, 100, 22));
        EXPECT_EQ(form->bbtnDel->geometry(), QRect(172, 26, 100, 22));
        EXPECT_EQ(form->bbtnCancel->geometry(), QRect(172, 48, 100, 22));
        EXPECT_EQ(form->bbtnAdd->text(), QStringLiteral("Добавить"));
        EXPECT_EQ(form->bbtnDel->text(), QStringLiteral("Удалить"));
        EXPECT_EQ(form->bbtnCancel->text(), QStringLiteral("Отмена"));
        EXPECT_FALSE(form->bbtnAdd->icon().isNull());

        // January is preselected, hence 31 items; the count changes with the month.
        EXPECT_EQ(form->ComboDay->count(), 31);
        EXPECT_EQ(form->ComboDay->itemText(30), QStringLiteral("31"));
        EXPECT_EQ(form->ComboMonth->count(), 12);
        EXPECT_EQ(form->ComboMonth->itemText(11), QStringLiteral("Декабрь"));
        EXPECT_EQ(form->cbColor->count(), 5);
        EXPECT_EQ(form->cbColor->itemText(4), QStringLiteral("Фиолетовый"));
        EXPECT_EQ(form->ComboDay->maxVisibleItems(), 12);

        EXPECT_EQ(form->ComboDay->currentText(), QStringLiteral("7"));
        EXPECT_EQ(form->ComboMonth->currentText(), kJanuary);
        EXPECT_EQ(form->cbColor->currentIndex(), 0);

        // Cancel has the focus, then Tab runs the lists, Add, Delete.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        EXPECT_EQ(QApplication::focusWidget(), form->bbtnCancel);
        // Starting from Cancel, six Tab presses visit the other five controls and return to
        // Cancel, so the loop proves the chain is closed.
        const QList<QWidget *> order = {form->ComboDay, form->ComboMonth, form->cbColor,
                                        form->bbtnAdd,  form->bbtnDel,    form->bbtnCancel};
        for (QWidget *next : order) {
            // The key goes to whichever widget has the focus at that moment, so each step
            // continues from where the last one really landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        form->grab().save(QStringLiteral("/tmp/orvalen_red_dates.png"));
        // Escape rejects a QDialog, which ends Run without a change.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    // Opening and leaving the dialog must not create the list file.
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(RedDatesDialogTest, AddWritesTheChosenColourAndReportsTheChange)
{
    EXPECT_TRUE(Run([](TRedDatesForm *form) {
        // Item 4 corresponds to FuchsiaDates, the key read back below. The day and month are left
        // as preselected from the grid.
        ChooseItem(form->cbColor, 4);
        EXPECT_EQ(form->cbColor->currentText(), QStringLiteral("Фиолетовый"));
        QTest::mouseClick(form->bbtnAdd, Qt::LeftButton);
    }));
    EXPECT_EQ(ReadIniValue(File(), kJanuary, QStringLiteral("FuchsiaDates")), QStringLiteral("7"));

    // The same day again changes nothing and asks for no repaint.
    EXPECT_FALSE(Run([](TRedDatesForm *form) {
        ChooseItem(form->cbColor, 4);
        QTest::mouseClick(form->bbtnAdd, Qt::LeftButton);
    }));
}

TEST_F(RedDatesDialogTest, DeleteRemovesTheDayAndClosesWithNo)
{
    ASSERT_TRUE(testsupport::WriteBytes(File(), JANUARY "LimeDates=7,12\r\n"));
    // Starts at a value that differs from the expected code, so a finished signal that never came
    // would show.
    int result = -1;
    EXPECT_TRUE(Run([&result](TRedDatesForm *form) {
        // ShowRedDates returns just a bool, so the dialog's own result code has to be caught from
        // its finished signal.
        QObject::connect(form, &QDialog::finished, form, [&result](int r) { result = r; });
        ChooseItem(form->cbColor, 2);
        QTest::mouseClick(form->bbtnDel, Qt::LeftButton);
    }));
    // This 7 is the dialog's result code and has nothing to do with day 7, which was deleted from
    // the list.
    EXPECT_EQ(result, 7);
    EXPECT_EQ(ReadIniValue(File(), kJanuary, QStringLiteral("LimeDates")), QStringLiteral("12"));
}

// Add or Delete with no day or no month chosen says so and keeps the dialog
// open; nothing is written, and the dialog is then left with Cancel.
TEST_F(RedDatesDialogTest, NothingChosenIsSaidAndTheDialogStaysOpen)
{
    // Leaves the day unselected while January stays preselected, so it is the missing day that
    // triggers the message.
    grid->Day = 0;
    // Pointers to members let the same steps run for both buttons, each pass with a newly opened
    // dialog.
    for (auto button : {&TRedDatesForm::bbtnAdd, &TRedDatesForm::bbtnDel}) {
        QString said;
        bool stayedOpen = false;
        EXPECT_FALSE(Run([&](TRedDatesForm *form) {
            // The click opens a message box on top of the dialog. The helper runs the click,
            // closes the box with Return and hands back its text.
            said = testsupport::AnswerNextModal(
                [&] { QTest::mouseClick(form->*button, Qt::LeftButton); },
                [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
            // Has to be read after the box is gone and before Cancel is clicked, or it would say
            // nothing about how Add or Delete left the dialog.
            stayedOpen = form->isVisible();
            QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
        }));
        EXPECT_EQ(said, QStringLiteral("Выберите день и месяц."));
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(QFile::exists(File()));
    }
}

// The day list holds the days of the chosen month in any year: 29 in
// February; a chosen day the new month lacks is no longer chosen.
TEST_F(RedDatesDialogTest, DayListFollowsTheChosenMonth)
{
    grid->Day = 31;
    Run([](TRedDatesForm *form) {
        EXPECT_EQ(form->ComboDay->count(), 31);
        EXPECT_EQ(form->ComboDay->currentText(), QStringLiteral("31"));
        // Months count from 0, so 1 is February and 3 is April. Day 31 is lost on the change to
        // February, and returning to January brings back 31 items but not the choice, so the index
        // stays -1 from then on.
        const struct {
            int month;
            int days;
            int chosen; // the chosen item after the change
        } cases[] = {{1, 29, -1}, {3, 30, -1}, {0, 31, -1}, {11, 31, -1}};
        for (const auto &c : cases) {
            ChooseItem(form->ComboMonth, c.month);
            EXPECT_EQ(form->ComboDay->count(), c.days) << c.month;
            EXPECT_EQ(form->ComboDay->itemText(c.days - 1), QString::number(c.days)) << c.month;
            EXPECT_EQ(form->ComboDay->currentIndex(), c.chosen) << c.month;
        }
        // Item 28 is day 29, picked while December is shown. February has 29 items, so the choice
        // survives the rebuilt list.
        ChooseItem(form->ComboDay, 28);
        ChooseItem(form->ComboMonth, 1);
        EXPECT_EQ(form->ComboDay->currentText(), QStringLiteral("29"))
            << "a day February has stays";
        QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
    });
}

TEST_F(RedDatesDialogTest, GridWithoutAClickedDayPreselectsNoDay)
{
    // Day 0 must not be turned into a list position; the list opens with no selection while the
    // month is still taken from the grid.
    grid->Day = 0;
    EXPECT_FALSE(Run([](TRedDatesForm *form) {
        EXPECT_EQ(form->ComboDay->currentIndex(), -1);
        EXPECT_EQ(form->ComboMonth->currentText(), kJanuary);
        QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
    }));
}

TEST_F(RedDatesDialogTest, NoGridPreselectsNothingAndAddWritesNothing)
{
    // Run passes the fixture's pointer, so ShowRedDates receives null here and has neither a day
    // nor a month to preselect.
    grid = nullptr;
    EXPECT_FALSE(Run([](TRedDatesForm *form) {
        EXPECT_EQ(form->ComboDay->currentIndex(), -1);
        EXPECT_EQ(form->ComboMonth->currentIndex(), -1);
        // The box has to be answered before Cancel can be clicked on the dialog beneath it. Its
        // text is checked in another test.
        testsupport::AnswerNextModal([&] { QTest::mouseClick(form->bbtnAdd, Qt::LeftButton); },
                                     [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
    }));
    EXPECT_FALSE(QFile::exists(File()));
}

// A list that cannot be written is said in the error box with the file's
// name; the dialog stays open and reports no change, so nothing is repainted.
TEST_F(RedDatesDialogTest, WriteThatFailsIsSaidAndReportsNoChange)
{
    // A folder occupying the file's name makes writing fail without depending on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("reddates.ini"))); // no file can be had
    // Shows first that the list function itself throws. The dialog part below then expects the
    // same failure as a message, with false returned instead of an exception.
    EXPECT_THROW(
        (void)TryAddRedDate(File(), kJanuary, QStringLiteral("RedDates"), QStringLiteral("7")),
        platform::IniWriteError);
    QString said;
    bool stayedOpen = false;
    EXPECT_FALSE(Run([&](TRedDatesForm *form) {
        said = testsupport::AnswerNextModal(
            [&] { QTest::mouseClick(form->bbtnAdd, Qt::LeftButton); },
            [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
        stayedOpen = form->isVisible();
        QTest::mouseClick(form->bbtnCancel, Qt::LeftButton);
    }));
    EXPECT_EQ(said, QStringLiteral("Не удаётся записать в ") + QDir::toNativeSeparators(File()));
    EXPECT_TRUE(stayedOpen);
    // The folder must still be there, so the failed write did not replace it with a file.
    EXPECT_TRUE(QFileInfo(File()).isDir());
}

TEST(RedDateLists, ReadOnlyListIsReportedAndLeftAsItWas)
{
    SKIP_WITHOUT_POSIX();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("reddates.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, JANUARY "RedDates=5,1\r\n"));
    {
        // Destroyed at the end of the inner block, before the bytes are compared and before the
        // temporary folder is removed.
        const testsupport::ScopedReadOnlyFolder readOnly(dir.path());
        // Day 3 is not listed and day 5 is, so both calls have a real change to write and cannot
        // return early with false.
        EXPECT_THROW(
            (void)TryAddRedDate(file, kJanuary, QStringLiteral("RedDates"), QStringLiteral("3")),
            platform::IniWriteError);
        EXPECT_THROW(
            (void)TryDeleteRedDate(file, kJanuary, QStringLiteral("RedDates"), QStringLiteral("5")),
            platform::IniWriteError);
    }
    // The list is still unsorted and complete: a successful add would have left 1,3,5 and a delete
    // would have left 1.
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray(JANUARY "RedDates=5,1\r\n"));
}

// The month list's tooltip names the red dates the chosen month holds
// already, by colour, and follows the month chosen.
TEST_F(RedDatesDialogTest, MonthListToolTipNamesTheMonthsRedDates)
{
    // January's 40 is no day of the month and is expected to be left out of the tooltip, which
    // lists 1, 7 for red. February has no section at all.
    ASSERT_TRUE(testsupport::WriteBytes(
        File(), platform::EncodeAnsi(QStringLiteral("[Январь]\r\nRedDates=1,7,40\r\nBlueDates=7\r\n"
                                                    "[Март]\r\nLimeDates=8\r\n"))));
    Run([](TRedDatesForm *form) {
        EXPECT_EQ(form->ComboMonth->toolTip(),
                  QStringLiteral("Месяц\n«Красные» даты месяца:\nКрасный: 1, 7\nСиний: 7"));
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so the test emits it by hand.
        form->ComboMonth->setCurrentIndex(1);
        emit form->ComboMonth->activated(1);
        EXPECT_EQ(form->ComboMonth->toolTip(),
                  QStringLiteral("Месяц\n«Красных» дат в этом месяце нет"));
        form->ComboMonth->setCurrentIndex(2);
        emit form->ComboMonth->activated(2);
        EXPECT_EQ(form->ComboMonth->toolTip(),
                  QStringLiteral("Месяц\n«Красные» даты месяца:\nЗелёный: 8"));
        form->reject();
    });
}
