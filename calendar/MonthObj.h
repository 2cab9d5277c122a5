// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TMonthObj: one month as a group box with seven weekday labels and 7 x 6 day
// cells, weekdays down the grid (mode 0) or across (mode 1). The grid draws
// its cells itself, each as the layers of DayLayers.h; the one day that holds
// the grid's focus is a real read-only edit box (TMonthCell) laid over its
// cell, so a click shows the caret there, focus from code or Tab selects the
// number, and Ctrl+C copies it. The grid knows nothing of dates: it shows
// what its owner writes into it and remembers whether one of its cells was
// entered and which day it showed.
#include "calendar/Colours.h"
#include "calendar/DayLayers.h"
#include "calendar/WeekStrip.h"

#include <QGroupBox>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QPainter;
class TMonthCell;

// Entry k holds the day number k + 1.
extern const std::array<std::uint8_t, 31> DayNumbers;

// A cell of a grid: weekday 0 = Monday .. 6, week 0 .. 5.
struct GridCell {
    std::uint8_t weekday = 0;
    std::uint8_t week = 0;
    friend bool operator==(const GridCell &, const GridCell &) = default;
};

// Everything a fill shows in a grid's cells, [weekday][week]: the day number
// (0: an empty cell), the COLORREF its number is painted in, and the marks
// over it: the tint of a work day, the colour of a feast's mark (kNoMark for
// none), whether a note is kept for the day, my crew's shift and whether the
// day is a shortened working day.
struct GridContent {
    std::array<std::array<std::uint8_t, 6>, 7> days{};
    std::array<std::array<std::uint32_t, 6>, 7> colours{};
    std::array<std::array<std::uint32_t, 6>, 7> tints{};
    std::array<std::array<std::uint32_t, 6>, 7> feasts{};
    std::array<std::array<bool, 6>, 7> notes{};
    std::array<std::array<ShiftMark, 6>, 7> shifts{};
    std::array<std::array<bool, 6>, 7> shortened{};
    std::array<std::array<bool, 6>, 7> reminders{};
    std::array<std::array<DayMarks, 6>, 7> marks{};
};

// A grid's own look with no day shown: Sunday red, the other days in the
// system's text colour, no marks.
GridContent EmptyGridContent();

// What a cell of `content` shows, wherever it is painted (the grid, paper):
// its number, colour and marks. The grid adds the rest: where the cell is,
// today, the chosen day and the focused day's edit box.
// A weekday's label over (or beside) its cells, 0 = Monday: "Пн" .. "Вс".
QString DayLabelText(int weekday);

CellLook ContentLook(const GridContent &content, std::uint8_t weekday, std::uint8_t week);

class TMonthObj : public QGroupBox {
    Q_OBJECT
public:
    // The labels are named DayLabels_<d>, the focused day's edit box DayBox.
    TMonthObj(int left, int top, int width, int height, std::uint8_t mode, const QString &caption,
              QWidget *parent);
    ~TMonthObj() override;

    void SetDaysPosition(std::uint8_t mode);
    std::uint8_t DaysMode() const { return m_mode; }
    // Shows `content`, repainting only the cells that change.
    void ShowContent(const GridContent &content);
    const GridContent &Content() const { return m_content; }
    void ClearMonth(bool coloursOnly);
    QString GetDate(std::uint8_t weekday, std::uint8_t week) const;
    void SetDate(std::uint8_t weekday, std::uint8_t week, std::uint8_t dayIndex);
    void SetDateColor(std::uint8_t weekday, std::uint8_t week, std::uint32_t colour);
    // The cell's number colour as a COLORREF, or clWindowText.
    std::uint32_t DateColor(std::uint8_t weekday, std::uint8_t week) const;
    // Moves the focus to the cell, which selects its number, and enters it.
    void DaySetFocus(std::uint8_t weekday, std::uint8_t week);
    // The handler runs on a click (mouse release) on any cell, after DayClick
    // when the click also gave the cell the focus.
    void SetDaysOnClick(std::function<void()> handler);
    // The handler runs each time a cell is entered, right after DayClick has
    // marked the grid and taken the day; the owner brings its marks up to date.
    void SetDaysOnEnter(std::function<void()> handler);
    // The handler is offered the keys that move between days (arrows, Page
    // Up/Down, Home, End, Enter) pressed on the focused day; it returns
    // whether it acted on the key.
    void SetDaysOnKey(std::function<bool(int key, Qt::KeyboardModifiers modifiers)> handler);
    // The handler runs when a day's menu is asked for (a right click on a
    // cell with a number, the menu key on the focused day), after the click
    // handler has run for that day; `globalPos` is where the menu goes.
    void SetDaysOnMenu(std::function<void(const QPoint &globalPos)> handler);
    // The handler runs on a double click on a cell with a number, after the
    // click handler of its first click.
    void SetDaysOnDoubleClick(std::function<void()> handler);

    // The owner's marks, at most one cell of the grid each: a frame around the
    // chosen day and today's number in bold. Kept through ClearMonth and
    // SetDaysPosition; nothing is marked after construction.
    void MarkChosenDay(std::uint8_t weekday, std::uint8_t week);
    void UnmarkChosenDay();
    void MarkToday(std::uint8_t weekday, std::uint8_t week);
    void UnmarkToday();
    bool IsChosen(std::uint8_t weekday, std::uint8_t week) const;
    bool IsToday(std::uint8_t weekday, std::uint8_t week) const;

