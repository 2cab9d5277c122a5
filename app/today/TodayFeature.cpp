// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/today/TodayFeature.h"

#include "app/CalendarWindow.h"
#include "app/today/TodayClock.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QGuiApplication>

TodayFeature::TodayFeature(CalendarWindow &window, QObject *parent) : WindowFeature(window, parent)
{
    mnToday = window.AddMenuItem(MenuPlace::ServiceDays, QStringLiteral("Сегодня"), "mnToday");
    mnToday->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    connect(mnToday, &QAction::triggered, this, platform::Guarded([this] { Window.GoToToday(); }));
    m_clock = new TodayClock(
        window.Today(), [this](const QDate &day) { TodayChanged(day); }, this);
    // A timer does not run while the machine sleeps: back from a sleep over
    // midnight, the date is looked at again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    m_clock->Check();
            });
}

void TodayFeature::TodayChanged(const QDate &today)
{
    m_clock->Follow(today);
    Window.SetToday(today);
}
