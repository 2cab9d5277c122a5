#pragma once
// An INI file decoded once into its lines: which lines are sections, entries,
// comments or blank, with every line's raw bytes kept so that a write changes
// only the line it must and leaves every other byte as it was. Reads are pure
// lookups; a write yields the new bytes of the whole file. No file access here.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

// Trims the profile blanks (space, tab, vertical tab, form feed, CR, LF and
// 0x1A; not the no-break space) from both ends.
QString TrimProfileBlanks(const QString &text);

// A value of two or more characters that starts and ends with the same quote
// (" or ') loses that outer pair; anything else is returned unchanged.
QString StripOuterQuotes(const QString &text);

class ProfileDocument {
public:
    enum class Encoding { Ansi, Utf8 };

    // Decodes a file's bytes. A file with the UTF-8 byte-order mark, or one
    // that is valid UTF-8 with a multi-byte sequence, is UTF-8; any other is
    // Windows-1251. CR LF, LF and CR each end a line; a NUL ends a line's content.
    static ProfileDocument Parse(const QByteArray &bytes);

    Encoding TextEncoding() const { return m_encoding; }

    // The stored value of `key` in the first section named `section` (names
    // trimmed and matched without regard to case): trimmed, quotes kept,
    // uncut. Nothing when the section or key is missing.
    std::optional<QString> Find(const QString &section, const QString &key) const;

    // The bytes of the file with `key` of `section` set to `value`, or nothing
    // when the key already holds exactly that value (the file stays untouched).
    std::optional<QByteArray> WithValue(const QString &section, const QString &key,
                                        const QString &value) const;

private:
    enum class Kind { Blank, Comment, Section, Entry, Other };
    struct Line {
        Kind kind = Kind::Blank;
        QByteArray raw;      // the line's bytes without its line break
        QByteArray ending;   // "\r\n", "\n", "\r", or empty for a last line without one
        QByteArray keyBytes; // an entry's key as spelled in the file, trimmed
        QString name;        // section name or entry key, trimmed
        QString value;       // entry value, trimmed
    };
    struct Span {
        qsizetype header = -1; // index of the section line, -1 when missing
        qsizetype end = 0;     // one past the section's last line
    };

    QString Decode(const QByteArray &bytes) const;
    QByteArray Encode(const QString &text) const;
    Line ParseLine(QByteArray raw, QByteArray ending) const;
    Span FindSection(const QString &name) const;
    qsizetype FindEntry(const Span &span, const QString &key) const;

    std::vector<Line> m_lines;
    QByteArray m_original;
    Encoding m_encoding = Encoding::Ansi;
    bool m_hasBom = false;
};

} // namespace platform
