// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A day's own menu (a right click on a day): the framed day's note, its
// delete, its date copied, "Дата 1" and "Дата 2", and the features' entries
// at their places (AddDayMenuItem). Only what applies to the day is offered.
#include "app/CalendarWindow.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QPoint;

class DayMenu {
public:
    explicit DayMenu(CalendarWindow &window);

    // A feature's entry at `place`, after the entries there before it.
    void Add(DayMenuPlace place, const QString &text, const char *name,
             std::function<void(const CalendarDay &)> act,
             std::function<bool(const CalendarDay &)> applies);
    // The framed day's menu at `globalPos`; its entries are named mnDay*.
    // The entry chosen runs once the menu is gone: it may open a dialog.
    void Show(const QPoint &globalPos);

private:
    struct Entry {
        DayMenuPlace place;
        QString text;
        QByteArray name;
        std::function<void(const CalendarDay &)> act;
        std::function<bool(const CalendarDay &)> applies;
    };
    CalendarWindow &m_window;
    std::vector<Entry> m_entries;
};