    // The text a cell shows when hovered is asked for only then: `source`
    // gives it for a day number (1..31). Cells without a number have none.
    void SetDayToolTips(std::function<QString(std::uint8_t day)> source);
    QString DayToolTipText(std::uint8_t weekday, std::uint8_t week) const;
    // The name a screen reader gives a cell, asked for only then, the same way.
    void SetDayNames(std::function<QString(std::uint8_t day)> source);
    QString DayName(std::uint8_t weekday, std::uint8_t week) const;

    // Where a cell is, in the grid's coordinates, and which cell is at a point.
    QRect CellRect(std::uint8_t weekday, std::uint8_t week) const;
    std::optional<GridCell> CellAt(const QPoint &point) const;
    // Everything a cell shows, as it is painted.
    CellLook LookOf(std::uint8_t weekday, std::uint8_t week) const;
    // The colour its number is drawn in, on its background.
    QColor NumberColour(std::uint8_t weekday, std::uint8_t week) const;
    QColor BackgroundColour(std::uint8_t weekday, std::uint8_t week) const;

    // The focused day's edit box and the cell it lies over.
    TMonthCell *DayBox() const { return m_box; }
    GridCell DayBoxCell() const { return m_boxCell; }
    // While held (holds nest), the box's name for a screen reader is made
    // once, at the last release, however often the content and the names
    // change meanwhile: a refill changes both several times. See
    // DayBoxNameHold.
    void HoldDayBoxName();
    void ReleaseDayBoxName();
    // Whether the cell holds the input focus.
    bool HasFocusAt(std::uint8_t weekday, std::uint8_t week) const;

    QLabel *DayLabel(std::uint8_t weekday) const { return DayLabels[weekday]; }

    // Week numbers beside the week rows (under the Sunday row when the
    // weekdays run down, right of the Sunday column when they run across),
    // small and grey so that no one takes them for days. The owner gives the
    // number of each week (0: none) and makes room for the strip: it lies
    // outside the grid's standard size (kWeekStripWidth across, kWeekStripHeight
    // down). Nothing is shown after construction.
    void SetWeekNumbers(const std::array<std::uint8_t, 6> &numbers);
    void ShowWeekNumbers(bool shown);
    bool WeekNumbersShown() const { return m_weeksShown; }
    // The number shown beside a week, 0 for none (also while hidden).
    std::uint8_t WeekNumber(std::uint8_t week) const;
    QRect WeekNumberRect(std::uint8_t week) const;
    // The grey the numbers are drawn in, on the grid's background.
    QColor WeekNumberColour() const;

    QString MonthName;
    bool Selected = false;
    std::uint8_t Day = 0;
    std::int32_t GridYear = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void DayClick(GridCell cell);
    QString ToolTipOf(GridCell cell) const;
    // Lays the edit box over `cell` and gives it that cell's number and look.
    void MoveDayBox(GridCell cell);
    void SyncDayBox();
    // Names the box after its day, or once the holds end.
    void NameDayBox();
    void UpdateCell(GridCell cell);
    // Moves a one-cell mark (today, the chosen day) and repaints both cells.
    void MoveMark(std::optional<GridCell> &mark, std::optional<GridCell> to);
    // Hands a mouse event over to the edit box, in its own coordinates.
    void PassToDayBox(QMouseEvent *event);
    void PaintWeekNumbers(QPainter &painter, const QRegion &region) const;
    // Runs the click handler; false when the grid went away meanwhile.
    bool RunClick();
    // A day's menu asked for at `cell`: false when the cell has no number
    // or nobody asked to know.
    bool RunMenu(GridCell cell, const QPoint &globalPos);

    std::array<QLabel *, 7> DayLabels{};
    TMonthCell *m_box = nullptr;
    GridCell m_boxCell;
    int m_nameHolds = 0;
    bool m_nameHeld = false; // a name is due at the last release
    GridContent m_content;
    std::optional<GridCell> m_chosen;
    std::optional<GridCell> m_today;
    std::optional<GridCell> m_pressed; // the cell a mouse press began on
    std::array<std::uint8_t, 6> m_weeks{};
    bool m_weeksShown = false;
    std::uint8_t m_mode = 0;
    std::function<void()> m_onClick;
    std::function<void()> m_onEnter;
    std::function<bool(int, Qt::KeyboardModifiers)> m_onKey;
    std::function<void(const QPoint &)> m_onMenu;
    std::function<void()> m_onDoubleClick;
    std::function<QString(std::uint8_t)> m_toolTips;
    std::function<QString(std::uint8_t)> m_names;
};

// Frees a grid and empties the reference; does nothing for a null reference.
// Holds a grid's box name (TMonthObj::HoldDayBoxName) while it lives.
class DayBoxNameHold {
public:
    explicit DayBoxNameHold(TMonthObj *grid) : m_grid(grid)
    {
        if (m_grid)
            m_grid->HoldDayBoxName();
    }
    DayBoxNameHold(DayBoxNameHold &&other) noexcept : m_grid(std::move(other.m_grid))
    {
        other.m_grid = nullptr;
    }
    DayBoxNameHold(const DayBoxNameHold &) = delete;
    DayBoxNameHold &operator=(const DayBoxNameHold &) = delete;
    DayBoxNameHold &operator=(DayBoxNameHold &&) = delete;
    ~DayBoxNameHold()
    {
        if (m_grid)
            m_grid->ReleaseDayBoxName();
    }

private:
    QPointer<TMonthObj> m_grid; // a grid taken down meanwhile is named no more
};

void FreeMonthObj(TMonthObj *&grid);
