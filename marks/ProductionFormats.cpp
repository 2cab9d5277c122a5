// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ProductionFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <map>

namespace {

// A year as a file writes it, 1..9999; nothing for anything else.
std::optional<int> YearOf(const QString &text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // Text that is no number leaves `ok` false, and an empty attribute or a missing JSON value
    // arrives here as empty text, so both end as "no year".
    if (!ok || year < 1 || year > 9999)
        return std::nullopt;
    return year;
}

// "MM.DD" of `year`; invalid when it names no day of that year.
QDate MonthDay(const QString &text, int year)
{
    // Only the number of parts is checked, not their width: "1.3" and "01.03" both give 3 January.
    // Empty text splits into one part and so gives an invalid date, which is how a missing
    // attribute reads.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 2)
        return {};
    bool monthOk = false;
    bool dayOk = false;
    const int month = parts[0].toInt(&monthOk);
    const int day = parts[1].toInt(&dayOk);
    // QDate does the range check: 02.30, or 02.29 outside a leap year, yields an invalid date that
    // the caller has to test.
    return monthOk && dayOk ? QDate(year, month, day) : QDate();
}

// The marks of a year's days: a day given twice keeps the stronger kind
// (a day off before a shortened day before a working one), and what it
// knows besides.
void AddMark(std::map<QDate, ProductionMark> &days, ProductionMark mark)
{
    // try_emplace leaves an entry already there untouched, so a repeated date falls through to the
    // merging below.
    const auto [entry, added] = days.try_emplace(mark.date, mark);
    if (added)
        return;
    ProductionMark &held = entry->second;
    // The smaller enumerator number counts as the stronger kind, so reordering ProductionMarkKind
    // would change which mark wins.
    if (int(mark.kind) < int(held.kind))
        held.kind = mark.kind;
    // The first name given stays; a later mark only fills a gap. The move below follows the same
    // rule, whichever mark's kind won.
    if (held.holiday.isEmpty())
        held.holiday = mark.holiday;
    if (!held.movedFrom.isValid())
        held.movedFrom = mark.movedFrom;
}

// The map runs in date order and holds a date once, which gives PublishedYear the sorted, unique
// marks it promises. The map is taken by value because its marks are moved out.
std::vector<ProductionMark> Sorted(std::map<QDate, ProductionMark> days)
{
    std::vector<ProductionMark> marks;
    marks.reserve(days.size());
    for (auto &entry : days) {
        // A name or a move belongs to a day off alone.
        if (entry.second.kind != ProductionMarkKind::DayOff) {
            entry.second.holiday.clear();
            entry.second.movedFrom = {};
        }
        marks.push_back(std::move(entry.second));
    }
    return marks;
}

QString CountryError(const QString &code)
{
    return QStringLiteral("страна «%1»: её производственного календаря программа не знает")
        .arg(code);
}

// Line and column of a byte offset, as an editor counts them.
QString Where(const QByteArray &bytes, qsizetype offset)
{
    const QByteArray before = bytes.left(offset);
    const qsizetype lastBreak = before.lastIndexOf('\n');
    return QStringLiteral("строка %1, столбец %2")
        .arg(before.count('\n') + 1)
        .arg(offset - lastBreak);
}

} // namespace

QString CleanName(const QString &name)
{
    QString kept;
    kept.reserve(name.size());
    // A control character becomes a blank instead of vanishing, so "A\nB" ends as "A B" and not
    // "AB"; simplified() then trims the ends and collapses runs of blanks.
    for (const QChar c : name)
        kept.append(c.category() == QChar::Other_Control ? QLatin1Char(' ') : c);
    return kept.simplified();
}

PublishedForm PublishedFormOf(const QByteArray &bytes)
{
    // The mark has to go before trimming: its bytes are not blanks, so trimmed() would stop at
    // them and the first-character tests below would fail.
    QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    text = text.trimmed();
    if (text.startsWith('<'))
        return PublishedForm::Xml;
    if (text.startsWith('{') || text.startsWith('['))
        return PublishedForm::Json;
    // 15 is the length of "BEGIN:VCALENDAR"; the upper-casing accepts any case of it.
    if (text.left(15).toUpper() == "BEGIN:VCALENDAR")
        return PublishedForm::ICalendar;
    return PublishedForm::Unknown;
}

