// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteSearch.h"

#include "app/AllNotes.h"
#include "app/EventNotes.h"
#include "platform/DateText.h"
#include "platform/ProfileCache.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// Turns the notes file into dated notes and searches them through folded copies of their texts.
// ReadDatedNotes keeps the entries whose key and section agree, NoteIndex sorts them and folds
// each text once, and Find looks for the folded query there but cuts its excerpts from the
// original text. That works because folding leaves every character at its index. NoteFinder sits
// on top and builds the index again only when the cache hands out another document.
bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

const QChar kEllipsis(0x2026); // …

// ComposedText::Start and End over the places `from` of a composed text.
qsizetype StartIn(const std::vector<qsizetype> &from, qsizetype k)
{
    return from.empty() ? k : from[std::size_t(k)];
}

qsizetype EndIn(const std::vector<qsizetype> &from, qsizetype k)
{
    if (from.empty() || k == 0)
        return k;
    // Past every composed character that shares the last one's place.
    const qsizetype last = from[std::size_t(k - 1)];
    while (from[std::size_t(k)] == last)
        ++k;
    return from[std::size_t(k)];
}

} // namespace

QString FoldForSearch(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            // A pair folds to a pair (the length must stay).
            const bool pair = QChar::requiresSurrogates(folded);
            to[i] = pair ? QChar(QChar::highSurrogate(folded)) : c;
            to[i + 1] = pair ? QChar(QChar::lowSurrogate(folded)) : text[i + 1];
            i += 2;
            continue;
        }
        QChar folded = c.toCaseFolded();
        // Case folding has already made "Ё" into "ё", so one test covers both.
        if (folded == QChar(u'ё'))
            folded = QChar(u'е');
        to[i] = folded;
        ++i;
    }
    return out;
}

ComposedText ComposeForSearch(const QString &whole)
{
    const QStringView text(whole);
    auto codePointAt = [&](qsizetype i, qsizetype *length) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            *length = 2;
            return QChar::surrogateToUcs4(text[i], text[i + 1]);
        }
        *length = 1;
        return char32_t(text[i].unicode());
    };
    // A character with no canonical decomposition is composed already, and
    // so is a precomposed letter of the Latin and Cyrillic blocks ("ё", "é"):
    // none of them is a singleton or kept apart from composition.
    auto composedAlone = [](char32_t c) {
        return QChar::decompositionTag(c) != QChar::Canonical || (c >= 0xC0 && c < 0x340) ||
               (c >= 0x400 && c < 0x500) || (c >= 0x1E00 && c < 0x1F00);
    };
    ComposedText out;
    qsizetype length = 0;
    qsizetype firstToCompose = 0;
    for (; firstToCompose < text.size(); firstToCompose += length) {
        const char32_t c = codePointAt(firstToCompose, &length);
        // No mark and nothing to compose: below the combining marks, and the
        // Cyrillic letters (its combining marks, U+0483 to U+0489, aside).
        if (c < 0x300 || (c >= 0x400 && c < 0x483) || (c >= 0x48A && c < 0x500))
            continue;
        if (QChar::combiningClass(c) != 0 || !composedAlone(c))
            break;
    }
    out.text = whole; // shared, not copied
    if (firstToCompose == text.size())
        return out; // the usual case: typed text is composed already
    // Composed piece by piece (a character and the combining marks after
    // it), each piece short (normalizing a long text at once takes time that
    // grows with the square of its marks), so that each knows where it came from.
    out.text.truncate(0);
    out.text.reserve(text.size());
    out.from.reserve(std::size_t(text.size()) + 1);
    for (qsizetype start = 0; start < text.size();) {
        const char32_t first = codePointAt(start, &length);
        qsizetype end = start + length;
        while (end < text.size() && QChar::combiningClass(codePointAt(end, &length)) != 0)
            end += length;
        const QStringView piece = text.mid(start, end - start);
        const bool alone = end - start == (QChar::requiresSurrogates(first) ? 2 : 1);
        const QString composed = alone && composedAlone(first)
                                     ? QString()
                                     : piece.toString().normalized(QString::NormalizationForm_C);
        const bool same = composed.isNull() || composed == piece;
        out.text += same ? piece : QStringView(composed);
        for (qsizetype k = 0; k < (same ? piece.size() : composed.size()); ++k)
            out.from.push_back(same ? start + k : start);
        start = end;
    }
    out.from.push_back(text.size());
    return out;
}

