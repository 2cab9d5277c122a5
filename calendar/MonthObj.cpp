// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "calendar/Contrast.h"
#include "calendar/MonthCell.h"
#include "calendar/MonthObjAccessible.h"
#include "platform/Fonts.h"
#include "platform/GroupBoxFrame.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>
#include <array>

// Filled once, before any grid is written.
const std::array<std::uint8_t, 31> DayNumbers = [] {
    // Element k holds k + 1, so SetDate takes an index from 0: index 14 writes day 15.
    std::array<std::uint8_t, 31> numbers{};
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = static_cast<std::uint8_t>(k + 1);
    return numbers;
}();

namespace {

constexpr int kCellSize = kDayCellSide;
constexpr int kWeekdays = 7;
// Six rows are needed: a 31-day month that starts on a Sunday reaches cell 6 + 31 = 37, past the
// 35 cells of five rows.
constexpr int kWeeks = 6;
constexpr int kCells = kWeekdays * kWeeks;

const std::array<const char *, kWeekdays> kDayLabelTexts = {"Пн", "Вт", "Ср", "Чт",
                                                            "Пт", "Сб", "Вс"};

// Left edges of the weekday labels when the weekdays run across, each label
// roughly centred over its column of cells.
constexpr std::array<int, kWeekdays> kAcrossLabelLeft = {11, 34, 54, 75, 96, 116, 138};

constexpr std::uint8_t kSunday = 6;

// The size of a week number's face against the days' face.
constexpr double kWeekFontShare = 0.8;

// In mode 0 the weekdays run down and the weeks across; in mode 1 the weekdays run across and the
// weeks down.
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
    // With 21-pixel cells, Wednesday (2) of week 1 lies at (30 + 21, 15 + 42) = (51, 57) in mode 0
    // and at (8 + 42, 35 + 21) = (50, 56) in mode 1. The cells touch but do not overlap.
    return mode == 0 ? QPoint(30 + kCellSize * week, 15 + kCellSize * weekday)
                     : QPoint(8 + kCellSize * weekday, 35 + kCellSize * week);
}

std::uint32_t DefaultColor(int weekday)
{
    return weekday == kSunday ? clRed : clWindowText;
}

// Cells in the Tab order, week by week, Monday to Sunday inside.
int OrderOf(GridCell cell)
{
    // Wednesday of week 1 is 1 * 7 + 2 = 9; CellOfOrder undoes it with 9 % 7 = 2 and 9 / 7 = 1.
    return cell.week * kWeekdays + cell.weekday;
}

GridCell CellOfOrder(int order)
{
    return {static_cast<std::uint8_t>(order % kWeekdays),
            static_cast<std::uint8_t>(order / kWeekdays)};
}

// The keys that eventFilter offers to the key handler first; other keys, such as those for
// copying, go on to the edit box without asking it.
bool IsDayKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

QString DayLabelText(int weekday)
{
    return QString::fromUtf8(kDayLabelTexts[static_cast<std::size_t>(weekday)]);
}

namespace {

// The size a weekday's label takes to fit its text (what adjustSize gives
// it), measured once for every face and style: all the grids of a window,
// six or twelve, show the same seven labels.
QSize WeekdayLabelSize(const QLabel &label)
{
    static QHash<QString, QSize> sizes;
    const QString key = label.text() + QLatin1Char('\n') + label.font().key() + QLatin1Char('\n') +
                        label.style()->name();
    const auto kept = sizes.constFind(key);
    if (kept != sizes.constEnd())
        return *kept;
    label.ensurePolished();
    const QSize size = label.sizeHint();
    sizes.insert(key, size);
    return size;
}

} // namespace

GridContent EmptyGridContent()
{
    GridContent content;
    for (int d = 0; d < kWeekdays; ++d) {
        // The first index is the weekday, so one fill covers that weekday in all six weeks;
        // Sunday's numbers start red.
        content.colours[d].fill(DefaultColor(d));
        content.tints[d].fill(kNoMark);
        content.feasts[d].fill(kNoMark);
    }
    return content;
}

