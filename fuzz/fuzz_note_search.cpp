// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the note search: the first line is the query, each
// later line (its "\n" written "\r") a note. Checks that the notes found are
// exactly those whose composed, folded text holds the composed, folded query,
// in date order, each with an excerpt whose marks lie inside it in order,
// and of at most the longest length where the note is composed already.
#include "FuzzCheck.h"
#include "app/NoteSearch.h"

#include <algorithm>
#include <cstdint>

using fuzzcheck::Check;

namespace {

QString Searchable(const QString &text)
{
    return FoldForSearch(ComposeForSearch(text).text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList lines = text.split(QLatin1Char('\n'));
    const QString query = lines.takeFirst();
    std::vector<DatedNote> notes;
    QDate date(2027, 1, 1);
    for (QString &line : lines) {
        line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        notes.push_back({date, line});
        date = date.addDays(1 + line.size() % 3);
    }
    const NoteIndex index(notes);
    const std::vector<NoteHit> hits = index.Find(query);

    const QString wanted = Searchable(query.trimmed());
    std::size_t next = 0;
    for (const DatedNote &note : index.Notes()) {
        if (wanted.isEmpty() || !Searchable(note.text).contains(wanted))
            continue;
        Check(next < hits.size() && hits[next].date == note.date, "every note holding it is found");
        const NoteHit &hit = hits[next++];
        // The cut is made in the composed text and never splits a letter
        // from its marks, so only in a note composed already is the length
        // exact. A query longer than an excerpt is shown whole.
        if (ComposeForSearch(note.text).from.empty())
            Check(hit.excerpt.size() <= std::max(kExcerptLength, kExcerptLead + wanted.size() + 2),
                  "an excerpt is at most the longest");
        Check(!hit.marks.empty(), "a hit marks what it found");
        qsizetype after = 0;
        for (const NoteHit::Mark &mark : hit.marks) {
            Check(mark.start >= after && mark.length > 0 &&
                      mark.start + mark.length <= hit.excerpt.size(),
                  "marks lie inside the excerpt, in order");
            after = mark.start + mark.length;
        }
    }
    Check(next == hits.size(), "no note is found that does not hold it");
    return 0;
}
