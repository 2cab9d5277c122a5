// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The production calendar: which new-style days are working days, days off
// (weekends, public holidays, days off moved by decree), shortened working
// days and working Saturdays or Sundays, and the norm of working time of a
// month, quarter, half-year and year. A year the data hold (the shipped
// decrees, and the user's production.ini over them) is taken from them
// (layout in README.md); for Russia a later year, or one missing among them,
// follows the Labour Code as an estimate; any other year has no data. Pure
// logic: no widget header.
#include "marks/ProductionCountry.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace platform {
class ProfileDocument;
struct ProfileValue;
} // namespace platform

// Text as the production file's keys are compared: lower case, 'ё' read as
// 'е', blanks simplified.
QString FoldedText(const QString &text);

// "dd.mm" of a date, as the keys of a day in a year's section spell it.
QString DayMonthKey(const QDate &date);

// What the decree says of one day: the facts a year's section holds. The
// kinds in order of strength, for a day listed under several.
enum class ProductionMarkKind { DayOff, Shortened, WorkingWeekend };
struct ProductionMark {
    QDate date;
    ProductionMarkKind kind = ProductionMarkKind::DayOff;
    QDate movedFrom; // the weekend day whose rest was moved here; invalid when none
    QString holiday; // the holiday's name; empty when none
    friend bool operator==(const ProductionMark &, const ProductionMark &) = default;
};
// Each year's marks, sorted by date, each date once.
using ProductionMarks = std::map<int, std::vector<ProductionMark>>;

// The decree years of a parsed production file: every section whose name is
// a year (1..9999). A day listed under several kinds counts as a day off
// before a shortened day before a working weekend day; a name or a move of a
// day that no list holds is ignored; items that name no day are skipped.
ProductionMarks ReadProductionMarks(const platform::ProfileDocument &document);

// The keys of one year's section for `marks` (all of that year, sorted by
// date), in the shipped file's order: per month its lists, then the names
// and moves of its days.
std::vector<platform::ProfileValue> ProductionValues(int year,
                                                     const std::vector<ProductionMark> &marks);

// The year's marks by the Labour Code: the public holidays of its article
// 112, each one falling on a Saturday or Sunday moved to the next working day
// (those of 1-8 January excepted), and the working day just before a public
// holiday shortened by an hour (article 95). Any year QDate holds.
std::vector<ProductionMark> LabourCodeMarks(int year);

enum class WorkDayKind {
    Working,        // a Monday-Friday working day
    Weekend,        // an ordinary Saturday or Sunday
    DayOff,         // a public holiday or a day off by decree (on any weekday)
    Shortened,      // a working day one hour shorter (on a Saturday too)
    WorkingWeekend, // a Saturday or Sunday that is a full working day
};

struct ProductionDay {
    WorkDayKind kind = WorkDayKind::Working;
    QString holiday;        // the holiday's name; empty when none
    QDate movedFrom;        // a day off moved here from that day; invalid when none
    bool estimated = false; // the year has no decree: the Labour Code's rules
    bool noData = false;    // nothing is known of the year: an ordinary week
};

// True for the kinds that count as working days.
bool IsWorkingDay(WorkDayKind kind);

// The norm of working time of a span of days.
struct WorkNorm {
    int calendarDays = 0;
    int workingDays = 0; // shortened days included
    int daysOff = 0;     // calendarDays - workingDays
    int shortenedDays = 0;
    bool estimated = false; // some day of the span lies in a year without a decree
    bool noData = false;    // some day of the span lies in a year without data

    // Hours for a week of `weekHours` hours, in tenths of an hour: a working
    // day is a fifth of the week, a shortened one an hour less.
    int HoursTenths(int weekHours) const
    {
        return workingDays * weekHours * 2 - shortenedDays * 10;
    }
};

// The four spans of the norm around one month.
struct PeriodNorms {
    WorkNorm month;
    WorkNorm quarter;
    WorkNorm halfYear;
    WorkNorm year;
};

// "1972" or "1775,4": hours given in tenths, with a decimal comma.
QString HoursText(int tenths);

