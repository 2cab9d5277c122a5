// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding notes: every note of the notes file with its date, a search over
// them that ignores case, takes "ё" for "е" and a letter written with a
// combining mark for the same letter written as one character, and the notes
// of one month.
// The notes are read through the notes' own codec (EventNotes) and the
// parsed-file cache; nothing here writes a file. Pure logic.
#include "platform/ProfileDocument.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

// A note with the date it is filed for.
struct DatedNote {
    QDate date;
    QString text;
    friend bool operator==(const DatedNote &, const DatedNote &) = default;
};

// `text` as searches compare it: each character case-folded, "ё" as "е".
// The result has the length of `text`, every character at its own place, so
// that a place found in it is the same place in `text`.
QString FoldForSearch(QStringView text);

// `text` with each character and the combining marks that follow it in the
// composed normal form (NFC), as searches compare it: "е" + U+0308 is "ё".
// `from` gives the place in `text` that each character of the composed text
// comes from (a character composed of several takes the place of the first),
// and text.size() after the last; it is empty when `text` is composed
// already and every character is in its own place.
struct ComposedText {
    QString text;
    std::vector<qsizetype> from;

    // The place in the original text where composed place `k` begins.
    qsizetype Start(qsizetype k) const;
    // The place in the original text where a piece of the composed text that
    // ends before composed place `k` ends: never inside a character composed
    // of several.
    qsizetype End(qsizetype k) const;
};
ComposedText ComposeForSearch(const QString &text);

// The date a key of the notes file stands for ("dd.mm.yyyy" exactly, as the
// program writes it), or an invalid date for any other key.
QDate NoteKeyDate(QStringView key);

// Every note the program shows for a date: a key "dd.mm.yyyy" in the section
// of that date's year, with a text that is not empty. In date order. Lines of
// the file that are no such note (other sections, other keys, lines without
// a key) are left out; a missing, empty or unreadable file has none.
std::vector<DatedNote> ReadDatedNotes(const QString &fileName);

// The notes of `month` (1..12) of the stored year `gridYear`, in day order;
// none for a year the program files no note in.
std::vector<DatedNote> MonthNotes(const QString &fileName, std::int32_t gridYear, int month);

// The first line of a note that holds more than blanks, its blanks at either
// end removed, cut to `maxChars` characters (the cut marked by "…").
QString NoteHeadline(const QString &note, qsizetype maxChars);

// A note found: its date and an excerpt of the first line that holds the
// text searched for, with the places of that text in the excerpt.
struct NoteHit {
    struct Mark {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Mark &, const Mark &) = default;
    };
    QDate date;
    QString excerpt; // "…" where the line was cut, at either end
    std::vector<Mark> marks;
};

// Longest excerpt of a line, "…" included; a longer line is cut around the
// first place found, kExcerptLead characters of it kept before that place.
inline constexpr qsizetype kExcerptLength = 160;
inline constexpr qsizetype kExcerptLead = 40;

// The notes of a file, ready for searching.
class NoteIndex {
public:
    NoteIndex() = default;
    explicit NoteIndex(std::vector<DatedNote> notes); // sorted by date here

    std::size_t size() const { return m_notes.size(); }
    const std::vector<DatedNote> &Notes() const { return m_notes; }

    // The notes that hold `query` (blanks at its ends ignored; both composed
    // as ComposeForSearch has them, then case and "ё" as FoldForSearch has
    // them), one hit each, in date order. The excerpt and its marks are the
    // note's own characters. An empty query finds nothing.
    std::vector<NoteHit> Find(QStringView query) const;

private:
    std::vector<DatedNote> m_notes;
    std::vector<QString> m_folded; // FoldForSearch of each note, composed
    // Where the places of each folded note lie in the note (empty: the same).
    std::vector<std::vector<qsizetype>> m_from;
};

// How the notes file was found when the notes were last read.
enum class NotesFileState {
    NoNotes,    // missing or empty
    Unreadable, // there, not empty, yet its bytes cannot be read
    Read,
};

// The index of one notes file, made again only when the file changed: the
// parsed-file cache gives the same document while the bytes stay the same.
class NoteFinder {
public:
    explicit NoteFinder(QString fileName);

    const QString &FileName() const { return m_fileName; }
    // The notes as the file holds them now.
    const NoteIndex &Index();
    // What the last Index() found the file to be.
    NotesFileState State() const { return m_state; }

private:
    QString m_fileName;
    bool m_built = false;
    std::shared_ptr<const platform::ProfileDocument> m_document;
    NoteIndex m_index;
    NotesFileState m_state = NotesFileState::NoNotes;
};
