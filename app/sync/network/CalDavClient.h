// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CalDAV client over QNetworkAccessManager: every call returns at once and
// answers through its callback from the event loop, so the window never
// waits. It finds the user's calendars (RFC 6764 /.well-known/caldav,
// current-user-principal, calendar-home-set), makes one, and reads and
// writes a calendar's events (RFC 4791, RFC 6578). Safety: TLS with the
// system's certificates; one that does not verify only where the user
// accepted its very fingerprint for that server (else Untrusted); plain
// http only to the machine itself (localhost, 127.0.0.1, ::1) unless the
// user allowed it; the credentials go only to the origin of the address
// given, and a redirect elsewhere is refused, never followed.
#include "app/sync/network/DavClient.h"
#include "app/sync/network/DavXml.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

class CalDavClient : public DavClient {
    Q_OBJECT
public:
    explicit CalDavClient(QObject *parent = nullptr);
    ~CalDavClient() override;

    void SetAccount(const QString &user, const QString &password,
                    bool allowPlainHttp = false) override;
    void SetTrustedCertificates(const TrustedCertificates &trusted) override;
    void SetTimeout(int milliseconds) override;
    bool MayConnect(const QUrl &url) const override;
    void Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
              const QHash<QByteArray, QByteArray> &headers, ReplyDone done) override;
    void FindCalendars(
        const QUrl &address,
        std::function<void(const DavReply &, const std::vector<DavCalendar> &, const QUrl &home)>
            done) override;
    void MakeCalendar(const QUrl &home, const QString &name,
                      std::function<void(const DavReply &, const QUrl &calendar)> done) override;
    void SyncCollection(
        const QUrl &calendar, const QString &syncToken,
        std::function<void(const DavReply &, const DavChanges &, bool tokenRefused)> done) override;
    void ListETags(const QUrl &calendar,
                   std::function<void(const DavReply &, const DavChanges &)> done) override;
    void
    Multiget(const QUrl &calendar, const QStringList &hrefs,
             std::function<void(const DavReply &, const std::vector<DavItem> &)> done) override;
    void Put(const QUrl &item, const QByteArray &data, const std::optional<QByteArray> &etag,
             ReplyDone done) override;
    void Delete(const QUrl &item, const QByteArray &etag, ReplyDone done) override;
    void AbortAll() override;

private:
    void Issue(const QByteArray &verb, const QUrl &url, const QUrl &origin, const QByteArray &body,
               const QHash<QByteArray, QByteArray> &headers, int redirectsLeft, ReplyDone done);
    void Discover(const QUrl &start, const QUrl &principalAt,
                  std::function<void(const DavReply &, const QUrl &home)> done);

    QNetworkAccessManager *FManager;
    QString FUser;
    QString FPassword;
    bool FAllowPlainHttp = false;
    TrustedCertificates FTrusted;
    int FTimeout = 30000;
    quint64 FGeneration = 0; // AbortAll makes callbacks of older calls silent
};