TMonthObj::TMonthObj(int left, int top, int width, int height, std::uint8_t mode,
                     const QString &caption, QWidget *parent)
    : QGroupBox(parent), m_content(EmptyGridContent())
{
    InstallMonthGridAccessibility();
    setGeometry(left, top, width, height);
    setTitle(caption);
    setFont(platform::ProgramFont());

    for (int d = 0; d < kWeekdays; ++d) {
        auto *label = new QLabel(DayLabelText(d), this);
        label->setObjectName(QStringLiteral("DayLabels_%1").arg(d));
        label->resize(WeekdayLabelSize(*label));
        DayLabels[d] = label;
    }
    QPalette sunday = DayLabels[kSunday]->palette();
    sunday.setColor(QPalette::WindowText, ColourOf(clRed, sunday));
    DayLabels[kSunday]->setPalette(sunday);

    // The one edit box, at the first cell of the Tab order until a day is entered.
    m_box = new TMonthCell(this);
    m_box->installEventFilter(this);
    m_mode = IsKnownMode(mode) ? mode : 0;
    SetDaysPosition(mode);
    SyncDayBox();
}

TMonthObj::~TMonthObj()
{
    // No focus event may reach DayClick once the grid is going away.
    m_box->removeEventFilter(this);
    // A deleted child leaves its parent's list of children, so the base destructor does not free
    // the box or the labels again.
    delete m_box;
    for (int d = kWeekdays - 1; d >= 0; --d)
        delete DayLabels[d];
}

void TMonthObj::SetDaysPosition(std::uint8_t mode)
{
    // An unknown mode leaves the present arrangement as it is.
    if (!IsKnownMode(mode))
        return;
    // Set before the box is placed, because CellRect reads m_mode.
    m_mode = mode;
    for (int d = 0; d < kWeekdays; ++d)
        DayLabels[d]->move(LabelPlace(mode, d));
    m_box->setGeometry(CellRect(m_boxCell.weekday, m_boxCell.week));
    update();
}

QRect TMonthObj::CellRect(std::uint8_t weekday, std::uint8_t week) const
{
    return QRect(CellPlace(m_mode, weekday, week), QSize(kCellSize, kCellSize));
}

// Gives nothing for a point on the caption, a weekday label, a week number or the border. As the
// cells do not overlap, the first hit is the only one.
std::optional<GridCell> TMonthObj::CellAt(const QPoint &point) const
{
    for (int order = 0; order < kCells; ++order) {
        const GridCell cell = CellOfOrder(order);
        if (CellRect(cell.weekday, cell.week).contains(point))
            return cell;
    }
    return std::nullopt;
}

namespace {

// The texts of the days 1..31 are made once: every paint of a cell asks for
// one, and a shared copy of it costs no allocation.
QString DayNumberText(std::uint8_t day)
{
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> made;
        for (int d = 1; d < int(made.size()); ++d)
            made[d] = QString::number(d);
        return made;
    }();
    return day < texts.size() ? texts[day] : QString::number(day);
}

} // namespace

CellLook ContentLook(const GridContent &content, std::uint8_t weekday, std::uint8_t week)
{
    CellLook look;
    const std::uint8_t day = content.days[weekday][week];
    if (day != 0)
        look.text = DayNumberText(day);
    look.colour = content.colours[weekday][week];
    look.tint = content.tints[weekday][week];
    look.feast = content.feasts[weekday][week];
    look.note = content.notes[weekday][week];
    look.shift = content.shifts[weekday][week];
    look.shortened = content.shortened[weekday][week];
    look.reminder = content.reminders[weekday][week];
    look.marks = content.marks[weekday][week];
    return look;
}

// Adds to the stored content what depends on this grid: the cell's place, the two marks and
// whether the box lies there. The grid's painting and the box both take their looks from here, so
// that they agree.
CellLook TMonthObj::LookOf(std::uint8_t weekday, std::uint8_t week) const
{
    CellLook look = ContentLook(m_content, weekday, week);
    look.rect = CellRect(weekday, week);
    const GridCell cell{weekday, week};
    // An unset mark compares unequal to every cell, so no separate test for it is needed.
    look.today = m_today == cell;
    look.chosen = m_chosen == cell;
    look.numberElsewhere = m_boxCell == cell;
    return look;
}