// The weekly hours the norm is given for.
inline constexpr int kNormWeekHours[] = {40, 36, 24};

// Where a year's days come from.
enum class ProductionYearSource {
    Decree,     // the data hold the year
    LabourCode, // Russia's estimate: a year after the first of the data that they do not hold
    None,       // nothing known: before the data, or another country's year without data
};

class ProductionCalendar {
public:
    // No decree year: every year by the Labour Code.
    ProductionCalendar() = default;
    // The years of `decrees` as they say; for Russia the Labour Code for any
    // other year from the first of them on, and no data before it.
    explicit ProductionCalendar(const ProductionMarks &decrees,
                                ProductionCountry country = ProductionCountry::Russia);
    // The same with more decree years under them: `moreYears`, whose marks
    // `marksOf` gives when a day of the year is first asked for (the
    // built-in years, read only once one is needed).
    ProductionCalendar(const ProductionMarks &decrees, std::set<int> moreYears,
                       std::function<std::vector<ProductionMark>(int year)> marksOf,
                       ProductionCountry country);

    ProductionCountry Country() const { return m_country; }
    bool HasDecree(int year) const;
    ProductionYearSource YearSource(int year) const;

    // The day of a new-style date (an invalid date: a working day, nothing known).
    ProductionDay Day(const QDate &date) const;
    // The same by Julian Day Number (an old-style grid asks for its cell's day).
    ProductionDay DayOfJdn(qint64 jdn) const;

    // The norm of the days `first` to `last`, both valid, first <= last.
    WorkNorm Norm(const QDate &first, const QDate &last) const;
    // The month (1..12) of `year`, its quarter, half-year and year.
    PeriodNorms Norms(int year, int month) const;

    // The tooltip line of a valid new-style date: empty for an ordinary
    // working day or weekend, else what the day is ("Выходной (перенесён с 3
    // января)", "Сокращённый день (7 часов)", "Рабочая суббота"), with the
    // holiday's name, and ", по закону, без постановления" in a year without
    // a decree, where an ordinary day says so too ("Рабочий день, по закону,
    // без постановления"); "Нет данных за 2012 год" in a year without data.
    QString ToolTipLine(const QDate &date) const;

private:
    struct Year {
        bool estimated = false;
        bool noData = false;
        std::vector<unsigned char> kinds; // WorkDayKind by day of the year, 0-based
        std::vector<int> markIndex;       // index into marks by day of the year, -1: none
        std::vector<ProductionMark> marks;
    };
    const Year &YearOf(int year) const;
    static void Fill(Year &table, int year, std::vector<ProductionMark> marks, bool estimated);

    ProductionCountry m_country = ProductionCountry::Russia;
    int m_firstYear = 0; // the first year of the data; 0 when there are none
    std::unordered_map<int, Year> m_decrees;
    std::set<int> m_moreYears;
    std::function<std::vector<ProductionMark>(int year)> m_marksOf;
    // Years without a decree, worked out when first asked for.
    mutable std::unordered_map<int, Year> m_estimates;
};

// The production calendar of `country`: the decrees the program ships, and
// over them, year by year, those of the user's file `fileName` as it is now
// (a year the file holds replaces the shipped one), read through the
// parsed-file cache: asked again for an unchanged file, the same object. A
// missing or unreadable file gives the shipped years alone.
std::shared_ptr<const ProductionCalendar>
CurrentProductionCalendar(const QString &fileName,
                          ProductionCountry country = ProductionCountry::Russia);

// "2028: по закону, без постановления", "нет данных за 2027 год" or empty
// (a year the data hold): what the user is told of `year`.
QString YearSourceText(const ProductionCalendar &calendar, int year);

// The line of a day's tooltip for `day` on `date` (as ToolTipLine).
QString ProductionToolTip(const QDate &date, const ProductionDay &day);

// The name of the Labour Code's public holiday on the month and day of
// `date` ("Рождество Христово"), or empty.
QString PublicHolidayName(const QDate &date);

// Whether `date` is a public holiday of the Labour Code's article 112.
bool IsPublicHoliday(const QDate &date);
