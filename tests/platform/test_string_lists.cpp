// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StringLists.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(IndexOfText, FindsTheFirstItemWithoutRegardToCase)
{
    // "abc" and "ABC" both match "Abc", so the result 1 shows that the search stops at the first.
    // Cyrillic letters must ignore case as Latin ones do.
    const QStringList list{QStringLiteral("Январь"), QStringLiteral("abc"), QStringLiteral("ABC"),
                           QStringLiteral("10")};
    EXPECT_EQ(IndexOfText(list, QStringLiteral("январь")), 0);
    EXPECT_EQ(IndexOfText(list, QStringLiteral("ЯНВАРЬ")), 0);
    EXPECT_EQ(IndexOfText(list, QStringLiteral("Abc")), 1);
    EXPECT_EQ(IndexOfText(list, QStringLiteral("10")), 3);
}

TEST(IndexOfText, IsMinusOneForNoWholeMatch)
{
    const QStringList list{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("")};
    // "0" is only a part of "10", and a trailing space counts as a difference: the text is neither
    // searched within nor trimmed.
    EXPECT_EQ(IndexOfText(list, QStringLiteral("0")), -1);
    EXPECT_EQ(IndexOfText(list, QStringLiteral("1 ")), -1);
    EXPECT_EQ(IndexOfText(list, QStringLiteral("")), 2);
    EXPECT_EQ(IndexOfText(QStringList(), QStringLiteral("1")), -1);
}

TEST(SortAsText, OrdersDayNumbersAsText)
{
    // Compared character by character, "10" comes before "2" because '1' is less than '2'. The
    // repeated "1" must survive the sort.
    QStringList list{QStringLiteral("2"),  QStringLiteral("10"), QStringLiteral("1"),
                     QStringLiteral("31"), QStringLiteral("3"),  QStringLiteral("21"),
                     QStringLiteral("1")};
    SortAsText(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10"),
                                 QStringLiteral("2"), QStringLiteral("21"), QStringLiteral("3"),
                                 QStringLiteral("31")}));
}

TEST(SortAsText, IgnoresCaseAndKeepsTheOrderOfEqualItems)
{
    // "b" and "B" compare as equal and so stay in the order they came in, as do "Б" and "б"; this
    // needs a stable sort.
    QStringList list{QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a"),
                     QStringLiteral("Б"), QStringLiteral("A"), QStringLiteral("б")};
    SortAsText(list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"),
                                 QStringLiteral("B"), QStringLiteral("Б"), QStringLiteral("б")}));
}