qsizetype ComposedText::Start(qsizetype k) const
{
    return StartIn(from, k);
}

qsizetype ComposedText::End(qsizetype k) const
{
    return EndIn(from, k);
}

QDate NoteKeyDate(QStringView key)
{
    // "dd.mm.yyyy": ten characters, the dots in their places, digits elsewhere.
    if (key.size() != 10 || key[2] != QLatin1Char('.') || key[5] != QLatin1Char('.'))
        return {};
    // toInt alone would also accept a sign: "+1.02.2026" has its dots in place and is turned away
    // only here.
    for (qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (key[i] < QLatin1Char('0') || key[i] > QLatin1Char('9'))
            return {};
    // "16.12.2026" is read as year 2026, month 12, day 16; "30.02.2026" has the right form but
    // names no day, and gives an invalid date.
    const QDate date(key.mid(6, 4).toInt(), key.mid(3, 2).toInt(), key.mid(0, 2).toInt());
    return date.isValid() ? date : QDate();
}

std::vector<DatedNote> ReadDatedNotes(const QString &fileName)
{
    std::vector<DatedNote> notes;
    for (NoteItem &item : ReadAllNotes(fileName)) {
        // The section is compared as text without leading zeros: the key "01.01.0005" counts only
        // in section "5".
        const QDate date = NoteKeyDate(item.key);
        // A note is shown for its date only from the section of its year.
        if (date.isValid() && QString::number(date.year()) == item.section)
            notes.push_back({date, std::move(item.text)});
    }
    // Stable, so notes of the same date keep the order they have in the file.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const DatedNote &a, const DatedNote &b) { return a.date < b.date; });
    return notes;
}

std::vector<DatedNote> MonthNotes(const QString &fileName, std::int32_t gridYear, int month)
{
    std::vector<DatedNote> notes;
    for (auto &[day, text] : NotesOfMonth(fileName, gridYear, month)) {
        // A day the month does not have gives an invalid date and is passed over.
        const QDate date(gridYear, month, day);
        if (date.isValid())
            notes.push_back({date, std::move(text)});
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const DatedNote &a, const DatedNote &b) { return a.date < b.date; });
    return notes;
}

QString NoteHeadline(const QString &note, qsizetype maxChars)
{
    QStringView rest(note);
    QStringView line;
    // Blank lines are passed over, the empty one between CR and LF among them; a note of blanks
    // only leaves `line` empty.
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && !IsLineBreak(rest[end]))
            ++end;
        line = rest.left(end).trimmed();
        if (!line.isEmpty())
            break;
        // The last line has no break to step over, so end + 1 would lie one past the text.
        rest = rest.mid(std::min(end + 1, rest.size()));
    }
    if (line.size() <= maxChars)
        return line.toString();
    // One character is set aside for the ellipsis: with maxChars 10, a line of 12 keeps 9.
    qsizetype keep = std::max<qsizetype>(maxChars - 1, 0);
    if (keep > 0 && line[keep - 1].isHighSurrogate())
        --keep; // never half a pair
    return line.left(keep).toString() + kEllipsis;
}

NoteIndex::NoteIndex(std::vector<DatedNote> notes) : m_notes(std::move(notes))
{
    std::stable_sort(m_notes.begin(), m_notes.end(),
                     [](const DatedNote &a, const DatedNote &b) { return a.date < b.date; });
    m_folded.reserve(m_notes.size());
    m_from.reserve(m_notes.size());
    for (const DatedNote &note : m_notes) {
        ComposedText composed = ComposeForSearch(note.text);
        m_folded.push_back(FoldForSearch(composed.text));
        m_from.push_back(std::move(composed.from));
    }
}

