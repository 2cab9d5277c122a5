// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ShiftPattern.h"

#include "calendar/FloorDiv.h"
#include "platform/Plural.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace {

// Pale tints (COLORREF 0x00BBGGRR), light enough for the day's number to
// stay readable over them.
constexpr std::uint32_t kTintDay = 0x00A8EEFFu;      // pale yellow
constexpr std::uint32_t kTintNight = 0x00FFC8B4u;    // pale blue
constexpr std::uint32_t kTintSleepOff = 0x00F5D7E6u; // pale lavender
constexpr std::uint32_t kTintDayOff = 0x00CDF0CDu;   // pale green
constexpr std::uint32_t kTintVacation = 0x00AAD7FFu; // pale orange
constexpr std::uint32_t kTintSick = 0x00C8C8FFu;     // pale pink
constexpr std::uint32_t kTintSwap = 0x0080E0F0u;     // pale olive
constexpr std::uint32_t kTintFullDay = 0x00EBEBBEu;  // pale teal

// Fills the fields by position, so the argument order must follow the declaration order of
// ShiftKind. The names arrive as UTF-8 bytes, where a Cyrillic letter takes two; decoded by
// fromUtf8 it is one QChar, the unit kMaxShortNameLength counts.
ShiftKind Kind(const char *shortName, const char *name, std::uint32_t colour, Centihours hours,
               Centihours nextDay = 0, bool absence = false)
{
    return {QString::fromUtf8(shortName), QString::fromUtf8(name), colour, hours, nextDay, absence};
}

// These objects are built at run time during static initialisation, so DefaultShiftKinds and
// ShiftPresets, which copy them, must not be called from the initialiser of another source file's
// global.
const ShiftKind kDay = Kind("Д", "День", kTintDay, 1200);
// 800 of the 1200 hundredths fall after midnight, which leaves 400 (4 hours) for the day the shift
// begins on.
const ShiftKind kNight = Kind("Н", "Ночь", kTintNight, 1200, 800);
const ShiftKind kSleepOff = Kind("О", "Отсыпной", kTintSleepOff, 0);
const ShiftKind kDayOff = Kind("В", "Выходной", kTintDayOff, 0);

// Orders hand-set ranges by crew, then by first day.
bool OverrideBefore(const ShiftOverride &a, const ShiftOverride &b)
{
    // The last day needs no place in the key: ranges of one crew never overlap, so no two of them
    // share a first day.
    return std::tie(a.Crew, a.FirstDay) < std::tie(b.Crew, b.FirstDay);
}

// ShiftOn and MonthShifts ask this before they call CycleIndex, which indexes Crews unchecked.
bool HasCrew(const ShiftSchedule &schedule, int crew)
{
    return crew >= 0 && crew < int(schedule.Crews.size());
}

// The first hand-set range of `crew` that ends on or after `day`.
std::vector<ShiftOverride>::const_iterator FirstOverrideFrom(const ShiftSchedule &schedule,
                                                             int crew, std::int32_t day)
{
    // The binary search needs the predicate true for a leading stretch and false after it. That
    // holds because Overrides is sorted and one crew's ranges do not overlap, so their last days
    // rise along with their first days. With ranges 10..12 and 20..25, day 15 yields 20..25: the
    // caller must still test the crew and the first day.
    return std::partition_point(schedule.Overrides.begin(), schedule.Overrides.end(),
                                [&](const ShiftOverride &o) {
                                    return o.Crew < crew || (o.Crew == crew && o.LastDay < day);
                                });
}

} // namespace

std::vector<ShiftKind> DefaultShiftKinds()
{
    return {kDay,
            kNight,
            kSleepOff,
            kDayOff,
            Kind("ОТ", "Отпуск", kTintVacation, 0, 0, true),
            Kind("Б", "Больничный", kTintSick, 0, 0, true),
            Kind("З", "Замена", kTintSwap, 1200)};
}

ShiftSchedule DefaultShiftSchedule(std::int32_t startDay)
{
    ShiftSchedule schedule;
    schedule.Kinds = DefaultShiftKinds();
    schedule.StartDay = startDay;
    schedule.Crews = {{DefaultCrewName(0), 0}};
    return schedule;
}

QString DefaultCrewName(int index)
{
    return QStringLiteral("Бригада %1").arg(index + 1);
}

int FindShiftKind(const std::vector<ShiftKind> &kinds, const QString &shortName)
{
    const auto it = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const ShiftKind &k) { return k.ShortName == shortName; });
    return it == kinds.end() ? -1 : int(it - kinds.begin());
}

