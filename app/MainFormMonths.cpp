// SPDX-License-Identifier: GPL-3.0-or-later
// Month placement, painting of the mark files, and the open command.
#include "app/MainForm.h"

#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/Files.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>

namespace {

// Modes of SetAndPaintDates: 0 section = month, key = list name; 1 and 3
// section = list name (a year), key = month; 3 also shows the count.
constexpr std::uint8_t kModeMonthSection = 0;
constexpr std::uint8_t kModeYearSection = 1;
constexpr std::uint8_t kModeYearSectionCounted = 3;

} // namespace

const TYear &TMainForm::YearTable(YearSource source) const
{
    switch (source) {
    case YearSource::Prev:
        return FYearPrev;
    case YearSource::Next:
        return FYearNext;
    default:
        return FYear;
    }
}

std::optional<GridPlacement> TMainForm::PlacementOf(const TMonthObj *grid) const
{
    for (std::size_t c = 0; c < FMonths.size(); ++c)
        for (std::size_t r = 0; r < FMonths[c].size(); ++r)
            if (grid && FMonths[c][r] == grid)
                return FPlacements[c][r];
    return std::nullopt;
}

const TMonth *TMainForm::MonthOfGrid(const TMonthObj *grid) const
{
    const std::optional<GridPlacement> placed = PlacementOf(grid);
    if (!placed)
        return nullptr;
    const TYear &table = YearTable(placed->table);
    if (table.Year != grid->GridYear)
        return nullptr;
    return &table.Months[placed->month];
}

void TMainForm::ComboMonthChange()
{
    MonthChange(static_cast<std::uint8_t>(ComboMonth->currentIndex()));
}

void TMainForm::MonthChange(std::uint8_t monthIndex)
{
    if (!FMonths[0][0])
        return;
    FillGrids(monthIndex, JoinPath(FAppDir, kJobDatesFileName), clBlue);
    const int lastGrid = (FCols + 1) * (FRows + 1) - 1;
    gbGroupYear->setTitle(GroupCaption(PlaceGrid(monthIndex, FCols, 0).table,
                                       PlaceGrid(monthIndex, FCols, lastGrid).table, FYearPrev.Year,
                                       FYear.Year, FYearNext.Year));
}

void TMainForm::MonthChangeSelect(std::uint8_t monthIndex, const QString &fileName,
                                  std::uint32_t colour)
{
    if (!FMonths[0][0])
        return;
    // The caption stays: the same months are shown.
    FillGrids(monthIndex, JoinPath(FAppDir, fileName), colour);
}

void TMainForm::mnOpenClick()
{
    QFileDialog dialog(this, QString(), FAppDir, QStringLiteral("Ini Files (*.ini);;All (*.*)"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty())
        PaintMarkFile(chosen.front());
}

void TMainForm::PaintMarkFile(const QString &fileName)
{
    if (fileName.isEmpty() || !FMonths[0][0])
        return;
    // Not remembered: the next month change paints jobdates.ini again.
    RepaintGrids(static_cast<std::uint8_t>(ComboMonth->currentIndex()), fileName, clBlue);
}

void TMainForm::FillGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            const GridPlacement placement = PlaceGrid(monthIndex, FCols, (FCols + 1) * r + c);
            const TYear &table = YearTable(placement.table);
            TMonthObj *grid = FMonths[c][r];
            grid->ClearMonth(false);
            FPlacements[c][r] = placement;
            grid->MonthName = table.Months[placement.month].Name;
            grid->setTitle(GridCaption(grid->MonthName));
            grid->GridYear = table.Year;
            PaintGrid(grid, placement, markFile, colour);
        }
    }
    ShowDayMarks();
}

void TMainForm::RepaintGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            TMonthObj *grid = FMonths[c][r];
            grid->ClearMonth(true);
            PaintGrid(grid, PlaceGrid(monthIndex, FCols, (FCols + 1) * r + c), markFile, colour);
        }
    }
    ShowDayMarks();
}

void TMainForm::PaintGrid(TMonthObj *grid, const GridPlacement &placement, const QString &markFile,
                          std::uint32_t colour)
{
    const TYear table = YearTable(placement.table); // a copy, as each grid gets
    const TMonth &month = table.Months[placement.month];
    SetRedDates(QString(), table, grid, month.FirstDay, kModeMonthSection);
    const std::uint8_t mode =
        placement.month == ComboMonth->currentIndex() ? kModeYearSectionCounted : kModeYearSection;
    SetAndPaintDates(table, grid, month.FirstDay, mode, false, markFile,
                     QString::number(table.Year), colour);
    PaintScheduleLayer(table, grid, month.FirstDay);
    AnnotateDays(table, grid, placement.month);
}

void TMainForm::SetRedDates(const QString &fileName, const TYear &aYear, TMonthObj *grid,
                            std::uint8_t firstDay, std::uint8_t mode)
{
    const QString file = fileName.isEmpty() ? JoinPath(FAppDir, kRedDatesFileName) : fileName;
    bool fill = true; // the first list also writes the day numbers
    for (const RedDateList &entry : kRedDateLists) {
        SetAndPaintDates(aYear, grid, firstDay, mode, fill, file, QLatin1String(entry.key),
                         entry.colour);
        fill = false;
    }
}

void TMainForm::SetAndPaintDates(const TYear &aYear, TMonthObj *grid, std::uint8_t firstDay,
                                 std::uint8_t mode, bool fill, const QString &fileName,
                                 const QString &listName, std::uint32_t colour)
{
    FDatesList.clear();
    if (platform::FileExists(fileName)) {
        const bool monthSection = mode == kModeMonthSection;
        const QString value = monthSection ? ReadIniValue(fileName, grid->MonthName, listName)
                                           : ReadIniValue(fileName, listName, grid->MonthName);
        if (mode == kModeYearSectionCounted) {
            lCountDays->setText(QString::number(CountItems(value, QLatin1Char(','))));
            lCountDays->adjustSize();
        }
        SplitToList(value, QLatin1Char(','), &FDatesList);
    }
    if (!fill && FDatesList.isEmpty())
        return;
    const std::optional<GridPlacement> placed = PlacementOf(grid);
    if (!placed)
        return;
    for (int d = 0; d < aYear.Months[placed->month].Days; ++d) {
        const DayCell cell = CellOfDay(d, firstDay);
        if (fill)
            grid->SetDate(cell.weekday, cell.week, static_cast<std::uint8_t>(d));
        if (FDatesList.contains(grid->GetDate(cell.weekday, cell.week)))
            grid->SetDateColor(cell.weekday, cell.week, colour);
    }
}
