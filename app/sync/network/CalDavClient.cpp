// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/CalDavClient.h"

#include "app/sync/network/CertificateReasons.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#endif
#include <memory>

namespace {

// Turns calendar operations into WebDAV requests, and their XML answers into plain structs. The
// calls build a body and headers and go through Send to Issue, which checks the address, adds the
// credentials, follows redirects by calling itself and sorts the result into one DavOutcome. The
// callbacks given to Send then parse the body and pass the result to the caller's done. Account
// and timeout are read anew for each request, so they must be set before the first call.
// FGeneration is shared by all calls: once AbortAll raises it, answers to older requests are
// dropped.
const QByteArray kXml = QByteArrayLiteral("application/xml; charset=utf-8");

// Gives each resource of a multistatus answer to `take`; an answer that is
// no multistatus comes back as a bad answer, one that failed as it was.
DavReply EachResource(const DavReply &reply, const std::function<void(const DavResource &)> &take)
{
    DavReply answer = reply;
    if (reply.outcome != DavOutcome::Ok)
        return answer;
    // The body is parsed whole before the first call of take, so a bad answer never leaves the
    // caller with half a list.
    const std::optional<DavMultistatus> list = ParseMultistatus(reply.body);
    if (!list) {
        answer.outcome = DavOutcome::BadAnswer;
        return answer;
    }
    for (const DavResource &resource : list->resources)
        take(resource);
    return answer;
}

bool SameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

// No name is looked up: QHostAddress reads literal addresses and is null for a host name, so a
// name other than localhost counts as foreign even where it would resolve to loopback.
bool IsThisMachine(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Gives the seconds to wait: "120" gives 120, a date already past gives 0 rather than a negative
// wait, and a value that is neither a count from 0 up nor a readable date gives -1.
int RetryAfterSeconds(const QByteArray &value)
{
    bool number = false;
    const int seconds = value.trimmed().toInt(&number);
    if (number && seconds >= 0)
        return seconds;
    const QDateTime at =
        QDateTime::fromString(QString::fromLatin1(value.trimmed()), Qt::RFC2822Date);
    if (at.isValid())
        return std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(at));
    return -1;
}

QUrl Resolve(const QUrl &base, const QString &href)
{
    return base.resolved(QUrl::fromEncoded(href.toUtf8()));
}

QUrl AsFolder(QUrl url)
{
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace

CalDavClient::CalDavClient(QObject *parent)
    : DavClient(parent), FManager(new QNetworkAccessManager(this))
{
    // Redirects are followed here, one by one, so that none leaves the origin.
    FManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // The manager deletes a reply after its finished signal, so the handlers copy what they need
    // and must not keep the pointer.
    FManager->setAutoDeleteReplies(true);
}

CalDavClient::~CalDavClient() = default;

void CalDavClient::SetAccount(const QString &user, const QString &password, bool allowPlainHttp)
{
    FUser = user;
    FPassword = password;
    FAllowPlainHttp = allowPlainHttp;
}

// Looked up during the handshake, not when a request starts, so a new list also counts for
// requests already under way.
void CalDavClient::SetTrustedCertificates(const TrustedCertificates &trusted)
{
    FTrusted = trusted;
}

// Qt counts this as time without any bytes transferred, not as a limit on the whole request, and
// each redirect starts it afresh.
void CalDavClient::SetTimeout(int milliseconds)
{
    FTimeout = milliseconds;
}

// Schemes other than http and https are refused whatever the settings.
bool CalDavClient::MayConnect(const QUrl &url) const
{
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() == u"http")
        return FAllowPlainHttp || IsThisMachine(url.host());
    return false;
}

// The address is passed as its own origin, which stays fixed through all redirects that follow.
void CalDavClient::Send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                        const QHash<QByteArray, QByteArray> &headers, ReplyDone done)
{
    Issue(verb, url, url, body, headers, 5, std::move(done));
}

void CalDavClient::AbortAll()
{
    // Raised before the aborts, because abort() emits finished at once and the handler must
    // already see a newer generation. The done of a dropped call is never called, so whoever
    // aborts must finish its own waiting.
    ++FGeneration;
    for (QNetworkReply *reply : FManager->findChildren<QNetworkReply *>())
        reply->abort();
}

