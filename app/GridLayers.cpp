// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridLayers.h"

#include "app/MonthPlacement.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"

#include <QStringList>
#include <algorithm>

namespace {

// What each reddates.ini list means, in the legend and in a day's name, in
// the order of kRedDateLists.
constexpr std::array<const char *, 5> kRedListLegend = {
    "Красные даты", "Синие даты", "Зелёные даты", "Голубые даты", "Лиловые даты"};
// Indexed by the same list number as kRedListLegend, so both arrays must keep the order and length
// of kRedDateLists. Its size is also the bound NameDays uses to tell a red-date list (0 to 4) from
// the mark file (5).
constexpr std::array<const char *, 5> kRedListName = {"красная дата", "синяя дата", "зелёная дата",
                                                      "голубая дата", "лиловая дата"};

const char *const kTodayLegend = "Сегодня";
const char *const kTodayName = "сегодня";
const char *const kChosenName = "выбран";
const char *const kChosenLegend = "Выбранный день";

QString Utf8(const char *text)
{
    // The texts are Cyrillic, so the bytes must be decoded as UTF-8; a Latin-1 conversion would
    // garble them.
    return QString::fromUtf8(text);
}

// What the blue dates are, in the legend and in a day's name: the job dates,
// or the dates of a file the user opened. Never the file's name: the user
// knows the dates by what they mean.
struct MarkFileWords {
    QString legend;
    QString name;
};
MarkFileWords WordsOfMarkFile(bool jobDates)
{
    if (jobDates)
        return {QStringLiteral("Рабочие даты"), QStringLiteral("рабочая дата")};
    return {QStringLiteral("Даты открытого файла"), QStringLiteral("дата открытого файла")};
}

} // namespace

// Keeps the list sorted at insertion: upper_bound puts a layer after those of the same place, so
// equals stay in the order they were added. Only the pointer is kept and nothing here deletes it,
// so the layer must outlive its use through this list.
void GridLayers::Add(GridLayer *layer)
{
    m_layers.insert(std::upper_bound(m_layers.begin(), m_layers.end(), layer,
                                     [](const GridLayer *a, const GridLayer *b) {
                                         return a->Place() < b->Place();
                                     }),
                    layer);
}

// GridFill::MonthContent calls this twice for a month, with `under` true before the date lists
// colour the numbers and false after them. Within one call a later layer paints over what an
// earlier one left.
void GridLayers::Paint(const LayerMonth &month, GridContent &content, bool under) const
{
    for (GridLayer *layer : m_layers)
        if (layer->UnderNumbers() == under)
            layer->Paint(month, content);
}

// Gives one entry per layer, also for a layer that says nothing; its functions are then empty and
// must be tested before a call.
std::vector<DaySaying> GridLayers::Sayings(const LayerMonth &month) const
{
    std::vector<DaySaying> sayings;
    for (const GridLayer *layer : m_layers)
        sayings.push_back(layer->Say(month));
    return sayings;
}

std::vector<LegendEntry> GridLayers::Legend(const std::vector<MonthLook> &months,
                                            const MarkFileLook &mark, bool today, bool chosen) const
{
    // Each list that coloured a number.
    std::array<bool, kRedDateLists.size() + 1> lists{};
    for (const MonthLook &month : months) {
        const GridContent &content = month.content;
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                // A cell without a day holds 0 and has no number to explain.
                if (content.days[d][w] == 0)
                    continue;
                // -1 means no list coloured the number. Sources 0 to 4 mark the red-date lists,
                // and 5 falls in the extra last slot, the mark file's.
                if (const std::int8_t source = month.sources[d][w]; source >= 0)
                    lists[static_cast<std::size_t>(source)] = true;
            }
        }
    }
    std::vector<LegendEntry> entries;
    const auto add = [&](CellLook sample, const QString &text) {
        entries.push_back({std::move(sample), text});
    };
    for (std::size_t k = 0; k < kRedDateLists.size(); ++k) {
        if (!lists[k])
            continue;
        CellLook sample = LegendSample();
        sample.colour = kRedDateLists[k].colour;
        add(sample, Utf8(kRedListLegend[k]));
    }
    if (lists[kRedDateLists.size()]) {
        CellLook sample = LegendSample();
        sample.colour = mark.colour;
        add(sample, WordsOfMarkFile(mark.jobDates).legend);
    }
    std::vector<const GridContent *> contents;
    for (const MonthLook &month : months)
        contents.push_back(&month.content);
    // Each layer's entries, in the order of their legend places.
    std::vector<const GridLayer *> layers = List();
    // Sorts a copy, so the painting order is untouched. The stable sort leaves layers that share a
    // legend place in the order of their own places.
    std::stable_sort(layers.begin(), layers.end(), [](const GridLayer *a, const GridLayer *b) {
        return a->LegendPlace() < b->LegendPlace();
    });
    for (const GridLayer *layer : layers)
        layer->AddLegend(contents, entries);
    if (today) {
        CellLook sample = LegendSample();
        sample.today = true;
        add(sample, Utf8(kTodayLegend));
    }
    if (chosen) {
        CellLook sample = LegendSample();
        sample.chosen = true;
        add(sample, Utf8(kChosenLegend));
    }
    return entries;
}

