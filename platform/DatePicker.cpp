// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DatePicker.h"

#include "platform/DateText.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

namespace platform {

DatePicker::DatePicker(QWidget *parent)
    : QWidget(parent), m_date(QDate::currentDate()), m_display(new QLineEdit(this)),
      m_dropButton(new QToolButton(this))
{
    // The date is chosen in the calendar only: the box shows it, takes no text
    // (it still takes the focus, so F4 or Alt+Down can open the calendar).
    m_display->setReadOnly(true);
    m_display->setContextMenuPolicy(Qt::NoContextMenu);
    m_dropButton->setArrowType(Qt::DownArrow);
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
    m_display->setText(DateToText(m_date));
    m_display->setPlaceholderText(QString());
}

void DatePicker::ShowNoDate(const QString &placeholder)
{
    m_display->clear();
    m_display->setPlaceholderText(placeholder);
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
        if (date == m_date)
            return;
        SetDate(date);
        emit dateChanged(m_date);
    };
    connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    connect(m_calendar, &QCalendarWidget::activated, this, choose);
    return m_calendar;
}

void DatePicker::ShowCalendar()
{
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
