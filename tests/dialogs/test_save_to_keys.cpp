// SPDX-License-Identifier: GPL-3.0-or-later
// Enter in the export dialog: in the orientation group it does nothing; on a
// focused button it presses that button.
#include "DialogKeys.h"
#include "DialogSurroundings.h"
#include "TestSupport.h"
#include "calendar/MonthObj.h"
#include "dialogs/SaveTo.h"
#include "platform/RadioGroup.h"

#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ButtonsPressedByEnter;
using testsupport::kEnterKeys;
using testsupport::ShowActive;

namespace {

// The base class supplies the grid, the window and the folder whose emptiness the tests check;
// only the making of a shown dialog is added here.
class SaveToKeys : public testsupport::DialogSurroundings {
protected:
    std::unique_ptr<TSaveToForm> Form()
    {
        // The caller owns the dialog, which goes when the caller's scope ends. The tests take a
        // new one for each key press, since a press that closed the dialog would spoil the next
        // case.
        auto form = std::make_unique<TSaveToForm>(QStringLiteral("2005"), grid, window.get());
        ShowActive(*form);
        return form;
    }
};

} // namespace

TEST_F(SaveToKeys, EnterInTheOrientationGroupPressesNoButton)
{
    for (int item : {0, 1}) {
        for (const auto &enter : kEnterKeys) {
            const auto form = Form();
            form->rgOrientation->SetItemIndex(item);
            SCOPED_TRACE(std::to_string(item) + ", " + enter.name);
            // Filled inside the first callback, so it has to outlive the call; an empty list is
            // also the expected result.
            QStringList pressed;
            // Were Save pressed, its save-file dialog would show: it is closed unanswered.
            testsupport::AnswerNextModal(
                [&] {
                    pressed =
                        ButtonsPressedByEnter(*form, form->rgOrientation->Button(item), enter);
                },
                [](QWidget *modal) { modal->close(); });
            EXPECT_EQ(pressed, QStringList());
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->rgOrientation->ItemIndex(), item);
        }
    }
    // A second proof that Save did not run: no file appeared in the test folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SaveToKeys, EnterOnAFocusedButtonPressesIt)
{
    {
        const auto form = Form();
        EXPECT_EQ(ButtonsPressedByEnter(*form, form->btnCancel, kEnterKeys[0]),
                  QStringList{QStringLiteral("btnCancel")});
        // Cancel closes the dialog without a further question, so no modal answer is prepared
        // here.
        EXPECT_FALSE(form->isVisible());
    }
    {
        const auto form = Form();
        bool fileDialogShown = false;
        QStringList pressed;
        testsupport::AnswerNextModal(
            [&] { pressed = ButtonsPressedByEnter(*form, form->btnSave, kEnterKeys[1]); },
            [&](QWidget *modal) {
                // The cast gives null for a modal of another class, so a message box would not
                // pass for the file dialog.
                fileDialogShown = qobject_cast<QFileDialog *>(modal) != nullptr;
                // Rejecting gives no file name, so Save has nothing to write and the folder is
                // still empty at the end.
                static_cast<QDialog *>(modal)->reject();
            });
        EXPECT_EQ(pressed, QStringList{QStringLiteral("btnSave")});
        EXPECT_TRUE(fileDialogShown);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
