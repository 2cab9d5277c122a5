// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Синхронизация": the server's address, the user and the password,
// "Проверить" (the user's calendars), the calendar to use or
// "Создать «Orvalen»", "Синхронизировать сейчас", and the state of the
// last sync. The dialog checks and makes calendars with a client of its
// own; what it was given to keep (the account, the calendar) it hands back.
#include "app/sync/network/CertificateTrust.h"

#include <QDialog>
#include <QUrl>
#include <functional>

class DavClient;
struct DavReply;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct SyncAccount {
    QString address;
    QString user;
    QString calendar; // the calendar's address; empty: none chosen
    bool plainHttp = false;
    TrustedCertificates certificates; // accepted although they do not verify
};

class SyncDialog : public QDialog {
    Q_OBJECT
public:
    SyncDialog(const SyncAccount &account, const QString &password, QWidget *parent);

    SyncAccount Account() const;
    QString Password() const;
    // The state line: last sync, changes waiting, the last error.
    void ShowState(const QString &state);

signals:
    // "Синхронизировать сейчас" with the account as the dialog shows it.
    void syncNow();

private:
    void Check();
    void MakeCalendar();
    void Busy(bool busy, const QString &what = QString());
    bool PrepareClient();
    // The certificate of an answer Untrusted asked about; `again` once accepted.
    void AskCertificate(const DavReply &reply, std::function<void()> again);

    DavClient *FClient = nullptr; // made at the first check
    QLineEdit *FAddress;
    QLineEdit *FUser;
    QLineEdit *FPassword;
    QCheckBox *FPlainHttp;
    QComboBox *FCalendars;
    QPushButton *FCheck;
    QPushButton *FCreate;
    QPushButton *FSyncNow;
    QLabel *FCheckResult;
    QLabel *FState;
    QUrl FHome;
    TrustedCertificates FTrusted;
};
