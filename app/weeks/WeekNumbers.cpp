// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/weeks/WeekNumbers.h"

#include "app/CalendarWindow.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>

namespace {

// Adds a checkable menu item that shows or hides the strips of week numbers and keeps the choice
// in the settings. The item's check mark is the only copy of that choice here: a click,
// ReadSettings and WriteSettings all go by it.
const QString kWeekNumbersKey = QStringLiteral("ShowWeekNumbers");

} // namespace

WeekNumbers::WeekNumbers(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnWeekNumbers = window.AddMenuItem(MenuPlace::ServiceWeeks, QStringLiteral("Номера недель"),
                                       "mnWeekNumbers");
    mnWeekNumbers->setCheckable(true);
    mnWeekNumbers->setToolTip(
        QStringLiteral("Номера недель по международному стандарту рядом с неделями месяцев"));
    // `triggered` comes from the user's click, not from setChecked, so loading the settings does
    // not run this handler.
    connect(mnWeekNumbers, &QAction::triggered, this,
            platform::Guarded([this] { mnWeekNumbersClick(); }));
}

void WeekNumbers::mnWeekNumbersClick()
{
    // The numbers are known to every grid from its fill; showing them only
    // makes room for their strip.
    Window.ShowWeekStrips(mnWeekNumbers->isChecked());
}

void WeekNumbers::ReadSettings(const TIniFile &ini, const QString &section)
{
    mnWeekNumbers->setChecked(ini.ReadBool(section, kWeekNumbersKey, false));
    // Called here because setChecked alone would move the check mark and leave the strips as they
    // were.
    Window.ShowWeekStrips(mnWeekNumbers->isChecked());
}

void WeekNumbers::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteBoolOnceChanged(ini, section, kWeekNumbersKey, mnWeekNumbers->isChecked());
}
