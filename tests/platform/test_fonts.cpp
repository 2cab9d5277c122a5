// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QStringList kStandIns = {
    QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
    QStringLiteral("DejaVu Sans Condensed")};

TEST(ProgramFont, EightPointsOfMsSansSerifOrTheFirstInstalledStandIn)
{
    for (const bool bold : {false, true}) {
        const QFont font = platform::ProgramFont(bold);
        EXPECT_EQ(font.pointSize(), 8);
        EXPECT_EQ(font.bold(), bold);
#ifdef Q_OS_WIN
        // Windows is asked for MS Sans Serif itself first.
        EXPECT_EQ(font.families(), kStandIns);
#else
        // Elsewhere only an installed face is asked for, the first of the
        // list, so that no missing name costs a fallback search; it is the
        // face that is drawn.
        const QStringList installed = QFontDatabase::families();
        QString first;
        for (const QString &family : kStandIns)
            if (first.isEmpty() && installed.contains(family, Qt::CaseInsensitive))
                first = family;
        if (first.isEmpty()) {
            EXPECT_EQ(font.families(), kStandIns);
        } else {
            EXPECT_EQ(font.families(), QStringList{first});
            EXPECT_EQ(QFontInfo(font).family(), first);
        }
#endif
    }
}

} // namespace

// A text wider than its place gets smaller letters, half a point at a time,
// until it fits or 6 points are reached; a text that fits keeps the font.
TEST(FontFitting, ShrinksATextUntilItFits)
{
    const QFont font = platform::ProgramFont();
    const QString date = QStringLiteral("01.01.-32768");
    const int wide = QFontMetrics(font).horizontalAdvance(date);
    EXPECT_EQ(platform::FontFitting(font, date, wide), font);
    const QFont smaller = platform::FontFitting(font, date, wide - 8);
    EXPECT_LT(smaller.pointSizeF(), font.pointSizeF());
    EXPECT_LE(QFontMetrics(smaller).horizontalAdvance(date), wide - 8);
    // The size just above the one chosen did not fit.
    QFont above = smaller;
    above.setPointSizeF(smaller.pointSizeF() + 0.5);
    EXPECT_GT(QFontMetrics(above).horizontalAdvance(date), wide - 8);
    EXPECT_EQ(platform::FontFitting(font, date, 1).pointSizeF(), 6.0);
}
