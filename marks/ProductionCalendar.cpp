// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ProductionCalendar.h"

#include "calendar/DayToolTip.h"
#include "marks/DayListItems.h"
#include "marks/MonthNames.h"
#include "marks/ShippedData.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Plural.h"
#include "platform/Profile.h"
#include "platform/ProfileCache.h"
#include "platform/ProfileDocument.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>

namespace {

// The suffix of a month's key for each kind, as written; read without regard
// to case, 'е' matching 'ё'.
constexpr std::array<std::pair<ProductionMarkKind, const char *>, 3> kKindSuffixes = {{
    {ProductionMarkKind::DayOff, ""},
    {ProductionMarkKind::Shortened, " сокращённые"},
    {ProductionMarkKind::WorkingWeekend, " рабочие"},
}};
// The trailing blank separates word and date when the key is written. For reading, FoldedText
// strips it, so the compared prefix ends at the last letter and the date part is trimmed
// separately.
const QString kHolidayKey = QStringLiteral("Праздник ");
const QString kMovedKey = QStringLiteral("Перенос ");

// "dd.mm" of a key, in `year`; invalid when it names no day of that year.
QDate DayOfKey(const QString &text, int year)
{
    try {
        // A key carries no year, so the section's year is appended before parsing: "09.05" in
        // section 2027 is parsed as "09.05.2027".
        const QDate date =
            platform::TextToDate(text.trimmed() + QLatin1Char('.') + QString::number(year));
        // Text that parses to a date of some other year is refused, so a mark cannot land in the
        // wrong year's table.
        return date.year() == year ? date : QDate();
    } catch (const std::exception &) {
        // An unreadable key is an ordinary case in a hand-edited file: the exception ends here and
        // callers test isValid().
        return {};
    }
}

// The day a move came from, in either of two spellings. In section 2025, "04.01" has one dot and
// means 4 January 2025, while "28.12.2024" is parsed with its own year, so rest can be moved
// across New Year.
QDate DateOfValue(const QString &text, int year)
{
    const QString trimmed = text.trimmed();
    if (trimmed.count(QLatin1Char('.')) == 1)
        return DayOfKey(trimmed, year);
    try {
        return platform::TextToDate(trimmed);
    } catch (const std::exception &) {
        return {};
    }
}

bool IsWeekend(const QDate &date)
{
    // QDate counts Monday as 1 and Sunday as 7. An invalid date gives 0 and so is no weekend.
    return date.dayOfWeek() >= 6;
}

// The section of each year a production file holds: the first whose name is
// that year (1..9999).
std::map<int, QString> YearSections(const platform::ProfileDocument &document)
{
    // The number is the sorted key, but the value keeps the section's name exactly as the file
    // spells it, because Entries() is asked by that name later.
    std::map<int, QString> sections;
    for (const QString &section : document.SectionNames()) {
        bool ok = false;
        const int year = section.trimmed().toInt(&ok);
        if (ok && year >= 1 && year <= 9999)
            sections.try_emplace(year, section);
    }
    return sections;
}

// Builds one year's marks in two passes and a join. The first pass reads the month lists, which
// alone decide what days exist; the second collects names and moves by date; the join attaches
// them. The order of keys within the section therefore does not matter, except between repeated
// holiday or move keys, where the last one wins.
std::vector<ProductionMark> YearMarks(const platform::ProfileDocument &document,
                                      const QString &section, int year)
{
    // The list keys as compared: (month 1..12, kind) by folded key.
    static const std::map<QString, std::pair<int, ProductionMarkKind>> listKeys = [] {
        // Built once, on the first call: 12 months times 3 kinds give 36 keys. The day-off suffix
        // is empty, so the bare month name is the list of days off.
        std::map<QString, std::pair<int, ProductionMarkKind>> keys;
        for (int month = 1; month <= 12; ++month)
            for (const auto &[kind, suffix] : kKindSuffixes)
                keys[FoldedText(kMonthNames[month - 1] + QString::fromUtf8(suffix))] = {month,
                                                                                        kind};
        return keys;
    }();
    // Keyed by date, so the result comes out sorted and with each date once, as ProductionMarks
    // requires.
    std::map<QDate, ProductionMark> days;
    std::map<QDate, QString> names;
    std::map<QDate, QDate> moves;
    // One pass over the section: a look-up per key would search it again each time.
    const std::vector<std::pair<QString, QString>> entries = document.Entries(section);
    for (const auto &[key, value] : entries) {
        // Holiday and move keys are not in the table and fall through here; the second pass picks
        // them up.
        const auto list = listKeys.find(FoldedText(key));
        if (list == listKeys.end())
            continue;
        const auto [month, kind] = list->second;
        for (const QString &item : DayListItems(value)) {
            // The QDate constructor does the range check: day 31 in an April list gives an invalid
            // date, which is skipped below.
            const QDate date(year, month, CellDay(item));
            // A day listed twice keeps the stronger kind (the lower value).
            if (!date.isValid())
                continue;
            // try_emplace leaves an existing mark alone, so the kinds can be compared next. A day
            // first met as WorkingWeekend (2) and then in the month's plain list (0) ends as
            // DayOff.
            const auto [entry, added] = days.try_emplace(date, ProductionMark{date, kind, {}, {}});
            if (!added && int(kind) < int(entry->second.kind))
                entry->second.kind = kind;
        }
    }
    const QString holidayForm = FoldedText(kHolidayKey);
    const QString movedForm = FoldedText(kMovedKey);
    for (const auto &[key, stored] : entries) {
        const QString form = FoldedText(key);
        if (!form.startsWith(holidayForm) && !form.startsWith(movedForm))
            continue;
        const QString value = platform::StripOuterQuotes(stored).trimmed();
        if (form.startsWith(holidayForm)) {
            // What follows the prefix still begins with the blank before the date; DayOfKey trims
            // it.
            if (const QDate date = DayOfKey(form.mid(holidayForm.size()), year); date.isValid())
                names[date] = value;
        } else if (form.startsWith(movedForm)) {
            // A value that is no date is stored as an invalid QDate, which leaves the mark the
            // same as one without a move.
            if (const QDate date = DayOfKey(form.mid(movedForm.size()), year); date.isValid())
                moves[date] = DateOfValue(value, year);
        }
    }
    std::vector<ProductionMark> marks;
    marks.reserve(days.size());
    // The walk goes over the listed days, so names and moves whose date is in no list drop out
    // here.
    for (auto &[date, mark] : days) {
        if (const auto name = names.find(date); name != names.end())
            mark.holiday = name->second;
        if (const auto move = moves.find(date); move != moves.end())
            mark.movedFrom = move->second;
        marks.push_back(std::move(mark));
    }
    return marks;
}

// One public holiday of the Labour Code's article 112.
struct PublicHoliday {
    int month;
    int day;
    const char *name;
};
// LabourCodeMarks treats every January row as one whose rest is not moved, judging by the month
// alone. A January holiday outside 1-8 would need a finer test there.
constexpr std::array<PublicHoliday, 14> kPublicHolidays = {{
    {1, 1, "Новогодние каникулы"},
    {1, 2, "Новогодние каникулы"},
    {1, 3, "Новогодние каникулы"},
    {1, 4, "Новогодние каникулы"},
    {1, 5, "Новогодние каникулы"},
    {1, 6, "Новогодние каникулы"},
    {1, 7, "Рождество Христово"},
    {1, 8, "Новогодние каникулы"},
    {2, 23, "День защитника Отечества"},
    {3, 8, "Международный женский день"},
    {5, 1, "Праздник Весны и Труда"},
    {5, 9, "День Победы"},
    {6, 12, "День России"},
    {11, 4, "День народного единства"},
}};

} // namespace

