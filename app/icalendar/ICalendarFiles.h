// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Экспорт в iCalendar..." and "Импорт из iCalendar..." in "Файл", after
// "Записать...": each starts its command.
#include "app/WindowFeature.h"

class QAction;

class ICalendarFiles : public WindowFeature {
    Q_OBJECT
public:
    ICalendarFiles(CalendarWindow &window, QObject *parent);

    QAction *mnExportICalendar = nullptr;
    QAction *mnImportICalendar = nullptr;
};
