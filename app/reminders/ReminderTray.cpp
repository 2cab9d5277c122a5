// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reminders/ReminderTray.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

// Keeps a tray icon that shows a day number, with a menu whose middle part is rebuilt from the
// lines given. While the icon is hidden, SetToday only remembers the day; SetShown draws it just
// before the icon becomes visible, and DrawDay skips a number already drawn. Clicks on the icon,
// the menu and the balloon leave as signals.
QIcon DayNumberIcon(int day)
{
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
        painter.drawRoundedRect(QRectF(0, 0, side, side), side / 6.0, side / 6.0);
        QFont font;
        font.setBold(true);
        // Two digits need a smaller font to fit the width: at side 16, day 9 gets 12 pixels and
        // day 10 gets 10.
        font.setPixelSize(day >= 10 ? side * 5 / 8 : side * 3 / 4);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString::number(day));
        // Painting ends here so that the icon takes a finished pixmap that no painter still holds.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

ReminderTray::ReminderTray(QObject *parent) : QObject(parent)
{
    FIcon = new QSystemTrayIcon(this);
    FIcon->setObjectName(QStringLiteral("ReminderTray"));
    FIcon->setToolTip(QStringLiteral("Orvalen: напоминания"));
    FMenu = new QMenu;
    FMenu->setObjectName(QStringLiteral("mnTray"));
    mnTrayOpen = FMenu->addAction(QStringLiteral("Открыть"));
    mnTrayOpen->setObjectName(QStringLiteral("mnTrayOpen"));
    FMenu->addSeparator();
    // SetComing inserts its lines before this second separator, which keeps them between "Открыть"
    // and "Выход".
    FComingEnd = FMenu->addSeparator();
    mnTrayExit = FMenu->addAction(QStringLiteral("Выход"));
    mnTrayExit->setObjectName(QStringLiteral("mnTrayExit"));
    FIcon->setContextMenu(FMenu);
    connect(mnTrayOpen, &QAction::triggered, this, &ReminderTray::OpenAsked);
    connect(mnTrayExit, &QAction::triggered, this, &ReminderTray::ExitAsked);
    connect(FIcon, &QSystemTrayIcon::messageClicked, this, &ReminderTray::MessageClicked);
    connect(FIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                    emit OpenAsked();
            });
}

ReminderTray::~ReminderTray()
{
    delete FMenu; // a menu has no parent object of its own here
}

void ReminderTray::SetShown(bool shown)
{
    // The tray is looked for at each call, so one that appears later is used at the next
    // SetShown(true).
    const bool visible = shown && QSystemTrayIcon::isSystemTrayAvailable();
    if (visible)
        DrawDay();
    FIcon->setVisible(visible);
}

bool ReminderTray::Shown() const
{
    return FIcon->isVisible();
}

void ReminderTray::SetToday(const QDate &today)
{
    FDay = today.day();
    if (FIcon->isVisible())
        DrawDay();
}

void ReminderTray::DrawDay()
{
    // Both fields start at 0, so a call before the first SetToday draws nothing.
    if (FDay == FDrawnDay)
        return;
    FDrawnDay = FDay;
    FIcon->setIcon(DayNumberIcon(FDay));
}

void ReminderTray::SetComing(const QStringList &lines)
{
    for (QAction *action : FComing)
        FMenu->removeAction(action), delete action;
    FComing.clear();
    for (const QString &line : lines) {
        auto *action = new QAction(line, FMenu);
        // Disabled, since the line is there to be read and has no handler.
        action->setEnabled(false);
        FMenu->insertAction(FComingEnd, action);
        FComing << action;
    }
}

void ReminderTray::Say(const QString &text)
{
    FIcon->showMessage(QStringLiteral("Orvalen"), text, QSystemTrayIcon::Information);
}
