// SPDX-License-Identifier: GPL-3.0-or-later
// Month placement, painting of the mark files, and the open command.
#include "app/MainForm.h"

#include "app/GridFill.h"
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "app/YearSteps.h"
#include "app/monthnotes/MonthNotesPanel.h"
#include "calendar/DateStyles.h"
#include "calendar/DayToolTip.h"
#include "marks/ListedDays.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/GroupBoxFrame.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>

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
    FFill->Fill(monthIndex, JoinPath(FAppDir, kJobDatesFileName), clBlue);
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
    FFill->Fill(monthIndex, JoinPath(FAppDir, fileName), colour);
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
    FFill->Repaint(static_cast<std::uint8_t>(ComboMonth->currentIndex()), fileName, clBlue);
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
            const TMonth *shown = FShown.MonthOfGrid(grid);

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
