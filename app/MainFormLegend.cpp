// SPDX-License-Identifier: GPL-3.0-or-later
// The legend under the grids ("Условные обозначения" in "Сервис", before the
// "Пасхалия" submenu), its key
// in calendar.ini, and the notes' marks following the record button.
#include "app/MainForm.h"

#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kLegendKey = QStringLiteral("ShowLegend");

} // namespace

void TMainForm::BuildDayLayers()
{
    // Just before the "Пасхалия" submenu, which ends the menu.
    mnLegend =
        AddMenuItem(MenuPlace::ServiceLegend, QStringLiteral("Условные обозначения"), "mnLegend");
    mnLegend->setCheckable(true);
    connect(mnLegend, &QAction::triggered, this, platform::Guarded([this] { mnLegendClick(); }));

    FLegend = new TDayLegend(MainPanel);
    FLegend->hide();
    PlaceUnderGrids(FLegend, [this](int width) { return LegendHeight(width); });

    // Runs after the record button's own handler, stored or not: the marks
    // then show what events.ini holds.
    connect(bbtnEventRecord, &QToolButton::clicked, this,
            platform::Guarded([this] { ShowNoteMarks(); }));
}

int TMainForm::LegendHeight(int width) const
{
    return mnLegend && mnLegend->isChecked() ? FLegend->HeightFor(width) : 0;
}

void TMainForm::mnLegendClick()
{
    FLegend->setVisible(mnLegend->isChecked());
    ApplyFormSize();
    ShowLegend();
}

void TMainForm::ReadLegendSetting(const TIniFile &ini, const QString &section)
{
    mnLegend->setChecked(ini.ReadBool(section, kLegendKey, false));
    FLegend->setVisible(mnLegend->isChecked());
}

void TMainForm::WriteLegendSetting(TIniFile &ini, const QString &section)
{
    WriteBoolOnceChanged(ini, section, kLegendKey, mnLegend->isChecked());
}
