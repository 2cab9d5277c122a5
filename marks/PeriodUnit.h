// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work/rest schedule dialog: from a start day, W work days and R rest days
// again and again; the work days of the start month and the following months
// go into perioday.ini, and the chosen colour is handed back for painting.
#include "calendar/YearTable.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMonthObj;

class TPeriodForm : public QDialog {
    Q_OBJECT
public:
    // `month` presets the start date (may be null: nothing preselected).
    // `calendarStyle` is the main window's layout item (0 one, 1 three, 2 six
    // months), `year` the table of the year chosen there, `nextYear` the
    // table of the year after it, and `chosenMonth` the month chosen there
    // (0 = January); perioday.ini is written in `appDir`.
    TPeriodForm(TMonthObj *month, std::uint8_t calendarStyle, const TYear &year,
                const TYear &nextYear, std::uint8_t chosenMonth, const QString &appDir,
                QWidget *parent = nullptr);

    // --- controls (objectName = member name) ---
    QGroupBox *gbPeriodDates = nullptr;
    QLabel *lBeginDate = nullptr;
    QComboBox *ComboDay = nullptr;
    QComboBox *ComboMonth = nullptr;
    QLabel *lWorkCount = nullptr;
    QLabel *lRestCount = nullptr;
    QComboBox *cbWorkCount = nullptr;
    QComboBox *cbRestCount = nullptr;
    QLabel *lColor = nullptr;
    QComboBox *cbColor = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnCancel = nullptr;

    void FormCreate();
    void FormActivate();
    // Writes the schedule and returns true when the dialog may close. A
    // schedule already stored is replaced only when the user agrees; a
    // schedule that cannot be written throws platform::IniWriteError naming
    // the file, and the stored one stays.
    bool bbtnAddClick();
    // "С 15 марта 2027 г.": the chosen start day with its year, in the
    // start lists' tooltips.
    QString StartDayText() const;

    // The colour the written schedule is painted in (COLORREF); 0 while
    // nothing was written.
    std::uint32_t WrittenColour() const { return FWrittenColour; }

protected:
    void showEvent(QShowEvent *event) override; // runs FormActivate

private:
    void ShowStartDay();

private:
    TMonthObj *FMonth = nullptr; // not owned, never changed
    std::uint8_t FCalendarStyle = 0;
    TYear FYear;
    TYear FYearNext;
    std::uint8_t FChosenMonth = 0;
    QString FAppDir;
    std::uint32_t FWrittenColour = 0;
};

// Shows the dialog modally and returns the colour to paint the work days of
// perioday.ini in, or 0 when nothing was written.
std::uint32_t ShowPeriod(TMonthObj *grid, std::uint8_t styleIndex, const TYear &year,
                         const TYear &nextYear, std::uint8_t chosenMonth, const QString &appDir,
                         QWidget *parent = nullptr);
