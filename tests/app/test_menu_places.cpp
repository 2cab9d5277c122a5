// SPDX-License-Identifier: GPL-3.0-or-later
// The places of the menus where the features' items go: each place keeps its
// items in the order they came, after the places before it and before the
// window's own item that ends it, whatever order the places were filled in;
// a text ending in "..." ends in the ellipsis. On the window: the undo sits
// between "Открыть…" and "Запомнить заметку", "Перейти к дате…" between
// "Сегодня" and "Число дня…".
#include "app/MenuPlaces.h"

#include "MainFormFixture.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

QStringList Names(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << (action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("-")
                  : action->menu() ? action->menu()->objectName()
                                   : action->objectName());
    return names;
}

QAction *Item(QMenu &menu, const char *name)
{
    QAction *item = menu.addAction(QLatin1String(name));
    item->setObjectName(QLatin1String(name));
    return item;
}

TEST(MenuPlaces, EachPlaceKeepsItsItemsInOrderBetweenItsNeighbours)
{
    QMenu file;
    QMenu service;
    Item(file, "open");
    QAction *record = Item(file, "record");
    QAction *save = Item(file, "save");
    QAction *line = file.addSeparator();
    line->setObjectName(QStringLiteral("line"));
    Item(file, "exit");
    Item(service, "today");
    QAction *number = Item(service, "number");
    Item(service, "period");
    MenuPlaces places({&file, &service, record, save, line, number});

    places.AddItem(MenuPlace::FileSheets, QStringLiteral("Печать..."), "sheets1");
    places.AddItem(MenuPlace::FileNotes, QStringLiteral("Найти"), "notes1");
    places.AddSeparator(MenuPlace::FileExchange);
    places.AddItem(MenuPlace::FileExchange, QStringLiteral("Экспорт"), "exchange1");
    places.AddItem(MenuPlace::FileNotes, QStringLiteral("Напоминание"), "notes2");
    places.AddItem(MenuPlace::FileUndo, QStringLiteral("Отменить"), "undo");
    EXPECT_EQ(Names(file), QStringList({"open", "undo", "record", "notes1", "notes2", "save", "-",
                                        "exchange1", "sheets1", "line", "exit"}));

    places.AddItem(MenuPlace::ServiceLast, QStringLiteral("Последний"), "last");
    places.AddSubmenu(MenuPlace::ServiceWeeks, QStringLiteral("Недели"), "weeks");
    places.AddItem(MenuPlace::ServiceSchedule, QStringLiteral("График"), "schedule");
    places.AddItem(MenuPlace::ServiceDays, QStringLiteral("Перейти"), "days");
    EXPECT_EQ(Names(service),
              QStringList({"today", "days", "number", "period", "schedule", "weeks", "last"}));

    const QAction *sheets = file.findChild<QAction *>(QStringLiteral("sheets1"));
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(sheets->text(), QStringLiteral("Печать…"));
}

class MenuPlacesOnTheWindow : public MainFormTest {};

TEST_F(MenuPlacesOnTheWindow, TheUndoGoToDateAndHelpSitWhereTheyAlwaysWere)
{
    TMainForm &form = Open(QDate(2007, 3, 14));
    const QStringList file = Names(*form.mnFile);
    ASSERT_GE(file.size(), 3);
    EXPECT_EQ(file.mid(0, 3), QStringList({"mnOpen", "mnUndoNote", "mnRecordNote"}));
    const QStringList service = Names(*form.mnService);
    ASSERT_GE(service.size(), 3);
    EXPECT_EQ(service.mid(0, 3), QStringList({"mnToday", "mnGoToDate", "mnDateNumber"}));
    EXPECT_EQ(Names(*form.mnQuestion), QStringList({"mnHelp", "mnAbout"}));
}

} // namespace
