// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayLegend.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

LegendEntry Entry(const QString &text)
{
    LegendEntry entry;
    entry.sample = LegendSample();
    entry.text = text;
    return entry;
}

QStringList Texts(const TDayLegend &legend)
{
    QStringList texts;
    for (const LegendEntry &entry : legend.Entries())
        texts << entry.text;
    return texts;
}

} // namespace

// Entries given to be made when asked for are made at the first asking, once,
// from what the source gives then; entries set meanwhile take their place.
TEST(DayLegend, EntriesToBeMadeWhenAskedAreMadeOnceAtTheFirstAsking)
{
    TDayLegend legend;
    legend.SetEntries({Entry(QStringLiteral("Красные даты"))});
    int made = 0;
    QString today = QStringLiteral("Сегодня");
    legend.SetEntriesWhenAsked([&] {
        ++made;
        return std::vector<LegendEntry>{Entry(QStringLiteral("Заметка")), Entry(today)};
    });
    today = QStringLiteral("Выбранный день");
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Texts(legend), (QStringList{"Заметка", "Выбранный день"}));
    EXPECT_EQ(Texts(legend), (QStringList{"Заметка", "Выбранный день"}));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(legend.SampleRect(1).isEmpty()) << "the strip lays out the entries made";

    legend.SetEntriesWhenAsked([&] {
        ++made;
        return std::vector<LegendEntry>{};
    });
    legend.SetEntries({Entry(QStringLiteral("Рабочий день графика"))});
    EXPECT_EQ(Texts(legend), QStringList{"Рабочий день графика"});
    EXPECT_EQ(made, 1) << "a source replaced by entries is never asked";
}
