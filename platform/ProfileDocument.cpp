// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileDocument.h"

#include "platform/AnsiText.h"

#include <QByteArrayView>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace platform {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");

bool IsProfileBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n' || c == 0x1A;
}

// The blanks are all ASCII, so trimming the bytes trims the text in both
// encodings (no UTF-8 sequence holds an ASCII byte).
QByteArrayView TrimBlankBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && IsProfileBlank(static_cast<unsigned char>(bytes[begin])))
        ++begin;
    while (end > begin && IsProfileBlank(static_cast<unsigned char>(bytes[end - 1])))
        --end;
    return bytes.sliced(begin, end - begin);
}

// The length of the strict UTF-8 sequence that starts at `i` (no overlong
// forms, no surrogates, nothing above U+10FFFF), with its code point; 0 when
// the byte there starts no valid sequence.
int Utf8SequenceAt(QByteArrayView bytes, qsizetype i, char32_t &codePoint)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF; // (narrowed to rule out overlong and surrogate forms)
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return length;
}

bool IsCyrillicLetter(char32_t c)
{
    return c >= 0x0400 && c <= 0x052F && QChar::isLetter(c);
}

// Letters in a row that make a word, the least a hand-made UTF-8 file holds
// (the shortest month name, "Май", has three).
constexpr int kCyrillicWord = 3;

// Stray bytes a file may hold and still be UTF-8: a character or a short line
// pasted in from a Windows-1251 file.
constexpr qsizetype kMaxStrayBytes = 16;

// What a UTF-8 reading of the names of a file finds.
struct Utf8Reading {
    qsizetype multiByte = 0;  // valid sequences of two or more bytes
    qsizetype strayBytes = 0; // bytes that belong to no valid sequence
    bool cyrillicWord = false;

    // Windows-1251 text is valid UTF-8 only where every letter is followed by
    // a symbol byte 0x80-0xBF ("РЁ" is D0 A8, the UTF-8 of "Ш"); a Cyrillic
    // word takes three such pairs in a row ("РЁРЁРЁ"), which is how UTF-8
    // looks when shown as Windows-1251, not what anyone types. A few stray
    // bytes in names that are otherwise plainly UTF-8 (at least two good
    // characters for each) read as U+FFFD rather than turning every name in
    // the file into Windows-1251 garble.
    bool IsUtf8Text() const
    {
        return cyrillicWord && strayBytes <= kMaxStrayBytes && strayBytes * 2 <= multiByte;
    }

    // Adds what one name holds; a word never runs from one name into the next.
    void Add(QByteArrayView bytes)
    {
        int letters = 0; // Cyrillic letters in a row so far
        const qsizetype n = bytes.size();
        for (qsizetype i = 0; i < n && strayBytes <= kMaxStrayBytes;) {
            if (static_cast<unsigned char>(bytes[i]) < 0x80) {
                letters = 0;
                ++i;
                continue;
            }
            char32_t codePoint = 0;
            const int length = Utf8SequenceAt(bytes, i, codePoint);
            if (length == 0) {
                ++strayBytes;
                letters = 0;
                ++i;
                continue;
            }
            if (length > 1)
                ++multiByte;
            letters = IsCyrillicLetter(codePoint) ? letters + 1 : 0;
            if (letters >= kCyrillicWord)
                cyrillicWord = true;
            i += length;
        }
    }
};

