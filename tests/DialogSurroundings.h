// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a dialog is given by the main window, for the dialog tests: a folder of
// its own, a parent window, and a March grid in it.
#include "calendar/MonthObj.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class DialogSurroundings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<QWidget>();
        grid = new TMonthObj(0, 0, 160, 170, 0, QStringLiteral("Март"), window.get());
        grid->MonthName = QStringLiteral("Март");
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> window;
    TMonthObj *grid = nullptr; // owned by the window
};

} // namespace testsupport
