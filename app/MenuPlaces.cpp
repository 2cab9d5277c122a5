// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuPlaces.h"

#include <QAction>
#include <QMenu>

MenuPlaces::MenuPlaces(const Menus &menus) : m_menus(menus) {}

QMenu *MenuPlaces::MenuOf(MenuPlace place) const
{
    // This relies on the order of MenuPlace: the places up to FileSheets belong to the file menu.
    // A new file place must be declared before FileSheets or this test changes with it.
    return place <= MenuPlace::FileSheets ? m_menus.file
           : place == MenuPlace::Question ? m_menus.question
                                          : m_menus.service;
}

void MenuPlaces::Insert(MenuPlace place, QAction *item)
{
    // Before the first item of a later place of the same menu, or before
    // the place's own end.
    QMenu *menu = MenuOf(place);
    const QList<QAction *> items = menu->actions();
    QAction *before = place == MenuPlace::FileUndo      ? m_menus.recordNote
                      : place == MenuPlace::FileNotes   ? m_menus.save
                      : place <= MenuPlace::FileSheets  ? m_menus.fileEnd
                      : place == MenuPlace::ServiceDays ? m_menus.dateNumber
                      : place == MenuPlace::Question    ? m_menus.about
                                                        : nullptr;
    // A null end means the end of the menu, so it counts as lying after every existing item.
    const auto indexOf = [&](QAction *action) {
        return action ? items.indexOf(action) : items.size();
    };
    // The earliest first item of a later place wins over the fixed end. If the end is at index 9
    // and a later place starts at 6, the new item goes before 6.
    for (std::size_t p = std::size_t(place) + 1; p < m_items.size(); ++p)
        if (MenuOf(MenuPlace(p)) == menu && !m_items[p].empty() &&
            indexOf(m_items[p].front()) < indexOf(before))
            before = m_items[p].front();
    // With a null before, insertAction appends.
    menu->insertAction(before, item);
    // New items go below the older ones of their place, so front() stays its topmost item. The
    // pointers are not owned and must stay valid for later inserts.
    m_items[std::size_t(place)].push_back(item);
}

QAction *MenuPlaces::AddItem(MenuPlace place, const QString &text, const char *name)
{
    QString shown = text;
    if (shown.endsWith(QLatin1String("...")))
        shown.replace(shown.size() - 3, 3, QChar(0x2026));
    auto *action = new QAction(shown, MenuOf(place));
    action->setObjectName(QLatin1String(name));
    Insert(place, action);
    return action;
}

QMenu *MenuPlaces::AddSubmenu(MenuPlace place, const QString &text, const char *name)
{
    auto *menu = new QMenu(text, MenuOf(place));
    menu->setObjectName(QLatin1String(name));
    // A submenu is tracked by its menu action and so takes part in the ordering like a plain item.
    Insert(place, menu->menuAction());
    return menu;
}

void MenuPlaces::AddSeparator(MenuPlace place)
{
    auto *line = new QAction(MenuOf(place));
    line->setSeparator(true);
    Insert(place, line);
}
