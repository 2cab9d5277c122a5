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

// Set when Add or Delete wrote a new value; cleared by ShowRedDates.
extern bool RedDatesChanged;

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
    void bbtnAddClick();
    void bbtnDelClick();

protected:
    void showEvent(QShowEvent *event) override; // runs FormActivate

private:
    QString RedDatesFile() const;

    TMonthObj *FMonth = nullptr; // not owned, never changed
    QString FAppDir;
};

// Shows the dialog modally for `grid` and returns RedDatesChanged: true when
// reddates.ini was changed and the grids should be filled again.
bool ShowRedDates(TMonthObj *grid, const QString &appDir, QWidget *parent = nullptr);