QString FoldedText(const QString &text)
{
    // Lower-casing must come before the replacement: it turns 'Ё' into 'ё' (U+0451), so one
    // replacement by 'е' (U+0435) covers both cases of the letter.
    return text.simplified().toLower().replace(QChar(0x0451), QChar(0x0435));
}

QString DayMonthKey(const QDate &date)
{
    // Relies on DateToText starting with a two-digit day, a dot and a two-digit month: 9 May gives
    // "09.05".
    return platform::DateToText(date).left(5);
}

// Parses every year section at once. CurrentProductionCalendar uses the same two helpers but puts
// off YearMarks until a year is needed.
ProductionMarks ReadProductionMarks(const platform::ProfileDocument &document)
{
    ProductionMarks years;
    for (const auto &[year, section] : YearSections(document))
        years[year] = YearMarks(document, section, year);
    return years;
}

// The reverse of YearMarks, using the same suffixes and prefixes, so a changed spelling has to
// suit both directions. A month without days of some kind gets no key for it.
std::vector<platform::ProfileValue> ProductionValues(int year,
                                                     const std::vector<ProductionMark> &marks)
{
    std::vector<platform::ProfileValue> values;
    const QString section = QString::number(year);
    for (int month = 1; month <= 12; ++month) {
        for (const auto &[kind, suffix] : kKindSuffixes) {
            QStringList days;
            for (const ProductionMark &mark : marks)
                if (mark.date.month() == month && mark.kind == kind)
                    days.append(QString::number(mark.date.day()));
            if (!days.isEmpty())
                values.push_back({section, kMonthNames[month - 1] + QString::fromUtf8(suffix),
                                  days.join(QLatin1Char(','))});
        }
        for (const ProductionMark &mark : marks) {
            if (mark.date.month() != month)
                continue;
            if (!mark.holiday.isEmpty())
                values.push_back({section, kHolidayKey + DayMonthKey(mark.date), mark.holiday});
            // The source day is written with its year, unlike the key, so DateOfValue reads it
            // back correctly even when it lies in the previous year.
            if (mark.movedFrom.isValid())
                values.push_back({section, kMovedKey + DayMonthKey(mark.date),
                                  platform::DateToText(mark.movedFrom)});
        }
    }
    return values;
}

