// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window built in a temporary application directory with a fixed
// "today", shown and active, as the GUI tests of the main window need it.
#include "app/MainForm.h"
#include "app/MonthPlacement.h"
#include "platform/AnsiText.h"
#include "platform/UpDown.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class MainFormTest : public ::testing::Test {
protected:
    QString AppDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString FilePath(const QString &name) const { return AppDir() + name; }

    // An INI file as the program reads it: Windows-1251, CR LF lines.
    void WriteIni(const QString &name, const QStringList &lines) const
    {
        ASSERT_TRUE(testsupport::WriteBytes(
            FilePath(name),
            platform::EncodeAnsi(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    }

    TMainForm &Open(const QDate &today = QDate(2007, 3, 14))
    {
        m_form = std::make_unique<TMainForm>(AppDir(), today);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        QCoreApplication::processEvents();
        return *m_form;
    }

    // Closes and destroys the window, as the program ends.
    void Close()
    {
        if (!m_form)
            return;
        m_form->close();
        m_form.reset();
    }

    TMainForm &Form() { return *m_form; }
    TMonthObj *Grid(int column, int row) { return m_form->FMonths[column][row]; }

    // The cell of a grid that shows `day`, by its text; none when no cell does.
    static std::optional<DayCell> PlaceOfDay(const TMonthObj *grid, int day)
    {
        for (std::uint8_t weekday = 0; weekday < 7; ++weekday)
            for (std::uint8_t week = 0; week < 6; ++week)
                if (grid->GetDate(weekday, week) == QString::number(day))
                    return DayCell{weekday, week};
        return std::nullopt;
    }

    // Types a year into the year box and presses Enter, as the user does.
    void TypeYear(const QString &text)
    {
        QLineEdit *box = m_form->edYear;
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Chooses an item of a drop-down list by the keyboard, as the user does
    // (each step is a choice of the user).
    static void Choose(QComboBox *list, int item)
    {
        while (list->currentIndex() < item)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > item)
            QTest::keyClick(list, Qt::Key_Up);
    }
    void ChooseMonth(int month) { Choose(m_form->ComboMonth, month); }
    void ChooseLayout(int item) { Choose(m_form->cboxCalendarStyle, item); }

    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;

    void TearDown() override { Close(); }
};