QColor TMonthObj::BackgroundColour(std::uint8_t weekday, std::uint8_t week) const
{
    return LookBackground(palette(), LookOf(weekday, week));
}

QColor TMonthObj::NumberColour(std::uint8_t weekday, std::uint8_t week) const
{
    return ::NumberColour(m_content.colours[weekday][week], palette(),
                          BackgroundColour(weekday, week));
}

// Repainting the grid is not enough for the cell under the box: the box draws from its own copy of
// the look, which has to be renewed.
void TMonthObj::UpdateCell(GridCell cell)
{
    update(CellRect(cell.weekday, cell.week));
    if (cell == m_boxCell)
        SyncDayBox();
}

void TMonthObj::SyncDayBox()
{
    m_box->ShowLook(LookOf(m_boxCell.weekday, m_boxCell.week), palette());
    NameDayBox();
}

void TMonthObj::NameDayBox()
{
    if (m_nameHolds > 0)
        m_nameHeld = true;
    else
        m_box->setAccessibleName(DayName(m_boxCell.weekday, m_boxCell.week));
}

void TMonthObj::HoldDayBoxName()
{
    ++m_nameHolds;
}

void TMonthObj::ReleaseDayBoxName()
{
    if (m_nameHolds == 0 || --m_nameHolds > 0 || !std::exchange(m_nameHeld, false))
        return;
    NameDayBox();
}

// Moves the box without touching the focus or running a handler. A caller that means to enter the
// day has to call DayClick itself or give the box the focus.
void TMonthObj::MoveDayBox(GridCell cell)
{
    if (cell == m_boxCell)
        return;
    const GridCell left = m_boxCell;
    // Has to change before the rest: paintEvent skips m_boxCell, so the cell left behind is drawn
    // by the grid again, and SyncDayBox reads the new cell's look.
    m_boxCell = cell;
    update(CellRect(left.weekday, left.week));
    m_box->setGeometry(CellRect(cell.weekday, cell.week));
    SyncDayBox();
}

// With coloursOnly the day numbers stay, while colours, tints, feasts and the other marks of the
// content are reset. The today and chosen marks are kept apart from the content and stay in both
// cases.
void TMonthObj::ClearMonth(bool coloursOnly)
{
    GridContent cleared = EmptyGridContent();
    if (coloursOnly)
        cleared.days = m_content.days;
    ShowContent(cleared);
}

void TMonthObj::ShowContent(const GridContent &content)
{
    // A few changed cells are painted again each alone; more (a month step
    // changes nearly all) as the one rectangle around them, which paints
    // faster than a region of many rectangles and leaves the weekday labels
    // outside it.
    constexpr int kCellsPaintedApart = 4;
    std::vector<QRect> changed;
    bool boxChanged = false;
    for (int d = 0; d < kWeekdays; ++d) {
        for (int w = 0; w < kWeeks; ++w) {
            const bool same = m_content.days[d][w] == content.days[d][w] &&
                              m_content.colours[d][w] == content.colours[d][w] &&
                              m_content.tints[d][w] == content.tints[d][w] &&
                              m_content.feasts[d][w] == content.feasts[d][w] &&
                              m_content.notes[d][w] == content.notes[d][w] &&
                              m_content.shifts[d][w] == content.shifts[d][w] &&
                              m_content.shortened[d][w] == content.shortened[d][w] &&
                              m_content.reminders[d][w] == content.reminders[d][w] &&
                              m_content.marks[d][w] == content.marks[d][w];
            if (same)
                continue;
            const GridCell cell{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(w)};
            changed.push_back(CellRect(cell.weekday, cell.week));
            boxChanged = boxChanged || cell == m_boxCell;
        }
    }
    if (changed.size() <= kCellsPaintedApart) {
        for (const QRect &rect : changed)
            update(rect);
    } else {
        QRect around;
        for (const QRect &rect : changed)
            around |= rect;
        update(around);
    }
    m_content = content;
    if (boxChanged)
        SyncDayBox();
}

void TMonthObj::SetDayToolTips(std::function<QString(std::uint8_t day)> source)
{
    m_toolTips = std::move(source);
}

