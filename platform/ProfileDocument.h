// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An INI file decoded once into its lines: which lines are sections, entries,
// comments or blank, with every line's raw bytes kept so that a write changes
// only the line it must and leaves every other byte as it was. Reads are pure
// lookups; a write yields the new bytes of the whole file. No file access here.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// One value to write: `key` of `section` set to `value`.
struct ProfileValue {
    QString section;
    QString key;
    QString value;
};

// Trims the profile blanks (space, tab, vertical tab, form feed, CR, LF and
// 0x1A; not the no-break space) from both ends.
QString TrimProfileBlanks(const QString &text);

// A value of two or more characters that starts and ends with the same quote
// (" or ') loses that outer pair; anything else is returned unchanged.
QString StripOuterQuotes(const QString &text);

class ProfileDocument {
public:
    enum class Encoding { Ansi, Utf8 };

    // Decodes a file's bytes. A file with the UTF-8 byte-order mark is UTF-8;
    // so is one whose section names and keys read as UTF-8 text holding a
    // Cyrillic word (three Cyrillic letters in a row) with at most 16 stray
    // bytes among them, and at most one for every two good multi-byte
    // characters (a stray byte reads as U+FFFD). Values and comments never
    // decide: whatever a note or a value holds, it cannot change how the
    // rest of the file is read. Any other file, every file this program
    // creates among them, is Windows-1251. CR LF, LF and CR each end a line;
    // a NUL ends a line's content.
    static ProfileDocument Parse(const QByteArray &bytes);

    Encoding TextEncoding() const { return m_encoding; }

    // True when every line is blank, a comment, a section's header or an
    // entry under one: no line the profile functions pass over (text
    // without '=', an entry before the first section), as in any file of
    // INI text and in none of other text.
    bool HoldsProfileLinesOnly() const;

    // The stored value of `key` in the first section named `section` (names
    // trimmed and matched without regard to case): trimmed, quotes kept,
    // uncut. Nothing when the section or key is missing.
    std::optional<QString> Find(const QString &section, const QString &key) const;

    // The names of all sections, in file order, each once (the first spelling
    // of names that match without regard to case).
    QStringList SectionNames() const;

    // The keys of the first section named `section`, in file order, each once
    // (as Find sees them); empty when the section is missing.
    QStringList Keys(const QString &section) const;

    // The keys of the first section named `section` with the values Find
    // gives for them, in file order, each key once: one pass over the
    // section, however many keys it holds. With `wanted`, only the keys it
    // accepts (their values alone are decoded).
    std::vector<std::pair<QString, QString>>
    Entries(const QString &section,
            const std::function<bool(const QString &key)> &wanted = {}) const;

    // The bytes of the file with `key` of `section` set to `value`, or nothing
    // when the key already holds exactly that value (the file stays untouched).
    // A UTF-8 file that the new bytes would no longer show as UTF-8 gets the
    // byte-order mark.
    std::optional<QByteArray> WithValue(const QString &section, const QString &key,
                                        const QString &value) const;

    // The bytes WithValue gives for each value in turn, each applied to the
    // bytes the one before gave, or nothing when they are the file's own.
    // Made in one pass over the file however many values there are (only a
    // value whose line a reread would see otherwise than it was written, as
    // one holding a line break, makes the rest start from a reread).
    std::optional<QByteArray> WithValues(const std::vector<ProfileValue> &values) const;

    // True when `bytes` (a rewrite of this file) read with this file's
    // encoding, or hold ASCII only and read the same either way. A write of
    // the program's own names never fails this: only a file whose names were
    // typed in both encodings, or a name that is UTF-8 when written in
    // Windows-1251, can be read otherwise once rewritten.
    bool ReadsAlike(const QByteArray &bytes) const;

    // The bytes of the file without the entry of `key` in `section` (every
    // entry of that key in the section that lookups use, so that the key then
    // reads as missing); the section's header and its other lines stay, even
    // when the section is left empty. Nothing when the section holds no such
    // key (the file stays untouched).
    std::optional<QByteArray> WithoutKey(const QString &section, const QString &key) const;

private:
    enum class Kind { Blank, Comment, Section, Entry, Other };
    // A line as a place in the file's bytes, which are kept whole so that
    // lines a write does not touch are copied out unchanged.
    struct Line {
        Kind kind = Kind::Blank;
        qsizetype begin = 0;       // offset of the line's first byte
        qsizetype length = 0;      // bytes without the line break
        qsizetype breakLength = 0; // 2 for CR LF, 1 for LF or CR, 0 at an unended last line
        qsizetype nameBegin = 0;   // a section's name or an entry's key, trimmed,
        qsizetype nameLength = 0;  // as spelled in the file
        qsizetype valueBegin = 0;  // an entry's value, trimmed
        qsizetype valueLength = 0;
    };
    struct Span {
        qsizetype header = -1; // index of the section line, -1 when missing
        qsizetype end = 0;     // one past the section's last line
    };

    QString Decode(QByteArrayView bytes) const;
    QByteArray Encode(const QString &text) const;
    Line ParseLine(qsizetype begin, qsizetype length, qsizetype breakLength) const;
    QByteArrayView Bytes(qsizetype begin, qsizetype length) const;
    QString Name(const Line &line) const;
    QString Value(const Line &line) const;
    Span FindSection(const QString &name) const;
    // The first entry of each key of the section (as lookups find them): its
    // key decoded and its line. Made at the first asking and kept: the
    // grids read the same year's notes one month at a time.
    struct KeyLine {
        QString key;
        qsizetype line = 0;
    };
    const std::vector<KeyLine> &FirstEntries(const Span &span) const;
    qsizetype FindEntry(const Span &span, const QString &key) const;
    // True when a reread of the bytes written for `value` finds its section,
    // key and value as they were given (the value put through the file's
    // encoding aside): no line break or NUL anywhere, no '=' in the key and
    // no ';' or '[' opening it, no blanks at the ends of the value, names
    // the encoding holds.
    bool RereadsAsWritten(const ProfileValue &value) const;
    // True when writing `value` leaves every other line reading as it did:
    // as RereadsAsWritten, except that its value may read back otherwise (a
    // NUL in it cuts it, blanks at its ends are trimmed), never a line break.
    bool OtherLinesRereadAsWritten(const ProfileValue &value) const;
    // WithValues for values of which all but the last read back as written.
    std::optional<QByteArray> WithValueRun(const ProfileValue *begin,
                                           const ProfileValue *end) const;
    // The rewritten bytes, with a byte-order mark added when the rewrite took
    // away the text that told this BOM-less file is UTF-8.
    QByteArray KeepingUtf8(QByteArray out) const;

    std::vector<Line> m_lines;
    // Where each section begins and ends, found by its name case-folded (as
    // names match without regard to case): a file of a hundred years is
    // searched at every read of a grid. The first section of a name counts.
    QHash<QString, Span> m_sections;
    mutable std::unordered_map<qsizetype, std::vector<KeyLine>> m_firstEntries; // by header line
    QByteArray m_original;
    QByteArray m_body; // m_original without a byte-order mark
    Encoding m_encoding = Encoding::Ansi;
    bool m_hasBom = false;
};

} // namespace platform
