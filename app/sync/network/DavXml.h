// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XML of WebDAV, CalDAV (RFC 4791) and collection sync (RFC 6578): the
// bodies of the requests this program sends and what it reads of a
// multistatus answer. Pure logic, no network.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One <response> of a multistatus answer.
struct DavResource {
    QString href;     // as the server wrote it, percent-encoded path
    int status = 200; // the response's own status, else its found properties'
    QByteArray etag;  // getetag, quotes kept
    QByteArray data;  // calendar-data, UTF-8
    QString displayName;
    bool isCalendar = false; // resourcetype holds C:calendar
    bool holdsEvents = true; // supported-calendar-component-set, when given, names VEVENT
    QString principal;       // current-user-principal's href
    QString calendarHome;    // calendar-home-set's href
    QString syncToken;       // the collection's DAV:sync-token property
};

struct DavMultistatus {
    std::vector<DavResource> resources;
    QString syncToken; // the answer's sync-token, when it has one
};

// The answer read, or nothing when it is no well-formed multistatus (a broken
// answer is never taken in part).
std::optional<DavMultistatus> ParseMultistatus(const QByteArray &xml);

// Whether an error answer (a 403 of a REPORT) names the precondition
// DAV:valid-sync-token: the token is no longer good.
bool NamesInvalidSyncToken(const QByteArray &xml);

// Request bodies.
QByteArray PrincipalQuery();    // PROPFIND current-user-principal
QByteArray CalendarHomeQuery(); // PROPFIND calendar-home-set
QByteArray CalendarListQuery(); // PROPFIND Depth 1: resourcetype, displayname, components
QByteArray ETagListQuery();     // PROPFIND Depth 1: getetag, the collection's sync-token
QByteArray MakeCalendarBody(const QString &displayName);
QByteArray SyncCollectionBody(const QString &syncToken); // empty token: the first sync
QByteArray MultigetBody(const QStringList &hrefs);
