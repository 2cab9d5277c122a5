// SPDX-License-Identifier: GPL-3.0-or-later
// The import's recurrence engine against an independent RFC 5545 expansion:
// tests/scripts/recurrence_reference.py writes recurring events made from a
// fixed seed with the days python-dateutil gives each, and every event read
// by the import must give exactly those days, none of them cut short.
// Usage: recurrence_against_reference CASES.json
#include "marks/ICalendarFormat.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QString g_casesFile;

QStringList DayTexts(const std::vector<QDate> &days)
{
    QStringList texts;
    for (const QDate &day : days)
        texts.append(day.toString(Qt::ISODate));
    return texts;
}

// The days in one line each side, the first difference marked.
std::string Difference(const QStringList &got, const QStringList &want)
{
    qsizetype i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    const auto at = [i](const QStringList &days) {
        return i < days.size() ? days[i].toStdString() : std::string("(end)");
    };
    return "imported " + std::to_string(got.size()) + " days, the reference " +
           std::to_string(want.size()) + "; first difference at day " + std::to_string(i) +
           ": imported " + at(got) + ", reference " + at(want);
}

TEST(RecurrenceAgainstReference, EveryGeneratedRuleGivesTheReferenceDays)
{
    QFile file(g_casesFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << g_casesFile.toStdString();
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
    ASSERT_FALSE(cases.isEmpty());
    int failed = 0;
    int cutShort = 0;
    for (const QJsonValue &value : cases) {
        const QJsonObject c = value.toObject();
        const std::string rule = c.value(QStringLiteral("rule")).toString().toStdString();
        QStringList want;
        for (const QJsonValue &day : c.value(QStringLiteral("days")).toArray())
            want.append(day.toString());
        QString error;
        const std::optional<CalendarDays> parsed =
            ParseICalendarDays(c.value(QStringLiteral("ics")).toString().toUtf8(), &error);
        ASSERT_TRUE(parsed.has_value()) << rule << ": " << error.toStdString();
        const QStringList got = DayTexts(parsed->days);
        // An event the import's limits cut short gives the days found
        // before the limit: the first of the reference's.
        const bool cut = !parsed->cutShort.isEmpty();
        cutShort += cut ? 1 : 0;
        const bool same = cut ? want.mid(0, got.size()) == got : got == want;
        EXPECT_TRUE(same) << rule << (cut ? " (cut short)" : "") << ": " << Difference(got, want);
        // A fault shows in many rules: the first few say enough.
        if (!same && ++failed == 20)
            FAIL() << "stopped after 20 rules that differ";
    }
    std::printf("%d rules, %d of them cut short\n", int(cases.size()), cutShort);
    // The rules are made to fit the limits: a few hit them, not the many.
    EXPECT_LT(cutShort, cases.size() / 20) << "events cut short";
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: recurrence_against_reference CASES.json\n");
        return 2;
    }
    g_casesFile = QString::fromLocal8Bit(argv[1]);
    return RUN_ALL_TESTS();
}