std::vector<NoteHit> NoteIndex::Find(QStringView query) const
{
    std::vector<NoteHit> hits;
    const QString wanted = FoldForSearch(ComposeForSearch(query.trimmed().toString()).text);
    if (wanted.isEmpty())
        return hits;
    for (std::size_t n = 0; n < m_notes.size(); ++n) {
        const QStringView folded(m_folded[n]);
        const qsizetype at = folded.indexOf(wanted);
        if (at < 0)
            continue;
        // The line the first place lies in.
        qsizetype lineStart = at;
        while (lineStart > 0 && !IsLineBreak(folded[lineStart - 1]))
            --lineStart;
        qsizetype lineEnd = at + wanted.size();
        while (lineEnd < folded.size() && !IsLineBreak(folded[lineEnd]))
            ++lineEnd;
        // A long line is cut around the first place, whole pairs kept.
        qsizetype from = lineStart;
        qsizetype to = lineEnd;
        if (to - from > kExcerptLength) {
            const qsizetype room = kExcerptLength - 2; // an ellipsis at each end
            from = std::max(lineStart, std::min(at - kExcerptLead, lineEnd - room));
            to = std::min(lineEnd, std::max(from + room, at + wanted.size()));
            if (from > lineStart && folded[from].isLowSurrogate())
                ++from;
            if (to < lineEnd && folded[to].isLowSurrogate())
                --to;
        }
        // The excerpt and the marks in the note's own places.
        const std::vector<qsizetype> &places = m_from[n];
        const qsizetype noteFrom = StartIn(places, from);
        const qsizetype noteTo = EndIn(places, to);
        NoteHit hit;
        hit.date = m_notes[n].date;
        const bool cutBefore = from > lineStart;
        if (cutBefore)
            hit.excerpt += kEllipsis;
        hit.excerpt += QStringView(m_notes[n].text).mid(noteFrom, noteTo - noteFrom);
        if (to < lineEnd)
            hit.excerpt += kEllipsis;
        // Every place of the text that the excerpt holds whole.
        const qsizetype shift = (cutBefore ? 1 : 0) - noteFrom;
        for (qsizetype place = folded.indexOf(wanted, from);
             place >= 0 && place + wanted.size() <= to;
             place = folded.indexOf(wanted, place + wanted.size())) {
            const qsizetype start = StartIn(places, place) + shift;
            const qsizetype end = EndIn(places, place + wanted.size()) + shift;
            // A place that begins inside a character composed into several
            // (a query that starts with a mark) shares that character with
            // the mark before: the two become one.
            if (!hit.marks.empty() && start < hit.marks.back().start + hit.marks.back().length)
                hit.marks.back().length = end - hit.marks.back().start;
            else
                hit.marks.push_back({start, end - start});
        }
        hits.push_back(std::move(hit));
    }
    return hits;
}

NoteFinder::NoteFinder(QString fileName) : m_fileName(std::move(fileName)) {}

const NoteIndex &NoteFinder::Index()
{
    // One look at the file for the document and every note read from it.
    const platform::ProfileReadScope scope;
    std::shared_ptr<const platform::ProfileDocument> document =
        platform::CurrentProfileDocument(m_fileName);
    if (!document) {
        // Without a document the file itself tells the cases apart: a folder or a file with bytes
        // counts as unreadable, a missing or empty file as having no notes.
        const QFileInfo info(m_fileName);
        m_state = info.exists() && (!info.isFile() || info.size() > 0) ? NotesFileState::Unreadable
                                                                       : NotesFileState::NoNotes;
    } else {
        m_state = NotesFileState::Read;
    }
    // Comparing pointers is enough because m_document keeps the old document alive, so a new one
    // cannot take its address. The state is set before this return and is fresh even when the
    // index is reused.
    if (m_built && document == m_document)
        return m_index;
    // Assigned in place: a reference got from an earlier call shows the new notes from here on.
    m_index = NoteIndex(document ? ReadDatedNotes(m_fileName) : std::vector<DatedNote>());
    m_document = std::move(document);
    m_built = true;
    return m_index;
}
