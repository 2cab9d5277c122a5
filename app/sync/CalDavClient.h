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
#include "app/sync/CertificateTrust.h"
#include "app/sync/DavXml.h"

#include <QByteArray>
#include <QHash>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// What an answer came to.
enum class DavOutcome : std::uint8_t {
    Ok,           // 2xx
    HttpError,    // another status: see `status`
    Unauthorized, // 401: the user or the password is wrong
    Conflict,     // 412: the item changed on the server meanwhile
    Timeout,      // no answer within the time allowed
    Network,      // no connection, the connection broke, TLS refused
    Untrusted,    // the certificate did not verify and was not accepted
    Refused,      // refused before sending (plain http, a redirect elsewhere)
    BadAnswer,    // the answer could not be read
};

struct DavReply {
    DavOutcome outcome = DavOutcome::Ok;
    int status = 0;
    QByteArray body;
    QByteArray etag;      // the ETag header
    int retryAfter = -1;  // seconds, from Retry-After; -1: none
    QUrl url;             // where the answer came from, after redirects
    QString networkError; // Qt's words, for the log of a test; not for the user
    std::optional<CertificateProblem> certificate; // with Untrusted
};

// The user's words for an outcome.
QString DescribeReply(const DavReply &reply);

struct DavCalendar {
    QUrl url;
    QString name;
};

struct DavItemVersion {
    QString href;
    QByteArray etag;
};

// What sync-collection or a listing of ETags found.
struct DavChanges {
    std::vector<DavItemVersion> changed; // with their ETags
    QStringList removed;                 // hrefs
    QString syncToken;                   // empty: the server gave none
    bool full = false;                   // every item listed (no token used)
};

struct DavItem {
    QString href;
    QByteArray etag;
    QByteArray data;
};

class CalDavClient : public QObject {
    Q_OBJECT
public:
    explicit CalDavClient(QObject *parent = nullptr);
    ~CalDavClient() override;

    // The account. `allowPlainHttp`: the user was warned and still chose an
    // http address of another machine.
    void SetAccount(const QString &user, const QString &password, bool allowPlainHttp = false);
    // The certificates accepted although they do not verify.
    void SetTrustedCertificates(const TrustedCertificates &trusted);
    // Milliseconds an answer may keep silent before the call ends in Timeout.
    void SetTimeout(int milliseconds);
    // Whether `url` may be used at all (https, or http as said above).
    bool MayConnect(const QUrl &url) const;

    using ReplyDone = std::function<void(const DavReply &)>;

    // One request; the base of the calls below. A redirect to the same
    // origin is followed (at most five), to another is refused.
    void Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
              const QHash<QByteArray, QByteArray> &headers, ReplyDone done);

    // The calendars of the account at `address` (a bare https://host is
    // enough). `home` gets the calendar home found.
    void FindCalendars(
        const QUrl &address,
        std::function<void(const DavReply &, const std::vector<DavCalendar> &, const QUrl &home)>
            done);
    // MKCALENDAR of a calendar named `name` under `home`.
    void MakeCalendar(const QUrl &home, const QString &name,
                      std::function<void(const DavReply &, const QUrl &calendar)> done);

    // Changes since `syncToken` (sync-collection). `tokenRefused` is set when
    // the server knows no such token or no collection sync at all: the
    // caller then lists the ETags (once: a failing listing is the error).
    void SyncCollection(
        const QUrl &calendar, const QString &syncToken,
        std::function<void(const DavReply &, const DavChanges &, bool tokenRefused)> done);
    // Every item with its ETag (PROPFIND Depth 1).
    void ListETags(const QUrl &calendar,
                   std::function<void(const DavReply &, const DavChanges &)> done);
    // The items of `hrefs` with their data (calendar-multiget).
    void Multiget(const QUrl &calendar, const QStringList &hrefs,
                  std::function<void(const DavReply &, const std::vector<DavItem> &)> done);
    // PUT of an event: with `etag`, only over that version (If-Match);
    // without, only where nothing is (If-None-Match: *).
    void Put(const QUrl &item, const QByteArray &data, const std::optional<QByteArray> &etag,
             ReplyDone done);
    // DELETE over that version only.
    void Delete(const QUrl &item, const QByteArray &etag, ReplyDone done);

    // Ends every call under way; their callbacks are not called.
    void AbortAll();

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
