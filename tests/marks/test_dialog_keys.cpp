// SPDX-License-Identifier: GPL-3.0-or-later
// Enter in the red-date and schedule dialogs: a drop-down list with the
// focus lets Enter do nothing; a button with the focus is pressed by it.
#include "DialogKeys.h"
#include "DialogSurroundings.h"
#include "TestSupport.h"
#include "calendar/MonthObj.h"
#include "calendar/YearTable.h"
#include "marks/PeriodUnit.h"
#include "marks/RedDatesUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ButtonsPressedByEnter;
using testsupport::ChooseItem;
using testsupport::kEnterKeys;
using testsupport::ShowActive;

namespace {

// Adds to the shared surroundings what the two dialogs need: a chosen day and the tables of two
// successive years.
class DialogKeys : public testsupport::DialogSurroundings {
protected:
    void SetUp() override
    {
        // The base part has to run first, because the next line already uses the grid.
        DialogSurroundings::SetUp();
        // Day 3 is the day that Add marks, so a wrongly pressed Add would leave a mark file behind
        // and be noticed.
        grid->Day = 3;
        MakeYearGregorian(2005, year);
        MakeYearGregorian(2006, nextYear);
    }

    // A red-date dialog with a colour chosen, so that Add or Delete would write.
    std::unique_ptr<TRedDatesForm> RedDates()
    {
        auto form = std::make_unique<TRedDatesForm>(grid, dir.path(), window.get());
        ShowActive(*form);
        ChooseItem(form->cbColor, 1);
        return form;
    }

    // Takes the year tables by name from the fixture, so SetUp must have filled them before this
    // is called.
    std::unique_ptr<TPeriodForm> Period()
    {
        auto form =
            std::make_unique<TPeriodForm>(grid, 1, year, nextYear, 2, dir.path(), window.get());
        ShowActive(*form);
        return form;
    }

    QString File(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Filled for 2005 in SetUp; its neighbour below holds 2006.
    TYear year;
    TYear nextYear;
};

} // namespace

TEST_F(DialogKeys, EnterInARedDateListPressesNoButton)
{
    // The lists are named by pointers to members, because no dialog exists yet when the loop
    // starts. They are applied through get(), since unique_ptr has no ->* operator of its own.
    for (const auto list :
         {&TRedDatesForm::ComboDay, &TRedDatesForm::ComboMonth, &TRedDatesForm::cbColor}) {
        for (const auto &enter : kEnterKeys) {
            // A new dialog for each list and key keeps the cases apart: neither the focus nor a
            // closed window carries over.
            const auto form = RedDates();
            SCOPED_TRACE((form.get()->*list)->objectName().toStdString() + ", " + enter.name);
            EXPECT_EQ(ButtonsPressedByEnter(*form, form.get()->*list, enter), QStringList());
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(QFile::exists(File("reddates.ini")));
            // Changed() covers what the missing file alone would not show: a change noted in the
            // dialog but not written.
            EXPECT_FALSE(form->Changed());
        }
    }
}

TEST_F(DialogKeys, EnterOnAFocusedRedDateButtonPressesIt)
{
    // The order matters, as the three dialogs share one folder: Add writes the mark first, so that
    // Delete then has one to remove.
    for (const auto button :
         {&TRedDatesForm::bbtnAdd, &TRedDatesForm::bbtnDel, &TRedDatesForm::bbtnCancel}) {
        const auto form = RedDates();
        QPushButton *focused = form.get()->*button;
        SCOPED_TRACE(focused->objectName().toStdString());
        // The expected list holds exactly one name, so a second button set off by the same key
        // would fail the test too.
        EXPECT_EQ(ButtonsPressedByEnter(*form, focused, kEnterKeys[0]),
                  QStringList{focused->objectName()});
        EXPECT_FALSE(form->isVisible()); // each button closes the dialog
    }
    // Add wrote the blue mark of the 3rd of March; Delete took it away again.
    EXPECT_TRUE(QFile::exists(File("reddates.ini")));
}

TEST_F(DialogKeys, EnterInAScheduleListPressesNoButton)
{
    for (const auto list :
         {&TPeriodForm::ComboDay, &TPeriodForm::ComboMonth, &TPeriodForm::cbWorkCount,
          &TPeriodForm::cbRestCount, &TPeriodForm::cbColor}) {
        for (const auto &enter : kEnterKeys) {
            // No list entry is chosen here beforehand, unlike in RedDates(); the dialog is used as
            // it opens.
            const auto form = Period();
            SCOPED_TRACE((form.get()->*list)->objectName().toStdString() + ", " + enter.name);
            EXPECT_EQ(ButtonsPressedByEnter(*form, form.get()->*list, enter), QStringList());
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(QFile::exists(File("perioday.ini")));
        }
    }
}

TEST_F(DialogKeys, EnterOnAFocusedScheduleButtonPressesIt)
{
    // Cancel comes first and Add last, so the file looked for after the loop can be put down to
    // Add.
    for (const auto button : {&TPeriodForm::bbtnCancel, &TPeriodForm::bbtnAdd}) {
        const auto form = Period();
        QPushButton *focused = form.get()->*button;
        SCOPED_TRACE(focused->objectName().toStdString());
        EXPECT_EQ(ButtonsPressedByEnter(*form, focused, kEnterKeys[0]),
                  QStringList{focused->objectName()});
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(QFile::exists(File("perioday.ini"))); // written by Add
}

TEST_F(DialogKeys, EscapeStillAnswersCancel)
{
    const auto form = RedDates();
    // The focus is put in a drop-down list on purpose: the list that lets Enter do nothing must
    // still let Escape through to the dialog.
    form->cbColor->setFocus();
    QTest::keyClick(form->cbColor, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // A hidden dialog alone would not tell Cancel from an accepting button; the result does.
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(File("reddates.ini")));
}
