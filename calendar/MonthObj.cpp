// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <array>

// Filled once, before any grid is written.
const std::array<std::uint8_t, 31> DayNumbers = [] {
    std::array<std::uint8_t, 31> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = static_cast<std::uint8_t>(k + 1);
    return numbers;
}();

namespace {

constexpr int kCellSize = 21;
constexpr int kWeekdays = 7;
constexpr int kWeeks = 6;

const std::array<const char *, kWeekdays> kDayLabelTexts = {"Пн", "Вт", "Ср", "Чт",
                                                            "Пт", "Сб", "Вс"};

// Left edges of the weekday labels when the weekdays run across, each label
// roughly centred over its column of cells.
constexpr std::array<int, kWeekdays> kAcrossLabelLeft = {11, 34, 54, 75, 96, 116, 138};

constexpr std::uint8_t kSunday = 6;

bool IsKnownMode(std::uint8_t mode)
{
    return mode == 0 || mode == 1;
}

QPoint LabelPlace(std::uint8_t mode, int weekday)
{
    return mode == 0 ? QPoint(8, 18 + kCellSize * weekday) : QPoint(kAcrossLabelLeft[weekday], 20);
}

QPoint CellPlace(std::uint8_t mode, int weekday, int week)
{
    return mode == 0 ? QPoint(30 + kCellSize * week, 15 + kCellSize * weekday)
                     : QPoint(8 + kCellSize * weekday, 35 + kCellSize * week);
}

// A COLORREF (0x00BBGGRR) as the QColor it is painted in; a system colour
// (high byte set) is the system's window-text colour, the only system colour
// the program paints with.
QColor ColorFromColorRef(std::uint32_t colour)
{
    if (colour & 0xFF000000u)
        return QApplication::palette().color(QPalette::WindowText);
    colour = PaintedShade(colour);
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

std::uint32_t DefaultColor(int weekday)
{
    return weekday == kSunday ? clRed : clWindowText;
}

void PaintText(QWidget *widget, QPalette::ColorRole role, std::uint32_t colour)
{
    const QColor color = ColorFromColorRef(colour);
    QPalette palette = widget->palette();
    // A cell already given this colour is left alone: setting the same
    // palette again costs a palette-change event and a style pass per cell,
    // most of the time a change of month takes.
    const bool alreadySet = std::ranges::all_of(
        std::array{QPalette::Active, QPalette::Inactive, QPalette::Disabled}, [&](auto group) {
            return palette.isBrushSet(group, role) && palette.color(group, role) == color;
        });
    if (alreadySet)
        return;
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Whether a cell's text is exactly what SetDate writes for `day` (empty for
// 0), told without building that text.
bool ShowsDay(const QString &text, std::uint8_t day)
{
    if (day == 0)
        return text.isEmpty();
    if (day < 10)
        return text.size() == 1 && text.at(0) == QChar(u'0' + day);
    return text.size() == 2 && text.at(0) == QChar(u'0' + day / 10) &&
           text.at(1) == QChar(u'0' + day % 10);
}

} // namespace

GridContent EmptyGridContent()
{
    GridContent content;
    for (int d = 0; d < kWeekdays; ++d)
        content.colours[d].fill(DefaultColor(d));
    return content;
}

std::uint32_t PaintedShade(std::uint32_t colour)
{
    switch (colour) {
    case clLime:
        return clLimePainted;
    case clAqua:
        return clAquaPainted;
    default:
        return colour;
    }
}

TMonthObj::TMonthObj(int left, int top, int width, int height, std::uint8_t mode,
                     const QString &caption, QWidget *parent)
    : QGroupBox(parent)
{
    setGeometry(left, top, width, height);
    setTitle(caption);
    setFont(platform::DesignFont());

    for (int d = 0; d < kWeekdays; ++d) {
        auto *label = new QLabel(QString::fromUtf8(kDayLabelTexts[d]), this);
        label->setObjectName(QStringLiteral("DayLabels_%1").arg(d));
        label->adjustSize();
        DayLabels[d] = label;
    }
    PaintText(DayLabels[kSunday], QPalette::WindowText, clRed);

    // Week by week, Monday to Sunday inside: this is also the Tab order.
    for (int w = 0; w < kWeeks; ++w) {
        for (int d = 0; d < kWeekdays; ++d) {
            auto *cell = new TMonthCell(this);
            cell->setObjectName(QStringLiteral("Cells_%1_%2").arg(d).arg(w));
            cell->setAlignment(Qt::AlignCenter);
            // Two digits must fit the 21-pixel cell: no text margins. No style
            // sheet either: one per cell costs a style object, a polish and a
            // rule cache for each of hundreds of cells, the larger part of the
            // window's start, and "padding: 0" changes nothing a cell shows.
            cell->setTextMargins(0, 0, 0, 0);
            cell->installEventFilter(this);
            Cells[d][w] = cell;
            SetDateColor(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w),
                         DefaultColor(d));
        }
    }
    SetDaysPosition(mode);
}

TMonthObj::~TMonthObj()
{
    // No focus event may reach DayClick once the grid is going away; then the
    // cells go Sunday to Monday, week 5 to week 0, then the labels.
    for (auto &column : Cells)
        for (TMonthCell *cell : column)
            cell->removeEventFilter(this);
    for (int w = kWeeks - 1; w >= 0; --w)
        for (int d = kWeekdays - 1; d >= 0; --d)
            delete Cells[d][w];
    for (int d = kWeekdays - 1; d >= 0; --d)
        delete DayLabels[d];
}

void TMonthObj::SetDaysPosition(std::uint8_t mode)
{
    if (!IsKnownMode(mode))
        return;
    for (int d = 0; d < kWeekdays; ++d) {
        DayLabels[d]->move(LabelPlace(mode, d));
        for (int w = 0; w < kWeeks; ++w)
            Cells[d][w]->setGeometry(QRect(CellPlace(mode, d, w), QSize(kCellSize, kCellSize)));
    }
}

void TMonthObj::ClearMonth(bool coloursOnly)
{
    for (int w = 0; w < kWeeks; ++w) {
        for (int d = 0; d < kWeekdays; ++d) {
            if (!coloursOnly)
                Cells[d][w]->clear();
            SetDateColor(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w),
                         DefaultColor(d));
        }
    }
}

