// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enter in the program's dialogs: none of their buttons is a default button,
// so Enter presses a button only when that button has the focus. Shared by the
// dialog tests of several layers.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

// The two keys that mean Enter: the main one and the keypad's.
struct EnterKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};
inline const EnterKey kEnterKeys[] = {{Qt::Key_Return, Qt::NoModifier, "Return"},
                                      {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};

// Shows the dialog (not modal) and makes it the active window.
inline void ShowActive(QDialog &dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Gives `control` the focus and presses `enter` on it, as the user does;
// returns the names of the dialog's buttons that were pressed meanwhile.
inline QStringList ButtonsPressedByEnter(QDialog &dialog, QWidget *control, const EnterKey &enter)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QPushButton *> buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->window() != &dialog)
            continue;
        buttons << button;
        spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    }
    control->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
    QTest::keyClick(control, enter.key, enter.modifiers);
    QStringList pressed;
    for (std::size_t i = 0; i < spies.size(); ++i) {
        if (spies[i]->count() > 0)
            pressed << buttons[qsizetype(i)]->objectName();
    }
    return pressed;
}

} // namespace testsupport