QString TMonthObj::DayToolTipText(std::uint8_t weekday, std::uint8_t week) const
{
    return ToolTipOf({weekday, week});
}

// An empty text means no tooltip: no source is set or the cell holds no day. The source is thus
// called only with 1..31.
QString TMonthObj::ToolTipOf(GridCell cell) const
{
    const std::uint8_t day = m_content.days[cell.weekday][cell.week];
    if (!m_toolTips || day < 1 || day > 31)
        return QString();
    return m_toolTips(day);
}

void TMonthObj::SetDayNames(std::function<QString(std::uint8_t day)> source)
{
    m_names = std::move(source);
    NameDayBox();
}

QString TMonthObj::DayName(std::uint8_t weekday, std::uint8_t week) const
{
    const std::uint8_t day = m_content.days[weekday][week];
    if (!m_names || day < 1 || day > 31)
        return QString();
    return m_names(day);
}

QString TMonthObj::GetDate(std::uint8_t weekday, std::uint8_t week) const
{
    const std::uint8_t day = m_content.days[weekday][week];
    return day == 0 ? QString() : QString::number(day);
}

// Works on a copy and hands it to ShowContent, which finds the changed cell, repaints it and
// renews the box if it lies there. The index must be 0..30.
void TMonthObj::SetDate(std::uint8_t weekday, std::uint8_t week, std::uint8_t dayIndex)
{
    GridContent content = m_content;
    content.days[weekday][week] = DayNumbers[dayIndex];
    ShowContent(content);
}

void TMonthObj::SetDateColor(std::uint8_t weekday, std::uint8_t week, std::uint32_t colour)
{
    GridContent content = m_content;
    content.colours[weekday][week] = colour;
    ShowContent(content);
}

std::uint32_t TMonthObj::DateColor(std::uint8_t weekday, std::uint8_t week) const
{
    return m_content.colours[weekday][week];
}

bool TMonthObj::HasFocusAt(std::uint8_t weekday, std::uint8_t week) const
{
    return m_box->hasFocus() && m_boxCell == GridCell{weekday, week};
}

void TMonthObj::DaySetFocus(std::uint8_t weekday, std::uint8_t week)
{
    // Read before the move, as it decides who enters the day: a box that gains the focus gets a
    // FocusIn, from which eventFilter calls DayClick; one that already has it gets none.
    const bool hadFocus = m_box->hasFocus();
    // The box moves first, so that the FocusIn that setFocus may send finds it on the new cell.
    // OtherFocusReason keeps eventFilter from moving it to the first or last cell.
    MoveDayBox({weekday, week});
    if (!hadFocus)
        m_box->setFocus(Qt::OtherFocusReason);
    // Focus from code lands on the whole number, also in a cell that had it.
    m_box->selectAll();
    // A box that had the focus sees no focus change; in a window that is not
    // active the focus only takes effect on the next activation, which
    // DayClick ignores. Either way the cell is entered now.
    if (hadFocus || !m_box->hasFocus())
        DayClick(m_boxCell);
}

void TMonthObj::SetDaysOnClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void TMonthObj::SetDaysOnEnter(std::function<void()> handler)
{
    m_onEnter = std::move(handler);
}

void TMonthObj::SetDaysOnKey(std::function<bool(int, Qt::KeyboardModifiers)> handler)
{
    m_onKey = std::move(handler);
}

void TMonthObj::SetDaysOnMenu(std::function<void(const QPoint &)> handler)
{
    m_onMenu = std::move(handler);
}

void TMonthObj::SetDaysOnDoubleClick(std::function<void()> handler)
{
    m_onDoubleClick = std::move(handler);
}

void TMonthObj::MoveMark(std::optional<GridCell> &mark, std::optional<GridCell> to)
{
    if (mark == to)
        return;
    // The mark has to hold its new value before either UpdateCell, since the box's look is read
    // from it at once. Both cells are renewed: the old one loses the mark, the new one gains it.
    const std::optional<GridCell> was = std::exchange(mark, to);
    if (was)
        UpdateCell(*was);
    if (to)
        UpdateCell(*to);
}

