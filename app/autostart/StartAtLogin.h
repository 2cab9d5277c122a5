// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Запускать при входе в систему" in "Сервис", before the week numbers: the program starts
// in the tray at the user's login (LoginStart), with the data folder it runs
// with now. Its key of calendar.ini, "StartAtLogin", is written only once it
// is on; turning it off removes what it made.
#include "app/WindowFeature.h"

class QAction;

class StartAtLogin : public WindowFeature {
    Q_OBJECT
public:
    StartAtLogin(CalendarWindow &window, QObject *parent);

    void ReadSettings(const TIniFile &ini, const QString &section) override;
    void WriteSettings(TIniFile &ini, const QString &section) const override;

    // The command the login runs: this program, in the tray, on this folder.
    QStringList Command() const;

    QAction *mnStartAtLogin = nullptr; // checkable
    void mnStartAtLoginClick();
};