// Works in three steps whose order matters: all holidays first, then the moved rest days, then the
// shortened days. Each later step looks in `days` to avoid what the earlier ones placed, so a
// shortened day cannot overwrite a day off.
std::vector<ProductionMark> LabourCodeMarks(int year)
{
    std::map<QDate, ProductionMark> days;
    for (const PublicHoliday &holiday : kPublicHolidays) {
        const QDate date(year, holiday.month, holiday.day);
        days[date] = {date, ProductionMarkKind::DayOff, {}, QString::fromUtf8(holiday.name)};
    }
    // A holiday on a Saturday or Sunday gives its rest to the next working
    // day; those of 1-8 January do not (the decree moves them, if anything).
    for (const PublicHoliday &holiday : kPublicHolidays) {
        const QDate date(year, holiday.month, holiday.day);
        // All January rows of the table are 1-8 January, so testing the month is enough for the
        // exception.
        if (holiday.month == 1 || !IsWeekend(date))
            continue;
        // In 2027, 1 May is a Saturday: the search passes Sunday the 2nd and stops at Monday the
        // 3rd. The 1st keeps its own mark and name; the 3rd gets a nameless day off with movedFrom
        // set to the 1st.
        QDate next = date.addDays(1);
        while (IsWeekend(next) || days.contains(next))
            next = next.addDays(1);
        days[next] = {next, ProductionMarkKind::DayOff, date, {}};
    }
    // The working day just before a public holiday (1 January of the next
    // year included) is an hour shorter.
    for (const PublicHoliday &holiday : kPublicHolidays) {
        // For 1 January this is 31 December of the year before, which the year test rejects; this
        // year's own 31 December is handled after the loop. For 2 January it is the 1st, already a
        // day off.
        const QDate before = QDate(year, holiday.month, holiday.day).addDays(-1);
        if (before.year() == year && !IsWeekend(before) && !days.contains(before))
            days[before] = {before, ProductionMarkKind::Shortened, {}, {}};
    }
    const QDate newYearsEve(year, 12, 31);
    if (!IsWeekend(newYearsEve) && !days.contains(newYearsEve))
        days[newYearsEve] = {newYearsEve, ProductionMarkKind::Shortened, {}, {}};
    std::vector<ProductionMark> marks;
    marks.reserve(days.size());
    for (auto &entry : days)
        marks.push_back(std::move(entry.second));
    return marks;
}

