// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Перейти к дате…": a date of any year of the calendar's range typed in the
// style shown; OK takes it only when it is a day, else the dialog stays and
// says why under the field.
#include "calendar/CalendarDay.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

class GoToDateDialog : public QDialog {
    Q_OBJECT
public:
    // `shown` is the framed day, offered to be typed over.
    GoToDateDialog(const CalendarDay &shown, QWidget *parent);

    QLineEdit *edDate = nullptr;
    QLabel *lReason = nullptr; // why the typed text is no day; hidden while none

    // The day chosen, once accepted.
    std::optional<CalendarDay> Chosen() const { return m_chosen; }

    void accept() override;

private:
    bool m_oldStyle = false;
    std::optional<CalendarDay> m_chosen;
};
