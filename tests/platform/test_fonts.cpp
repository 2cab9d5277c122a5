// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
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