bool HasHighByte(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool SameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString TrimProfileBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsProfileBlank(text.at(begin).unicode()))
        ++begin;
    while (end > begin && IsProfileBlank(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

QString StripOuterQuotes(const QString &text)
{
    if (text.size() >= 2) {
        const QChar first = text.front();
        if ((first == u'"' || first == u'\'') && text.back() == first)
            return text.mid(1, text.size() - 2);
    }
    return text;
}

ProfileDocument ProfileDocument::Parse(const QByteArray &bytes)
{
    ProfileDocument document;
    document.m_original = bytes;
    document.m_body = bytes;
    if (bytes.startsWith(kUtf8Bom)) {
        document.m_hasBom = true;
        document.m_encoding = Encoding::Utf8;
        document.m_body = bytes.sliced(kUtf8Bom.size());
    }

    const QByteArrayView body(document.m_body);
    const qsizetype n = body.size();
    // One allocation for the lines: every line but the last ends in a CR or LF.
    const auto breaks =
        std::count_if(body.begin(), body.end(), [](char c) { return c == '\n' || c == '\r'; });
    document.m_lines.reserve(size_t(breaks) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = body[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        const qsizetype breakLength = (c == '\r' && i + 1 < n && body[i + 1] == '\n') ? 2 : 1;
        document.m_lines.push_back(document.ParseLine(start, i - start, breakLength));
        i += breakLength;
        start = i;
    }
    if (start < n)
        document.m_lines.push_back(document.ParseLine(start, n - start, 0));
    if (!document.m_hasBom) {
        // Only the names decide: every name this program writes in
        // Windows-1251 (years, dates, month names, setting keys) is ASCII or
        // no UTF-8 at all, so no write of its own can make a file of its own
        // read as UTF-8, while a mark file typed in a UTF-8 editor is known
        // by its month names.
        Utf8Reading reading;
        for (const Line &line : document.m_lines) {
            if (line.kind == Kind::Section || line.kind == Kind::Entry)
                reading.Add(document.Bytes(line.nameBegin, line.nameLength));
        }
        if (reading.IsUtf8Text())
            document.m_encoding = Encoding::Utf8;
    }
    // The section being read, ended by the next header; none while a later
    // section of a name already seen is read (the first one counts).
    std::optional<QString> open;
    for (qsizetype i = 0; i < qsizetype(document.m_lines.size()); ++i) {
        if (document.m_lines[i].kind != Kind::Section)
            continue;
        if (open)
            document.m_sections[*open].end = i;
        QString key = document.Name(document.m_lines[i]).toCaseFolded();
        open.reset();
        if (!document.m_sections.contains(key)) {
            document.m_sections.insert(key, Span{i, qsizetype(document.m_lines.size())});
            open = std::move(key);
        }
    }
    return document;
}

bool ProfileDocument::HoldsProfileLinesOnly() const
{
    bool inSection = false;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Other || (line.kind == Kind::Entry && !inSection))
            return false;
        inSection = inSection || line.kind == Kind::Section;
    }
    return true;
}

QByteArrayView ProfileDocument::Bytes(qsizetype begin, qsizetype length) const
{
    return QByteArrayView(m_body).sliced(begin, length);
}

ProfileDocument::Line ProfileDocument::ParseLine(qsizetype begin, qsizetype length,
                                                 qsizetype breakLength) const
{
    Line line;
    line.begin = begin;
    line.length = length;
    line.breakLength = breakLength;

    QByteArrayView content = Bytes(begin, length);
    const qsizetype nul = content.indexOf('\0');
    if (nul >= 0)
        content = content.first(nul);
    const QByteArrayView text = TrimBlankBytes(content);
    if (text.isEmpty())
        return line;
    if (text.front() == ';') {
        line.kind = Kind::Comment;
        return line;
    }
    if (text.front() == '[') {
        const qsizetype close = text.lastIndexOf(']');
        if (close > 0) {
            line.kind = Kind::Section;
            const QByteArrayView name = TrimBlankBytes(text.sliced(1, close - 1));
            line.nameBegin = name.constData() - m_body.constData();
            line.nameLength = name.size();
            return line;
        }
        // A '[' without ']' is an ordinary line of the current section.
    }
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) {
        line.kind = Kind::Other;
        return line;
    }
    line.kind = Kind::Entry;
    const QByteArrayView key = TrimBlankBytes(text.first(equals));
    const QByteArrayView value = TrimBlankBytes(text.sliced(equals + 1));
    line.nameBegin = key.constData() - m_body.constData();
    line.nameLength = key.size();
    line.valueBegin = value.constData() - m_body.constData();
    line.valueLength = value.size();
    return line;
}

// Names are decoded only when a lookup compares them: most lines of a file
// are never looked at.
QString ProfileDocument::Name(const Line &line) const
{
    return Decode(Bytes(line.nameBegin, line.nameLength));
}

QString ProfileDocument::Value(const Line &line) const
{
    return Decode(Bytes(line.valueBegin, line.valueLength));
}

