// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/schedule/ScheduleLayer.h"

#include "app/CalendarWindow.h"
#include "app/MonthPlacement.h"
#include "marks/ListedDays.h"
#include "marks/MarkFiles.h"
#include "marks/PeriodSchedule.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/HandlerGuard.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QDir>

// Turns the days listed in the schedule file into background tints on the calendar's grids, with
// menu items that show the schedule or delete its file. The check mark of mnShowPeriod is itself
// the shown state: Paint looks at it, and the settings are read into it and written from it. Paint
// asks for the file's value each time it runs with the mark set, so a new fill follows a change of
// the file. Say and AddLegend look at the tints in the grids, not at the file.
ScheduleLayer::ScheduleLayer(CalendarWindow &window, QObject *parent)
    : WindowFeature(window, parent)
{
    mnShowPeriod = window.AddMenuItem(MenuPlace::ServiceSchedule,
                                      QStringLiteral("Показывать график"), "mnShowPeriod");
    mnShowPeriod->setCheckable(true);
    mnClearPeriod = window.AddMenuItem(MenuPlace::ServiceSchedule, QStringLiteral("Убрать график"),
                                       "mnClearPeriod");
    connect(mnShowPeriod, &QAction::triggered, this,
            platform::Guarded([this] { mnShowPeriodClick(); }));
    connect(mnClearPeriod, &QAction::triggered, this,
            platform::Guarded([this] { mnClearPeriodClick(); }));
}

void ScheduleLayer::ReadSettings(const TIniFile &ini, const QString &section)
{
    const ScheduleSettings settings = ReadScheduleSettings(ini, section);
    FColour = settings.Colour;
    // setChecked does not emit triggered, so mnShowPeriodClick does not run and no refill starts
    // from here.
    mnShowPeriod->setChecked(settings.Shown);
}

void ScheduleLayer::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteScheduleSettings(ini, section, {mnShowPeriod->isChecked(), FColour});
}

void ScheduleLayer::ScheduleAdded(std::uint32_t colour)
{
    FColour = colour;
    mnShowPeriod->setChecked(true);
}

void ScheduleLayer::mnShowPeriodClick()
{
    // The action has already flipped its check mark when triggered arrives, so only the refill is
    // left to do.
    Window.FillGridsAgain();
}

void ScheduleLayer::mnClearPeriodClick()
{
    if (!platform::ConfirmBox(QStringLiteral("Убрать график? Файл perioday.ini будет удалён.")))
        return;
    const QString fileName = Window.DataFile(kPeriodDaysFileName);
    if (!RemoveSchedule(fileName))
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    Window.FillGridsAgain();
}

void ScheduleLayer::Paint(const LayerMonth &month, GridContent &content)
{
    if (!mnShowPeriod->isChecked())
        return;
    // The work days tint their cells' background and leave the numbers'
    // colours alone, so that a red holiday on a work day shows both.
    GridContent workDays = content;
    // Without this, a day that came in with a colour of its own would be taken for a work day
    // below.
    for (auto &column : workDays.colours)
        column.fill(kNoMark); // what the schedule marks is what it painted
    QStringList days;
    // The section is the year and the key the month's name; a value of "4,5,8" gives three
    // entries.
    SplitToList(ReadIniValue(Window.DataFile(kPeriodDaysFileName),
                             QString::number(month.table.Year),
                             month.table.Months[month.month].Name),
                QLatin1Char(','), &days);
    PaintListedDays(days, workDays, FColour);
    // Only the tints go back into `content`; the copy and its colours are dropped.
    for (std::size_t d = 0; d < content.days.size(); ++d)
        for (std::size_t w = 0; w < content.days[d].size(); ++w)
            if (workDays.colours[d][w] != kNoMark)
                content.tints[d][w] = FColour;
}

DaySaying ScheduleLayer::Say(const LayerMonth &month) const
{
    const std::uint8_t firstDay = month.table.Months[month.month].FirstDay;
    DaySaying saying;
    // `firstDay` is captured by value because the function is called after Say has returned, when
    // `month` may be gone.
    saying.words = [firstDay](std::uint8_t day, const GridContent &content) {
        // Days count from 1 but CellOfDay is given a count from 0, so day 1 passes 0.
        const DayCell cell = CellOfDay(day - 1, firstDay);
        if (content.tints[cell.weekday][cell.week] == kNoMark)
            return QStringList();
        return QStringList{QStringLiteral("рабочий день графика")};
    };
    return saying;
}

void ScheduleLayer::AddLegend(const std::vector<const GridContent *> &shown,
                              std::vector<LegendEntry> &entries) const
{
    for (const GridContent *content : shown) {
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                // A cell with day 0 holds no day of the month, so a tint there earns no entry.
                if (content->days[d][w] != 0 && content->tints[d][w] != kNoMark) {
                    CellLook sample = LegendSample();
                    sample.tint = FColour;
                    entries.push_back({sample, QStringLiteral("Рабочий день графика")});
                    // One entry serves all the grids shown, so the first tinted day ends the
                    // search; with none, the legend stays as it was.
                    return;
                }
            }
        }
    }
}
