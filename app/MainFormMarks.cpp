// SPDX-License-Identifier: GPL-3.0-or-later
// The marks that tell the user where they are: a frame around the chosen day
// of the current grid and today's number in bold, in every grid that shows it;
// and what the grids' list of layers says of the days: their tooltips, their
// names for screen readers and the legend of what the grids show.
#include "app/MainForm.h"

#include "app/EventNotes.h"
#include "app/GridLayer.h"
#include "app/WindowFeature.h"
#include "calendar/DayToolTip.h"
#include "marks/MarkFiles.h"
#include "marks/StringR.h"
#include "platform/DateText.h"
#include "platform/RadioGroup.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

// What each reddates.ini list means, in the legend and in a day's name, in
// the order of kRedDateLists.
constexpr std::array<const char *, 5> kRedListLegend = {
    "Красные даты", "Синие даты", "Зелёные даты", "Голубые даты", "Лиловые даты"};
constexpr std::array<const char *, 5> kRedListName = {"красная дата", "синяя дата", "зелёная дата",
                                                      "голубая дата", "лиловая дата"};

const char *const kTodayLegend = "Сегодня";
const char *const kTodayName = "сегодня";
const char *const kChosenName = "выбран";
const char *const kChosenLegend = "Выбранный день";

QString Utf8(const char *text)
{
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
            const TMonth *shown = MonthOfGrid(grid);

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
    ShowMonthNotes();
    for (WindowFeature *feature : FFeatures)
        feature->DayMarksShown();
}

void TMainForm::ShowNoteMarks()
{
    for (WindowFeature *feature : FFeatures)
        feature->NotesChanged();
}

void TMainForm::CellsChanged()
{
    for (WindowFeature *feature : FFeatures)
        feature->DayMarksShown();
}

void TMainForm::NameDays(const TYear &table, TMonthObj *grid, std::uint8_t month,
                         const std::vector<DaySaying> &sayings)
{
    NumberSources sources{};
    for (std::size_t c = 0; c < FMonths.size(); ++c)
        for (std::size_t r = 0; r < FMonths[c].size(); ++r)
            if (FMonths[c][r] == grid)
                sources = FNumberSources[c][r];
    const TMonth &shown = table.Months[month];
    // Asked for only when a screen reader reads a day; the marks are read
    // from the grid then, so a note stored since shows in the name.
    grid->SetDayNames([grid, sources, year = table.Year, month, firstDay = shown.FirstDay,
                       oldStyle = OldStyle(), markName = WordsOfMarkFile(ShowsJobDates()).name,
                       sayings](std::uint8_t day) {
        const DayCell cell = CellOfDay(day - 1, firstDay);
        const GridContent &content = grid->Content();
        QStringList parts = {DateWithWeekday({year, month + 1, day}, oldStyle)};
        const std::int8_t source = sources[cell.weekday][cell.week];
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

bool TMainForm::ShowsJobDates() const
{
    return QFileInfo(FMarkFileName) == QFileInfo(DataFile(kJobDatesFileName));
}

std::vector<LegendEntry> TMainForm::ShownLegend() const
{
    // What is shown now, over every grid, today and the chosen day among it.
    std::vector<MonthLook> shown;
    bool today = false;
    bool chosen = false;
    for (std::size_t c = 0; c < FMonths.size(); ++c) {
        for (std::size_t r = 0; r < FMonths[c].size(); ++r) {
            const TMonthObj *grid = FMonths[c][r];
            if (!grid)
                continue;
            shown.push_back({grid->Content(), FNumberSources[c][r]});
            for (std::uint8_t d = 0; d < 7; ++d) {
                for (std::uint8_t w = 0; w < 6; ++w) {
                    if (grid->Content().days[d][w] == 0)
                        continue;
                    today = today || grid->IsToday(d, w);
                    chosen = chosen || grid->IsChosen(d, w);
                }
            }
        }
    }
    return LegendEntries(shown, today, chosen);
}

std::vector<LegendEntry> TMainForm::LegendEntries(const std::vector<MonthLook> &months, bool today,
                                                  bool chosen) const
{
    // Each list that coloured a number.
    std::array<bool, kRedDateLists.size() + 1> lists{};
    for (const MonthLook &month : months) {
        const GridContent &content = month.content;
        for (std::uint8_t d = 0; d < 7; ++d) {
            for (std::uint8_t w = 0; w < 6; ++w) {
                if (content.days[d][w] == 0)
                    continue;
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
        sample.colour = FMarkColour;
        add(sample, WordsOfMarkFile(ShowsJobDates()).legend);
    }
    std::vector<const GridContent *> contents;
    for (const MonthLook &month : months)
        contents.push_back(&month.content);
    // Each layer's entries, in the order of their legend places.
    std::vector<const GridLayer *> layers(FLayers.begin(), FLayers.end());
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

void TMainForm::AnnotateDays(const TYear &table, TMonthObj *grid, std::uint8_t month,
                             const std::vector<DaySaying> &sayings)
{
    // A tooltip is written only when a day is hovered: a fill shows up to 186
    // days, of which the user looks at one or none.
    grid->SetDayToolTips([days = table.Months[month].Days, sayings](std::uint8_t day) {
        if (day > days)
            return QString();
        QStringList lines;
        for (const DaySaying &saying : sayings)
            if (saying.toolTip)
                lines << saying.toolTip(day);
        return lines.join(QLatin1Char('\n'));
    });
}
