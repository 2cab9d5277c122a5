// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms production calendars are published in, read into years of
// decree marks: xmlcalendar's XML and its JSON. Pure logic: no file access,
// no widget header.
#include "marks/ProductionCalendar.h"
#include "marks/ProductionCountry.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// One year a file gives: its marks (sorted by date, each date once) and the
// country the file names (nothing when it names none).
struct PublishedYear {
    int year = 0;
    std::optional<ProductionCountry> country;
    std::vector<ProductionMark> marks;
};

// What reading one file gave: its years, or why it cannot be read and where
// ("строка 12, столбец 5: ...").
struct PublishedCalendar {
    std::vector<PublishedYear> years;
    QString error; // empty when the file was read
};

// xmlcalendar's XML: <calendar year="2027" country="ru"> with <holidays> of
// <holiday id="1" title="..."/> and <days> of <day d="MM.DD" t="1|2|3"
// h="id" f="MM.DD"/>: t=1 a day off, t=2 a shortened working day (a
// Saturday too), t=3 a working Saturday or Sunday; h names the holiday, f the
// day whose rest was moved here. Taken as such files are: a weekend day
// listed as a day off, a moved day off without f, no country, holiday ids
// that no day uses or that no holiday defines.
PublishedCalendar ParseXmlCalendar(const QByteArray &bytes);

// Its JSON: {"year": 2027, "months": [{"month": 1, "days": "1,2,3,...,31"}]}
// where "days" lists every day off of the month, "*" after a shortened
// working day and "+" after a moved day off (a Saturday or Sunday it leaves
// out is a working day); "transitions" [{"from": "01.03", "to": "05.10"}]
// give moved days their origin.
PublishedCalendar ParseJsonCalendar(const QByteArray &bytes);

// The form of a file by its content (leading blanks and a byte-order mark
// skipped): '<' XML, '{' or '[' JSON, "BEGIN:VCALENDAR" iCalendar.
enum class PublishedForm { Xml, Json, ICalendar, Unknown };
PublishedForm PublishedFormOf(const QByteArray &bytes);

// A name as the program keeps it: control characters (a NUL, a line break,
// a tab) left out, blanks simplified.
QString CleanName(const QString &name);