void TMonthObj::ShowContent(const GridContent &content)
{
    for (int w = 0; w < kWeeks; ++w) {
        for (int d = 0; d < kWeekdays; ++d) {
            TMonthCell *cell = Cells[d][w];
            const std::uint8_t day = content.days[d][w];
            if (!ShowsDay(cell->text(), day))
                cell->setText(day == 0 ? QString() : QString::number(day));
            if (cell->DateColor() != content.colours[d][w])
                SetDateColor(static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w),
                             content.colours[d][w]);
        }
    }
}

void TMonthObj::SetDayToolTips(std::function<QString(std::uint8_t day)> source)
{
    m_toolTips = std::move(source);
}

QString TMonthObj::DayToolTipText(std::uint8_t weekday, std::uint8_t week) const
{
    return ToolTipOf(Cells[weekday][week]);
}

QString TMonthObj::ToolTipOf(const TMonthCell *cell) const
{
    bool isNumber = false;
    const int day = cell->text().toInt(&isNumber);
    if (!m_toolTips || !isNumber || day < 1 || day > 31)
        return QString();
    return m_toolTips(static_cast<std::uint8_t>(day));
}

QString TMonthObj::GetDate(std::uint8_t weekday, std::uint8_t week) const
{
    return Cells[weekday][week]->text();
}

void TMonthObj::SetDate(std::uint8_t weekday, std::uint8_t week, std::uint8_t dayIndex)
{
    Cells[weekday][week]->setText(QString::number(DayNumbers[dayIndex]));
}

void TMonthObj::SetDateColor(std::uint8_t weekday, std::uint8_t week, std::uint32_t colour)
{
    TMonthCell *cell = Cells[weekday][week];
    PaintText(cell, QPalette::Text, colour);
    cell->SetDateColor(colour);
}

std::uint32_t TMonthObj::DateColor(std::uint8_t weekday, std::uint8_t week) const
{
    return Cells[weekday][week]->DateColor();
}

void TMonthObj::DaySetFocus(std::uint8_t weekday, std::uint8_t week)
{
    TMonthCell *cell = Cells[weekday][week];
    const bool hadFocus = cell->hasFocus();
    if (!hadFocus)
        cell->setFocus(Qt::OtherFocusReason);
    // Focus from code lands on the whole text, also in a cell that had it.
    cell->selectAll();
    // A cell that had the focus sees no focus change; in a window that is not
    // active the focus only takes effect on the next activation, which
    // DayClick ignores. Either way the cell is entered now.
    if (hadFocus || !cell->hasFocus())
        DayClick(cell);
}

void TMonthObj::SetDaysOnClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void TMonthObj::SetDaysOnEnter(std::function<void()> handler)
{
    m_onEnter = std::move(handler);
}

void TMonthObj::MarkChosenDay(std::uint8_t weekday, std::uint8_t week)
{
    for (int w = 0; w < kWeeks; ++w)
        for (int d = 0; d < kWeekdays; ++d)
            Cells[d][w]->SetChosen(d == weekday && w == week);
}

void TMonthObj::UnmarkChosenDay()
{
    for (auto &column : Cells)
        for (TMonthCell *cell : column)
            cell->SetChosen(false);
}

void TMonthObj::MarkToday(std::uint8_t weekday, std::uint8_t week)
{
    for (int w = 0; w < kWeeks; ++w)
        for (int d = 0; d < kWeekdays; ++d)
            Cells[d][w]->SetToday(d == weekday && w == week);
}

void TMonthObj::UnmarkToday()
{
    for (auto &column : Cells)
        for (TMonthCell *cell : column)
            cell->SetToday(false);
}

bool TMonthObj::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<TMonthCell *>(watched);
    if (!cell || cell->parent() != this)
        return QGroupBox::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn: {
        // Focus coming back with the window or after a pop-up is no entry
        // into the cell: only mouse, keyboard and DaySetFocus are.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            DayClick(cell);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            cell->rect().contains(mouse->position().toPoint()) && m_onClick) {
            // The handler may replace itself or free this grid: run a copy,
            // and drop the event when its receiver is gone.
            const std::function<void()> handler = m_onClick;
            QPointer<QLineEdit> alive(cell);
            handler();
            if (!alive)
                return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        const QString text = ToolTipOf(cell);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, cell);
        return true;
    }
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

void TMonthObj::DayClick(TMonthCell *cell)
{
    Selected = true;
    const QString text = cell->text();
    if (!text.isEmpty() && !text.startsWith(QLatin1Char(' ')))
        Day = static_cast<std::uint8_t>(text.toInt());
    if (m_onEnter) {
        const std::function<void()> handler = m_onEnter; // it may replace itself
        handler();
    }
}

void FreeMonthObj(TMonthObj *&grid)
{
    delete grid;
    grid = nullptr;
}
