// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObjAccessible.h"

#include "calendar/MonthCell.h"
#include "calendar/MonthObj.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <array>

namespace {

// Presents a TMonthObj to Qt's accessibility as a table whose cells have no QObject of their own.
// InstallMonthGridAccessibility registers GridFactory, which answers Qt's query for a grid with a
// GridAccessible; that one makes a CellAccessible the first time a place is asked for and keeps
// only its id in Qt's cache. Cells store a guarded grid pointer and a place, and read names, state
// and position from the grid on each call, so no copy has to be kept up to date. Child indices are
// week * 7 + weekday in both modes, while rows and columns swap with the grid's mode.
constexpr int kWeekdays = 7;
constexpr int kWeeks = 6;
constexpr int kCells = kWeekdays * kWeeks;

class GridAccessible;

// One day cell: no object of its own, it speaks for a place of its grid.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CellAccessible(TMonthObj *grid, GridCell cell) : m_grid(grid), m_cell(cell) {}

    bool isValid() const override { return !m_grid.isNull(); }
    QObject *object() const override { return nullptr; }
    // The handle stays null until the top-level widget has a native window.
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        // Qt caches one interface per QObject, so this is the GridAccessible that made the cell; a
        // grid already gone gives nullptr.
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_grid)
            return QString();
        switch (t) {
        case QAccessible::Name:
            return m_grid->DayName(m_cell.weekday, m_cell.week);
        case QAccessible::Value:
            return m_grid->GetDate(m_cell.weekday, m_cell.week);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_grid)
            return QRect();
        // CellRect is in the grid's coordinates and accessibility wants screen coordinates; moving
        // the corner is enough, the size stays.
        const QRect cell = m_grid->CellRect(m_cell.weekday, m_cell.week);
        return QRect(m_grid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_grid)
            return state;
        state.focusable = true;
        state.selectable = true;
        state.readOnly = true;
        // Focus and selection are separate: focused follows the input focus, selected the owner's
        // chosen day, and the two may be on different cells.
        state.focused = m_grid->HasFocusAt(m_cell.weekday, m_cell.week);
        state.selected = m_grid->IsChosen(m_cell.weekday, m_cell.week);
        state.invisible = !m_grid->isVisible();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void *: with two base classes the table-cell
        // part lies at another address than the object's start.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Clears itself when the grid is destroyed, since a client may still hold the cell; the
    // methods that read the grid test it first.
    QPointer<TMonthObj> m_grid;
    GridCell m_cell;
};

// Rows and columns as shown: weekdays down (mode 0) makes a row of each
// weekday, weekdays across a row of each week.
bool WeekdaysDown(const TMonthObj *grid)
{
    return grid->DaysMode() == 0;
}

int CellAccessible::columnIndex() const
{
    // Weekday 2 of week 4 is row 2, column 4 with weekdays down, and row 4, column 2 with weekdays
    // across. Without a grid the second form is used, which needs no look at the mode.
    return m_grid && WeekdaysDown(m_grid) ? m_cell.week : m_cell.weekday;
}

int CellAccessible::rowIndex() const
{
    return m_grid && WeekdaysDown(m_grid) ? m_cell.weekday : m_cell.week;
}

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TMonthObj *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override
    {
        // No QObject's end would drop the cells from Qt's cache, so they are released here; id 0
        // marks a place never asked for.
        for (QAccessible::Id id : m_cellIds)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    TMonthObj *Grid() const { return static_cast<TMonthObj *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Grid()->title().trimmed();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return kCells; }
    // Makes the cell on first use and hands out the same one afterwards. Index 17 is weekday 17 %
    // 7 = 3 of week 17 / 7 = 2, whatever the mode, so ids stay right when the layout is switched.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= kCells)
            return nullptr;
        QAccessible::Id &id = m_cellIds[static_cast<std::size_t>(index)];
        if (id == 0) {
            const GridCell cell{static_cast<std::uint8_t>(index % kWeekdays),
                                static_cast<std::uint8_t>(index / kWeekdays)};
            id = QAccessible::registerAccessibleInterface(new CellAccessible(Grid(), cell));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares only with cells already made: a child of this grid came from child() and so has
        // an id.
        for (int k = 0; k < kCells; ++k)
            if (m_cellIds[static_cast<std::size_t>(k)] != 0 &&
                QAccessible::accessibleInterface(m_cellIds[static_cast<std::size_t>(k)]) == child)
                return k;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates; a place outside the cells gives no child.
        const std::optional<GridCell> cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
        return cell ? child(cell->week * kWeekdays + cell->weekday) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The table.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The limits change with the mode: row 6 exists only with weekdays down, column 6 only
        // with weekdays across.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        // Turns the shown place back into weekday and week: row 2, column 4 with weekdays down is
        // child 4 * 7 + 2 = 30.
        const bool down = WeekdaysDown(Grid());
        const int weekday = down ? row : column;
        const int week = down ? column : row;
        return child(week * kWeekdays + weekday);
    }
    int columnCount() const override { return WeekdaysDown(Grid()) ? kWeeks : kWeekdays; }
    int rowCount() const override { return WeekdaysDown(Grid()) ? kWeekdays : kWeeks; }
    QString columnDescription(int column) const override
    {
        // Columns have a weekday's label only when weekdays run across; the range is tested first
        // because DayLabel indexes its array unchecked.
        return WeekdaysDown(Grid()) || column < 0 || column >= kWeekdays
                   ? QString()
                   : Grid()->DayLabel(static_cast<std::uint8_t>(column))->text();
    }
    QString rowDescription(int row) const override
    {
        return !WeekdaysDown(Grid()) || row < 0 || row >= kWeekdays
                   ? QString()
                   : Grid()->DayLabel(static_cast<std::uint8_t>(row))->text();
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        // Holds one cell or none, as the grid marks at most one chosen day.
        QList<QAccessibleInterface *> cells;
        for (int k = 0; k < kCells; ++k)
            if (Grid()->IsChosen(static_cast<std::uint8_t>(k % kWeekdays),
                                 static_cast<std::uint8_t>(k / kWeekdays)))
                cells.append(child(k));
        return cells;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Rows and columns cannot be selected as a whole, so these requests are refused.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Mutable because child() is const yet fills the ids in on demand.
    mutable std::array<QAccessible::Id, kCells> m_cellIds{};
};

QAccessibleInterface *GridFactory(const QString &className, QObject *object)
{
    // The name test makes the static_cast valid; nullptr leaves other classes to Qt's remaining
    // factories.
    if (className == QLatin1String("TMonthObj") && object && object->isWidgetType())
        return new GridAccessible(static_cast<TMonthObj *>(object));
    return nullptr;
}

} // namespace

void InstallMonthGridAccessibility()
{
    // The initialiser of a local static runs once, so later calls change nothing.
    static const bool installed = [] {
        QAccessible::installFactory(GridFactory);
        return true;
    }();
    static_cast<void>(installed);
}
