// SPDX-License-Identifier: GPL-3.0-or-later
// Month placement, painting of the mark files, and the open command.
#include "app/MainForm.h"

#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "app/YearSteps.h"
#include "app/monthnotes/MonthNotesPanel.h"
#include "calendar/DateStyles.h"
#include "calendar/DayToolTip.h"
#include "calendar/IsoWeek.h"
#include "marks/ListedDays.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/GroupBoxFrame.h"
#include "platform/ProfileCache.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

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

// The month a grid shows, in the year table of its placement; null before
// its first fill and when its year is no longer that table's (the tables
// changed and the grid was not filled again).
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
    FNotes.FollowFramedDay(false); // the memo follows the framed day, or the user stays
}

// The user chose a month in ComboMonth: in the year layout the frame
// goes to the same day of that month's grid; then ComboMonthChange.
void TMainForm::ComboMonthChosen()
{
    // The year layout always shows January to December: choosing a month
    // moves the frame to the same day of that month's grid (the last day of a
    // shorter month), which the memo follows; the months stay.
    if (YearLayout() && FCurMonth) {
        const std::uint8_t day = FCurMonth->Day;
        FCurMonth = DefaultGrid();
        FCurMonth->Day = day;
    }
    ComboMonthChange();
}

void TMainForm::MonthChange(std::uint8_t monthIndex)
{
    if (!FMonths[0][0])
        return;
    FillGrids(monthIndex, JoinPath(FAppDir, kJobDatesFileName), clBlue);
    const int lastGrid = (FCols + 1) * (FRows + 1) - 1;
    platform::SetGroupBoxTitle(*gbGroupYear,
                               GroupCaption(PlaceGridIn(FLayout, monthIndex, 0).table,
                                            PlaceGridIn(FLayout, monthIndex, lastGrid).table,
                                            FYearPrev.Year, FYear.Year, FYearNext.Year));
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
    QFileDialog dialog(this, QString(), FAppDir,
                       QStringLiteral("Файлы INI (*.ini);;Все файлы (*)"));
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

// Paints the dates of a mark file of the jobdates.ini layout in blue over
// the months shown, as the open command does with the file it asks for.
void TMainForm::PaintMarkFile(const QString &fileName)
{
    if (fileName.isEmpty() || !FMonths[0][0])
        return;
    // Not remembered: the next month change paints jobdates.ini again.
    RepaintGrids(static_cast<std::uint8_t>(ComboMonth->currentIndex()), fileName, clBlue);
}

// FillGrids places the months around `monthIndex` in the grids and paints
// them (MonthChange, MonthChangeSelect); RepaintGrids keeps the grids'
// numbers, names and years and paints their colours anew (the open
// command). Both paint reddates.ini, then `markFile` in `colour`, and the
// layers.
void TMainForm::FillGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    const platform::ProfileReadScope oneLookAtEachFile;
    for (int r = 0; r <= FRows; ++r) {
        for (int c = 0; c <= FCols; ++c) {
            const GridPlacement placement = PlaceGridIn(FLayout, monthIndex, (FCols + 1) * r + c);
            const TYear &table = YearTable(placement.table);
            TMonthObj *grid = FMonths[c][r];
            FPlacements[c][r] = placement;
            grid->MonthName = table.Months[placement.month].Name;
            platform::SetGroupBoxTitle(*grid, GridCaption(grid->MonthName));
            grid->GridYear = table.Year;
            PaintGrid(grid, placement, markFile, colour);
        }
    }
    ShowDayMarks();
}

void TMainForm::RepaintGrids(std::uint8_t monthIndex, const QString &markFile, std::uint32_t colour)
{
    const platform::ProfileReadScope oneLookAtEachFile;
    for (int r = 0; r <= FRows; ++r)
        for (int c = 0; c <= FCols; ++c)
            PaintGrid(FMonths[c][r], PlaceGridIn(FLayout, monthIndex, (FCols + 1) * r + c),
                      markFile, colour);
    ShowDayMarks();
}

void TMainForm::PaintGrid(TMonthObj *grid, const GridPlacement &placement, const QString &markFile,
                          std::uint32_t colour)
{
    const TYear table = YearTable(placement.table); // a copy, as each grid gets
    // A month past either end of the calendar's range belongs to no year the
    // program counts: the grid stays empty and dimmed.
    grid->setEnabled(StoredYearInRange(table.Year));
    if (!grid->isEnabled()) {
        grid->ShowContent(EmptyGridContent());
        grid->SetWeekNumbers({});
        return;
    }
    const DatesSection section = placement.month == ComboMonth->currentIndex()
                                     ? DatesSection::YearCounted
                                     : DatesSection::Year;
    const MonthLook look = MonthContent(table, placement.month, markFile, colour, section);
    // The names of the mark file's days go into the tooltips.
    FMarkFileName = markFile;
    FMarkColour = colour;
    const LayerMonth shown{table, placement.month, OldStyle()};
    const std::vector<DaySaying> sayings = FFeatures.Layers().Sayings(shown);
    GridLayers::ShowToolTips(grid, shown, sayings);
    for (std::size_t c = 0; c < FMonths.size(); ++c)
        for (std::size_t r = 0; r < FMonths[c].size(); ++r)
            if (FMonths[c][r] == grid)
                FNumberSources[c][r] = look.sources;
    grid->ShowContent(look.content);
    // A stored year is the astronomical year (0 for the year shown as -1).
    // The rows are the same days in either style, so an old-style month
    // shows the ISO weeks of those days.
    grid->SetWeekNumbers(
        WeekNumbersOfMonth(JdnFromDate({table.Year, placement.month + 1, 1}, OldStyle()),
                           table.Months[placement.month].Days));
    GridLayers::NameDays(grid, shown, look.sources, MarkLook(), sayings);
}

