// SPDX-License-Identifier: GPL-3.0-or-later
// Week numbers beside the weeks of every grid ("Номера недель" in "Сервис",
// just before "Условные обозначения") and their key in calendar.ini.
#include "app/MainForm.h"

#include "calendar/DateStyles.h"
#include "calendar/IsoWeek.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kWeekNumbersKey = QStringLiteral("ShowWeekNumbers");

} // namespace

void TMainForm::BuildWeekNumbers()
{
    mnWeekNumbers = new QAction(QStringLiteral("Номера недель"), mnService);
    mnWeekNumbers->setObjectName(QStringLiteral("mnWeekNumbers"));
    mnWeekNumbers->setCheckable(true);
    mnWeekNumbers->setToolTip(
        QStringLiteral("Номера недель по международному стандарту рядом с неделями месяцев"));
    // The legend stays right before the "Пасхалия" submenu.
    mnService->insertAction(mnLegend, mnWeekNumbers);
    connect(mnWeekNumbers, &QAction::triggered, this,
            platform::Guarded([this] { mnWeekNumbersClick(); }));
}

void TMainForm::mnWeekNumbersClick()
{
    // The numbers are known to every grid from its fill; showing them only
    // makes room for their strip.
    PlaceGrids();
}

void TMainForm::NumberWeeks(const TYear &table, std::uint8_t month, TMonthObj *grid)
{
    // A stored year is the astronomical year (0 for the year shown as -1).
    // The rows are the same days in either style, so an old-style month
    // shows the ISO weeks of those days.
    const std::int32_t first = JdnFromDate({table.Year, month + 1, 1}, OldStyle());
    grid->SetWeekNumbers(WeekNumbersOfMonth(first, table.Months[month].Days));
}

void TMainForm::ReadWeekNumbersSetting(const TIniFile &ini, const QString &section)
{
    mnWeekNumbers->setChecked(ini.ReadBool(section, kWeekNumbersKey, false));
}

void TMainForm::WriteWeekNumbersSetting(TIniFile &ini, const QString &section)
{
    WriteBoolOnceChanged(ini, section, kWeekNumbersKey, mnWeekNumbers->isChecked());
}
