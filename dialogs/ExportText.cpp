// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ExportText.h"

#include "platform/AnsiText.h"

namespace {

// Lays out one month as text in columns three characters wide and turns the lines into bytes.
// ExportLines writes the year heading and hands the growing list to one of two layouts, which walk
// the same grid with the loops swapped: the vertical one makes a line of a weekday, the horizontal
// one of a week. ExportBytes is a separate last step, so the layout itself knows nothing of the
// encoding.
constexpr int kWeekdays = 7;
constexpr int kWeeks = 6;

// A non-empty cell: a space, then the day right-aligned in two characters.
QString DayField(const QString &day)
{
    // "5" becomes two spaces and 5, "12" one space and 12; a longer text is not cut.
    return QLatin1Char(' ') + day.rightJustified(2, QLatin1Char(' '));
}

QString Spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

// Weekdays down the side: one line per weekday, one field per week. Empty
// cells are padded only where a later week may still follow (weeks 0 to 4).
void AddVertical(QStringList &lines, const QString &monthName, const MonthCellTexts &cells,
                 const std::array<QString, 7> &names)
{
    lines << Spaces(8) + monthName << QString();
    for (int w = 0; w < kWeekdays; ++w) {
        QString line = Spaces(2) + names[std::size_t(w)];
        // If the 1st is a Wednesday, Monday's line gets three spaces for week 0, then 6, 13, 20
        // and 27 in fields of three, and nothing for week 5.
        for (int k = 0; k < kWeeks; ++k) {
            const QString &day = cells[std::size_t(w)][std::size_t(k)];
            if (!day.isEmpty())
                line += DayField(day);
            else if (k == 0)
                line += Spaces(3);
            else if (k < kWeeks - 1)
                line += Spaces(2);
        }
        lines << line;
    }
}

// Weekdays across the top: one line per week, week 5 included even when empty.
void AddHorizontal(QStringList &lines, const QString &monthName, const MonthCellTexts &cells,
                   const std::array<QString, 7> &names)
{
    lines << Spaces(9) + monthName << QString();
    QString heading = Spaces(1);
    // A space and a two-letter name fill three characters, the width of a day field, so the names
    // stand above their days.
    for (const QString &name : names)
        heading += QLatin1Char(' ') + name;
    lines << heading << QString();
    for (int k = 0; k < kWeeks; ++k) {
        QString line = Spaces(1);
        for (int w = 0; w < kWeekdays; ++w) {
            const QString &day = cells[std::size_t(w)][std::size_t(k)];
            // Two spaces and a one-digit day match the width of DayField; a two-digit day in week
            // 0 would push the rest of the line right.
            if (k == 0)
                line += day.isEmpty() ? Spaces(3) : Spaces(2) + day;
            else
                line += day.isEmpty() ? Spaces(2) : DayField(day);
        }
        lines << line;
    }
}

} // namespace

ExportOrientation OrientationFromIndex(int itemIndex)
{
    return itemIndex == 1 ? ExportOrientation::Horizontal : ExportOrientation::Vertical;
}

const std::array<QString, 7> &ExportDayNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers and for the default argument of ExportLines.
    static const std::array<QString, 7> names = {
        QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт"),
        QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")};
    return names;
}

QStringList ExportLines(const QString &yearText, const QString &monthName,
                        const MonthCellTexts &cells, ExportOrientation orientation,
                        const std::array<QString, 7> &dayNames)
{
    QStringList lines;
    lines << Spaces(7) + QStringLiteral("Год ") + yearText << QString();
    if (orientation == ExportOrientation::Horizontal)
        AddHorizontal(lines, monthName, cells, dayNames);
    else
        AddVertical(lines, monthName, cells, dayNames);
    return lines;
}

QByteArray ExportBytes(const QStringList &lines)
{
    QByteArray bytes;
    // The last line gets its CR LF too, and a blank line becomes just CR LF.
    for (const QString &line : lines)
        bytes += platform::EncodeAnsi(line) + "\r\n";
    return bytes;
}
