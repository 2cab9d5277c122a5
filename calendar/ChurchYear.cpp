// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/ChurchYear.h"

#include "calendar/DateStyles.h"

#include <algorithm>
#include <array>

namespace {

// Turns a Julian Day Number into the feasts, fast, fast-free week and memorial of that day.
// ChurchDayOf picks OrthodoxDay or WesternDay; each converts the number to a date of its own
// calendar, takes the distance in days from that year's Pascha and looks both up in the constant
// tables. Fixed feasts are keyed by month and day, movable ones by the distance. Nothing is kept
// between calls. The weekday numbers count from Monday as 0, as WeekdayOfJdn returns them.
constexpr std::int32_t kWednesday = 2;
constexpr std::int32_t kFriday = 4;
constexpr std::int32_t kSaturday = 5;
constexpr std::int32_t kSunday = 6;

// A date of the year as month * 100 + day, so that spans compare as numbers.
constexpr std::int32_t MonthDay(std::int32_t month, std::int32_t day)
{
    return month * 100 + day;
}

struct FixedFeast {
    std::int32_t monthDay;
    FeastRank rank;
    const char *name;
};

struct MovableFeast {
    // Negative before Pascha, 0 on the day itself. Pascha is a Sunday, so the offset also fixes
    // the weekday: 39 = 5 * 7 + 4 is a Thursday, 49 a Sunday.
    std::int32_t daysFromPascha;
    FeastRank rank;
    const char *name;
};

// Fixed feasts of the Orthodox year, by their Julian dates.
constexpr std::array kOrthodoxFixed = {
    FixedFeast{MonthDay(1, 1), FeastRank::Great, "Обрезание Господне"},
    FixedFeast{MonthDay(1, 6), FeastRank::Twelve, "Крещение Господне"},
    FixedFeast{MonthDay(2, 2), FeastRank::Twelve, "Сретение Господне"},
    FixedFeast{MonthDay(3, 25), FeastRank::Twelve, "Благовещение Пресвятой Богородицы"},
    FixedFeast{MonthDay(6, 24), FeastRank::Great, "Рождество Иоанна Предтечи"},
    FixedFeast{MonthDay(6, 29), FeastRank::Great, "Петра и Павла"},
    FixedFeast{MonthDay(8, 6), FeastRank::Twelve, "Преображение Господне"},
    FixedFeast{MonthDay(8, 15), FeastRank::Twelve, "Успение Пресвятой Богородицы"},
    FixedFeast{MonthDay(8, 29), FeastRank::Great, "Усекновение главы Иоанна Предтечи"},
    FixedFeast{MonthDay(9, 8), FeastRank::Twelve, "Рождество Пресвятой Богородицы"},
    FixedFeast{MonthDay(9, 14), FeastRank::Twelve, "Воздвижение Креста Господня"},
    FixedFeast{MonthDay(10, 1), FeastRank::Great, "Покров Пресвятой Богородицы"},
    FixedFeast{MonthDay(11, 21), FeastRank::Twelve, "Введение во храм Пресвятой Богородицы"},
    FixedFeast{MonthDay(12, 25), FeastRank::Twelve, "Рождество Христово"},
};

constexpr std::array kOrthodoxMovable = {
    MovableFeast{-7, FeastRank::Twelve, "Вход Господень в Иерусалим"},
    MovableFeast{0, FeastRank::Pascha, "Пасха"},
    MovableFeast{39, FeastRank::Twelve, "Вознесение"},
    MovableFeast{49, FeastRank::Twelve, "Троица"},
};

// The Western year, by Gregorian dates.
constexpr std::array kWesternFixed = {
    FixedFeast{MonthDay(1, 6), FeastRank::Great, "Богоявление"},
    FixedFeast{MonthDay(3, 25), FeastRank::Great, "Благовещение"},
    FixedFeast{MonthDay(8, 15), FeastRank::Great, "Успение Пресвятой Девы Марии"},
    FixedFeast{MonthDay(11, 1), FeastRank::Great, "Всех святых"},
    FixedFeast{MonthDay(12, 25), FeastRank::Great, "Рождество Христово"},
};

constexpr std::array kWesternMovable = {
    MovableFeast{-46, FeastRank::Commemorated, "Пепельная среда"},
    MovableFeast{-7, FeastRank::Commemorated, "Вербное воскресенье"},
    MovableFeast{-2, FeastRank::Commemorated, "Страстная пятница"},
    MovableFeast{0, FeastRank::Pascha, "Пасха"},
    MovableFeast{39, FeastRank::Great, "Вознесение"},
    MovableFeast{49, FeastRank::Great, "Пятидесятница"},
};

// A run of days with both ends included: -55 to -49 is seven days, Monday to Sunday.
struct Span {
    std::int32_t first;
    std::int32_t last;
    const char *name;
    bool Holds(std::int32_t value) const { return value >= first && value <= last; }
};

// The fast-free weeks of the Orthodox year tied to Pascha (days from it).
constexpr std::array kFastFreeWeeks = {
    Span{-69, -63, "седмица мытаря и фарисея"},
    Span{-55, -49, "Сырная седмица (Масленица, без мяса)"},
    Span{0, 6, "Светлая седмица"},
    Span{50, 56, "Троицкая седмица"},
};

struct Memorial {
    std::int32_t daysFromPascha;
    const char *name;
};

// Counted from a Sunday, these offsets are Saturdays, except 9, which is a Tuesday.
constexpr std::array kMemorials = {
    Memorial{-57, "Вселенская родительская (мясопустная) суббота"},
    Memorial{-36, "Родительская суббота 2-й седмицы Великого поста"},
    Memorial{-29, "Родительская суббота 3-й седмицы Великого поста"},
    Memorial{-22, "Родительская суббота 4-й седмицы Великого поста"},
    Memorial{9, "Радоница"},
    Memorial{48, "Троицкая родительская суббота"},
};

void AddFeast(ChurchDay &day, FeastRank rank, const char *name)
{
    day.feasts.append(QString::fromUtf8(name));
    // A smaller enumerator is a higher rank, so the least one wins. None is 0 and would beat them
    // all, hence its own test.
    if (day.rank == FeastRank::None || rank < day.rank)
        day.rank = rank;
}

// A template, since tables of different lengths are std::array types of their own.
template <typename Fixed, typename Movable>
void AddFeasts(ChurchDay &day, const Fixed &fixed, const Movable &movable, std::int32_t monthDay,
               std::int32_t fromPascha)
{
    // Gathered with their ranks first, so that the list reads highest first.
    std::array<std::pair<FeastRank, const char *>, 4> found{};
    std::size_t count = 0;
    for (const MovableFeast &feast : movable)
        if (feast.daysFromPascha == fromPascha && count < found.size())
            found[count++] = {feast.rank, feast.name};
    for (const FixedFeast &feast : fixed)
        if (feast.monthDay == monthDay && count < found.size())
            found[count++] = {feast.rank, feast.name};
    // Only the filled part is sorted: empty slots hold None, which is 0 and would come first. The
    // sort is stable and movable feasts were gathered first, so they lead among equal ranks. On 25
    // March 2016, the Friday before Western Easter, Страстная пятница is found first, but
    // Благовещение ranks as Great and moves ahead of it.
    std::stable_sort(found.begin(), found.begin() + count,
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 0; i < count; ++i)
        AddFeast(day, found[i].first, found[i].second);
}

// The Saturday before 26 October of the Julian year `year` (when that day is
// a Saturday itself, the one a week before it).
std::int32_t DimitriSaturday(std::int32_t year)
{
    const std::int32_t demetrius = JdnFromJulian({year, 10, 26});
    // Days since the last Saturday; adding 7 keeps the remainder from going negative. If the 26th
    // is a Friday, (4 - 5 + 7) % 7 = 6 gives 20 October; a Sunday gives 1 and so 25 October; a
    // Saturday gives 0, made 7, and so 19 October.
    std::int32_t back = (WeekdayOfJdn(demetrius) - kSaturday + 7) % 7;
    if (back == 0)
        back = 7;
    return demetrius - back;
}

void SetFast(ChurchDay &day, FastKind kind, const QString &name)
{
    day.fast = kind;
    day.fastName = name;
}

ChurchDay OrthodoxDay(std::int32_t jdn)
{
    ChurchDay day;
    const CalendarDate date = JulianFromJdn(jdn);
    const std::int32_t monthDay = MonthDay(date.month, date.day);
    // Every span tied to Pascha (from 69 days before it to 57 after) lies
    // between 12 January and 21 June of its Julian year, so the day's own
    // year's Pascha is the one that counts.
    const std::int32_t fromPascha = jdn - PaschaJdn(Paschalia::Orthodox, date.year);
    const std::int32_t weekday = WeekdayOfJdn(jdn);

    AddFeasts(day, kOrthodoxFixed, kOrthodoxMovable, monthDay, fromPascha);

    // The span runs over New Year, so the two tests are joined by "or": 1225 and above, or 104 and
    // below. 5 January is left out, being a fast day below.
    const bool christmastide = monthDay >= MonthDay(12, 25) || monthDay <= MonthDay(1, 4); // Святки
    if (christmastide)
        day.fastFreeWeek = QStringLiteral("Святки");
    // This has to be settled before the fasts, because the Wednesday and Friday rule below looks
    // at fastFreeWeek.
    for (const Span &week : kFastFreeWeeks)
        if (week.Holds(fromPascha))
            day.fastFreeWeek = QString::fromUtf8(week.name);

    // The first branch that fits wins, so a Wednesday within a long fast is reported as that fast,
    // and 29 August as OneDay whatever its weekday. Великий пост starts on the Monday after Сырная
    // седмица. Петров пост starts on the Monday after Троицкая седмица but ends on a fixed date,
    // so its length varies: Pascha on 22 March gives 18 May to 28 June, 42 days; Pascha on 25
    // April gives 21 to 28 June, 8 days.
    if (fromPascha >= -48 && fromPascha <= -1)
        SetFast(day, FastKind::GreatLent, QStringLiteral("Великий пост"));
    else if (fromPascha >= 57 && monthDay <= MonthDay(6, 28))
        SetFast(day, FastKind::Apostles, QStringLiteral("Петров пост"));
    else if (monthDay >= MonthDay(8, 1) && monthDay <= MonthDay(8, 14))
        SetFast(day, FastKind::Dormition, QStringLiteral("Успенский пост"));
    else if (monthDay >= MonthDay(11, 15) && monthDay <= MonthDay(12, 24))
        SetFast(day, FastKind::Nativity, QStringLiteral("Рождественский пост"));
    else if (monthDay == MonthDay(1, 5))
        SetFast(day, FastKind::OneDay, QStringLiteral("постный день (Крещенский сочельник)"));
    else if (monthDay == MonthDay(8, 29))
        SetFast(day, FastKind::OneDay,
                QStringLiteral("постный день (Усекновение главы Иоанна Предтечи)"));
    else if (monthDay == MonthDay(9, 14))
        SetFast(day, FastKind::OneDay,
                QStringLiteral("постный день (Воздвижение Креста Господня)"));
    else if (day.fastFreeWeek.isEmpty() && monthDay != MonthDay(1, 6)) {
        // Крещение itself is kept without a fast: its eve is the fast.
        if (weekday == kWednesday)
            SetFast(day, FastKind::Wednesday, QStringLiteral("постный день (среда)"));
        else if (weekday == kFriday)
            SetFast(day, FastKind::Friday, QStringLiteral("постный день (пятница)"));
    }

    for (const Memorial &memorial : kMemorials)
        if (memorial.daysFromPascha == fromPascha)
            day.memorial = QString::fromUtf8(memorial.name);
    // DimitriSaturday falls on 19 to 25 October, so the month test loses nothing, and it spares
    // the calculation on other days.
    if (weekday == kSaturday && date.month == 10 && jdn == DimitriSaturday(date.year))
        day.memorial = QStringLiteral("Димитриевская родительская суббота");
    return day;
}

ChurchDay WesternDay(std::int32_t jdn)
{
    ChurchDay day;
    const CalendarDate date = GregorianFromJdn(jdn);
    const std::int32_t monthDay = MonthDay(date.month, date.day);
    // Offsets from -46 to 49 around an Easter of 22 March to 25 April stay between 4 February and
    // 13 June, so the Easter of the day's own year is the one that counts.
    const std::int32_t fromEaster = jdn - PaschaJdn(Paschalia::Western, date.year);
    const std::int32_t weekday = WeekdayOfJdn(jdn);

    AddFeasts(day, kWesternFixed, kWesternMovable, monthDay, fromEaster);
    // Advent begins on the Sunday nearest 30 November.
    const bool adventStart =
        weekday == kSunday && monthDay >= MonthDay(11, 27) && monthDay <= MonthDay(12, 3);
    // The seven dates from 27 November to 3 December hold exactly one Sunday. The Western tables
    // have no feast on them, so appending here keeps the list in order of rank.
    if (adventStart)
        AddFeast(day, FeastRank::Commemorated, "Первое воскресенье Адвента");

    // From Пепельная среда to the Saturday before Easter, both included.
    if (fromEaster >= -46 && fromEaster <= -1)
        SetFast(day, FastKind::GreatLent, QStringLiteral("Великий пост"));
    if (monthDay == MonthDay(11, 2))
        day.memorial = QStringLiteral("День поминовения всех усопших");
    return day;
}

} // namespace

std::int32_t PaschaJdn(Paschalia tradition, std::int32_t year)
{
    // Each computus gives a date in its own calendar, so it must go through the matching
    // conversion; crossing them would shift the result by the gap between the calendars.
    return tradition == Paschalia::Western ? JdnFromGregorian(GregorianEaster(year))
                                           : JdnFromJulian(JulianEaster(year));
}

ChurchDay ChurchDayOf(Paschalia tradition, std::int32_t jdn)
{
    switch (tradition) {
    case Paschalia::Orthodox:
        return OrthodoxDay(jdn);
    case Paschalia::Western:
        return WesternDay(jdn);
    case Paschalia::None:
        break;
    }
    // Reached for None: both enums stay None, the strings and the list empty.
    return {};
}
