// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date picker: shows its date as "dd.mm.yyyy", drops down a
// QCalendarWidget, takes no typed text, and holds every date from 01.01.0001
// to 31.12.9999 (QDateEdit stops at the year 100).
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace platform {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);

    static QDate MinimumDate() { return QDate(1, 1, 1); }
    static QDate MaximumDate() { return QDate(9999, 12, 31); }

    QDate Date() const { return m_date; }
    // A date outside the range (or an invalid one) leaves the date as it was.
    // Emits nothing: dateChanged is for the user's choice.
    void SetDate(const QDate &date);

    // Shows no date, for a day the picker cannot hold: the box is empty but
    // for `placeholder`, greyed. Date() stays as it was; SetDate shows a date
    // again.
    void ShowNoDate(const QString &placeholder);

    // The text shown ("dd.mm.yyyy"; empty while it shows no date).
    QString Text() const;
    // The box that takes the focus for the picker: the Tab order of what
    // follows the picker is set against it.
    QWidget *FocusBox() const;

    // Opens the drop-down calendar (tests use it too).
    void ShowCalendar();
    // The drop-down calendar, built the first time it is asked for: most
    // starts of the program never open it, and it costs more to build than
    // the rest of the picker.
    QCalendarWidget *Calendar();

signals:
    void dateChanged(const QDate &date); // by the user's choice in the calendar

private:
    QDate m_date;
    QLineEdit *m_display = nullptr;
    QToolButton *m_dropButton = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace platform