// What the cells of month `month` (0..11) of `table` show, worked out
// whole and shown once (a cell marked by several lists shows the last
// colour): reddates.ini, `markFile` in `colour` (its list looked up as
// `section` says), the grids' layers under and over the numbers. The
// grids and the printed pages both take their months from here.
MonthLook TMainForm::MonthContent(const TYear &table, std::uint8_t month, const QString &markFile,
                                  std::uint32_t colour, DatesSection section)
{
    const TMonth &shown = table.Months[month];
    // The whole content is worked out first and shown once, so that a cell
    // marked by several lists is painted only in its last colour. The layers
    // over the numbers follow: the schedule's tint, the feasts, the notes.
    MonthLook look;
    GridContent &content = look.content;
    content = EmptyGridContent();
    for (int d = 0; d < shown.Days; ++d) {
        const DayCell cell = CellOfDay(d, shown.FirstDay);
        content.days[cell.weekday][cell.week] = DayNumbers[d];
    }
    FFeatures.Layers().Paint({table, month, OldStyle()}, content, true);
    const GridContent plain = content;
    SetRedDates(QString(), shown.Name, content, DatesSection::Month);
    const GridContent red = content;
    SetAndPaintDates(shown.Name, content, section, markFile, QString::number(table.Year), colour);
    FFeatures.Layers().Paint({table, month, OldStyle()}, content, false);

    // Which list each number's colour comes from, for the legend and the
    // days' names.
    look.sources = GridLayers::NumberSourcesOf(plain, red, content);
    return look;
}

void TMainForm::SetRedDates(const QString &fileName, const QString &monthName, GridContent &content,
                            DatesSection section)
{
    const QString file = fileName.isEmpty() ? JoinPath(FAppDir, kRedDatesFileName) : fileName;
    for (const RedDateList &entry : kRedDateLists)
        SetAndPaintDates(monthName, content, section, file, QLatin1String(entry.key), entry.colour);
}

// Paints into `content` the days that list `listName` of `fileName`
// holds for the grid's month (`monthName`), looked up as `section` says.
// FDatesList keeps the list read.
void TMainForm::SetAndPaintDates(const QString &monthName, GridContent &content,
                                 DatesSection section, const QString &fileName,
                                 const QString &listName, std::uint32_t colour)
{
    FDatesList.clear();
    // A missing file reads as empty and lists no day. The read goes through
    // the refill's one look at each file; asking whether the file exists
    // first cost a system call per grid and list.
    const QString value = section == DatesSection::Month
                              ? ReadIniValue(fileName, monthName, listName)
                              : ReadIniValue(fileName, listName, monthName);
    SplitToList(value, QLatin1Char(','), &FDatesList);
    if (section == DatesSection::YearCounted) {
        lCountDays->setText(QString::number(CountItems(value, QLatin1Char(','))));
        lCountDays->adjustSize();
    }
    PaintListedDays(FDatesList, content, colour);
}

// --- what the blue dates are ------------------------------------------------

MarkFileLook TMainForm::MarkLook() const
{
    return {QFileInfo(FMarkFileName) == QFileInfo(JoinPath(FAppDir, kJobDatesFileName)),
            FMarkColour};
}

// Frames the chosen day (the cell of FCurMonth's Day) and sets today's
// number in bold wherever it is shown. Runs after every change of
// FCurMonth, of its Day or of what the grids show.
void TMainForm::ShowDayMarks()
{
    std::optional<StyleDate> today;
    if (FToday.isValid())
        today = DateInStyle(FToday, OldStyle());
    for (const auto &column : FMonths) {
        for (TMonthObj *grid : column) {
            if (!grid)
                continue;
            // A grid not yet filled shows no month and carries no mark.
            const TMonth *shown = MonthOfGrid(grid);

            std::optional<DayCell> chosen;
            if (shown && grid == FCurMonth)
                chosen = CellOfChosenDay(grid->Day, shown->FirstDay, shown->Days);
            if (chosen)
                grid->MarkChosenDay(chosen->weekday, chosen->week);
            else
                grid->UnmarkChosenDay();

            std::optional<DayCell> todayCell;
            if (shown && today)
                todayCell = CellOfDateIn(*today, grid->GridYear, shown->Number, shown->FirstDay);
            if (todayCell)
                grid->MarkToday(todayCell->weekday, todayCell->week);
            else
                grid->UnmarkToday();
        }
    }
    if (FMonthNotes) // made with the memo
        FMonthNotes->ShowMonths();
    for (WindowFeature *feature : FFeatures)
        feature->DayMarksShown();
}
