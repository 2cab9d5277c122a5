// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DatePicker.h"

#include "platform/DateText.h"
#include "platform/Errors.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QToolTip>

namespace platform {

namespace {

// Digits only, the dots in place, typed over as in a QDateEdit.
const QString kDateMask = QStringLiteral("99.99.9999;_");

// The parts of "dd.mm.yyyy" by the caret's position in it.
enum class DatePart { Day, Month, Year };

DatePart PartAt(int caret)
{
    if (caret <= 2)
        return DatePart::Day;
    if (caret <= 5)
        return DatePart::Month;
    return DatePart::Year;
}

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_date(QDate::currentDate()), m_display(new QLineEdit(this)),
      m_dropButton(new QToolButton(this))
{
    // Typed over digit by digit, the dots kept; the typed date is kept on
    // Enter or when the focus leaves, as a QDateEdit without keyboard
    // tracking does, so half a typed year loads no day.
    m_display->setInputMask(kDateMask);
    m_display->installEventFilter(this);
    m_dropButton->setArrowType(Qt::DownArrow);
    m_dropButton->setAccessibleName(tr("Открыть календарь"));
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    m_dropButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_dropButton->setFixedWidth(17);
    m_display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_display);
    layout->addWidget(m_dropButton);

    connect(m_dropButton, &QToolButton::clicked, this, &DatePicker::ShowCalendar);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_F4), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &DatePicker::ShowCalendar);
    }
    m_display->setText(DateToText(m_date));
    resize(128, 21);
}

void DatePicker::SetDate(const QDate &date)
{
    // A date the picker cannot hold leaves it at the date it had.
    if (!date.isValid() || date < MinimumDate() || date > MaximumDate())
        return;
    m_date = date;
    const int caret = m_display->cursorPosition();
    m_display->setReadOnly(false);
    m_display->setInputMask(kDateMask);
    m_display->setText(DateToText(m_date));
    m_display->setCursorPosition(caret);
    m_display->setPlaceholderText(QString());
}

void DatePicker::ShowNoDate(const QString &placeholder)
{
    // A mask keeps its dots in the box, which hides the placeholder.
    m_display->setInputMask(QString());
    m_display->clear();
    m_display->setReadOnly(true);
    m_display->setPlaceholderText(placeholder);
}

void DatePicker::ChooseDate(const QDate &date)
{
    if (date == m_date)
        return;
    SetDate(date);
    emit dateChanged(m_date);
}

void DatePicker::TakeTypedText()
{
    if (m_display->isReadOnly())
        return;
    const QString text = m_display->text();
    if (text == DateToText(m_date))
        return;
    QString why;
    if (!m_display->hasAcceptableInput()) {
        why = tr("Дата введена не полностью: нужны день, месяц и год, дд.мм.гггг "
                 "(например, 04.01.2027).");
    } else {
        try {
            ChooseDate(TextToDate(text));
            return;
        } catch (const DateConvertError &) {
            why = tr("Такой даты нет: %1. Дата — от %2 до %3.")
                      .arg(text, DateToText(MinimumDate()), DateToText(MaximumDate()));
        }
    }
    m_display->setText(DateToText(m_date));
    if (m_display->isVisible())
        QToolTip::showText(m_display->mapToGlobal(QPoint(0, m_display->height())), why, m_display);
    emit dateRefused(why);
}

void DatePicker::StepPartUnderCaret(int steps)
{
    if (m_display->isReadOnly())
        return;
    // A typed date is stepped from; a text that is no date steps the date.
    QDate from = m_date;
    if (m_display->hasAcceptableInput()) {
        try {
            from = TextToDate(m_display->text());
        } catch (const DateConvertError &) {
        }
    }
    QDate to;
    switch (PartAt(m_display->cursorPosition())) {
    case DatePart::Day:
        to = from.addDays(steps);
        break;
    case DatePart::Month:
        to = from.addMonths(steps);
        break;
    case DatePart::Year:
        to = from.addYears(steps);
        break;
    }
    to = qBound(MinimumDate(), to, MaximumDate());
    const int caret = m_display->cursorPosition();
    m_display->setText(DateToText(m_date)); // a typed text goes either way
    ChooseDate(to);
    m_display->setCursorPosition(caret);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_display) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                StepPartUnderCaret(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
            if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                // A changed text is kept here and goes no further; an
                // unchanged one lets Enter reach the dialog's default button.
                if (m_display->text() != DateToText(m_date)) {
                    TakeTypedText();
                    return true;
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            TakeTypedText();
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString DatePicker::Text() const
{
    return m_display->text();
}

QWidget *DatePicker::FocusBox() const
{
    return m_display;
}

QCalendarWidget *DatePicker::Calendar()
{
    if (m_calendar)
        return m_calendar;
    m_calendar = new QCalendarWidget(this);
    // A pop-up child: it closes on a click elsewhere and goes with the picker.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setAttribute(Qt::WA_WindowPropagation); // the picker's font
    m_calendar->setMinimumDate(MinimumDate());
    m_calendar->setMaximumDate(MaximumDate());
    m_calendar->setGridVisible(true);
    m_calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->hide();
    // A click on a day, or Enter on it, is the user's choice.
    const auto choose = [this](QDate date) {
        m_calendar->hide();
        ChooseDate(date);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    connect(m_calendar, &QCalendarWidget::activated, this, choose);
    return m_calendar;
}

void DatePicker::ShowCalendar()
{
    TakeTypedText(); // the calendar opens on what was typed
    Calendar()->setSelectedDate(m_date);
    m_calendar->adjustSize();
    // Below the picker, its right edge under the drop button, kept on screen.
    QPoint topLeft = mapToGlobal(QPoint(width() - m_calendar->width(), height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(qBound(area.left(), topLeft.x(), area.right() - m_calendar->width()));
        if (topLeft.y() + m_calendar->height() > area.bottom())
            topLeft.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    }
    m_calendar->move(topLeft);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

} // namespace platform
