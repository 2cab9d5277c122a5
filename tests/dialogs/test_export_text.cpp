// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/ExportText.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The cells of a month as the grid holds them: day d of a month whose 1st
// falls on `firstDay` (0 = Monday) in cell [(d - 1 + f) mod 7, (d - 1 + f) div 7].
MonthCellTexts MonthCells(int firstDay, int days)
{
    MonthCellTexts cells;
    for (int d = 1; d <= days; ++d) {
        const int p = d - 1 + firstDay;
        cells[std::size_t(p % 7)][std::size_t(p / 7)] = QString::number(d);
    }
    return cells;
}

// "%Ns" in an expected line stands for N spaces, so long runs stay countable.
QString ExpandSpaces(const char *text)
{
    QString result = QString::fromUtf8(text);
    static const QRegularExpression run(QStringLiteral("%(\\d+)s"));
    QRegularExpressionMatch match;
    while ((match = run.match(result)).hasMatch())
        result.replace(match.capturedStart(), match.capturedLength(),
                       QString(match.captured(1).toInt(), QLatin1Char(' ')));
    return result;
}

} // namespace

TEST(ExportText, March2005MatchesTheReferenceFilesByteForByte)
{
    const MonthCellTexts march = MonthCells(1, 31); // 1 March 2005 was a Tuesday
    const QStringList vertical = ExportLines(QStringLiteral("2005"), QStringLiteral("Март"), march,
                                             ExportOrientation::Vertical);
    const QStringList horizontal = ExportLines(QStringLiteral("2005"), QStringLiteral("Март"),
                                               march, ExportOrientation::Horizontal);
    EXPECT_EQ(vertical.size(), 11);
    EXPECT_EQ(horizontal.size(), 12);
    EXPECT_EQ(ExportBytes(vertical),
              testsupport::ReadBytes(testsupport::DataPath("export_march_2005_vertical.cal")));
    EXPECT_EQ(ExportBytes(horizontal),
              testsupport::ReadBytes(testsupport::DataPath("export_march_2005_horizontal.cal")));
}

TEST(ExportText, OrientationIndexOneIsHorizontalAndAnyOtherVertical)
{
    EXPECT_EQ(OrientationFromIndex(1), ExportOrientation::Horizontal);
    for (int index : {-1, 0, 2, 7})
        EXPECT_EQ(OrientationFromIndex(index), ExportOrientation::Vertical) << index;
}

TEST(ExportText, FirstLineCarriesTheStoredYearNumber)
{
    const QStringList lines = ExportLines(QStringLiteral("-43"), QStringLiteral("Март"),
                                          MonthCells(0, 31), ExportOrientation::Vertical);
    EXPECT_EQ(lines.at(0), QStringLiteral("       Год -43"));
    EXPECT_EQ(lines.at(1), QString());
}

struct EdgeMonth {
    const char *name;
    int firstDay;
    int days;
    ExportOrientation orientation;
    int line;             // 1-based line number
    const char *expected; // the whole line
};

class ExportEdgeMonths : public ::testing::TestWithParam<EdgeMonth> {};

TEST_P(ExportEdgeMonths, LineComesOutAsLaidDown)
{
    const EdgeMonth &c = GetParam();
    const QStringList lines = ExportLines(QStringLiteral("2010"), QStringLiteral("Месяц"),
                                          MonthCells(c.firstDay, c.days), c.orientation);
    ASSERT_EQ(lines.size(), c.orientation == ExportOrientation::Vertical ? 11 : 12);
    EXPECT_EQ(lines.at(c.line - 1), ExpandSpaces(c.expected)) << c.name;
}

constexpr auto V = ExportOrientation::Vertical;
constexpr auto H = ExportOrientation::Horizontal;

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportEdgeMonths,
    ::testing::Values(
        // The 1st on a Monday: no leading empty field.
        EdgeMonth{"monday-first, Monday", 0, 31, V, 5, "  Пн  1  8 15 22 29"},
        EdgeMonth{"monday-first, Sunday", 0, 31, V, 11, "  Вс  7 14 21 28  "},
        EdgeMonth{"monday-first, week 0", 0, 31, H, 7, "   1  2  3  4  5  6  7"},
        // A 28-day February from a Monday fills weeks 0 to 3 only.
        EdgeMonth{"february, Monday", 0, 28, V, 5, "  Пн  1  8 15 22  "},
        EdgeMonth{"february, Sunday", 0, 28, V, 11, "  Вс  7 14 21 28  "},
        EdgeMonth{"february, week 3", 0, 28, H, 10, "  22 23 24 25 26 27 28"},
        EdgeMonth{"february, week 4", 0, 28, H, 11, "%15s"},
        EdgeMonth{"february, week 5", 0, 28, H, 12, "%15s"},
        // A 31-day month from a Sunday reaches week 5 on Monday and Tuesday.
        EdgeMonth{"week 5, Monday", 6, 31, V, 5, "  Пн     2  9 16 23 30"},
        EdgeMonth{"week 5, Tuesday", 6, 31, V, 6, "  Вт     3 10 17 24 31"},
        EdgeMonth{"week 5, Wednesday", 6, 31, V, 7, "  Ср     4 11 18 25"},
        EdgeMonth{"week 5, Sunday", 6, 31, V, 11, "  Вс  1  8 15 22 29"},
        EdgeMonth{"week 5, week 0", 6, 31, H, 7, "%21s1"},
        EdgeMonth{"week 5, week 5", 6, 31, H, 12, "  30 31%10s"},
        // A 30-day month from a Saturday ends on Sunday of week 4.
        EdgeMonth{"ends on Sunday, Sunday", 5, 30, V, 11, "  Вс  2  9 16 23 30"},
        EdgeMonth{"ends on Sunday, week 4", 5, 30, H, 11, "  24 25 26 27 28 29 30"},
        EdgeMonth{"ends on Sunday, week 5", 5, 30, H, 12, "%15s"},
        EdgeMonth{"heading", 3, 30, H, 5, "  Пн Вт Ср Чт Пт Сб Вс"},
        EdgeMonth{"month line, horizontal", 3, 30, H, 3, "         Месяц"},
        EdgeMonth{"month line, vertical", 3, 30, V, 3, "        Месяц"}));

TEST(ExportText, BytesAreWindows1251WithCrLfAfterEveryLine)
{
    const QByteArray bytes = ExportBytes({QStringLiteral("Пн"), QString(), QStringLiteral("Вс")});
    EXPECT_EQ(bytes, QByteArray("\xCF\xED\r\n\r\n\xC2\xF1\r\n"));
}
