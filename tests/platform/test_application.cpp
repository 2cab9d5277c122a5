// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(PrepareApplication, SetsTheTitleAndSpeaksRussianInQtsOwnTexts)
{
    platform::PrepareApplication(*qApp);
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Orvalen"));

    // The standard buttons of Qt's own boxes come from Qt's translations.
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
}
