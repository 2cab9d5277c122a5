// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileDocument.h"

#include "platform/AnsiText.h"

#include <QByteArrayView>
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

// What a UTF-8 reading of the bytes finds.
struct Utf8Reading {
    qsizetype multiByte = 0;  // valid sequences of two or more bytes
    qsizetype strayBytes = 0; // bytes that belong to no valid sequence
    bool cyrillicWord = false;

    bool HasNonAscii() const { return multiByte > 0 || strayBytes > 0; }

    // Windows-1251 text is valid UTF-8 only where every letter is followed by
    // a symbol byte 0x80-0xBF ("РЁ" is D0 A8, the UTF-8 of "Ш"); a Cyrillic
    // word takes three such pairs in a row ("РЁРЁРЁ"), which is how UTF-8
    // looks when shown as Windows-1251, not what anyone types. A few stray
    // bytes in a file that is otherwise plainly UTF-8 (at least two good
    // characters for each) read as U+FFFD rather than turning every name in
    // the file into Windows-1251 garble.
    bool IsUtf8Text() const
    {
        return cyrillicWord && strayBytes <= kMaxStrayBytes && strayBytes * 2 <= multiByte;
    }
};

Utf8Reading ReadAsUtf8(QByteArrayView bytes)
{
    Utf8Reading reading;
    int letters = 0; // Cyrillic letters in a row so far
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            letters = 0;
            ++i;
            continue;
        }
        if (reading.strayBytes > kMaxStrayBytes)
            break; // Windows-1251 text: its first words end the look
        char32_t codePoint = 0;
        const int length = Utf8SequenceAt(bytes, i, codePoint);
        if (length == 0) {
            ++reading.strayBytes;
            letters = 0;
            ++i;
            continue;
        }
        if (length > 1)
            ++reading.multiByte;
        letters = IsCyrillicLetter(codePoint) ? letters + 1 : 0;
        if (letters >= kCyrillicWord)
            reading.cyrillicWord = true;
        i += length;
    }
    return reading;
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
    } else if (ReadAsUtf8(bytes).IsUtf8Text()) {
        document.m_encoding = Encoding::Utf8;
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
    const Span span = FindSection(TrimProfileBlanks(section));
    if (span.header < 0)
        return keys;
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        if (m_lines[i].kind == Kind::Entry)
            AppendOnce(keys, Name(m_lines[i]));
    }
    return keys;
}

std::optional<QByteArray> ProfileDocument::WithValue(const QString &section, const QString &key,
                                                     const QString &value) const
{
    const QString sectionName = TrimProfileBlanks(section);
    const QString keyName = TrimProfileBlanks(key);
    const Span span = FindSection(sectionName);
    const qsizetype existing = FindEntry(span, keyName);
    if (existing >= 0 && Value(m_lines[existing]) == value)
        return std::nullopt;

    QByteArray out;
    out.reserve(m_original.size() + keyName.size() + value.size() + sectionName.size() + 8);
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
    const qsizetype count = qsizetype(m_lines.size());
    const QByteArray newEntry = Encode(keyName) + '=' + Encode(value) + kCrLf;

    if (existing >= 0) {
        const Line &line = m_lines[existing];
        copyLines(0, existing);
        out += Bytes(line.nameBegin, line.nameLength);
        out += '=' + Encode(value);
        out += Bytes(line.begin + line.length, line.breakLength);
        copyLines(existing + 1, count);
    } else if (span.header >= 0) {
        // After the section's last entry, or right after its header.
        qsizetype after = span.header;
        for (qsizetype i = span.header + 1; i < span.end; ++i) {
            if (m_lines[i].kind == Kind::Entry)
                after = i;
        }
        copyLines(0, after + 1);
        if (m_lines[after].breakLength == 0)
            out += kCrLf;
        out += newEntry;
        copyLines(after + 1, count);
    } else {
        copyLines(0, count);
        if (count > 0 && m_lines.back().breakLength == 0)
            out += kCrLf;
        out += '[' + Encode(sectionName) + ']' + kCrLf + newEntry;
    }
    if (out == m_original)
        return std::nullopt;
    return KeepingUtf8(std::move(out));
}

QByteArray ProfileDocument::KeepingUtf8(QByteArray out) const
{
    // A UTF-8 file known by its text alone must not turn into Windows-1251
    // because this write took away the text that told (its only Cyrillic
    // word): the mark keeps every other line readable as it was.
    if (m_encoding == Encoding::Utf8 && !m_hasBom) {
        const Utf8Reading reading = ReadAsUtf8(out);
        if (reading.HasNonAscii() && !reading.IsUtf8Text())
            out.prepend(kUtf8Bom);
    }
    return out;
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