int CycleIndex(const ShiftSchedule &schedule, int crew, std::int32_t day)
{
    // |day - StartDay| < 30,000,000 for the calendar's years and any start
    // day of them; the offset adds at most kMaxCrewOffset.
    const std::int32_t length = std::int32_t(schedule.Cycle.size()); // 1..366
    // The difference can be negative, so the remainder has to be floored. With a cycle of 4,
    // StartDay 100 and Offset 1, day 100 gives -1 and so index 3, and day 101 gives 0. An empty
    // cycle would make the divisor zero; callers rule it out first.
    return FloorMod(day - schedule.StartDay - schedule.Crews[std::size_t(crew)].Offset, length);
}

ShiftDay ShiftOn(const ShiftSchedule &schedule, int crew, std::int32_t day)
{
    // The start day is tested before the overrides are searched, which is why a hand-set range
    // reaching back before it shows nothing there.
    if (schedule.Cycle.empty() || !HasCrew(schedule, crew) || day < schedule.StartDay)
        return {};
    const auto it = FirstOverrideFrom(schedule, crew, day);
    // The range found ends on or after `day`, but it may begin later or belong to the next crew,
    // in which case the cycle decides.
    if (it != schedule.Overrides.end() && it->Crew == crew && it->FirstDay <= day)
        return {it->Kind, true};
    return {schedule.Cycle[std::size_t(CycleIndex(schedule, crew, day))], false};
}

std::array<ShiftDay, 31> MonthShifts(const ShiftSchedule &schedule, int crew, std::int32_t firstDay,
                                     int days)
{
    std::array<ShiftDay, 31> month{};
    if (schedule.Cycle.empty() || !HasCrew(schedule, crew))
        return month;
    // Keeps every index into the 31 entries in bounds, whatever a caller passes.
    days = std::clamp(days, 0, 31);
    // The days before the start day stay empty: `skip` of them, 0..days.
    const int skip =
        int(std::clamp<std::int64_t>(std::int64_t{schedule.StartDay} - firstDay, 0, days));
    const int length = int(schedule.Cycle.size());
    // With StartDay 110 and firstDay 100, `skip` is 10 and the cycle is entered at day 110. From
    // there the index is only stepped and wrapped, in place of a division for each day. If `skip`
    // equals `days` the loop does not run and the index goes unused.
    int index = CycleIndex(schedule, crew, firstDay + skip);
    for (int n = skip; n < days; ++n) {
        month[std::size_t(n)] = {schedule.Cycle[std::size_t(index)], false};
        if (++index == length)
            index = 0;
    }
    const std::int32_t lastDay = firstDay + days - 1;
    // The first range may have begun before this month. The sort order lets the loop stop at the
    // first range of another crew or one that starts after the month.
    for (auto it = FirstOverrideFrom(schedule, crew, firstDay);
         it != schedule.Overrides.end() && it->Crew == crew && it->FirstDay <= lastDay; ++it) {
        // Cuts the range to the days shown and to those from the start day on. With firstDay 100
        // and `skip` 2, a range 95..103 marks days 102 and 103, entries 2 and 3.
        const std::int32_t from = std::max(it->FirstDay, firstDay + skip);
        const std::int32_t to = std::min(it->LastDay, lastDay);
        for (std::int32_t d = from; d <= to; ++d)
            month[std::size_t(d - firstDay)] = {it->Kind, true};
    }
    return month;
}

QStringList ShiftToolTipLines(const ShiftSchedule &schedule, std::int32_t day)
{
    QStringList lines;
    if (schedule.Cycle.empty())
        return lines;
    for (int crew = 0; crew < int(schedule.Crews.size()); ++crew) {
        const ShiftDay shift = ShiftOn(schedule, crew, day);
        // Drops crews with no shift that day (Kind -1) and any index outside Kinds, which is read
        // just below.
        if (shift.Kind < 0 || shift.Kind >= int(schedule.Kinds.size()))
            continue;
        QString line = schedule.Crews[std::size_t(crew)].Name;
        if (crew == schedule.MyCrew)
            line += QStringLiteral(" (моя)");
        line += QStringLiteral(": ") + schedule.Kinds[std::size_t(shift.Kind)].Name;
        if (shift.Overridden)
            line += QStringLiteral(", вручную");
        lines << line;
    }
    return lines;
}

