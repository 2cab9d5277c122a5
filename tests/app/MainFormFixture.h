// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window built in a temporary application directory with a fixed
// "today", shown and active, as the GUI tests of the main window need it.
#include "app/MainForm.h"
#include "app/MonthPlacement.h"
#include "calendar/DayLegend.h"
#include "calendar/DayToolTip.h"
#include "calendar/MonthCell.h"
#include "platform/AnsiText.h"
#include "platform/DatePicker.h"
#include "platform/UpDown.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A day's cell as the tests reach it: through its grid, which draws it,
// and the edit box that lies over it while it holds the grid's focus.
struct DayRef {
    TMonthObj *grid = nullptr;
    GridCell cell;

    QRect Rect() const { return grid->CellRect(cell.weekday, cell.week); }
    QPoint Centre() const { return Rect().center(); }
    // The input focus is on this day.
    bool HasFocus() const
    {
        return QApplication::focusWidget() == grid->DayBox() &&
               grid->HasFocusAt(cell.weekday, cell.week);
    }
    bool BoxIsHere() const { return grid->DayBoxCell() == cell; }
    QString SelectedText() const
    {
        return BoxIsHere() ? grid->DayBox()->selectedText() : QString();
    }
    bool HasSelectedText() const { return BoxIsHere() && grid->DayBox()->hasSelectedText(); }
    bool CaretShown() const { return BoxIsHere() && grid->DayBox()->CaretShown(); }
    QString Text() const { return grid->GetDate(cell.weekday, cell.week); }
    std::uint32_t Colour() const { return grid->DateColor(cell.weekday, cell.week); }
    bool Bold() const { return grid->LookOf(cell.weekday, cell.week).today; }
    QImage Picture() const { return grid->grab(Rect()).toImage(); }
    void Click() const { testsupport::ClickAt(grid, Centre()); }
    QString ToolTip() const { return testsupport::ToolTipAt(grid, Centre()); }
    friend bool operator==(const DayRef &, const DayRef &) = default;
};

// A menu item of the window by its objectName: a feature's item (the
// schedule's, the week numbers', ...) is no member of the window.
inline QAction *MenuItem(const QWidget &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// The legend strip under the grids, and the "Пасхалия" submenu.
inline TDayLegend *LegendOf(const QWidget &window)
{
    return window.findChild<TDayLegend *>(QStringLiteral("DayLegend"));
}
inline QMenu *PaschaliaMenu(const QWidget &window)
{
    return window.findChild<QMenu *>(QStringLiteral("mnPaschalia"));
}
// A feature's submenu by its objectName.
inline QMenu *SubmenuOf(const QWidget &window, const char *name)
{
    return window.findChild<QMenu *>(QLatin1String(name));
}

// Typed key by key into `widget` (QTest::keyClicks knows only ASCII); '\n' is Enter.
inline void TypeInto(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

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

    // Opens the window on a calendar.ini whose settings section holds `settings`.
    TMainForm &OpenWith(const QStringList &settings, const QDate &today)
    {
        WriteIni(QStringLiteral("calendar.ini"),
                 QStringList{QStringLiteral("[Settings]")} + settings);
        return Open(today);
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

    // A date chosen by the user in the note picker's drop-down calendar.
    void PickDate(const QDate &date)
    {
        m_form->dtpEvent->ShowCalendar();
        QCalendarWidget *calendar = m_form->dtpEvent->Calendar();
        calendar->setSelectedDate(date);
        auto *view =
            calendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(view, nullptr);
        QTest::keyClick(view, Qt::Key_Return);
    }
    TMonthObj *Grid(int column, int row) { return m_form->FMonths[column][row]; }

    // The grid that shows `month` (1..12) of the astronomical `year`; none
    // when no grid does.
    TMonthObj *GridOf(std::int32_t year, int month)
    {
        for (const auto &column : m_form->FMonths)
            for (TMonthObj *grid : column)
                if (grid && grid->GridYear == year &&
                    grid->MonthName == m_form->ComboMonth->itemText(month - 1))
                    return grid;
        return nullptr;
    }

    // The cell of a grid that shows `day`, by its text; none when no cell does.
    static std::optional<DayCell> PlaceOfDay(const TMonthObj *grid, int day)
    {
        for (std::uint8_t weekday = 0; weekday < 7; ++weekday)
            for (std::uint8_t week = 0; week < 6; ++week)
                if (grid->GetDate(weekday, week) == QString::number(day))
                    return DayCell{weekday, week};
        return std::nullopt;
    }

    // The cell of `day` in a grid; the test fails when no cell shows it.
    static DayRef DayOf(TMonthObj *grid, int day)
    {
        const std::optional<DayCell> place = PlaceOfDay(grid, day);
        EXPECT_TRUE(place.has_value())
            << "no day " << day << " in " << grid->MonthName.toStdString();
        return place ? DayRef{grid, GridCell{place->weekday, place->week}} : DayRef{grid, {}};
    }

    // The day that holds the input focus, in whichever grid.
    DayRef FocusedDay() const
    {
        for (const auto &column : m_form->FMonths)
            for (TMonthObj *grid : column)
                if (grid && QApplication::focusWidget() == grid->DayBox())
                    return DayRef{grid, grid->DayBoxCell()};
        return DayRef{};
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

    // Shows the month of `date` (an astronomical year: 0 is -1), its year
    // typed and its month chosen as the user does, and clicks its day;
    // returns the text of any box the click showed (closed at once). The
    // window is first given back the activation a box closed before took
    // (the offscreen platform does not give it back).
    QString ClickOn(const CalendarDate &date)
    {
        if (!m_form->isActiveWindow()) {
            m_form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        }
        TypeYear(QString::number(EnteredYear(date.year)));
        ChooseMonth(date.month - 1);
        TMonthObj *grid = GridOf(date.year, date.month);
        if (!grid) {
            ADD_FAILURE() << "no grid shows " << date.month << "." << date.year;
            return {};
        }
        const DayRef day = DayOf(grid, date.day);
        return testsupport::AnswerNextModal([&] { day.Click(); },
                                            [](QWidget *box) { box->close(); });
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