void TMonthObj::MarkChosenDay(std::uint8_t weekday, std::uint8_t week)
{
    MoveMark(m_chosen, GridCell{weekday, week});
}

void TMonthObj::UnmarkChosenDay()
{
    MoveMark(m_chosen, std::nullopt);
}

void TMonthObj::MarkToday(std::uint8_t weekday, std::uint8_t week)
{
    MoveMark(m_today, GridCell{weekday, week});
}

void TMonthObj::UnmarkToday()
{
    MoveMark(m_today, std::nullopt);
}

bool TMonthObj::IsChosen(std::uint8_t weekday, std::uint8_t week) const
{
    return m_chosen == GridCell{weekday, week};
}

bool TMonthObj::IsToday(std::uint8_t weekday, std::uint8_t week) const
{
    return m_today == GridCell{weekday, week};
}

void TMonthObj::paintEvent(QPaintEvent *event)
{
    {
        QStylePainter box(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        platform::PaintGroupBox(*this, option, box, event->region());
    }
    QPainter painter(this);
    for (int order = 0; order < kCells; ++order) {
        const GridCell cell = CellOfOrder(order);
        if (cell == m_boxCell)
            continue; // the edit box lying there draws that day
        const CellLook look = LookOf(cell.weekday, cell.week);
        if (event->region().intersects(look.rect))
            PaintDayCell(painter, look, *this);
    }
    if (m_weeksShown)
        PaintWeekNumbers(painter, event->region());
}

void TMonthObj::SetWeekNumbers(const std::array<std::uint8_t, 6> &numbers)
{
    // Compares with the old numbers, so it runs before they are replaced. While the numbers are
    // hidden nothing is repainted; ShowWeekNumbers repaints the whole grid when they appear.
    for (std::uint8_t w = 0; w < kWeeks; ++w)
        if (m_weeksShown && m_weeks[w] != numbers[w])
            update(WeekNumberRect(w));
    m_weeks = numbers;
}

void TMonthObj::ShowWeekNumbers(bool shown)
{
    if (m_weeksShown == shown)
        return;
    m_weeksShown = shown;
    update();
}

std::uint8_t TMonthObj::WeekNumber(std::uint8_t week) const
{
    // 0 stands both for hidden numbers and for a row with no day of the month.
    return m_weeksShown ? m_weeks[week] : 0;
}

QRect TMonthObj::WeekNumberRect(std::uint8_t week) const
{
    // Where an eighth weekday after Sunday would be, a little apart from it.
    const QRect sunday = CellRect(kSunday, week);
    // bottom() and right() are the last pixels inside the cell, so + 2 leaves one pixel free;
    // taking 2 off the strip's size leaves one free on the far side as well.
    return m_mode == 0 ? QRect(sunday.left(), sunday.bottom() + 2, kCellSize, kWeekStripHeight - 2)
                       : QRect(sunday.right() + 2, sunday.top(), kWeekStripWidth - 2, kCellSize);
}

QColor TMonthObj::WeekNumberColour() const
{
    // The palette's colour of hint text (the text colour, half covering the
    // background), as it shows on the grid, kept readable.
    const QColor background = palette().color(backgroundRole());
    const QColor hint = palette().color(QPalette::PlaceholderText);
    const float share = hint.alphaF();
    const auto mix = [share](float over, float under) {
        return share * over + (1 - share) * under;
    };
    const QColor shown = QColor::fromRgbF(mix(hint.redF(), background.redF()),
                                          mix(hint.greenF(), background.greenF()),
                                          mix(hint.blueF(), background.blueF()));
    return ReadableOn(shown, background, kTextContrast);
}

void TMonthObj::PaintWeekNumbers(QPainter &painter, const QRegion &region) const
{
    // A smaller face than the days', in grey, on the grid's own background
    // (no cell panel): a week number never looks like a day.
    QFont small = font();
    // A 10-point day face gives 8-point week numbers.
    small.setPointSizeF(font().pointSizeF() * kWeekFontShare);
    painter.save();
    painter.setFont(small);
    painter.setPen(WeekNumberColour());
    for (std::uint8_t w = 0; w < kWeeks; ++w) {
        const QRect place = WeekNumberRect(w);
        if (m_weeks[w] != 0 && region.intersects(place))
            painter.drawText(place, Qt::AlignCenter, QString::number(m_weeks[w]));
    }
    painter.restore();
}

// Sends the box a copy of the event with the position in the box's coordinates: (60, 60) in the
// grid is (9, 3) in a box at (51, 57). sendEvent returns after delivery, so the copy may live on
// the stack.
void TMonthObj::PassToDayBox(QMouseEvent *event)
{
    QMouseEvent passed(event->type(), m_box->mapFrom(this, event->position()),
                       event->globalPosition(), event->button(), event->buttons(),
                       event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(m_box, &passed);
}

// A press on the day under the box goes to the box itself; this one gets presses on the other
// cells and between them. It moves the box, enters the day and only then passes the press on, so
// that the caret is set in the new place.
void TMonthObj::mousePressEvent(QMouseEvent *event)
{
    const std::optional<GridCell> cell = CellAt(event->position().toPoint());
    if (!cell) {
        QGroupBox::mousePressEvent(event);
        return;
    }
    // The box over the pressed day takes the press as the day's own edit box
    // did: the focus (a focus entry when the day did not have it) and the
    // caret where the mouse is.
    m_pressed = cell;
    // A box that keeps the focus through the move gets no FocusIn, so the old selection is dropped
    // and the day entered by hand; otherwise setFocus leads to DayClick through eventFilter.
    const bool hadFocus = m_box->hasFocus();
    MoveDayBox(*cell);
    if (hadFocus) {
        m_box->deselect();
        DayClick(*cell);
    } else {
        m_box->setFocus(Qt::MouseFocusReason);
    }
    PassToDayBox(event);
}

void TMonthObj::mouseMoveEvent(QMouseEvent *event)
{
    // The grid took the press, so Qt sends it the moves until the release, although the box now
    // lies under the mouse. If an entry handler has moved the box to another day meanwhile,
    // dragging must not select text there.
    if (m_pressed && m_boxCell == *m_pressed)
        PassToDayBox(event);
    else
        QGroupBox::mouseMoveEvent(event);
}

void TMonthObj::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::optional<GridCell> cell = CellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell &&
        m_content.days[cell->weekday][cell->week] != 0 && m_onDoubleClick) {
        // The first click framed the day; the second opens it.
        m_pressed.reset();
        const std::function<void()> handler = m_onDoubleClick;
        handler();
        return;
    }
    if (m_pressed && m_boxCell == *m_pressed)
        PassToDayBox(event);
    else
        QGroupBox::mouseDoubleClickEvent(event);
}

