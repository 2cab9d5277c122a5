// SPDX-License-Identifier: GPL-3.0-or-later
// The grids' list of layers: the layers stand, paint and speak in the order
// of their places whatever the order they came in; the legend names each
// list that coloured a number, then the layers in the order of their legend
// places, then today and the chosen day; tooltips and a day's name for a
// screen reader join what every layer says of the day.
#include "app/GridLayers.h"

#include "FakeCalendarWindow.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A layer that marks day 1, says its name and enters the legend by it.
class NamedLayer : public GridLayer {
public:
    NamedLayer(QString name, LayerPlace place, LayerPlace legendPlace, bool under = false)
        : m_name(std::move(name)), m_place(place), m_legendPlace(legendPlace), m_under(under)
    {
    }
    LayerPlace Place() const override { return m_place; }
    LayerPlace LegendPlace() const override { return m_legendPlace; }
    bool UnderNumbers() const override { return m_under; }
    void Paint(const LayerMonth &, GridContent &content) override
    {
        content.colours[0][0] = content.colours[0][0] * 10 + static_cast<std::uint32_t>(m_place);
    }
    DaySaying Say(const LayerMonth &) const override
    {
        return {[name = m_name](std::uint8_t) { return QStringList{name}; },
                [name = m_name](std::uint8_t, const GridContent &) { return QStringList{name}; }};
    }
    void AddLegend(const std::vector<const GridContent *> &,
                   std::vector<LegendEntry> &entries) const override
    {
        entries.push_back({LegendSample(), m_name});
    }

private:
    QString m_name;
    LayerPlace m_place;
    LayerPlace m_legendPlace;
    bool m_under;
};

QStringList Texts(const std::vector<LegendEntry> &entries)
{
    QStringList texts;
    for (const LegendEntry &entry : entries)
        texts << entry.text;
    return texts;
}

TEST(GridLayers, StandPaintAndSpeakInTheOrderOfTheirPlaces)
{
    NamedLayer notes(QStringLiteral("notes"), LayerPlace::Notes, LayerPlace::Notes);
    NamedLayer schedule(QStringLiteral("schedule"), LayerPlace::Schedule, LayerPlace::Schedule,
                        true);
    NamedLayer feasts(QStringLiteral("feasts"), LayerPlace::Feasts, LayerPlace::Shifts);
    GridLayers layers;
    for (GridLayer *layer : {static_cast<GridLayer *>(&notes), static_cast<GridLayer *>(&schedule),
                             static_cast<GridLayer *>(&feasts)})
        layers.Add(layer);
    EXPECT_EQ(layers.List(), (std::vector<const GridLayer *>{&schedule, &feasts, &notes}));

    const TYear year = FakeCalendarWindow::Table(2007, false, 0);
    const LayerMonth march{year, 2, false};
    GridContent content = EmptyGridContent();
    content.colours[0][0] = 0;
    layers.Paint(march, content, true);
    EXPECT_EQ(content.colours[0][0], std::uint32_t(LayerPlace::Schedule));
    layers.Paint(march, content, false);
    EXPECT_EQ(content.colours[0][0],
              (std::uint32_t(LayerPlace::Schedule) * 10 + std::uint32_t(LayerPlace::Feasts)) * 10 +
                  std::uint32_t(LayerPlace::Notes));

    QWidget parent;
    TMonthObj grid(0, 0, 160, 120, 0, QStringLiteral(" Март "), &parent);
    grid.ShowContent(FakeCalendarWindow::Numbers(year, 2));
    const std::vector<DaySaying> sayings = layers.Sayings(march);
    GridLayers::ShowToolTips(&grid, march, sayings);
    const DayCell first = CellOfDay(0, year.Months[2].FirstDay);
    EXPECT_EQ(grid.DayToolTipText(first.weekday, first.week),
              QStringLiteral("schedule\nfeasts\nnotes"));
    NumberSources sources{};
    for (auto &weekday : sources)
        weekday.fill(-1);
    sources[first.weekday][first.week] = 0;
    GridLayers::NameDays(&grid, march, sources, {true, clBlue}, sayings);
    EXPECT_EQ(grid.DayName(first.weekday, first.week),
              DateWithWeekday({2007, 3, 1}, false) +
                  QStringLiteral(", красная дата, schedule, feasts, notes"));
}

TEST(GridLayers, TheLegendNamesTheListsThenTheLayersThenTodayAndTheChosenDay)
{
    NamedLayer notes(QStringLiteral("notes"), LayerPlace::Notes, LayerPlace::Notes);
    NamedLayer feasts(QStringLiteral("feasts"), LayerPlace::Feasts, LayerPlace::Shifts);
    NamedLayer shifts(QStringLiteral("shifts"), LayerPlace::Shifts, LayerPlace::Production);
    GridLayers layers;
    layers.Add(&notes);
    layers.Add(&feasts);
    layers.Add(&shifts);

    const TYear year = FakeCalendarWindow::Table(2007, false, 0);
    MonthLook look{FakeCalendarWindow::Numbers(year, 2), {}};
    for (auto &weekday : look.sources)
        weekday.fill(-1);
    const DayCell first = CellOfDay(0, year.Months[2].FirstDay);
    const DayCell second = CellOfDay(1, year.Months[2].FirstDay);
    look.sources[first.weekday][first.week] = 2;   // a green date
    look.sources[second.weekday][second.week] = 5; // the mark file
    EXPECT_EQ(Texts(layers.Legend({look}, {true, clBlue}, true, true)),
              QStringList({"Зелёные даты", "Рабочие даты", "shifts", "feasts", "notes", "Сегодня",
                           "Выбранный день"}));
    EXPECT_EQ(Texts(layers.Legend({look}, {false, clBlue}, false, false)),
              QStringList({"Зелёные даты", "Даты открытого файла", "shifts", "feasts", "notes"}));
}

// Which list painted a number is read from the cells before and after the
// red-date lists and the mark file: a list by its colour where the lists
// changed the cell, the mark file where it changed the cell again.
TEST(GridLayers, ANumberIsKnownByTheListThatChangedItsColour)
{
    const std::uint32_t none = EmptyGridContent().colours[0][0];
    const std::uint32_t red = kRedDateLists[0].colour;
    const std::uint32_t violet = kRedDateLists[4].colour;
    const std::uint32_t tint = 0x123456; // a layer's, no list's
    const std::int8_t markFile = static_cast<std::int8_t>(kRedDateLists.size());
    struct Case {
        const char *what;
        std::uint32_t plain, afterLists, afterMarkFile;
        std::int8_t source;
    };
    const Case cases[] = {
        {"no list", none, none, none, -1},
        {"the first list", none, red, red, 0},
        {"the last list", none, violet, violet, 4},
        {"a layer under the numbers in a list's colour", red, red, red, -1},
        {"a list over a layer's colour", tint, violet, violet, 4},
        {"the mark file over a list", none, red, clBlue, markFile},
        {"the mark file alone", none, none, clBlue, markFile},
        {"the mark file in the list's own colour", none, red, red, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridContent plain = EmptyGridContent();
        GridContent lists = plain;
        GridContent marked = plain;
        plain.colours[3][2] = c.plain;
        lists.colours[3][2] = c.afterLists;
        marked.colours[3][2] = c.afterMarkFile;
        const NumberSources sources = GridLayers::NumberSourcesOf(plain, lists, marked);
        for (std::size_t d = 0; d < sources.size(); ++d)
            for (std::size_t w = 0; w < sources[d].size(); ++w)
                EXPECT_EQ(sources[d][w], d == 3 && w == 2 ? c.source : -1) << d << "," << w;
    }
}

} // namespace
