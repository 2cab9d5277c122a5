// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Напоминание": the reminder of one day's note set, changed or removed. The
// time of day (09:00 unless changed), how early ("в тот же день", "за 1
// день", "за 2 дня", "за неделю", or a number of days typed) and "каждый
// год". OK keeps it, "Убрать напоминание" (shown when there is one) removes
// it.
#include "marks/ReminderRules.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTimeEdit;

class ReminderDialog : public QDialog {
    Q_OBJECT
public:
    // For the note of `date`; `kept` is its reminder, if it has one.
    ReminderDialog(const QDate &date, const std::optional<Reminder> &kept, QWidget *parent);

    // What the user chose, once accepted: none when the reminder is removed.
    std::optional<Reminder> Chosen() const;
    bool Removed() const { return FRemoved; }

    QTimeEdit *edTime = nullptr;
    QComboBox *cbBefore = nullptr; // the usual choices, then "за N дней"
    QSpinBox *seDays = nullptr;    // the number of days of the last choice
    QCheckBox *cbYearly = nullptr;
    QPushButton *btnRemove = nullptr;

private:
    int DaysBefore() const;
    QDate FDate;
    bool FRemoved = false;
};
