// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program asks of a CalDAV server, and what the answers say: the
// interface that CalDavClient (Qt Network) implements, so that the sync's
// feature and its runs know no network library. Safety is the client's:
// see CalDavClient.h.
#include "app/sync/network/CertificateTrust.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

class DavClient : public QObject {
public:
    using QObject::QObject;
    ~DavClient() override = default;

    // The account. `allowPlainHttp`: the user was warned and still chose an
    // http address of another machine.
    virtual void SetAccount(const QString &user, const QString &password,
                            bool allowPlainHttp = false) = 0;
    // The certificates accepted although they do not verify.
    virtual void SetTrustedCertificates(const TrustedCertificates &trusted) = 0;
    // Milliseconds an answer may keep silent before the call ends in Timeout.
    virtual void SetTimeout(int milliseconds) = 0;
    // Whether `url` may be used at all (https, or http as said above).
    virtual bool MayConnect(const QUrl &url) const = 0;

    using ReplyDone = std::function<void(const DavReply &)>;

    // One request; the base of the calls below. A redirect to the same
    // origin is followed (at most five), to another is refused.
    virtual void Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                      const QHash<QByteArray, QByteArray> &headers, ReplyDone done) = 0;

    // The calendars of the account at `address` (a bare https://host is
    // enough). `home` gets the calendar home found.
    virtual void FindCalendars(
        const QUrl &address,
        std::function<void(const DavReply &, const std::vector<DavCalendar> &, const QUrl &home)>
            done) = 0;
    // MKCALENDAR of a calendar named `name` under `home`.
    virtual void MakeCalendar(const QUrl &home, const QString &name,
                              std::function<void(const DavReply &, const QUrl &calendar)> done) = 0;

    // Changes since `syncToken` (sync-collection). `tokenRefused` is set when
    // the server knows no such token or no collection sync at all: the
    // caller then lists the ETags (once: a failing listing is the error).
    virtual void SyncCollection(
        const QUrl &calendar, const QString &syncToken,
        std::function<void(const DavReply &, const DavChanges &, bool tokenRefused)> done) = 0;
    // Every item with its ETag (PROPFIND Depth 1).
    virtual void ListETags(const QUrl &calendar,
                           std::function<void(const DavReply &, const DavChanges &)> done) = 0;
    // The items of `hrefs` with their data (calendar-multiget).
    virtual void
    Multiget(const QUrl &calendar, const QStringList &hrefs,
             std::function<void(const DavReply &, const std::vector<DavItem> &)> done) = 0;
    // PUT of an event: with `etag`, only over that version (If-Match);
    // without, only where nothing is (If-None-Match: *).
    virtual void Put(const QUrl &item, const QByteArray &data,
                     const std::optional<QByteArray> &etag, ReplyDone done) = 0;
    // DELETE over that version only.
    virtual void Delete(const QUrl &item, const QByteArray &etag, ReplyDone done) = 0;

    // Ends every call under way; their callbacks are not called.
    virtual void AbortAll() = 0;
};