void SetOverride(ShiftSchedule &schedule, int crew, std::int32_t first, std::int32_t last, int kind)
{
    std::vector<ShiftOverride> kept;
    // At most two more ranges than before: the new one, and one more when it falls inside an older
    // range and splits that in two.
    kept.reserve(schedule.Overrides.size() + 2);
    for (const ShiftOverride &o : schedule.Overrides) {
        // Another crew's ranges and those wholly before or after first..last are kept as they are.
        if (o.Crew != crew || o.LastDay < first || o.FirstDay > last) {
            kept.push_back(o);
            continue;
        }
        // The parts of an older range outside the new one stay.
        if (o.FirstDay < first)
            kept.push_back({o.Crew, o.FirstDay, first - 1, o.Kind});
        // Both ends can survive: setting 13..15 inside 10..20 leaves 10..12 and 16..20. When the
        // new range covers the old one, neither test holds and the old range disappears.
        if (o.LastDay > last)
            kept.push_back({o.Crew, last + 1, o.LastDay, o.Kind});
    }
    if (kind >= 0)
        kept.push_back({crew, first, last, kind});
    // The new range was appended at the end, whatever its place. FirstOverrideFrom searches by
    // halves, so the order must be restored before the list is stored.
    std::sort(kept.begin(), kept.end(), OverrideBefore);
    schedule.Overrides = std::move(kept);
}

QString HoursText(Centihours hours, QChar point)
{
    QString text = QString::number(hours / 100);
    const int hundredths = hours % 100;
    if (hundredths != 0) {
        // Padding to two digits keeps 1105 as "11.05" instead of "11.5". One trailing zero at most
        // is then cut, as in 1150, which gives "50" and so "11.5"; both digits cannot be zero
        // here.
        QString decimals = QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += point + decimals;
    }
    return text;
}

std::optional<Centihours> ParseHours(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})(?:[.,](\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString decimals = match.captured(2);
    // A single decimal means tenths: "7.5" has to become 750, not 705. With no decimals the
    // capture is empty and toInt gives 0.
    if (decimals.size() == 1)
        decimals += QLatin1Char('0');
    const Centihours hours = match.captured(1).toInt() * 100 + decimals.toInt();
    // The pattern lets through anything up to 99.99, so the upper limit is enforced here: "24"
    // passes as 2400, "24.5" is refused.
    if (hours > kMaxShiftHours)
        return std::nullopt;
    return hours;
}

bool IsValidShortName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxShortNameLength)
        return false;
    // ParseCycle splits its text at blanks, commas and semicolons, so a name containing one could
    // never be read back from a cycle.
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.isSpace() || QStringLiteral(",;=[]").contains(c); });
}

QString CycleText(const std::vector<std::uint8_t> &cycle, const std::vector<ShiftKind> &kinds)
{
    QStringList names;
    bool single = true;
    for (const std::uint8_t kind : cycle) {
        // An index with no kind is shown as "?" so that the text still has one name for each day.
        const QString name = kind < kinds.size() ? kinds[kind].ShortName : QStringLiteral("?");
        single = single && name.size() == 1;
        names << name;
    }
    return names.join(single ? QString() : QStringLiteral(" "));
}

std::optional<std::vector<std::uint8_t>>
ParseCycle(const QString &text, const std::vector<ShiftKind> &kinds, QString *error)
{
    // The caller may pass no `error`. On success the string is left untouched, so it tells nothing
    // unless the result is empty.
    const auto fail = [&](const QString &message) {
        if (error != nullptr)
            *error = message;
        return std::nullopt;
    };
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    std::vector<std::uint8_t> cycle;
    for (const QString &word : text.split(separators, Qt::SkipEmptyParts)) {
        // A word is one short name, or several written together: the
        // longest name that fits comes first ("ОТВ" is "ОТ", "В").
        qsizetype at = 0;
        // Tries two characters, then one, at each position. A match is at least one character
        // long, so `at` moves on every round and the loop ends.
        while (at < word.size()) {
            int found = -1;
            for (qsizetype length = std::min<qsizetype>(kMaxShortNameLength, word.size() - at);
                 length > 0 && found < 0; --length)
                found = FindShiftKind(kinds, word.mid(at, length));
            // Both values go into one arg call, so a "%2" typed by the user is not taken for a
            // placeholder.
            if (found < 0)
                return fail(QStringLiteral("В цикле «%1» нет вида смены «%2».")
                                .arg(text.trimmed(), word.mid(at, 1)));
            // The index fits 8 bits as long as Kinds keeps to kMaxShiftKinds.
            cycle.push_back(std::uint8_t(found));
            at += kinds[std::size_t(found)].ShortName.size();
        }
    }
    if (int(cycle.size()) > kMaxCycleDays)
        return fail(QStringLiteral("Цикл длиннее %1.")
                        .arg(platform::CountOf(kMaxCycleDays, {u"дня", u"дней", u"дней"})));
    return cycle;
}

bool KindInUse(const ShiftSchedule &schedule, int kind)
{
    return std::find(schedule.Cycle.begin(), schedule.Cycle.end(), kind) != schedule.Cycle.end() ||
           std::any_of(schedule.Overrides.begin(), schedule.Overrides.end(),
                       [&](const ShiftOverride &o) { return o.Kind == kind; });
}

