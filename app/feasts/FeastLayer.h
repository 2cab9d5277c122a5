// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Both styles at a glance: the tooltip of every day cell begins with the day
// in both styles, its weekday, day of the year and Julian Day; and the
// "Пасхалия" submenu (at the end of "Сервис"), whose feasts are marked over
// all mark files, named in the tooltip, read out and listed in the legend.
// Its key of calendar.ini, "Paschalia", is written only once it is not "Нет".
// With a Paschalia chosen the layer shows its church year (ChurchDayOf): all
// the feasts with the feast mark, the fast days with a band, the memorial
// days with a bar, each named in the tooltip, read out, listed in the legend
// and printed. The "Церковный год" submenu just before it chooses which of
// the three; all are shown by default, and each of the keys "ChurchFeasts",
// "ChurchFasts", "ChurchMemorials" is written only once it is off. Without
// the feasts of the church year the Paschalia's four movable feasts stay
// marked. While the Paschalia is "Нет" nothing is computed.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "calendar/Paschalia.h"

class QAction;
class QMenu;

class FeastLayer : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    FeastLayer(CalendarWindow &window, QObject *parent);

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;
    GridLayer *Layer() override { return this; }

    LayerPlace Place() const override { return LayerPlace::Feasts; }
    void Paint(const LayerMonth &month, GridContent &content) override;
    DaySaying Say(const LayerMonth &month) const override;
    void AddLegend(const std::vector<const GridContent *> &shown,
                   std::vector<LegendEntry> &entries) const override;

    QMenu *mnPaschalia = nullptr;
    QAction *mnPaschaliaNone = nullptr;
    QAction *mnPaschaliaOrthodox = nullptr;
    QAction *mnPaschaliaWestern = nullptr;
    Paschalia FPaschalia = Paschalia::None; // the feasts marked
    void mnPaschaliaClick(Paschalia choice);

    QMenu *mnChurchYear = nullptr;        // "Церковный год"
    QAction *mnChurchFeasts = nullptr;    // "Праздники", checkable
    QAction *mnChurchFasts = nullptr;     // "Посты", checkable
    QAction *mnChurchMemorials = nullptr; // "Дни поминовения", checkable
    bool FShowFeasts = true;
    bool FShowFasts = true;
    bool FShowMemorials = true;
    void mnChurchYearClick();

private:
    QAction *PaschaliaAction(Paschalia choice) const;
    bool ChurchYearShown() const;
};
