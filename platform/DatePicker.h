// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date picker: shows its date as "dd.mm.yyyy", takes a typed date (kept
// on Enter or when the focus leaves; a date that does not exist or lies
// outside the range is refused with a word and the date stays), steps the
// part under the caret with Up/Down, drops down a QCalendarWidget, and holds
// every date from 01.01.0001 to 31.12.9999 (QDateEdit stops at the year 100).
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
    // By the user's choice: in the calendar, typed, or stepped with Up/Down.
    void dateChanged(const QDate &date);
    // A typed text that is no date of the range: `why` is what the user is
    // told (beside the box); the date stays as it was.
    void dateRefused(const QString &why);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keeps the typed text as the date, or refuses it and shows the date again.
    void TakeTypedText();
    // Moves the day, month or year (the part under the caret) by `steps`.
    void StepPartUnderCaret(int steps);
    void ChooseDate(const QDate &date);

    QDate m_date;
    QLineEdit *m_display = nullptr;
    QToolButton *m_dropButton = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace platform
