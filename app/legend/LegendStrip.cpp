// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/legend/LegendStrip.h"

#include "app/CalendarWindow.h"
#include "calendar/DayLegend.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>

namespace {

const QString kLegendKey = QStringLiteral("ShowLegend");

} // namespace

LegendStrip::LegendStrip(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnLegend = window.AddMenuItem(MenuPlace::ServiceLegend, QStringLiteral("Условные обозначения"),
                                  "mnLegend");
    mnLegend->setCheckable(true);
    connect(mnLegend, &QAction::triggered, this, platform::Guarded([this] { mnLegendClick(); }));
    FLegend = new TDayLegend(nullptr);
    FLegend->hide();
    // A link of an entry ("Загрузить постановление...") runs what its layer gave it.
    connect(FLegend, &TDayLegend::linkActivated, this, platform::Guarded([this](std::size_t k) {
                // A copy: what it does fills the strip anew.
                const std::vector<LegendEntry> &entries = FLegend->Entries();
                const std::function<void()> click =
                    k < entries.size() ? entries[k].onClick : std::function<void()>();
                if (click)
                    click();
            }));
    window.PlaceUnderGrids(FLegend, [this](int width) { return Height(width); });
}

LegendStrip::~LegendStrip()
{
    // Entries not made yet are not made of a window being taken down.
    if (FLegend)
        FLegend->SetEntriesWhenAsked(nullptr);
}

int LegendStrip::Height(int width) const
{
    return mnLegend->isChecked() ? FLegend->HeightFor(width) : 0;
}

void LegendStrip::mnLegendClick()
{
    FLegend->setVisible(mnLegend->isChecked());
    Window.FitWindow();
    ShowLegend();
}

void LegendStrip::ShowLegend()
{
    // Hidden, the strip makes its entries only when they are asked for:
    // the grids change their marks several times at every month step.
    if (!mnLegend->isChecked()) {
        FLegend->SetEntriesWhenAsked([this] { return Window.ShownLegend(); });
        return;
    }
    FLegend->SetEntries(Window.ShownLegend());
    // More entries than the strip's rows hold make it, and the window, taller.
    if (FLegend->isVisibleTo(FLegend->parentWidget()) &&
        FLegend->height() != Height(FLegend->width()))
        Window.FitWindow();
}

void LegendStrip::ReadSettings(const TIniFile &ini, const QString &section)
{
    mnLegend->setChecked(ini.ReadBool(section, kLegendKey, false));
    FLegend->setVisible(mnLegend->isChecked());
}

void LegendStrip::WriteSettings(TIniFile &ini, const QString &section) const
{
    WriteBoolOnceChanged(ini, section, kLegendKey, mnLegend->isChecked());
}
