// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The red-date dialog: adds one day of one month to, or removes it from, one
// of the five colour lists of reddates.ini. Such marks hold in every year.
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QPushButton;
class TMonthObj;

class TRedDatesForm : public QDialog {
    Q_OBJECT
public:
    // `month` presets the day and month (may be null: nothing preselected);
    // reddates.ini is looked for in `appDir`.
    TRedDatesForm(TMonthObj *month, const QString &appDir, QWidget *parent = nullptr);

    // --- controls (objectName = member name) ---
    QGroupBox *gbRedDates = nullptr;
    QComboBox *ComboDay = nullptr;
    QComboBox *ComboMonth = nullptr;
    QComboBox *cbColor = nullptr;
    QPushButton *bbtnAdd = nullptr;
    QPushButton *bbtnDel = nullptr;
    QPushButton *bbtnCancel = nullptr;

    void FormActivate();
    // Add and Delete: true when the dialog may close, that is when a day and
    // a month were chosen and the file holds the list asked for. Nothing
    // chosen is said in a box and keeps the dialog open; a list that cannot
    // be written throws platform::IniWriteError and changes nothing.
    bool bbtnAddClick();
    bool bbtnDelClick();
    // The days of the chosen month ("1" .. "29" for February, whose 29th
    // comes every fourth year); a chosen day the month lacks is dropped.
    void ComboMonthChange();

    // Whether Add or Delete wrote a new value during this opening.
    bool Changed() const { return FChanged; }

protected:
    void showEvent(QShowEvent *event) override; // runs FormActivate

private:
    // The red dates already listed for `month` (0..11), by colour: the month
    // list's tooltip.
    QString MonthRedDatesText(int month) const;
    QString RedDatesFile() const;

    // Runs Add or Delete and closes the dialog with `result` when it may.
    void RunAndClose(bool (TRedDatesForm::*handler)(), int result);

    TMonthObj *FMonth = nullptr; // not owned, never changed
    QString FAppDir;
    bool FChanged = false;
};

// Shows the dialog modally for `grid` and returns true when reddates.ini was
// changed and the grids should be filled again.
bool ShowRedDates(TMonthObj *grid, const QString &appDir, QWidget *parent = nullptr);