// A shortened day counts here as a whole working day; its missing hour is taken off only in
// WorkNorm::HoursTenths.
bool IsWorkingDay(WorkDayKind kind)
{
    return kind == WorkDayKind::Working || kind == WorkDayKind::Shortened ||
           kind == WorkDayKind::WorkingWeekend;
}

QString HoursText(int tenths)
{
    // 17754 tenths give "1775" and the remainder 4, hence "1775,4"; 19720 has no remainder and
    // gives "1972".
    const QString whole = QString::number(tenths / 10);
    if (tenths % 10 == 0)
        return whole;
    return whole + QLatin1Char(',') + QString::number(std::abs(tenths % 10));
}

// The map is sorted, so its first key is the earliest year. These years are filled at once, while
// all others wait for YearOf.
ProductionCalendar::ProductionCalendar(const ProductionMarks &decrees, ProductionCountry country)
    : m_country(country), m_firstYear(decrees.empty() ? 0 : decrees.begin()->first)
{
    for (const auto &[year, marks] : decrees)
        Fill(m_decrees[year], year, marks, false);
}

ProductionCalendar::ProductionCalendar(const ProductionMarks &decrees, std::set<int> moreYears,
                                       std::function<std::vector<ProductionMark>(int year)> marksOf,
                                       ProductionCountry country)
    : ProductionCalendar(decrees, country)
{
    // A year present in both stays with `decrees`. Removing it here keeps the two sources
    // disjoint.
    for (const auto &entry : decrees)
        moreYears.erase(entry.first);
    // The set's first element is its smallest year. It has to be read before the set is moved into
    // the member below.
    if (!moreYears.empty() && (m_firstYear == 0 || *moreYears.begin() < m_firstYear))
        m_firstYear = *moreYears.begin();
    m_moreYears = std::move(moreYears);
    m_marksOf = std::move(marksOf);
}

// Lays down an ordinary week for the whole year and then puts the marks over it. Each mark's date
// must be valid and lie in `year`, because its day of the year is used as an index without a
// check.
void ProductionCalendar::Fill(Year &table, int year, std::vector<ProductionMark> marks,
                              bool estimated)
{
    const QDate first(year, 1, 1);
    const int days = first.daysInYear();
    table.estimated = estimated;
    table.kinds.resize(std::size_t(days));
    table.markIndex.assign(std::size_t(days), -1);
    // Day one's weekday, then every day's by counting on.
    int weekday = first.dayOfWeek(); // 1 = Monday .. 7 = Sunday
    for (int i = 0; i < days; ++i) {
        table.kinds[std::size_t(i)] =
            static_cast<unsigned char>(weekday >= 6 ? WorkDayKind::Weekend : WorkDayKind::Working);
        weekday = weekday == 7 ? 1 : weekday + 1;
    }
    // The marks move in before the loop, since markIndex refers to positions in the table's own
    // vector.
    table.marks = std::move(marks);
    for (std::size_t i = 0; i < table.marks.size(); ++i) {
        const ProductionMark &mark = table.marks[i];
        // dayOfYear() counts from 1 and the tables from 0: 1 February is day 32 and so index 31.
        const std::size_t day = std::size_t(mark.date.dayOfYear() - 1);
        WorkDayKind kind = WorkDayKind::DayOff;
        if (mark.kind == ProductionMarkKind::Shortened)
            kind = WorkDayKind::Shortened;
        else if (mark.kind == ProductionMarkKind::WorkingWeekend)
            kind = IsWeekend(mark.date) ? WorkDayKind::WorkingWeekend : WorkDayKind::Working;
        // The mark replaces the ordinary kind completely. A Saturday marked as shortened becomes a
        // working day, and a weekday listed among the working weekends ends as plain Working.
        table.kinds[day] = static_cast<unsigned char>(kind);
        table.markIndex[day] = int(i);
    }
}