QString ProfileDocument::Decode(QByteArrayView bytes) const
{
    if (m_encoding == Encoding::Ansi)
        return DecodeAnsi(QByteArray::fromRawData(bytes.constData(), bytes.size()));
    // A U+FEFF that starts a name or value is text, not a byte-order mark to
    // drop (the file's own mark was taken off before the lines were split);
    // a sequence cut short at the end becomes U+FFFD rather than vanishing.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray ProfileDocument::Encode(const QString &text) const
{
    return m_encoding == Encoding::Utf8 ? text.toUtf8() : EncodeAnsi(text);
}

ProfileDocument::Span ProfileDocument::FindSection(const QString &name) const
{
    Span missing;
    missing.end = qsizetype(m_lines.size());
    return m_sections.value(name.toCaseFolded(), missing);
}

qsizetype ProfileDocument::FindEntry(const Span &span, const QString &key) const
{
    if (span.header < 0)
        return -1;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (m_lines[i].kind == Kind::Entry && SameName(Name(m_lines[i]), key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::Find(const QString &section, const QString &key) const
{
    const qsizetype at = FindEntry(FindSection(TrimProfileBlanks(section)), TrimProfileBlanks(key));
    if (at < 0)
        return std::nullopt;
    return Value(m_lines[at]);
}

namespace {

// Appends `name` unless a name matching it without regard to case is there.
void AppendOnce(QStringList &names, const QString &name)
{
    for (const QString &known : names) {
        if (SameName(known, name))
            return;
    }
    names.append(name);
}

} // namespace

QStringList ProfileDocument::SectionNames() const
{
    QStringList names;
    for (const Line &line : m_lines) {
        if (line.kind == Kind::Section)
            AppendOnce(names, Name(line));
    }
    return names;
}

QStringList ProfileDocument::Keys(const QString &section) const
{
    QStringList keys;
    for (auto &entry : Entries(section))
        keys.append(std::move(entry.first));
    return keys;
}

const std::vector<ProfileDocument::KeyLine> &ProfileDocument::FirstEntries(const Span &span) const
{
    if (const auto kept = m_firstEntries.find(span.header); kept != m_firstEntries.end())
        return kept->second;
    // The first entry of a key is the one lookups find; keys match without
    // regard to case, found here by their case-folded names.
    std::vector<KeyLine> firsts;
    QSet<QString> seen;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (m_lines[i].kind != Kind::Entry)
            continue;
        QString name = Name(m_lines[i]);
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        firsts.push_back({std::move(name), i});
    }
    return m_firstEntries.emplace(span.header, std::move(firsts)).first->second;
}

std::vector<std::pair<QString, QString>>
ProfileDocument::Entries(const QString &section,
                         const std::function<bool(const QString &key)> &wanted) const
{
    std::vector<std::pair<QString, QString>> entries;
    const Span span = FindSection(TrimProfileBlanks(section));
    if (span.header < 0)
        return entries;
    for (const KeyLine &first : FirstEntries(span))
        if (!wanted || wanted(first.key))
            entries.emplace_back(first.key, Value(m_lines[first.line]));
    return entries;
}

std::optional<QByteArray> ProfileDocument::WithValue(const QString &section, const QString &key,
                                                     const QString &value) const
{
    const ProfileValue one{section, key, value};
    return WithValueRun(&one, &one + 1);
}

namespace {

bool HoldsLineEnd(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

} // namespace

std::optional<QByteArray> ProfileDocument::WithValues(const std::vector<ProfileValue> &values) const
{
    // Runs of values that reread as written go in one pass each; after a
    // value that does not, the rest starts from a reread of the bytes so far,
    // as it would when written one by one. A value that alone reads back
    // otherwise (a NUL in it, blanks at its ends) leaves every other line as
    // it was: it needs the reread only when its own key is written again, so
    // that a batch of such values stays one pass.
    const auto keyOf = [](const ProfileValue &v) {
        return TrimProfileBlanks(v.section).toCaseFolded() + QChar(0) +
               TrimProfileBlanks(v.key).toCaseFolded();
    };
    QHash<QString, int> writesToCome;
    for (const ProfileValue &v : values)
        ++writesToCome[keyOf(v)];
    const ProfileValue *begin = values.data();
    const ProfileValue *const end = begin + values.size();
    std::optional<ProfileDocument> reread;
    const ProfileDocument *document = this;
    std::optional<QByteArray> bytes;
    while (begin != end) {
        const ProfileValue *last = std::find_if_not(begin, end, [&](const ProfileValue &v) {
            const bool writtenAgain = --writesToCome[keyOf(v)] > 0;
            return document->RereadsAsWritten(v) ||
                   (!writtenAgain && document->OtherLinesRereadAsWritten(v));
        });
        const ProfileValue *runEnd = last == end ? end : last + 1;
        if (std::optional<QByteArray> updated = document->WithValueRun(begin, runEnd)) {
            bytes = std::move(updated);
            if (runEnd != end) {
                reread = Parse(*bytes);
                document = &*reread;
            }
        }
        begin = runEnd;
    }
    if (bytes && *bytes == m_original)
        return std::nullopt;
    return bytes;
}

bool ProfileDocument::OtherLinesRereadAsWritten(const ProfileValue &v) const
{
    if (v.value.contains(u'\r') || v.value.contains(u'\n'))
        return false;
    return RereadsAsWritten({v.section, v.key, QString()});
}

bool ProfileDocument::RereadsAsWritten(const ProfileValue &v) const
{
    const QString section = TrimProfileBlanks(v.section);
    const QString key = TrimProfileBlanks(v.key);
    if (HoldsLineEnd(section) || HoldsLineEnd(key) || HoldsLineEnd(v.value))
        return false;
    if (key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
        return false;
    if (TrimProfileBlanks(v.value).size() != v.value.size())
        return false;
    // A name with a character the encoding lacks is another name once read.
    return Decode(Encode(section)) == section && Decode(Encode(key)) == key;
}

std::optional<QByteArray> ProfileDocument::WithValueRun(const ProfileValue *begin,
                                                        const ProfileValue *end) const
{
    // A section the run writes into: an existing one, whose new keys go after
    // its last entry (or right after its header), or one new to the file,
    // added at its end. Keys are found by their case-folded names, so that a
    // run of many values into one section does not look through it for each.
    struct NewEntry {
        QString key; // as written, trimmed
        QString value;
    };
    struct Target {
        qsizetype header = -1;           // the header line; -1 for a section new to the file
        QString name;                    // a new section's name, trimmed
        qsizetype after = -1;            // the line its new entries follow
        QHash<QString, qsizetype> lines; // first entry line of each key in the file
        QHash<QString, qsizetype> added; // index into `entries` of each new key
        std::vector<NewEntry> entries;
    };
    std::vector<Target> targets;
    QHash<QString, qsizetype> targetOf; // case-folded section name -> index into `targets`
    QHash<qsizetype, QString> replaced; // entry line -> its new value
    qsizetype newSections = 0;

    for (const ProfileValue *v = begin; v != end; ++v) {
        const QString sectionName = TrimProfileBlanks(v->section);
        const QString keyName = TrimProfileBlanks(v->key);
        const QString folded = sectionName.toCaseFolded();
        qsizetype t = targetOf.value(folded, -1);
        if (t < 0) {
            Target target;
            const Span span = FindSection(sectionName);
            target.header = span.header;
            if (span.header >= 0) {
                target.after = span.header;
                for (qsizetype i = span.header + 1; i < span.end; ++i) {
                    if (m_lines[i].kind != Kind::Entry)
                        continue;
                    target.after = i;
                    // The first entry of a key is the one lookups find.
                    const QString name = Name(m_lines[i]).toCaseFolded();
                    if (!target.lines.contains(name))
                        target.lines.insert(name, i);
                }
            } else {
                target.name = sectionName;
                ++newSections;
            }
            t = qsizetype(targets.size());
            targets.push_back(std::move(target));
            targetOf.insert(folded, t);
        }
        Target &target = targets[std::size_t(t)];
        const QString keyFolded = keyName.toCaseFolded();
        if (const auto line = target.lines.constFind(keyFolded); line != target.lines.cend()) {
            const auto now = replaced.constFind(*line);
            const QString stored = now != replaced.cend() ? *now : Value(m_lines[*line]);
            if (stored != v->value)
                replaced.insert(*line, v->value);
        } else if (const auto entry = target.added.constFind(keyFolded);
                   entry != target.added.cend()) {
            target.entries[std::size_t(*entry)].value = v->value;
        } else {
            target.added.insert(keyFolded, qsizetype(target.entries.size()));
            target.entries.push_back({keyName, v->value});
        }
    }

    // The lines that change or are followed by new entries, in file order;
    // the runs of lines between them are copied as they are.
    std::vector<qsizetype> marked;
    marked.reserve(std::size_t(replaced.size()) + targets.size());
    for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
        marked.push_back(it.key());
    QHash<qsizetype, qsizetype> targetAfter; // line -> the target whose new entries follow it
    for (qsizetype t = 0; t < qsizetype(targets.size()); ++t) {
        const Target &target = targets[std::size_t(t)];
        if (target.header >= 0 && !target.entries.empty()) {
            marked.push_back(target.after);
            targetAfter.insert(target.after, t);
        }
    }
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());

    QByteArray out;
    out.reserve(m_original.size() + 64);
    if (m_hasBom)
        out += kUtf8Bom;
    // Lines lie end to end in the body, so a run of them is one slice.
    auto copyLines = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        const Line &last = m_lines[to - 1];
        const qsizetype begin = m_lines[from].begin;
        out += Bytes(begin, last.begin + last.length + last.breakLength - begin);
    };
    auto appendEntries = [&](const Target &target) {
        for (const NewEntry &entry : target.entries)
            out += Encode(entry.key) + '=' + Encode(entry.value) + kCrLf;
    };
    const qsizetype count = qsizetype(m_lines.size());
    bool openEnd = count > 0 && m_lines.back().breakLength == 0; // the last line lacks a break
    qsizetype from = 0;
    for (const qsizetype at : marked) {
        copyLines(from, at);
        const Line &line = m_lines[at];
        if (const auto value = replaced.constFind(at); value != replaced.cend()) {
            out += Bytes(line.nameBegin, line.nameLength);
            out += '=' + Encode(*value);
            out += Bytes(line.begin + line.length, line.breakLength);
        } else {
            out += Bytes(line.begin, line.length + line.breakLength);
        }
        if (const auto target = targetAfter.constFind(at); target != targetAfter.cend()) {
            if (line.breakLength == 0) {
                out += kCrLf;
                openEnd = false;
            }
            appendEntries(targets[std::size_t(*target)]);
        }
        from = at + 1;
    }
    copyLines(from, count);
    if (newSections > 0) {
        if (openEnd)
            out += kCrLf;
        for (const Target &target : targets) {
            if (target.header >= 0)
                continue;
            out += '[' + Encode(target.name) + ']' + kCrLf;
            appendEntries(target);
        }
    }
    if (out == m_original)
        return std::nullopt;
    return KeepingUtf8(std::move(out));
}

QByteArray ProfileDocument::KeepingUtf8(QByteArray out) const
{
    // A UTF-8 file known by its names alone must not turn into Windows-1251
    // because this write took away the names that told (a removed key was
    // its only Cyrillic word): the mark keeps every other line readable as
    // it was.
    if (m_encoding == Encoding::Utf8 && !m_hasBom && HasHighByte(out) &&
        Parse(out).TextEncoding() != Encoding::Utf8)
        out.prepend(kUtf8Bom);
    return out;
}

bool ProfileDocument::ReadsAlike(const QByteArray &bytes) const
{
    return !HasHighByte(bytes) || Parse(bytes).TextEncoding() == m_encoding;
}

std::optional<QByteArray> ProfileDocument::WithoutKey(const QString &section,
                                                      const QString &key) const
{
    const Span span = FindSection(TrimProfileBlanks(section));
    const QString keyName = TrimProfileBlanks(key);
    if (FindEntry(span, keyName) < 0)
        return std::nullopt;

    QByteArray out;
    out.reserve(m_original.size());
    if (m_hasBom)
        out += kUtf8Bom;
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const Line &line = m_lines[i];
        const bool dropped = i > span.header && i < span.end && line.kind == Kind::Entry &&
                             SameName(Name(line), keyName);
        if (!dropped)
            out += Bytes(line.begin, line.length + line.breakLength);
    }
    return KeepingUtf8(std::move(out));
}

} // namespace platform
