// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places of the window's menus where the features' items go
// (MenuPlace): each place keeps its items in the order they came, after the
// items of the places before it and before the window's own item that ends
// it ("Запомнить заметку", "Записать...", the line above "Выход", "Число
// дня...", the end of "Сервис", "О программе...").
#include "app/CalendarWindow.h"

#include <array>
#include <vector>

class MenuPlaces {
public:
    // The window's menus and the items of their own that end the places.
    struct Menus {
        QMenu *file = nullptr;
        QMenu *service = nullptr;
        QAction *recordNote = nullptr; // ends FileUndo
        QAction *save = nullptr;       // ends FileNotes
        QAction *fileEnd = nullptr;    // the line above "Выход": ends the other file places
        QAction *dateNumber = nullptr; // ends ServiceDays
        QMenu *question = nullptr;
        QAction *about = nullptr; // ends Question
    };
    explicit MenuPlaces(const Menus &menus);

    // A new item (objectName `name`) at `place`, owned by its menu; a text
    // ending in "..." ends in the ellipsis character, as every command that
    // asks more does.
    QAction *AddItem(MenuPlace place, const QString &text, const char *name);
    QMenu *AddSubmenu(MenuPlace place, const QString &text, const char *name);
    void AddSeparator(MenuPlace place);

private:
    QMenu *MenuOf(MenuPlace place) const;
    void Insert(MenuPlace place, QAction *item);

    Menus m_menus;
    std::array<std::vector<QAction *>, std::size_t(MenuPlace::Question) + 1> m_items{};
};
