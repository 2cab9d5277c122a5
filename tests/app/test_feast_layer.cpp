// SPDX-License-Identifier: GPL-3.0-or-later
// The day tooltips and the Paschalia alone, against a small fake of the
// window: the submenu, the feasts marked, what the tooltip and a screen
// reader say of a day, the legend and the key of calendar.ini.
#include "FakeCalendarWindow.h"
#include "TestSupport.h"

#include "app/feasts/FeastLayer.h"
#include "calendar/DayToolTip.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSection = QStringLiteral("Settings");

TEST(FeastLayer, TheChosenPaschaliaMarksSaysAndListsItsFeasts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    FeastLayer feasts(window, &owner);
    EXPECT_EQ(window.ItemNames(MenuPlace::ServiceLast),
              (QStringList{"mnChurchYear", "mnPaschalia"}));
    EXPECT_EQ(feasts.mnPaschalia->actions(),
              (QList<QAction *>{feasts.mnPaschaliaNone, feasts.mnPaschaliaOrthodox,
                                feasts.mnPaschaliaWestern}));
    EXPECT_TRUE(feasts.mnPaschaliaNone->isChecked());

    // April 2026 (the year begins on a Thursday): Orthodox Easter on the 12th.
    const TYear year = FakeCalendarWindow::Table(2026, false, 3);
    const LayerMonth april{year, 3, false};
    const DayCell easter = CellOfDay(11, year.Months[3].FirstDay);
    GridContent none = FakeCalendarWindow::Numbers(year, 3);
    feasts.Paint(april, none);
    EXPECT_EQ(none.feasts[easter.weekday][easter.week], kNoMark);
    // Without feasts the tooltip is the day in both styles alone.
    EXPECT_EQ(feasts.Say(april).toolTip(12),
              QStringList{DayToolTip({2026, 4, 12}, false, QString())});

    feasts.mnPaschaliaOrthodox->trigger();
    EXPECT_EQ(window.fills, 1);
    feasts.mnPaschaliaOrthodox->trigger(); // the same choice: nothing again
    EXPECT_EQ(window.fills, 1);
    GridContent marked = FakeCalendarWindow::Numbers(year, 3);
    feasts.Paint(april, marked);
    EXPECT_EQ(marked.feasts[easter.weekday][easter.week], clPaschalia);
    const DaySaying saying = feasts.Say(april);
    // Its church year too, as shown by default: Easter opens the fast-free
    // Bright Week; Monday 20 April is a day of nothing in particular.
    const QString bright = QStringLiteral("сплошная седмица: Светлая седмица");
    EXPECT_EQ(saying.toolTip(12),
              QStringList{DayToolTip({2026, 4, 12}, false, QStringLiteral("Пасха\n") + bright)});
    EXPECT_EQ(saying.words(12, marked), (QStringList{"Пасха", bright}));
    EXPECT_TRUE(saying.words(20, marked).isEmpty());

    std::vector<LegendEntry> entries;
    feasts.AddLegend({&none}, entries);
    EXPECT_TRUE(entries.empty());
    feasts.AddLegend({&none, &marked}, entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Праздник Пасхалии"));
    EXPECT_EQ(entries[0].sample.feast, clPaschalia);
    // April's fast days (its Wednesdays and Fridays after Bright Week) and
    // Радоница on the 21st.
    EXPECT_EQ(entries[1].text, QStringLiteral("Постный день"));
    EXPECT_EQ(entries[1].sample.marks[DayMark::Fast], clFastMark);
    EXPECT_EQ(entries[2].text, QStringLiteral("Родительская суббота"));
    EXPECT_EQ(entries[2].sample.marks[DayMark::Memorial], clMemorialMark);
}

// The "Церковный год" submenu: each part on and off, its marks, its lines
// and its key, written only once it is off; nothing shown or said while the
// Paschalia is "Нет".
TEST(FeastLayer, TheChurchYearShowsWhatItsSubmenuChooses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    FeastLayer feasts(window, &owner);
    EXPECT_EQ(
        feasts.mnChurchYear->actions(),
        (QList<QAction *>{feasts.mnChurchFeasts, feasts.mnChurchFasts, feasts.mnChurchMemorials}));
    EXPECT_FALSE(feasts.mnChurchYear->menuAction()->isEnabled());

    // March 2027 (new style; the year begins on a Friday): in March
    // the Orthodox Great Lent begins on the 15th, its Saturday of the 2nd
    // week (Pascha 2 May − 36) is 27 March.
    const TYear year = FakeCalendarWindow::Table(2027, false, 4);
    const LayerMonth march{year, 2, false};
    const auto cellOf = [&](int day) { return CellOfDay(day - 1, year.Months[2].FirstDay); };
    const auto paint = [&] {
        GridContent content = FakeCalendarWindow::Numbers(year, 2);
        feasts.Paint(march, content);
        return content;
    };
    const auto fastAt = [&](const GridContent &c, int day) {
        return c.marks[cellOf(day).weekday][cellOf(day).week][DayMark::Fast];
    };
    const auto memorialAt = [&](const GridContent &c, int day) {
        return c.marks[cellOf(day).weekday][cellOf(day).week][DayMark::Memorial];
    };
    GridContent off = paint();
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(fastAt(off, day), kNoMark) << day;
        EXPECT_EQ(memorialAt(off, day), kNoMark) << day;
    }
    EXPECT_EQ(feasts.Say(march).words(15, off), QStringList());

    feasts.mnPaschaliaOrthodox->trigger();
    EXPECT_TRUE(feasts.mnChurchYear->menuAction()->isEnabled());
    GridContent all = paint();
    EXPECT_EQ(fastAt(all, 15), clFastMark);
    EXPECT_EQ(fastAt(all, 10), kNoMark);   // Масленица: no Wednesday fast
    EXPECT_EQ(fastAt(all, 5), clFastMark); // a Friday
    EXPECT_EQ(memorialAt(all, 27), clMemorialMark);
    EXPECT_EQ(memorialAt(all, 6), clMemorialMark); // мясопустная, Pascha − 57
    EXPECT_EQ(feasts.Say(march).words(27, all),
              (QStringList{"Великий пост", "Родительская суббота 2-й седмицы Великого поста"}));
    EXPECT_EQ(feasts.Say(march).words(10, all),
              QStringList{"сплошная седмица: Сырная седмица (Масленица, без мяса)"});

    feasts.mnChurchFasts->trigger();
    GridContent noFasts = paint();
    EXPECT_EQ(fastAt(noFasts, 15), kNoMark);
    EXPECT_EQ(memorialAt(noFasts, 27), clMemorialMark);
    EXPECT_EQ(feasts.Say(march).words(27, noFasts),
              QStringList{"Родительская суббота 2-й седмицы Великого поста"});
    feasts.mnChurchMemorials->trigger();
    EXPECT_EQ(memorialAt(paint(), 27), kNoMark);
    EXPECT_TRUE(feasts.Say(march).words(27, noFasts).isEmpty());

    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    {
        TIniFile ini(file);
        feasts.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file),
              QByteArray("[Settings]\r\nPaschalia=1\r\nChurchFasts=0\r\nChurchMemorials=0\r\n"));
    FeastLayer again(window, &owner);
    again.ReadSettings(TIniFile(file), kSection);
    EXPECT_TRUE(again.mnChurchFeasts->isChecked());
    EXPECT_FALSE(again.mnChurchFasts->isChecked());
    EXPECT_FALSE(again.mnChurchMemorials->isChecked());
    EXPECT_TRUE(again.mnChurchYear->menuAction()->isEnabled());
}

TEST(FeastLayer, ItsKeyIsWrittenOnlyOnceItIsNotNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    QObject owner;
    const QString file = dir.filePath(QStringLiteral("calendar.ini"));
    ASSERT_TRUE(testsupport::WriteBytes(file, "[Settings]\r\nmodeDays=0\r\n"));
    {
        FeastLayer feasts(window, &owner);
        TIniFile ini(file);
        feasts.ReadSettings(ini, kSection);
        feasts.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("[Settings]\r\nmodeDays=0\r\n"));
    {
        FeastLayer feasts(window, &owner);
        feasts.mnPaschaliaWestern->trigger();
        TIniFile ini(file);
        feasts.WriteSettings(ini, kSection);
    }
    EXPECT_EQ(testsupport::ReadBytes(file),
              QByteArray("[Settings]\r\nmodeDays=0\r\nPaschalia=2\r\n"));
    FeastLayer again(window, &owner);
    again.ReadSettings(TIniFile(file), kSection);
    EXPECT_EQ(again.FPaschalia, Paschalia::Western);
    EXPECT_TRUE(again.mnPaschaliaWestern->isChecked());
    EXPECT_FALSE(again.mnPaschaliaNone->isChecked());
}

} // namespace