void RemoveUnusedKind(ShiftSchedule &schedule, int kind)
{
    // The use check must come before the erase: afterwards the same index would mean the next
    // kind.
    if (kind < 0 || kind >= int(schedule.Kinds.size()) || KindInUse(schedule, kind))
        return;
    schedule.Kinds.erase(schedule.Kinds.begin() + kind);
    // Nothing refers to `kind` itself, so only higher indexes shift: after kind 2 goes, 3 becomes
    // 2 in the cycle and in the overrides alike.
    for (std::uint8_t &k : schedule.Cycle)
        if (k > kind)
            --k;
    for (ShiftOverride &o : schedule.Overrides)
        if (o.Kind > kind)
            --o.Kind;
}

const std::vector<ShiftPreset> &ShiftPresets()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ShiftPreset> presets = [] {
        ShiftKind eightHourDay = kDay;
        eightHourDay.Hours = 800;
        const ShiftKind fullDay = Kind("С", "Сутки", kTintFullDay, 2400, 800);
        // The offsets spread the crews over the cycle. In the last preset the four crews stand at
        // indexes 0, 6, 4 and 2 on the start day: one on days, one on nights, two off.
        return std::vector<ShiftPreset>{
            {QStringLiteral("5/2"), {eightHourDay, kDayOff}, QStringLiteral("ДДДДДВВ"), {0}},
            {QStringLiteral("2/2"), {kDay, kDayOff}, QStringLiteral("ДДВВ"), {0, 2}},
            {QStringLiteral("Сутки через трое"),
             {fullDay, kDayOff},
             QStringLiteral("СВВВ"),
             {0, 1, 2, 3}},
            {QStringLiteral("День, ночь, отсыпной, выходной"),
             {kDay, kNight, kSleepOff, kDayOff},
             QStringLiteral("ДНОВ"),
             {0, 1, 2, 3}},
            {QStringLiteral("Четыре бригады по 12 часов"),
             {kDay, kNight, kDayOff},
             QStringLiteral("ДДННВВВВ"),
             {0, 2, 4, 6}},
        };
    }();
    return presets;
}

void ApplyPreset(ShiftSchedule &schedule, const ShiftPreset &preset)
{
    // Kinds are only updated in place or appended, never moved, so the indexes held by existing
    // overrides stay valid.
    for (const ShiftKind &kind : preset.Kinds) {
        const int found = FindShiftKind(schedule.Kinds, kind.ShortName);
        if (found < 0) {
            if (int(schedule.Kinds.size()) < kMaxShiftKinds)
                schedule.Kinds.push_back(kind);
            continue;
        }
        ShiftKind &own = schedule.Kinds[std::size_t(found)];
        own.Name = kind.Name;
        own.Hours = kind.Hours;
        own.NextDayHours = kind.NextDayHours;
        own.Absence = kind.Absence;
    }
    // Must follow the loop above, since the names are looked up in the schedule's own kinds. If
    // one is unknown, for example because the list was full, the cycle becomes empty, which means
    // no schedule.
    schedule.Cycle = ParseCycle(preset.Cycle, schedule.Kinds).value_or(std::vector<std::uint8_t>{});

    const int crews = int(preset.Offsets.size());
    for (int crew = 0; crew < crews; ++crew) {
        if (crew >= int(schedule.Crews.size()))
            schedule.Crews.push_back({DefaultCrewName(crew), 0});
        schedule.Crews[std::size_t(crew)].Offset = preset.Offsets[std::size_t(crew)];
    }
    // Missing crews were added above, so this only cuts off the surplus ones; MyCrew and the
    // overrides are then brought into line with the new count.
    schedule.Crews.resize(std::size_t(crews));
    if (schedule.MyCrew >= crews)
        schedule.MyCrew = 0;
    std::erase_if(schedule.Overrides, [&](const ShiftOverride &o) { return o.Crew >= crews; });
}

std::vector<ShiftEntry> CrewShifts(const ShiftSchedule &schedule, int crew, std::int32_t first,
                                   std::int32_t last)
{
    std::vector<ShiftEntry> entries;
    // Both ends are listed, hence the -1: from day 1000 the last day possible is 1731, which makes
    // 732 days.
    last = std::min(last, first + kMaxShiftListDays - 1);
    for (std::int32_t day = first; day <= last; ++day) {
        const ShiftDay shift = ShiftOn(schedule, crew, day);
        if (shift.Kind < 0 || shift.Kind >= int(schedule.Kinds.size()))
            continue;
        const ShiftKind &kind = schedule.Kinds[std::size_t(shift.Kind)];
        if (kind.Hours > 0 || shift.Overridden)
            entries.push_back({day, GregorianFromJdn(day), shift.Kind, kind.Hours});
    }
    return entries;
}
