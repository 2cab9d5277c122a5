// SPDX-License-Identifier: GPL-3.0-or-later
// The work/rest schedule as a lasting layer of the calendar: while it is
// shown, every fill of the grids paints perioday.ini over them, each grid from
// the section of its own year; the layer's state lives in calendar.ini; and
// the schedule can be removed.
#include "app/MainForm.h"

#include "marks/MarkFiles.h"
#include "marks/PeriodSchedule.h"
#include "marks/PeriodUnit.h"
#include "marks/StringR.h"
#include "platform/Errors.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QDir>

void TMainForm::PaintScheduleLayer(const TYear &aYear, const QString &monthName,
                                   GridContent &content)
{
    if (!FSchedule.Shown)
        return;
    // The work days tint their cells' background and leave the numbers'
    // colours alone, so that a red holiday on a work day shows both.
    GridContent workDays = content;
    for (auto &column : workDays.colours)
        column.fill(kNoMark); // what the schedule marks is what it painted
    SetAndPaintDates(monthName, workDays, DatesSection::Year,
                     JoinPath(FAppDir, kPeriodDaysFileName), QString::number(aYear.Year),
                     FSchedule.Colour);
    for (std::size_t d = 0; d < content.days.size(); ++d)
        for (std::size_t w = 0; w < content.days[d].size(); ++w)
            if (workDays.colours[d][w] != kNoMark)
                content.tints[d][w] = FSchedule.Colour;
}

void TMainForm::ShowScheduleLayer(std::uint32_t colour)
{
    FSchedule.Colour = colour;
    FSchedule.Shown = true;
    mnShowPeriod->setChecked(true);
}

void TMainForm::mnShowPeriodClick()
{
    FSchedule.Shown = mnShowPeriod->isChecked();
    ComboMonthChange();
}

void TMainForm::mnClearPeriodClick()
{
    if (!platform::ConfirmBox(QStringLiteral("Убрать график? Файл perioday.ini будет удален.")))
        return;
    const QString fileName = JoinPath(FAppDir, kPeriodDaysFileName);
    if (!RemoveSchedule(fileName))
        throw platform::IniWriteError(QDir::toNativeSeparators(fileName));
    ComboMonthChange();
}