// Makes one hop of a request. Both checks come before the request is built, so a refused address
// gets neither a connection nor the password. For each call, done runs at most once: with a
// refusal, with the answer, or handed on to the next hop.
void CalDavClient::Issue(const QByteArray &verb, const QUrl &url, const QUrl &origin,
                         const QByteArray &body, const QHash<QByteArray, QByteArray> &headers,
                         int redirectsLeft, ReplyDone done)
{
    DavReply refused;
    refused.outcome = DavOutcome::Refused;
    refused.url = url;
    if (!MayConnect(url)) {
        refused.networkError =
            url.scheme() == u"http"
                ? QStringLiteral(
                      "Адрес без шифрования (http) разрешён только для этого компьютера.")
                : QStringLiteral("Адрес должен начинаться с https://.");
    } else if (!SameOrigin(url, origin)) {
        refused.networkError =
            QStringLiteral("Сервер перенаправил на другой адрес (%1): пароль туда не отправлен.")
                .arg(url.host());
    }
    if (!refused.networkError.isEmpty()) {
        // Answered from the event loop, as every other call.
        const quint64 generation = FGeneration;
        // The generation is compared when the queued call runs, so an AbortAll in between silences
        // a refusal too.
        QMetaObject::invokeMethod(
            this,
            [this, generation, refused, done = std::move(done)] {
                if (generation == FGeneration)
                    done(refused);
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setTransferTimeout(FTimeout);
    // The system's certificates only; an error is never ignored here.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Sent with the first request, without waiting for a 401 to ask for it; an empty user sends no
    // credentials at all.
    if (!FUser.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (FUser + QLatin1Char(':') + FPassword).toUtf8().toBase64());
    for (auto it = headers.begin(); it != headers.end(); ++it)
        request.setRawHeader(it.key(), it.value());
    QNetworkReply *reply = FManager->sendCustomRequest(request, verb, body);
    const quint64 generation = FGeneration;
    // What the handshake found wrong with a certificate not accepted.
    auto untrusted = std::make_shared<std::optional<CertificateProblem>>();
#if QT_CONFIG(ssl)
    // Comes before finished, and ignoreSslErrors must be called inside this handler for the
    // connection to go on. Otherwise the handshake fails, and the shared pointer carries the
    // reason over to the finished handler.
    connect(reply, &QNetworkReply::sslErrors, this,
            [this, reply, untrusted](const QList<QSslError> &errors) {
                const QString server = ServerOf(reply->url());
                const QByteArray fingerprint =
                    reply->sslConfiguration().peerCertificate().digest(QCryptographicHash::Sha256);
                // An accepted certificate counts for its host and port alone. If the server has an
                // entry but now shows another certificate, the errors stand and the last field of
                // the problem is true.
                const auto accepted = FTrusted.find(server);
                if (!fingerprint.isEmpty() && accepted != FTrusted.end() &&
                    accepted->second == fingerprint) {
                    // This very certificate was accepted for this server.
                    reply->ignoreSslErrors(errors);
                    return;
                }
                *untrusted = CertificateProblem{server, fingerprint, CertificateReasons(errors),
                                                accepted != FTrusted.end()};
            });
#endif
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, generation, verb, origin, body, headers, redirectsLeft, untrusted,
             done = std::move(done)]() mutable {
                if (generation != FGeneration)
                    return;
                DavReply answer;
                // The address of the last hop: after a redirect, hrefs in the body must be
                // resolved against this one, not against the address first asked.
                answer.url = reply->url();
                // Stays 0 when no HTTP answer came at all; the sorting below relies on that to
                // tell a server's refusal from a broken connection.
                answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // An aborted reply may already be closed, and a closed device cannot be read.
                if (reply->isOpen())
                    answer.body = reply->readAll();
                answer.etag = reply->rawHeader("ETag");
                if (reply->hasRawHeader("Retry-After"))
                    answer.retryAfter = RetryAfterSeconds(reply->rawHeader("Retry-After"));
                answer.networkError = reply->errorString();
                const QNetworkReply::NetworkError error = reply->error();
                // 304 is no redirect, and a 3xx without Location has nowhere to go; both end as
                // HttpError. The verb and body are sent again unchanged, as a PROPFIND or PUT
                // turned into a GET would lose its meaning.
                if (answer.status >= 300 && answer.status < 400 && answer.status != 304 &&
                    reply->hasRawHeader("Location")) {
                    // Send starts with 5, so the sixth redirecting answer in a row ends the call
                    // instead of looping on.
                    if (redirectsLeft == 0) {
                        answer.outcome = DavOutcome::BadAnswer;
                        done(answer);
                        return;
                    }
                    // Location may be relative, so it is resolved against this hop. Issue then
                    // checks the result against the first origin before anything is sent.
                    const QUrl next =
                        reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
                    Issue(verb, next, origin, body, headers, redirectsLeft - 1, std::move(done));
                    return;
                }
                // The status is judged before the network error, because Qt also reports an error
                // for answers such as 401 or 412. A cancelled request counts as Timeout: those
                // cancelled by AbortAll were already dropped above.
                if (answer.status >= 200 && answer.status < 300)
                    answer.outcome = DavOutcome::Ok;
                else if (answer.status == 401)
                    answer.outcome = DavOutcome::Unauthorized;
                else if (answer.status == 412)
                    answer.outcome = DavOutcome::Conflict;
                else if (answer.status != 0)
                    answer.outcome = DavOutcome::HttpError;
                else if (error == QNetworkReply::OperationCanceledError ||
                         error == QNetworkReply::TimeoutError)
                    answer.outcome = DavOutcome::Timeout;
                else
                    answer.outcome = DavOutcome::Network;
                // A body cut off by a broken connection is no answer.
                if (answer.outcome == DavOutcome::Ok && error != QNetworkReply::NoError)
                    answer.outcome = DavOutcome::Network;
                // A rejected certificate ends the handshake without a status and would otherwise
                // pass for a plain Network failure.
                if (*untrusted && answer.status == 0) {
                    answer.outcome = DavOutcome::Untrusted;
                    answer.certificate = *untrusted;
                }
                done(answer);
            });
}

// Takes two steps: ask principalAt for the user's principal, then ask the principal for the
// calendar home. done gets either Ok with a home or a failure with an empty or unusable one, so
// the outcome must be looked at first.
void CalDavClient::Discover(const QUrl &start, const QUrl &principalAt,
                            std::function<void(const DavReply &, const QUrl &home)> done)
{
    Send("PROPFIND", principalAt, PrincipalQuery(), {{"Depth", "0"}, {"Content-Type", kXml}},
         [this, start, principalAt, done](const DavReply &reply) {
             std::optional<DavMultistatus> found;
             if (reply.outcome == DavOutcome::Ok)
                 found = ParseMultistatus(reply.body);
             QString principal;
             if (found)
                 for (const DavResource &r : found->resources)
                     if (!r.principal.isEmpty())
                         principal = r.principal;
             if (principal.isEmpty()) {
                 // The well-known address gave nothing: the address itself.
                 if (principalAt != start && reply.outcome != DavOutcome::Unauthorized &&
                     reply.outcome != DavOutcome::Refused &&
                     reply.outcome != DavOutcome::Untrusted) {
                     // Both addresses are now the same, so the fallback happens once and cannot
                     // repeat. Unauthorized, Refused and Untrusted skip it and reach the caller as
                     // they are.
                     Discover(start, start, done);
                     return;
                 }
                 DavReply failed = reply;
                 // A successful answer that names no principal is still a failure for the caller,
                 // so Ok is not passed on with an empty home.
                 if (failed.outcome == DavOutcome::Ok)
                     failed.outcome = DavOutcome::BadAnswer;
                 done(failed, QUrl());
                 return;
             }
             const QUrl principalUrl = Resolve(reply.url, principal);
             Send("PROPFIND", principalUrl, CalendarHomeQuery(),
                  {{"Depth", "0"}, {"Content-Type", kXml}}, [done](const DavReply &homeReply) {
                      std::optional<DavMultistatus> homes;
                      if (homeReply.outcome == DavOutcome::Ok)
                          homes = ParseMultistatus(homeReply.body);
                      QUrl home;
                      if (homes)
                          for (const DavResource &r : homes->resources)
                              if (!r.calendarHome.isEmpty())
                                  home = AsFolder(Resolve(homeReply.url, r.calendarHome));
                      DavReply answer = homeReply;
                      if (answer.outcome == DavOutcome::Ok && home.isEmpty())
                          answer.outcome = DavOutcome::BadAnswer;
                      done(answer, home);
                  });
         });
}

// Swaps the path for the well-known one on the same host and lets Discover fall back to the
// address itself. Depth 1 then lists the home's direct children, of which only calendars that hold
// events are kept; the list can be empty with outcome Ok.
void CalDavClient::FindCalendars(
    const QUrl &address,
    std::function<void(const DavReply &, const std::vector<DavCalendar> &, const QUrl &home)> done)
{
    QUrl wellKnown = address;
    wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
    wellKnown.setQuery(QString());
    Discover(address, wellKnown, [this, done](const DavReply &reply, const QUrl &home) {
        if (reply.outcome != DavOutcome::Ok) {
            done(reply, {}, QUrl());
            return;
        }
        Send("PROPFIND", home, CalendarListQuery(), {{"Depth", "1"}, {"Content-Type", kXml}},
             [done, home](const DavReply &listReply) {
                 std::vector<DavCalendar> calendars;
                 // EachResource calls the lambda before it returns, so capturing the local list by
                 // reference is sound.
                 const DavReply answer = EachResource(listReply, [&](const DavResource &r) {
                     if (r.isCalendar && r.holdsEvents)
                         calendars.push_back(
                             {AsFolder(Resolve(listReply.url, r.href)), r.displayName});
                 });
                 done(answer, calendars, home);
             });
    });
}

void CalDavClient::MakeCalendar(const QUrl &home, const QString &name,
                                std::function<void(const DavReply &, const QUrl &calendar)> done)
{
    const QUrl calendar = AsFolder(home.resolved(QUrl(name.toLower())));
    Send("MKCALENDAR", calendar, MakeCalendarBody(name), {{"Content-Type", kXml}},
         [done, calendar](const DavReply &reply) { done(reply, calendar); });
}

void CalDavClient::SyncCollection(
    const QUrl &calendar, const QString &syncToken,
    std::function<void(const DavReply &, const DavChanges &, bool tokenRefused)> done)
{
    // Some servers refuse a REPORT without this content type.
    Send("REPORT", calendar, SyncCollectionBody(syncToken),
         {{"Content-Type", kXml}, {"Depth", "0"}}, [done, syncToken](const DavReply &reply) {
             DavChanges changes;
             if (reply.outcome != DavOutcome::Ok) {
                 // A token the server no longer knows (403 valid-sync-token;
                 // some servers fail with 500 or 409 instead), or no
                 // collection sync at all (400, 403, 501 of the REPORT): the
                 // caller lists the ETags. A busy server (503) is waited for.
                 const bool refused =
                     reply.outcome == DavOutcome::HttpError &&
                     (reply.status == 400 || reply.status == 403 || reply.status == 409 ||
                      reply.status == 500 || reply.status == 501);
                 // The outcome stays HttpError when the token was refused, so a caller must look
                 // at tokenRefused before treating the reply as a failure.
                 done(reply, changes, refused);
                 return;
             }
             const std::optional<DavMultistatus> list = ParseMultistatus(reply.body);
             if (!list) {
                 DavReply bad = reply;
                 bad.outcome = DavOutcome::BadAnswer;
                 done(bad, changes, false);
                 return;
             }
             for (const DavResource &r : list->resources) {
                 // In a sync report a 404 on a single resource means the item is gone, not that
                 // the request failed. An href ending in a slash is a collection, not an event,
                 // and is left out.
                 if (r.status == 404)
                     changes.removed.push_back(r.href);
                 else if (!r.href.endsWith(QLatin1Char('/')))
                     changes.changed.push_back({r.href, r.etag});
             }
             changes.syncToken = list->syncToken;
             // With an empty token the server lists the whole collection; with a token the answer
             // holds only the differences since then.
             changes.full = syncToken.isEmpty();
             done(reply, changes, false);
         });
}

// Serves as the way round a missing or refused sync token. full is set even when the request
// failed and the list is empty, so the outcome must be checked before a missing item is taken as
// deleted.
void CalDavClient::ListETags(const QUrl &calendar,
                             std::function<void(const DavReply &, const DavChanges &)> done)
{
    Send("PROPFIND", calendar, ETagListQuery(), {{"Depth", "1"}, {"Content-Type", kXml}},
         [done](const DavReply &reply) {
             DavChanges changes;
             changes.full = true;
             const DavReply answer = EachResource(reply, [&](const DavResource &r) {
                 // Depth 1 also returns the calendar itself; its entry gives the sync token
                 // instead of an ETag.
                 if (r.isCalendar || r.href.endsWith(QLatin1Char('/')))
                     changes.syncToken = r.syncToken;
                 else if (r.status < 300)
                     changes.changed.push_back({r.href, r.etag});
             });
             done(answer, changes);
         });
}

// Items the server answers with an error status, such as those deleted meanwhile, are left out
// without failing the call. The result can be shorter than hrefs and must be matched by href, not
// by position.
void CalDavClient::Multiget(
    const QUrl &calendar, const QStringList &hrefs,
    std::function<void(const DavReply &, const std::vector<DavItem> &)> done)
{
    Send("REPORT", calendar, MultigetBody(hrefs), {{"Content-Type", kXml}, {"Depth", "1"}},
         [done](const DavReply &reply) {
             std::vector<DavItem> items;
             const DavReply answer = EachResource(reply, [&](const DavResource &r) {
                 if (r.status < 300)
                     items.push_back({r.href, r.etag, r.data});
             });
             done(answer, items);
         });
}

// With an ETag the server replaces only that very version; without one it creates the item only
// where none exists. Either condition failing gives 412, which Issue reports as Conflict with
// nothing overwritten. The etag of the answer is empty when the server sends none.
void CalDavClient::Put(const QUrl &item, const QByteArray &data,
                       const std::optional<QByteArray> &etag, ReplyDone done)
{
    QHash<QByteArray, QByteArray> headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    if (etag)
        headers.insert("If-Match", *etag);
    else
        headers.insert("If-None-Match", "*");
    Send("PUT", item, data, headers, std::move(done));
}

// Deletes only the version the ETag names; if the item has changed since, the answer is Conflict
// and it stays on the server.
void CalDavClient::Delete(const QUrl &item, const QByteArray &etag, ReplyDone done)
{
    Send("DELETE", item, QByteArray(), {{"If-Match", etag}}, std::move(done));
}
