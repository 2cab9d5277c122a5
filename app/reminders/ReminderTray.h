// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon in the desktop's tray while reminders are set: today's
// day number drawn in it, and a menu of "Открыть", the next reminders and
// "Выход". Where the desktop has no tray it is simply not shown.
#include <QDate>
#include <QIcon>
#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The tray's icon: the day's number in white on the program's blue, at the
// sizes trays ask for.
QIcon DayNumberIcon(int day);

class ReminderTray : public QObject {
    Q_OBJECT
public:
    explicit ReminderTray(QObject *parent);
    ~ReminderTray() override;

    // Shown (where there is a tray) or hidden.
    void SetShown(bool shown);
    bool Shown() const;
    void SetToday(const QDate &today);
    // The lines of the next reminders, soonest first.
    void SetComing(const QStringList &lines);
    // Says `text` once, in the tray's balloon.
    void Say(const QString &text);

    QSystemTrayIcon *Icon() const { return FIcon; }
    QMenu *Menu() const { return FMenu; }
    QAction *mnTrayOpen = nullptr;
    QAction *mnTrayExit = nullptr;

signals:
    void OpenAsked();
    void ExitAsked();
    // The balloon of Say() was clicked.
    void MessageClicked();

private:
    // Draws today's number into the icon unless it shows it already: only
    // once the icon is shown, so that a start without a tray draws nothing.
    void DrawDay();

    QSystemTrayIcon *FIcon = nullptr;
    QMenu *FMenu = nullptr;
    QList<QAction *> FComing;
    QAction *FComingEnd = nullptr;
    int FDay = 0;      // today's day of the month
    int FDrawnDay = 0; // the day the icon shows, 0 before it is first drawn
};