// Reads the elements in one pass, the first of which must be <calendar>, since its year is needed
// to check the dates. Days are gathered with their holiday ids and turned into marks only after
// the loop, so a <holiday> may stand before or after the days that use it.
PublishedCalendar ParseXmlCalendar(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    // The position is taken from the reader at the moment of the call, so a failure has to be
    // reported before reading on.
    const auto fail = [&](const QString &why) {
        return PublishedCalendar{{},
                                 QStringLiteral("строка %1, столбец %2: %3")
                                     .arg(xml.lineNumber())
                                     .arg(xml.columnNumber())
                                     .arg(why)};
    };
    std::optional<PublishedYear> year;
    std::map<QString, QString> holidays; // by id
    struct GivenDay {
        QDate date;
        ProductionMarkKind kind;
        QString holidayId;
        QDate movedFrom;
    };
    std::vector<GivenDay> given;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!year) {
            if (xml.name() != QLatin1String("calendar"))
                return fail(QStringLiteral("файл начинается не с <calendar>"));
            const QString yearText = attributes.value(QLatin1String("year")).toString();
            const std::optional<int> number = YearOf(yearText);
            if (!number)
                return fail(QStringLiteral("год «%1» — не год с 1 по 9999").arg(yearText));
            year = PublishedYear{*number, std::nullopt, {}};
            const QString code = attributes.value(QLatin1String("country")).toString().trimmed();
            // A missing country stays empty for the caller to fill in, while a code that is not
            // known fails the file rather than passing as some other country.
            if (!code.isEmpty()) {
                year->country = CountryOfCode(code);
                if (!year->country)
                    return fail(CountryError(code));
            }
            continue;
        }
        if (xml.name() == QLatin1String("holiday")) {
            holidays[attributes.value(QLatin1String("id")).toString().trimmed()] =
                CleanName(attributes.value(QLatin1String("title")).toString());
        } else if (xml.name() == QLatin1String("day")) {
            const QString dayText = attributes.value(QLatin1String("d")).toString();
            const QDate date = MonthDay(dayText, year->year);
            if (!date.isValid())
                return fail(
                    QStringLiteral("день «%1» — не день %2 года").arg(dayText).arg(year->year));
            const QString type = attributes.value(QLatin1String("t")).toString().trimmed();
            // The default stands only for "1": any other text, a missing `t` included, reaches the
            // last branch and fails the file.
            ProductionMarkKind kind = ProductionMarkKind::DayOff;
            if (type == QLatin1String("2"))
                kind = ProductionMarkKind::Shortened;
            else if (type == QLatin1String("3"))
                kind = ProductionMarkKind::WorkingWeekend;
            else if (type != QLatin1String("1"))
                return fail(
                    QStringLiteral("у дня %1 вид «%2», а не 1, 2 или 3").arg(dayText, type));
            // A move from a day that is no day of the year is left out.
            given.push_back(
                {date, kind, attributes.value(QLatin1String("h")).toString().trimmed(),
                 MonthDay(attributes.value(QLatin1String("f")).toString(), year->year)});
        }
    }
    // Malformed XML also ends the loop, so this test comes before the one for <calendar>;
    // otherwise a broken file could be reported as merely lacking that element.
    if (xml.hasError())
        return fail(xml.errorString());
    if (!year)
        return fail(QStringLiteral("в файле нет <calendar>"));
    std::map<QDate, ProductionMark> days;
    for (const GivenDay &day : given) {
        const auto name = holidays.find(day.holidayId);
        AddMark(days, {day.date, day.kind, day.movedFrom,
                       name == holidays.end() ? QString() : name->second});
    }
    year->marks = Sorted(std::move(days));
    return {{std::move(*year)}, {}};
}

