// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls shared by the red-date and schedule dialogs: drop-down lists
// placed by pixel, the day items "1".."31", and the preset of
// the day and month from the grid the dialog was opened for.
#include <QRect>
#include <QStringList>

class QComboBox;
class QWidget;
class TMonthObj;

// A drop-down list (no typing) at `place`, dropping down 12 rows.
QComboBox *MakeCombo(QWidget *parent, const QString &objectName, const QRect &place,
                     const QStringList &items);

// "1" .. "31".
QStringList DayItems();

// Selects the grid's day (none when it is not 1..31) and its month (none when
// the grid shows no month); a null grid selects nothing.
void PresetDayAndMonth(const TMonthObj *grid, QComboBox *comboDay, QComboBox *comboMonth);

// The most days month `month` (0 = January) has in any year: 29 for February.
int DaysInMonthOfAnyYear(int month);

// Leaves the day list "1" .. `days`; a chosen day past them is dropped (no
// day chosen), any other choice stays.
void KeepDaysOfMonth(QComboBox *comboDay, int days);

// Whether a day and a month are chosen; when not, says so in a message box.
bool ChoiceMade(const QComboBox *comboDay, const QComboBox *comboMonth);
