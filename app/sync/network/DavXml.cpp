// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/DavXml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Writes the XML bodies of CalDAV requests and reads multistatus answers back into DavResource
// values. Names are compared by namespace URI and local name, so the prefixes a server chooses do
// not matter. Reading goes down level by level, from ParseMultistatus to ReadResponse to ReadProp,
// over one forward-only reader; each level must leave it at the end of the element it was given,
// or its caller loses its place. The readers below do not report errors themselves:
// ParseMultistatus checks the reader once at the end. The request bodies all go through Document,
// which declares both namespaces.
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// "HTTP/1.1 404 Not Found" -> 404; 0 when it says no number.
int StatusCode(const QString &line)
{
    // Empty parts are skipped so that doubled spaces do not shift the number from words[1]. A lone
    // "HTTP/1.1" or a second word that is no number gives 0, which the callers treat as no status.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() >= 2 ? words[1].toInt() : 0;
}

// The text of an element that holds one <D:href> (or text itself), read up
// to its end.
QString HrefInside(QXmlStreamReader &xml)
{
    QString href;
    // Without a D:href child the result stays empty; of several, the last one wins.
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == kDav && xml.name() == u"href")
            href = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return href;
}

// Sets only the fields whose properties are present, the others keep what `into` held. Every
// branch has to consume its element to the end, the unknown ones through skipCurrentElement.
void ReadProp(QXmlStreamReader &xml, DavResource &into)
{
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        const bool dav = xml.namespaceUri() == kDav;
        const bool cal = xml.namespaceUri() == kCalDav;
        if (dav && name == u"getetag") {
            into.etag = xml.readElementText().trimmed().toUtf8();
        } else if (cal && name == u"calendar-data") {
            // Not trimmed, unlike the other texts: the event's data is kept with its outer white
            // space.
            into.data = xml.readElementText().toUtf8();
        } else if (dav && name == u"displayname") {
            into.displayName = xml.readElementText().trimmed();
        } else if (dav && name == u"resourcetype") {
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() == kCalDav && xml.name() == u"calendar")
                    into.isCalendar = true;
                // Moves to the child's end so that the next sibling is found. With
                // <D:collection/><C:calendar/>, leaving this out would make the next
                // readNextStartElement meet the end of collection, return false and miss the
                // calendar.
                xml.skipCurrentElement();
            }
        } else if (cal && name == u"supported-calendar-component-set") {
            // Starts at false because the property is there: a set that names only VTODO, or
            // nothing, holds no events. Where the property is absent, holdsEvents keeps its
            // default of true.
            bool events = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"comp" &&
                    xml.attributes().value(QStringLiteral("name")) == u"VEVENT")
                    events = true;
                xml.skipCurrentElement();
            }
            into.holdsEvents = events;
        } else if (dav && name == u"sync-token") {
            into.syncToken = xml.readElementText().trimmed();
        } else if (dav && name == u"current-user-principal") {
            into.principal = HrefInside(xml);
        } else if (cal && name == u"calendar-home-set") {
            into.calendarHome = HrefInside(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
}

DavResource ReadResponse(QXmlStreamReader &xml)
{
    DavResource resource;
    int ownStatus = 0;
    int foundStatus = 0;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() != kDav) {
            xml.skipCurrentElement();
        } else if (xml.name() == u"href") {
            resource.href = xml.readElementText().trimmed();
        } else if (xml.name() == u"status") {
            ownStatus = StatusCode(xml.readElementText());
        } else if (xml.name() == u"propstat") {
            // Gathered apart from `resource`, since the propstat's status usually follows its prop
            // and decides only then whether the properties count. A propstat without a readable
            // status has 0 and is dropped.
            DavResource props;
            int status = 0;
            while (xml.readNextStartElement()) {
                if (xml.namespaceUri() == kDav && xml.name() == u"prop")
                    ReadProp(xml, props);
                else if (xml.namespaceUri() == kDav && xml.name() == u"status")
                    status = StatusCode(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            // Properties the server does not have come in a propstat of their
            // own (404): only the found ones count.
            if (status >= 200 && status < 300) {
                foundStatus = status;
                // The assignment below replaces the whole resource, so the href already read must
                // be carried over first. The final status is set after the loop.
                props.href = resource.href;
                props.status = resource.status;
                resource = props;
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The response's own status goes first: a removed item with 404 gives 404. Propstats of 200
    // and 404 give 200 from the found one; a response with only a 404 propstat also gives 200,
    // with its properties left at their defaults.
    resource.status = ownStatus != 0 ? ownStatus : (foundStatus != 0 ? foundStatus : 200);
    return resource;
}

// Runs `body` at once between the start and the end of the document, so lambdas may capture their
// caller's arguments by reference.
QByteArray Document(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Namespaces written before any element go onto the next one started, so the root declares D
    // and C for everything inside it.
    xml.writeNamespace(kDav, QStringLiteral("D"));
    xml.writeNamespace(kCalDav, QStringLiteral("C"));
    body(xml);
    xml.writeEndDocument();
    return bytes;
}

// Builds a PROPFIND body that asks for the given (namespace, name) pairs, each as an empty
// element, in their order.
QByteArray PropQuery(const std::vector<std::pair<QString, QString>> &props)
{
    return Document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(kDav, QStringLiteral("propfind"));
        xml.writeStartElement(kDav, QStringLiteral("prop"));
        for (const auto &[ns, name] : props)
            xml.writeEmptyElement(ns, name);
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

} // namespace

std::optional<DavMultistatus> ParseMultistatus(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    DavMultistatus result;
    // Empty input, an HTML page or another root element ends here.
    if (!xml.readNextStartElement() || xml.namespaceUri() != kDav || xml.name() != u"multistatus")
        return std::nullopt;
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == kDav && xml.name() == u"response")
            result.resources.push_back(ReadResponse(xml));
        else if (xml.namespaceUri() == kDav && xml.name() == u"sync-token")
            result.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // Whatever follows the root must be well-formed too.
    while (!xml.atEnd())
        xml.readNext();
    // readNextStartElement returns false at an error just as at the end of an element, so the
    // loops above stop quietly on a cut-off answer. Only this check tells the two apart: three
    // responses read before the break are discarded too.
    if (xml.hasError())
        return std::nullopt;
    return result;
}

bool NamesInvalidSyncToken(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        // The element is looked for at any depth, whatever the root is. The first match answers at
        // once, without reading the rest; an XML error before it ends the loop and gives false.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri() == kDav &&
            xml.name() == u"valid-sync-token")
            return true;
    }
    return false;
}

QByteArray PrincipalQuery()
{
    return PropQuery({{kDav, QStringLiteral("current-user-principal")}});
}

QByteArray CalendarHomeQuery()
{
    return PropQuery({{kCalDav, QStringLiteral("calendar-home-set")}});
}

QByteArray CalendarListQuery()
{
    // ReadProp turns these into isCalendar, displayName and holdsEvents.
    return PropQuery({{kDav, QStringLiteral("resourcetype")},
                      {kDav, QStringLiteral("displayname")},
                      {kCalDav, QStringLiteral("supported-calendar-component-set")}});
}

QByteArray ETagListQuery()
{
    // The token asked for here is a property and arrives in DavResource::syncToken, not in
    // DavMultistatus::syncToken.
    return PropQuery({{kDav, QStringLiteral("resourcetype")},
                      {kDav, QStringLiteral("getetag")},
                      {kDav, QStringLiteral("sync-token")}});
}

QByteArray MakeCalendarBody(const QString &displayName)
{
    return Document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(kCalDav, QStringLiteral("mkcalendar"));
        xml.writeStartElement(kDav, QStringLiteral("set"));
        xml.writeStartElement(kDav, QStringLiteral("prop"));
        // The writer escapes the name, so characters such as & and < may stand in it.
        xml.writeTextElement(kDav, QStringLiteral("displayname"), displayName);
        xml.writeStartElement(kCalDav, QStringLiteral("supported-calendar-component-set"));
        xml.writeEmptyElement(kCalDav, QStringLiteral("comp"));
        // Goes onto the empty comp element just written, so it must come before any other write.
        // That element needs no end of its own: the four ends close the component set, prop, set
        // and mkcalendar.
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("VEVENT"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray SyncCollectionBody(const QString &syncToken)
{
    return Document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(kDav, QStringLiteral("sync-collection"));
        // Written even when the token is empty, because the first sync is asked for with an empty
        // element.
        xml.writeTextElement(kDav, QStringLiteral("sync-token"), syncToken);
        // Level 1 covers the collection's direct members only.
        xml.writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
        xml.writeStartElement(kDav, QStringLiteral("prop"));
        // Only the versions are asked for; the data of the items is what MultigetBody requests.
        xml.writeEmptyElement(kDav, QStringLiteral("getetag"));
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray MultigetBody(const QStringList &hrefs)
{
    return Document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(kCalDav, QStringLiteral("calendar-multiget"));
        xml.writeStartElement(kDav, QStringLiteral("prop"));
        xml.writeEmptyElement(kDav, QStringLiteral("getetag"));
        xml.writeEmptyElement(kCalDav, QStringLiteral("calendar-data"));
        xml.writeEndElement();
        // The hrefs follow prop, as the order of calendar-multiget's content demands. They are
        // escaped for XML only, so they must already be percent-encoded.
        for (const QString &href : hrefs)
            xml.writeTextElement(kDav, QStringLiteral("href"), href);
        xml.writeEndElement();
    });
}