void TMonthObj::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<GridCell> cell = CellAt(event->pos());
    if (cell && RunMenu(*cell, event->globalPos()))
        return;
    QGroupBox::contextMenuEvent(event);
}

bool TMonthObj::RunMenu(GridCell cell, const QPoint &globalPos)
{
    if (!m_onMenu || m_content.days[cell.weekday][cell.week] == 0)
        return false;
    // The menu acts on the day clicked: it is framed first, as a left click
    // frames it.
    m_pressed.reset();
    if (m_boxCell != cell)
        MoveDayBox(cell);
    if (!m_box->hasFocus())
        m_box->setFocus(Qt::MouseFocusReason);
    DayClick(cell);
    QPointer<TMonthObj> alive(this);
    if (!RunClick() || !alive)
        return true;
    const std::function<void(const QPoint &)> handler = m_onMenu;
    handler(globalPos);
    return true;
}

void TMonthObj::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QGroupBox::mouseReleaseEvent(event);
        return;
    }
    // The box ends its selection; the click is the grid's to run.
    if (m_boxCell == *m_pressed)
        PassToDayBox(event);
    // Cleared after the release is passed on, because eventFilter tells a passed release by
    // m_pressed, and before RunClick, whose handler may free the grid.
    const std::optional<GridCell> pressed = std::exchange(m_pressed, std::nullopt);
    // A click needs the left button and a release on the pressed cell: pressing one day and
    // letting go over the next runs nothing.
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint()) == pressed)
        RunClick();
}