bool ProductionCalendar::HasDecree(int year) const
{
    // A year still waiting in m_moreYears counts as well, so the question can be answered without
    // reading its marks.
    return m_decrees.contains(year) || m_moreYears.contains(year);
}

ProductionYearSource ProductionCalendar::YearSource(int year) const
{
    // Must come first: the first data year is caught here, so the comparison below can be strict.
    // With data for 2015 and 2017 only, Russia's 2016 and 2018 are estimated and 2014 has no data.
    if (HasDecree(year))
        return ProductionYearSource::Decree;
    // Without any data (a calendar made bare) every year is estimated.
    if (HasLabourCodeEstimate(m_country) && (m_firstYear == 0 || year > m_firstYear))
        return ProductionYearSource::LabourCode;
    return ProductionYearSource::None;
}

// Finds a year's table, making it on first use and keeping it in m_estimates. Despite its name
// that map also holds the late-read decree years and the years without data. References to
// unordered_map elements survive later insertions, so a returned table stays valid while others
// are added. This const method changes the map without a lock, so calls on one object must not
// overlap.
const ProductionCalendar::Year &ProductionCalendar::YearOf(int year) const
{
    if (const auto decree = m_decrees.find(year); decree != m_decrees.end())
        return decree->second;
    const auto [estimate, added] = m_estimates.try_emplace(year);
    if (added) {
        if (m_moreYears.contains(year)) {
            Fill(estimate->second, year, m_marksOf(year), false);
        } else if (YearSource(year) == ProductionYearSource::LabourCode) {
            Fill(estimate->second, year, LabourCodeMarks(year), true);
        } else {
            // Without data the table is still full-sized, with plain weekdays and weekends, so Day
            // and Norm need no special case beyond passing on the flag.
            Fill(estimate->second, year, {}, false);
            estimate->second.noData = true;
        }
    }
    return estimate->second;
}

ProductionDay ProductionCalendar::Day(const QDate &date) const
{
    if (!date.isValid())
        return {};
    const Year &table = YearOf(date.year());
    const std::size_t day = std::size_t(date.dayOfYear() - 1);
    ProductionDay result;
    result.kind = static_cast<WorkDayKind>(table.kinds[day]);
    result.estimated = table.estimated;
    result.noData = table.noData;
    // Most of the details live in the mark; an index of -1 leaves the name empty and movedFrom
    // invalid.
    if (const int index = table.markIndex[day]; index >= 0) {
        const ProductionMark &mark = table.marks[std::size_t(index)];
        result.holiday = mark.holiday;
        result.movedFrom = mark.movedFrom;
    }
    return result;
}

ProductionDay ProductionCalendar::DayOfJdn(qint64 jdn) const
{
    return Day(QDate::fromJulianDay(jdn));
}

// Walks the span one calendar year at a time, because each year has its own table and flags. It
// reads `kinds` directly instead of calling Day, which would copy names and dates for each day.
WorkNorm ProductionCalendar::Norm(const QDate &first, const QDate &last) const
{
    WorkNorm norm;
    for (QDate from = first; from <= last;) {
        const Year &table = YearOf(from.year());
        const QDate yearEnd(from.year(), 12, 31);
        const QDate to = std::min(last, yearEnd);
        const int begin = from.dayOfYear() - 1;
        // The 1-based day of the year serves as the exclusive end of a 0-based range. For 30
        // December 2027 to 2 January 2028 the rounds are 363..365 and 0..2, two days each.
        const int end = to.dayOfYear();
        for (int day = begin; day < end; ++day) {
            const auto kind = static_cast<WorkDayKind>(table.kinds[std::size_t(day)]);
            norm.workingDays += IsWorkingDay(kind) ? 1 : 0;
            norm.shortenedDays += kind == WorkDayKind::Shortened ? 1 : 0;
        }
        norm.calendarDays += end - begin;
        norm.estimated = norm.estimated || table.estimated;
        norm.noData = norm.noData || table.noData;
        // Jumps to 1 January of the next year; once that is after `last`, the loop ends.
        from = yearEnd.addDays(1);
    }
    norm.daysOff = norm.calendarDays - norm.workingDays;
    return norm;
}