// The steps after the header depend on their order: the listed days are gathered, left-out
// weekends become working days, transitions add the origins of moves, and only then are plain
// weekend days dropped. Dropping them earlier would turn them into working weekends or lose their
// moves.
PublishedCalendar ParseJsonCalendar(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return {{},
                Where(bytes, parseError.offset) + QStringLiteral(": ") + parseError.errorString()};
    const auto fail = [](const QString &why) { return PublishedCalendar{{}, why}; };
    if (!document.isObject())
        return fail(QStringLiteral("файл — не объект JSON с годом и месяцами"));
    const QJsonObject root = document.object();
    const QJsonValue yearValue = root.value(QLatin1String("year"));
    // A year may be a number or a string. toInt(-1) turns a fraction such as 2027.5 into -1, which
    // YearOf then refuses.
    const std::optional<int> year =
        YearOf(yearValue.isDouble() ? QString::number(yearValue.toInt(-1)) : yearValue.toString());
    if (!year)
        return fail(QStringLiteral("«year»: нет года с 1 по 9999"));
    PublishedYear published{*year, std::nullopt, {}};
    if (const QString code = root.value(QLatin1String("country")).toString().trimmed();
        !code.isEmpty()) {
        published.country = CountryOfCode(code);
        if (!published.country)
            return fail(CountryError(code));
    }
    // A missing value or one that is not an array reads as an empty array, so one test covers
    // these cases too.
    const QJsonArray months = root.value(QLatin1String("months")).toArray();
    if (months.isEmpty())
        return fail(QStringLiteral("«months»: нет месяцев"));
    std::map<QDate, ProductionMark> days;
    // 13 slots let months 1 to 12 index directly; slot 0 is unused.
    std::vector<bool> monthGiven(13, false);
    for (qsizetype m = 0; m < months.size(); ++m) {
        const QJsonObject month = months[m].toObject();
        const int number = month.value(QLatin1String("month")).toInt(0);
        if (number < 1 || number > 12)
            return fail(QStringLiteral("«months», %1-й: нет месяца с 1 по 12").arg(m + 1));
        // Set even when the list of days is empty, and that makes each weekend day of the month a
        // working one. A month not given at all gets no such marks.
        monthGiven[std::size_t(number)] = true;
        const QString list = month.value(QLatin1String("days")).toString();
        for (QString item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            item = item.trimmed();
            // "3*" gives a shortened day on the 3rd, and "4+" gives a day off on the 4th. The plus
            // is only cut off here: the origin of a move comes from "transitions".
            const bool shortened = item.endsWith(QLatin1Char('*'));
            const bool moved = item.endsWith(QLatin1Char('+'));
            if (shortened || moved)
                item.chop(1);
            bool ok = false;
            const QDate date(*year, number, item.toInt(&ok));
            if (!ok || !date.isValid())
                return fail(
                    QStringLiteral("месяц %1: день «%2» — не день месяца").arg(number).arg(item));
            AddMark(days, {date,
                           shortened ? ProductionMarkKind::Shortened : ProductionMarkKind::DayOff,
                           {},
                           {}});
        }
    }
    // Every day off is listed: a Saturday or Sunday a listed month leaves
    // out is a working day.
    for (QDate day(*year, 1, 1); day.year() == *year; day = day.addDays(1))
        if (monthGiven[std::size_t(day.month())] && day.dayOfWeek() >= 6 && !days.contains(day))
            days[day] = {day, ProductionMarkKind::WorkingWeekend, {}, {}};
    // Both dates belong to the file's year. From "01.03" to "05.10" puts 3 January into the mark
    // of 10 May; a transition whose target has no mark, or whose origin is no valid date, is
    // passed over.
    for (const QJsonValue &transition : root.value(QLatin1String("transitions")).toArray()) {
        const QDate from = MonthDay(transition[QLatin1String("from")].toString(), *year);
        const QDate to = MonthDay(transition[QLatin1String("to")].toString(), *year);
        if (const auto found = days.find(to); from.isValid() && found != days.end())
            found->second.movedFrom = from;
    }
    // A weekend day listed is a weekend's own rest: kept only when it is
    // more than that (a move names it).
    for (auto it = days.begin(); it != days.end();) {
        // erase() hands back the next iterator, so the loop advances by itself only when the mark
        // stays.
        const ProductionMark &mark = it->second;
        if (mark.kind == ProductionMarkKind::DayOff && mark.date.dayOfWeek() >= 6 &&
            !mark.movedFrom.isValid())
            it = days.erase(it);
        else
            ++it;
    }
    published.marks = Sorted(std::move(days));
    return {{std::move(published)}, {}};
}