// The stored function outlives this call, while `month.table` may be a caller's local, as in
// PaintGrid. So it copies the day count and the sayings and keeps no reference to the month.
void GridLayers::ShowToolTips(TMonthObj *grid, const LayerMonth &month,
                              const std::vector<DaySaying> &sayings)
{
    // A tooltip is written only when a day is hovered: a fill shows up to 186
    // days, of which the user looks at one or none.
    grid->SetDayToolTips([days = month.table.Months[month.month].Days, sayings](std::uint8_t day) {
        // In a month of 30 days, day 31 gets no text.
        if (day > days)
            return QString();
        QStringList lines;
        // Calling an empty std::function throws, hence the test.
        for (const DaySaying &saying : sayings)
            if (saying.toolTip)
                lines << saying.toolTip(day);
        return lines.join(QLatin1Char('\n'));
    });
}

void GridLayers::NameDays(TMonthObj *grid, const LayerMonth &month, const NumberSources &sources,
                          const MarkFileLook &mark, const std::vector<DaySaying> &sayings)
{
    const TMonth &shown = month.table.Months[month.month];
    // Asked for only when a screen reader reads a day; the marks are read
    // from the grid then, so a note stored since shows in the name.
    grid->SetDayNames([grid, sources, year = month.table.Year, number = month.month,
                       firstDay = shown.FirstDay, oldStyle = month.oldStyle,
                       markName = WordsOfMarkFile(mark.jobDates).name, sayings](std::uint8_t day) {
        // Days count from 1 here but CellOfDay counts from 0; the month is the other way round,
        // stored from 0 and passed to DateWithWeekday as `number + 1`.
        const DayCell cell = CellOfDay(day - 1, firstDay);
        const GridContent &content = grid->Content();
        QStringList parts = {DateWithWeekday({year, number + 1, day}, oldStyle)};
        const std::int8_t source = sources[cell.weekday][cell.week];
        // Source 0 adds "красная дата", 5 adds the mark file's words, and -1 adds nothing.
        if (source >= 0 && static_cast<std::size_t>(source) < kRedListName.size())
            parts << Utf8(kRedListName[static_cast<std::size_t>(source)]);
        else if (source >= 0)
            parts << markName;
        for (const DaySaying &saying : sayings)
            if (saying.words)
                parts << saying.words(day, content);
        if (grid->IsToday(cell.weekday, cell.week))
            parts << Utf8(kTodayName);
        if (grid->IsChosen(cell.weekday, cell.week))
            parts << Utf8(kChosenName);
        return parts.join(QStringLiteral(", "));
    });
}

// Compares three snapshots of the same cells. A number the lists turned to the colour of
// kRedDateLists[1] gets 1; if the mark file then changes it, 5 replaces the 1. A list that paints
// a cell in the colour it already had leaves no trace, so the source stays as it was.
NumberSources GridLayers::NumberSourcesOf(const GridContent &plain, const GridContent &red,
                                          const GridContent &marked)
{
    NumberSources sources{};
    for (std::size_t d = 0; d < sources.size(); ++d) {
        for (std::size_t w = 0; w < sources[d].size(); ++w) {
            sources[d][w] = -1;
            // There is no early exit: if two lists shared a colour, the later one would be named.
            for (std::size_t k = 0; k < kRedDateLists.size(); ++k)
                if (red.colours[d][w] != plain.colours[d][w] &&
                    red.colours[d][w] == kRedDateLists[k].colour)
                    sources[d][w] = static_cast<std::int8_t>(k);
            if (marked.colours[d][w] != red.colours[d][w])
                sources[d][w] = static_cast<std::int8_t>(kRedDateLists.size());
        }
    }
    return sources;
}