PeriodNorms ProductionCalendar::Norms(int year, int month) const
{
    const QDate first(year, month, 1);
    // Integer division finds the quarter: for August, (8 - 1) / 3 * 3 + 1 = 7, so the quarter is
    // July to September. For May it gives 4.
    const int quarterStart = (month - 1) / 3 * 3 + 1;
    const int halfStart = month <= 6 ? 1 : 7;
    // The month's length is asked of a date in that year, which gets February right in leap years.
    const auto lastOf = [year](int lastMonth) {
        const QDate start(year, lastMonth, 1);
        return QDate(year, lastMonth, start.daysInMonth());
    };
    return {Norm(first, lastOf(month)),
            Norm(QDate(year, quarterStart, 1), lastOf(quarterStart + 2)),
            Norm(QDate(year, halfStart, 1), lastOf(halfStart + 5)),
            Norm(QDate(year, 1, 1), QDate(year, 12, 31))};
}

QString ProductionCalendar::ToolTipLine(const QDate &date) const
{
    return ProductionToolTip(date, Day(date));
}

QString ProductionToolTip(const QDate &date, const ProductionDay &day)
{
    // Tested before the kind, because a year without data still carries ordinary kinds that would
    // otherwise pass for known days.
    if (day.noData)
        return QStringLiteral("Нет данных за %1 год").arg(date.year());
    QString line;
    switch (day.kind) {
    case WorkDayKind::Working:
    case WorkDayKind::Weekend:
        // An ordinary day of an estimated year says so as well.
        if (!day.estimated)
            return {};
        line = day.kind == WorkDayKind::Working ? QStringLiteral("Рабочий день")
                                                : QStringLiteral("Выходной");
        break;
    case WorkDayKind::DayOff:
        line = QStringLiteral("Выходной");
        if (!day.holiday.isEmpty())
            line += QStringLiteral(": ") + day.holiday;
        if (day.movedFrom.isValid()) {
            const CalendarDate from{day.movedFrom.year(), day.movedFrom.month(),
                                    day.movedFrom.day()};
            // The source day's year is shown only when it differs from that of `date`, as with
            // rest moved from the previous December.
            line += QStringLiteral(" (перенесён с %1)")
                        .arg(from.year == date.year() ? DayMonthText(from) : FullDateText(from));
        }
        break;
    case WorkDayKind::Shortened: {
        // A fifth of a 40-hour week less one hour, so 7; CountOf adds the noun in the form that
        // fits the number.
        const int hours = 40 / 5 - 1;
        line = QStringLiteral("Сокращённый день (%1)")
                   .arg(platform::CountOf(hours, platform::kHourForms));
        // The kind Shortened has replaced the information that the day is a weekend, so it is
        // recovered from the date itself.
        if (date.dayOfWeek() == 6)
            line += QStringLiteral(", рабочая суббота");
        else if (date.dayOfWeek() == 7)
            line += QStringLiteral(", рабочее воскресенье");
        break;
    }
    case WorkDayKind::WorkingWeekend:
        line = date.dayOfWeek() == 6 ? QStringLiteral("Рабочая суббота")
                                     : QStringLiteral("Рабочее воскресенье");
        break;
    }
    // Decree years reach this point only with a special kind; ordinary days of theirs have already
    // returned an empty line.
    if (day.estimated)
        line += QStringLiteral(", по закону, без постановления");
    return line;
}