// Returns false only when the handler destroyed the grid; the caller must then touch no member.
// With no handler set the grid is still there, hence true.
bool TMonthObj::RunClick()
{
    if (!m_onClick)
        return true;
    // The handler may replace itself or free this grid: run a copy, and tell
    // whether the grid is still there.
    const std::function<void()> handler = m_onClick;
    QPointer<TMonthObj> alive(this);
    handler();
    return !alive.isNull();
}

bool TMonthObj::focusNextPrevChild(bool next)
{
    // Tab walks the days week by week, Monday to Sunday inside, and leaves
    // the grid after the last cell (before the first with Shift+Tab).
    if (m_box->hasFocus()) {
        // From cell 9, Tab gives 10 and Shift+Tab gives 8. Tab from 41 gives 42 and Shift+Tab from
        // 0 gives -1, both outside the grid, so the base class moves the focus on. Cells without a
        // day are visited too.
        const int order = OrderOf(m_boxCell) + (next ? 1 : -1);
        if (order >= 0 && order < kCells) {
            MoveDayBox(CellOfOrder(order));
            m_box->selectAll();
            // The focus stays in the same widget, so no FocusIn reports this step.
            DayClick(m_boxCell);
            return true;
        }
    }
    return QGroupBox::focusNextPrevChild(next);
}

bool TMonthObj::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        // The edit box takes its colours from the grid's palette.
        const bool handled = QGroupBox::event(event);
        // Setting the font in the constructor can bring a change event here before the box exists.
        if (m_box)
            SyncDayBox();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<GridCell> cell = CellAt(help->pos());
        const QString text = cell ? ToolTipOf(*cell) : QString();
        // A non-empty text implies that a cell was found, so cell is only read when set. The
        // rectangle makes Qt hide the tip once the mouse leaves that day, and the next day can
        // show its own.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, CellRect(cell->weekday, cell->week));
        return true;
    }
    return QGroupBox::event(event);
}

bool TMonthObj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return QGroupBox::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn: {
        // Focus coming back with the window or after a pop-up is no entry
        // into the day: only mouse, keyboard and DaySetFocus are. Tab from
        // the control before the grid enters its first cell, Shift+Tab from
        // the one after it the last.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason)
            MoveDayBox(CellOfOrder(0));
        else if (reason == Qt::BacktabFocusReason)
            MoveDayBox(CellOfOrder(kCells - 1));
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            DayClick(m_boxCell);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release passed on from the grid was handled there.
        if (m_pressed)
            break;
        if (mouse->button() == Qt::LeftButton &&
            m_box->rect().contains(mouse->position().toPoint())) {
            QPointer<TMonthCell> box(m_box);
            if (!RunClick() || !box)
                return true; // the event's receiver is gone
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_onKey && IsDayKey(key->key())) {
            const std::function<bool(int, Qt::KeyboardModifiers)> handler = m_onKey;
            if (handler(key->key(), key->modifiers()))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        // The second press of a double click lands on the box the first one
        // laid over the day.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_onDoubleClick &&
            m_content.days[m_boxCell.weekday][m_boxCell.week] != 0) {
            const std::function<void()> handler = m_onDoubleClick;
            handler();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu: {
        // The day's own menu instead of the edit box's (copy, select all).
        const auto *menu = static_cast<QContextMenuEvent *>(event);
        if (RunMenu(m_boxCell, menu->globalPos()))
            return true;
        break;
    }
    case QEvent::ToolTip: {
        const QString text = ToolTipOf(m_boxCell);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, m_box);
        return true;
    }
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

void TMonthObj::DayClick(GridCell cell)
{
    Selected = true;
    const std::uint8_t day = m_content.days[cell.weekday][cell.week];
    if (day != 0)
        Day = day;
    // Named whether or not a reader listens now: one that starts later
    // reads the name the box already has.
    m_box->setAccessibleName(DayName(cell.weekday, cell.week));
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(m_box, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    if (m_onEnter) {
        const std::function<void()> handler = m_onEnter; // it may replace itself
        handler();
    }
}

// Takes the pointer by reference, so the caller's own is cleared and a second call does nothing:
// deleting null has no effect.
void FreeMonthObj(TMonthObj *&grid)
{
    delete grid;
    grid = nullptr;
}
