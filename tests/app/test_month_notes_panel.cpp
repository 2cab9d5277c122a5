// SPDX-License-Identifier: GPL-3.0-or-later
// "Заметки месяца" against a small fake of the window: the list holds the
// notes of the months shown, in date order whatever the order of the grids,
// follows when other months are shown, and a click on a note asks the window
// to frame its date once the click is over.
#include "app/monthnotes/MonthNotesPanel.h"

#include "FakeCalendarWindow.h"
#include "app/EventNotes.h"
#include "app/monthnotes/MonthNotesList.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList Lines(const MonthNotesList &list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

TEST(MonthNotesPanel, ListsTheNotesOfTheMonthsShownAndFramesTheOneClicked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FakeCalendarWindow window(dir.path() + QLatin1Char('/'));
    const QString events = window.DataFile(QStringLiteral("events.ini"));
    for (const auto &[key, note] : {std::pair{"20.03.2007", "Позвонить Ёжикову"},
                                    {"05.03.2007", "Купить ёлку\nна дачу"},
                                    {"10.04.2007", "Апрель"},
                                    {"01.05.2007", "Май"}})
        ASSERT_TRUE(WriteNote(events, 2007, QString::fromUtf8(key), QString::fromUtf8(note)));
    window.year = FakeCalendarWindow::Table(2007, false, 0);
    QWidget panel;
    TMonthObj march(0, 0, 160, 120, 0, QStringLiteral(" Март "), &panel);
    TMonthObj april(0, 0, 160, 120, 0, QStringLiteral(" Апрель "), &panel);
    TMonthObj may(0, 0, 160, 120, 0, QStringLiteral(" Май "), &panel);
    for (TMonthObj *grid : {&march, &april, &may})
        grid->GridYear = 2007;

    MonthNotesPanel notes(window, &panel);
    EXPECT_EQ(notes.Caption()->objectName(), QStringLiteral("lMonthNotes"));
    EXPECT_EQ(notes.Caption()->text(), QStringLiteral("Заметки месяца"));
    EXPECT_EQ(notes.List()->accessibleName(), QStringLiteral("Заметки месяца"));
    EXPECT_EQ(notes.Caption()->parentWidget(), &panel);
    EXPECT_EQ(notes.List()->parentWidget(), &panel);

    // April's grid before March's: the notes still in date order.
    window.shown = {{&april, &window.year, 3}, {&march, &window.year, 2}};
    notes.ShowMonths();
    EXPECT_EQ(Lines(*notes.List()), QStringList({QStringLiteral("05.03 Купить ёлку"),
                                                 QStringLiteral("20.03 Позвонить Ёжикову"),
                                                 QStringLiteral("10.04 Апрель")}));

    window.shown = {{&may, &window.year, 4}};
    notes.ShowMonths();
    EXPECT_EQ(Lines(*notes.List()), QStringList({QStringLiteral("01.05 Май")}));

    emit notes.List()->dateClicked(QDate(2007, 5, 1));
    EXPECT_TRUE(window.framedDates.empty()); // not while the click runs
    QCoreApplication::processEvents();
    EXPECT_EQ(window.framedDates, std::vector<QDate>({QDate(2007, 5, 1)}));
}

} // namespace