std::shared_ptr<const ProductionCalendar> CurrentProductionCalendar(const QString &fileName,
                                                                    ProductionCountry country)
{
    // Per country: the shipped years alone, and the last user's file asked
    // for with its parsed document and the calendar made of both.
    struct Kept {
        std::shared_ptr<const ProductionCalendar> shipped;
        QString lastName;
        // Serves only to recognise the document. The calendar's function below holds it by a
        // shared pointer, so it lives as long as the kept calendar does.
        std::weak_ptr<const platform::ProfileDocument> lastDocument;
        std::shared_ptr<const ProductionCalendar> lastCalendar;
    };
    static std::array<Kept, kProductionCountries.size()> kept;
    // The country's value is the index, so the enumerators must run from 0 and stay below the size
    // of kProductionCountries.
    Kept &of = kept[std::size_t(country)];

    const std::shared_ptr<const platform::ProfileDocument> document =
        platform::CurrentProfileDocument(fileName);
    if (!document) {
        // The built-in years are read only once a day of one is asked for.
        if (!of.shipped)
            of.shipped = std::make_shared<const ProductionCalendar>(
                ProductionMarks(), ShippedProductionYears(country),
                [country](int year) { return ShippedProductionMarks(country).at(year); }, country);
        return of.shipped;
    }
    // Name and document object must both match. Each country has one slot, so asking for a second
    // file replaces the first one's calendar here; callers that still hold it keep it alive.
    if (fileName == of.lastName && of.lastDocument.lock() == document && of.lastCalendar)
        return of.lastCalendar;
    // A year, the user's or a built-in one under them, is read only once a
    // day of it is asked for: a start reads the years it shows and no other.
    std::map<int, QString> own = YearSections(*document);
    // The union of shipped and user years makes all of them count as decree years before any marks
    // are read.
    std::set<int> years = ShippedProductionYears(country);
    for (const auto &entry : own)
        years.insert(entry.first);
    of.lastName = fileName;
    of.lastDocument = document;
    // The decrees argument is empty on purpose: a year passed there would be filled at once, while
    // those in `years` wait for their first use.
    of.lastCalendar = std::make_shared<const ProductionCalendar>(
        ProductionMarks(), std::move(years),
        [document, own = std::move(own), country](int year) {
            // The user's section wins over the shipped year. A year missing from `own` can only
            // have entered `years` from the shipped set, so the look-up below is for a shipped
            // year.
            if (const auto section = own.find(year); section != own.end())
                return YearMarks(*document, section->second, year);
            return ShippedProductionMarks(country).at(year);
        },
        country);
    return of.lastCalendar;
}

QString YearSourceText(const ProductionCalendar &calendar, int year)
{
    // Asks only for the source, so no year's table is built just to word this text.
    switch (calendar.YearSource(year)) {
    case ProductionYearSource::Decree:
        return {};
    case ProductionYearSource::LabourCode:
        return QStringLiteral("%1: по закону, без постановления").arg(year);
    case ProductionYearSource::None:
        break;
    }
    return QStringLiteral("нет данных за %1 год").arg(year);
}

// Matches month and day in any year and regardless of country or decree. A weekday that merely
// received a holiday's rest has no name here: 3 May 2027 gives an empty text although 1 May was
// moved to it.
QString PublicHolidayName(const QDate &date)
{
    for (const PublicHoliday &holiday : kPublicHolidays)
        if (date.month() == holiday.month && date.day() == holiday.day)
            return QString::fromUtf8(holiday.name);
    return {};
}

bool IsPublicHoliday(const QDate &date)
{
    // The same month-and-day match as PublicHolidayName. An invalid date has month and day 0 and
    // matches no row.
    return std::any_of(kPublicHolidays.begin(), kPublicHolidays.end(),
                       [&](const PublicHoliday &holiday) {
                           return date.month() == holiday.month && date.day() == holiday.day;
                       });
}
