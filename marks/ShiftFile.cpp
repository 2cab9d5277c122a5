// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShiftFile.h"

#include "platform/AnsiText.h"
#include "platform/DateText.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/ProfileDocument.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

// Turns the bytes of a shift schedule file into a ShiftSchedule and back. ReadShiftFile fetches
// the bytes, settles their encoding, parses them into sections and hands a Reader to ReadSchedule,
// which takes the kinds before the cycle and the crews, because both name kinds by short name
// while the schedule stores positions. A value that makes no sense throws a Refusal, which
// ReadShiftFile turns into a message beside the default schedule. For writing, ShiftFileBytes
// lists the values and picks the encoding, and WriteShiftFile tells it whether the old file was
// UTF-8.
const QString kStartKey = QStringLiteral("Start");
const QString kCycleKey = QStringLiteral("Cycle");
const QString kMyCrewKey = QStringLiteral("MyCrew");
const QString kShortKey = QStringLiteral("Short");
const QString kNameKey = QStringLiteral("Name");
const QString kColourKey = QStringLiteral("Colour");
const QString kHoursKey = QStringLiteral("Hours");
const QString kNextDayKey = QStringLiteral("NextDay");
const QString kAbsenceKey = QStringLiteral("Absence");
const QString kOffsetKey = QStringLiteral("Offset");
// Put before the bytes of a markless UTF-8 file ahead of parsing, and used as the starting content
// when a UTF-8 file is written.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// A value as written: one with blanks at its ends or in quotes of its own
// goes inside a pair of quotes, which a read takes off again.
QString StoredText(const QString &text)
{
    // Runs the read's own steps on the bare text. A name with a leading blank comes out shorter,
    // so it gets quotes; a name in quotes of its own would lose them, so it gets a second pair, of
    // which the read takes one off. A plain name comes through unchanged and is written bare.
    if (platform::StripOuterQuotes(platform::TrimProfileBlanks(text)) == text)
        return text;
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// True for an empty text too, as all_of holds when there is nothing to test.
bool HoldsOnlyAnsi(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return platform::IsAnsiCharacter(c); });
}

// The reason a value was refused; thrown inside the reader only.
struct Refusal {
    QString text;
};

// Ends the read at the first fault: the throw unwinds through ReadSchedule to the catch in
// ReadShiftFile, and the half-filled schedule is dropped on the way. Being [[noreturn]], it lets
// callers go on with the tested value without an else branch.
[[noreturn]] void Refuse(const QString &text)
{
    throw Refusal{text};
}

// `wanted` completes the sentence «а нужно …», so it is a phrase without a full stop.
[[noreturn]] void RefuseValue(const QString &section, const QString &key, const QString &value,
                              const QString &wanted)
{
    // The four texts go into one arg() call, so a percent sign with a digit in the user's value is
    // not taken for the next placeholder.
    Refuse(QStringLiteral("в разделе [%1] у ключа %2 значение «%3», а нужно %4.")
               .arg(section, key, value, wanted));
}

// Case does not count in section and key names, so a hand-typed "mycrew" passes as a known key.
bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The inverse of DayOfText: day 2461588 is written as 01.07.2027.
QString DayText(std::int32_t day)
{
    return platform::DateToText(QDate::fromJulianDay(day));
}

// The JDN of a "dd.mm.yyyy" date of the new style, years 1..9999.
std::optional<std::int32_t> DayOfText(const QString &text)
{
    // TextToDate reports a bad text by throwing. That becomes nullopt here, because the callers
    // word the refusal with their own section and key.
    try {
        return std::int32_t(platform::TextToDate(text).toJulianDay());
    } catch (const platform::DateConvertError &) {
        return std::nullopt;
    }
}

// The numbered sections of one kind ("Kind1", "Kind2", ...), found by
// number; they must run from 1 without a gap and stay within `most`.
std::vector<QString> NumberedSections(const std::map<int, QString> &found, const QString &pattern,
                                      int most)
{
    // The map is ordered by number, so the next number must be one more than the sections taken so
    // far. With Kind1 and Kind3 the second turn sees 3 where 2 is due and refuses, naming [Kind2]
    // as missing. An empty map gives an empty list, on which the caller keeps the defaults.
    std::vector<QString> sections;
    for (const auto &[number, name] : found) {
        if (number != int(sections.size()) + 1)
            Refuse(QStringLiteral("нет раздела [%1].").arg(pattern.arg(sections.size() + 1)));
        // The numbers have run without a gap up to here, so the section named is the first one
        // past the limit.
        if (number > most)
            Refuse(QStringLiteral("раздел [%1] лишний: их может быть не больше %2.")
                       .arg(name)
                       .arg(most));
        sections.push_back(name);
    }
    return sections;
}

// Reads the values of one parsed file as the profile functions read them
// (trimmed, one pair of outer quotes taken off), uncut, refusing unknown keys.
class Reader {
public:
    // Keeps a reference, so the document must outlive the reader.
    explicit Reader(const platform::ProfileDocument &document) : m_document(document) {}

    QStringList Sections() const { return m_document.SectionNames(); }
    QStringList Keys(const QString &section) const { return m_document.Keys(section); }

    // Refuses any key of `section` that is not one of `known` (nor, when
    // `datesToo`, a date or a range of dates).
    void CheckKeys(const QString &section, const QStringList &known, bool datesToo = false) const
    {
        for (const QString &key : Keys(section)) {
            const bool isKnown = std::any_of(known.begin(), known.end(),
                                             [&](const QString &k) { return SameName(k, key); });
            // With `datesToo` a leading digit is enough to pass here; ReadCrew parses the whole
            // key later and refuses what is not a date.
            if (!isKnown && !(datesToo && key.front().isDigit()))
                Refuse(QStringLiteral("в разделе [%1] неизвестный ключ %2.").arg(section, key));
        }
    }

    // The whole value, however long (a cycle of 366 two-letter kinds, a long name).
    QString Text(const QString &section, const QString &key, const QString &def = QString()) const
    {
        const std::optional<QString> stored = m_document.Find(section, key);
        // `def` stands in for a missing key; a key written with an empty value gives an empty text
        // instead.
        return stored ? platform::StripOuterQuotes(*stored) : def;
    }

    // A missing or empty value gives `def`, which is not checked against the range. Text that is
    // no integer, does not fit an int or lies outside low..high is refused; both ends are allowed.
    int Integer(const QString &section, const QString &key, int def, int low, int high) const
    {
        const QString text = Text(section, key);
        if (text.isEmpty())
            return def;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < low || value > high)
            RefuseValue(section, key, text,
                        QStringLiteral("целое число от %1 до %2").arg(low).arg(high));
        return value;
    }

    // A missing or empty value counts as no hours. The number's form and its range are left to
    // ParseHours, which returns nothing for a text it does not accept.
    Centihours Hours(const QString &section, const QString &key) const
    {
        const QString text = Text(section, key);
        if (text.isEmpty())
            return 0;
        const std::optional<Centihours> hours = ParseHours(text);
        if (!hours)
            RefuseValue(section, key, text,
                        QStringLiteral("число часов от 0 до 24, например 11.5"));
        return *hours;
    }

    // Red is in the low byte: 0x000000FF is pure red. A text without the 0x prefix is read as
    // decimal, so 255 is the same red. A missing or empty value is white.
    std::uint32_t Colour(const QString &section, const QString &key) const
    {
        const QString text = Text(section, key);
        if (text.isEmpty())
            return 0x00FFFFFFu;
        bool ok = false;
        const bool hex = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive);
        const uint value = hex ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
        // The top byte must be zero: 0x01000000 fits the type but is refused.
        if (!ok || value > 0x00FFFFFFu)
            RefuseValue(section, key, text, QStringLiteral("цвет вида 0x00BBGGRR"));
        return value;
    }

    // Takes the text ready read, since the caller has already looked at it to tell an empty value
    // from a date; section and key serve the message.
    std::int32_t Day(const QString &section, const QString &key, const QString &text) const
    {
        const std::optional<std::int32_t> day = DayOfText(text);
        if (!day)
            RefuseValue(section, key, text, QStringLiteral("дата вида дд.мм.гггг"));
        return *day;
    }

private:
    const platform::ProfileDocument &m_document;
};

ShiftKind ReadKind(const Reader &reader, const QString &section)
{
    reader.CheckKeys(section,
                     {kShortKey, kNameKey, kColourKey, kHoursKey, kNextDayKey, kAbsenceKey});
    ShiftKind kind;
    kind.ShortName = reader.Text(section, kShortKey);
    if (!IsValidShortName(kind.ShortName))
        RefuseValue(section, kShortKey, kind.ShortName,
                    QStringLiteral("одна или две буквы без пробелов"));
    // The short name is read first because it is also the default for a missing Name.
    kind.Name = reader.Text(section, kNameKey, kind.ShortName);
    kind.Colour = reader.Colour(section, kColourKey);
    kind.Hours = reader.Hours(section, kHoursKey);
    kind.NextDayHours = reader.Hours(section, kNextDayKey);
    // The hours after midnight are a part of the shift's hours, not an addition: Hours=12 with
    // NextDay=8 passes, Hours=6 with NextDay=8 is refused. Both are read before they are compared,
    // so the order of the keys in the file does not matter.
    if (kind.NextDayHours > kind.Hours)
        RefuseValue(section, kNextDayKey, reader.Text(section, kNextDayKey),
                    QStringLiteral("не больше часов смены (%1)").arg(HoursText(kind.Hours)));
    kind.Absence = reader.Integer(section, kAbsenceKey, 0, 0, 1) != 0;
    return kind;
}

// A crew's name, offset and hand-set days ("01.07.2027-28.07.2027=ОТ").
void ReadCrew(const Reader &reader, const QString &section, int crew, ShiftSchedule &schedule)
{
    reader.CheckKeys(section, {kNameKey, kOffsetKey}, true);
    // The entry must exist already: ReadSchedule sizes Crews before it calls this.
    ShiftCrew &own = schedule.Crews[std::size_t(crew)];
    own.Name = reader.Text(section, kNameKey, DefaultCrewName(crew));
    own.Offset = reader.Integer(section, kOffsetKey, 0, -kMaxCrewOffset, kMaxCrewOffset);
    for (const QString &key : reader.Keys(section)) {
        if (SameName(key, kNameKey) || SameName(key, kOffsetKey))
            continue;
        // A single date splits into one piece, which is front and back at once, so first and last
        // are the same day. A range gives two pieces; three or more are refused below.
        const QStringList ends = key.split(QLatin1Char('-'));
        const std::optional<std::int32_t> from = DayOfText(ends.front());
        const std::optional<std::int32_t> to = DayOfText(ends.back());
        if (ends.size() > 2 || !from || !to)
            Refuse(QStringLiteral("в разделе [%1] ключ %2 — не дата вида дд.мм.гггг и не две "
                                  "такие даты через «-».")
                       .arg(section, key));
        const std::int32_t first = *from;
        const std::int32_t last = *to;
        if (last < first)
            Refuse(QStringLiteral("в разделе [%1] в ключе %2 первая дата позже второй.")
                       .arg(section, key));
        const QString name = reader.Text(section, key);
        // The value is a short name but is stored as a position in Kinds, so the kinds must have
        // been read by now.
        const int kind = FindShiftKind(schedule.Kinds, name);
        if (kind < 0)
            RefuseValue(section, key, name, QStringLiteral("краткое название вида смены"));
        SetOverride(schedule, crew, first, last, kind);
    }
}

// Sorts the sections first, then reads them by what depends on what, not in the file's order:
// kinds, cycle and start, crews with their hand-set days, and last MyCrew, whose upper limit is
// the number of crews. A part whose sections are absent keeps the value of the default schedule.
ShiftSchedule ReadSchedule(const Reader &reader, std::int32_t defaultStart)
{
    std::map<int, QString> kindSections;
    std::map<int, QString> crewSections;
    bool hasMain = false;
    static const QRegularExpression numbered(QStringLiteral("^(Kind|Crew)(\\d{1,3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString &section : reader.Sections()) {
        // One to three digits match, and the number must be above zero, so Kind0 ends as an
        // unknown section.
        const QRegularExpressionMatch match = numbered.match(section);
        if (SameName(section, shiftfile::kMainSection))
            hasMain = true;
        else if (match.hasMatch() && match.captured(2).toInt() > 0)
            (SameName(match.captured(1), QStringLiteral("Kind")) ? kindSections : crewSections)
                .emplace(match.captured(2).toInt(), section);
        else
            Refuse(QStringLiteral("неизвестный раздел [%1].").arg(section));
    }

    ShiftSchedule schedule = DefaultShiftSchedule(defaultStart);
    const std::vector<QString> kinds =
        NumberedSections(kindSections, shiftfile::kKindSection, kMaxShiftKinds);
    if (!kinds.empty()) {
        // The listed kinds replace the default ones as a whole; the two lists are not merged.
        schedule.Kinds.clear();
        for (const QString &section : kinds) {
            ShiftKind kind = ReadKind(reader, section);
            // Compared with the kinds taken so far, so the second of two equal names is the one
            // refused. The cycle and the hand-set days find a kind by this name, which is why it
            // must be unique.
            if (FindShiftKind(schedule.Kinds, kind.ShortName) >= 0)
                RefuseValue(section, kShortKey, kind.ShortName,
                            QStringLiteral("название, которого нет у других видов смен"));
            schedule.Kinds.push_back(std::move(kind));
        }
    }

    const QString &main = shiftfile::kMainSection;
    if (hasMain) {
        reader.CheckKeys(main, {kStartKey, kCycleKey, kMyCrewKey});
        const QString cycleText = reader.Text(main, kCycleKey);
        QString error;
        const auto cycle = ParseCycle(cycleText, schedule.Kinds, &error);
        if (!cycle)
            Refuse(QStringLiteral("в разделе [%1] ключ %2: %3").arg(main, kCycleKey, error));
        schedule.Cycle = *cycle;
        const QString start = reader.Text(main, kStartKey);
        // A cycle cannot be laid on the calendar without its first day. With an empty cycle Start
        // may be missing, and the default StartDay stays.
        if (start.isEmpty() && !schedule.Cycle.empty())
            Refuse(QStringLiteral("в разделе [%1] нет ключа %2: даты начала цикла.")
                       .arg(main, kStartKey));
        if (!start.isEmpty())
            schedule.StartDay = reader.Day(main, kStartKey, start);
    }

    const std::vector<QString> crews =
        NumberedSections(crewSections, shiftfile::kCrewSection, kMaxCrews);
    // Makes one blank crew for each section, so that ReadCrew can fill them by index.
    if (!crews.empty())
        schedule.Crews.assign(crews.size(), ShiftCrew{});
    for (int crew = 0; crew < int(crews.size()); ++crew)
        ReadCrew(reader, crews[std::size_t(crew)], crew, schedule);
    // The file counts crews from 1, the schedule from 0. With four crews MyCrew=4 becomes 3 and
    // MyCrew=5 is refused.
    if (hasMain)
        schedule.MyCrew = reader.Integer(main, kMyCrewKey, 1, 1, int(schedule.Crews.size())) - 1;
    return schedule;
}

} // namespace

// Julian Day 1721426, with dates counted in the Gregorian calendar back to year 1.
std::int32_t FirstShiftFileDay()
{
    return std::int32_t(QDate(1, 1, 1).toJulianDay());
}

// Julian Day 5373484, well within 32 bits.
std::int32_t LastShiftFileDay()
{
    return std::int32_t(QDate(9999, 12, 31).toJulianDay());
}

// Plain ASCII answers false, as both encodings read it alike and the file may stay in
// Windows-1251. The letters ДН in Windows-1251 are the bytes C4 CD: in UTF-8 C4 asks for a
// continuation byte and CD is none, so the round trip at the end differs and the answer is false.
bool IsUtf8ShiftFile(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return true;
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; }))
        return false;
    // Valid UTF-8 comes back byte for byte; any invalid byte turns into
    // U+FFFD and does not.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Returns at the first problem found. The texts have no capital and no full stop, because callers
// put them into a longer sentence.
QString ShiftNameProblem(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral("в названии не может быть перевода строки");
        if (c.unicode() == 0)
            return QStringLiteral("в названии не может быть знака с кодом 0");
        // A high surrogate with a low one right after it is one character, and both units are
        // passed over. The bound is tested before name[i + 1] is read, so a high surrogate at the
        // very end counts as unpaired.
        const bool pair =
            c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (c.isSurrogate())
            return QStringLiteral("в названии есть половина знака (непарный суррогат)");
    }
    return QString();
}

// Whichever way it returns, Schedule can be used. Found stays false for a missing, blank or
// unreadable file but is true for a damaged one, so callers have to test Error by itself.
ShiftFileContent ReadShiftFile(const QString &fileName, std::int32_t defaultStart)
{
    ShiftFileContent content;
    content.Schedule = DefaultShiftSchedule(defaultStart);
    if (!QFileInfo::exists(fileName))
        return content;
    const std::optional<QByteArray> bytes = platform::ReadWholeFile(fileName);
    // A directory of that name passes exists() above, so it is turned away here with the same
    // message as a failed read.
    if (!bytes || !QFileInfo(fileName).isFile()) {
        content.Error =
            QStringLiteral("Не удалось прочесть файл графика смен %1.\nФайл оставлен как есть.")
                .arg(fileName);
        return content;
    }
    // A file of nothing but blanks and line ends is treated like a missing one.
    if (bytes->trimmed().isEmpty())
        return content;
    content.Found = true;
    // A file made in a UTF-8 editor is read as UTF-8 without its mark: its
    // names and keys are ASCII and cannot tell, but its values can.
    content.Utf8 = IsUtf8ShiftFile(*bytes);
    // Parse is given the bytes and no word on their encoding, so UTF-8 without the mark gets one
    // here.
    const platform::ProfileDocument document = platform::ProfileDocument::Parse(
        content.Utf8 && !bytes->startsWith(kUtf8Bom) ? kUtf8Bom + *bytes : *bytes);
    try {
        content.Schedule = ReadSchedule(Reader(document), defaultStart);
    } catch (const Refusal &refusal) {
        content.Schedule = DefaultShiftSchedule(defaultStart);
        content.Error = QStringLiteral("Файл графика смен %1 повреждён: %2\n"
                                       "Файл оставлен как есть. Исправьте его в текстовом "
                                       "редакторе или удалите, чтобы задать график заново.")
                            .arg(fileName, refusal.text);
    }
    return content;
}

// Lists the values section by section: main, kinds, then crews with their hand-set days. Kinds,
// crews and MyCrew are counted from 0 in the schedule and from 1 in the file.
QByteArray ShiftFileBytes(const ShiftSchedule &schedule, bool utf8)
{
    std::vector<platform::ProfileValue> values;
    const QString &main = shiftfile::kMainSection;
    values.push_back({main, kStartKey, DayText(schedule.StartDay)});
    values.push_back({main, kCycleKey, StoredText(CycleText(schedule.Cycle, schedule.Kinds))});
    values.push_back({main, kMyCrewKey, QString::number(schedule.MyCrew + 1)});
    for (std::size_t k = 0; k < schedule.Kinds.size(); ++k) {
        const ShiftKind &kind = schedule.Kinds[k];
        const QString section = shiftfile::kKindSection.arg(k + 1);
        values.push_back({section, kShortKey, StoredText(kind.ShortName)});
        values.push_back({section, kNameKey, StoredText(kind.Name)});
        // Padded to eight digits: 255 becomes 0x000000FF, a form Reader::Colour accepts.
        values.push_back({section, kColourKey,
                          QStringLiteral("0x") +
                              QString::number(kind.Colour, 16).toUpper().rightJustified(8, u'0')});
        values.push_back({section, kHoursKey, HoursText(kind.Hours)});
        values.push_back({section, kNextDayKey, HoursText(kind.NextDayHours)});
        values.push_back(
            {section, kAbsenceKey, kind.Absence ? QStringLiteral("1") : QStringLiteral("0")});
    }
    for (std::size_t c = 0; c < schedule.Crews.size(); ++c) {
        const QString section = shiftfile::kCrewSection.arg(c + 1);
        values.push_back({section, kNameKey, StoredText(schedule.Crews[c].Name)});
        values.push_back({section, kOffsetKey, QString::number(schedule.Crews[c].Offset)});
        for (const ShiftOverride &o : schedule.Overrides) {
            // A crew's section takes that crew's days alone. An override whose kind is not in the
            // list has no short name to write and is left out.
            if (o.Crew != int(c) || o.Kind < 0 || o.Kind >= int(schedule.Kinds.size()))
                continue;
            // A single day is written as one date and a longer run as first-last, the two forms
            // ReadCrew takes.
            const QString key = o.FirstDay == o.LastDay
                                    ? DayText(o.FirstDay)
                                    : DayText(o.FirstDay) + QLatin1Char('-') + DayText(o.LastDay);
            values.push_back(
                {section, key, StoredText(schedule.Kinds[std::size_t(o.Kind)].ShortName)});
        }
    }
    if (!utf8) {
        // Windows-1251 as ever, while every letter is in the code page and
        // the bytes cannot be taken for UTF-8 when read again.
        const bool ansi = std::all_of(values.begin(), values.end(),
                                      [](const auto &value) { return HoldsOnlyAnsi(value.value); });
        // These bytes count if both tests below pass; otherwise they are dropped and the same
        // values are laid out again as UTF-8. Just the values are tested for their letters, since
        // section names and keys are ASCII words, numbers and dates.
        QByteArray bytes = platform::WithProfileValues(QByteArray(), values);
        if (ansi && !IsUtf8ShiftFile(bytes))
            return bytes;
    }
    return platform::WithProfileValues(kUtf8Bom, values);
}

bool WriteShiftFile(const QString &fileName, const ShiftSchedule &schedule)
{
    // A UTF-8 file stays UTF-8, with the mark that says so.
    const std::optional<QByteArray> before = platform::ReadWholeFile(fileName);
    // An old file that is missing or could not be read counts as not UTF-8, and ShiftFileBytes
    // then decides by the letters.
    const bool utf8 = before && IsUtf8ShiftFile(*before);
    return platform::ReplaceFileContent(fileName, ShiftFileBytes(schedule, utf8));
}

std::shared_ptr<const ShiftSchedule> ShownShiftSchedule(const QString &fileName,
                                                        std::int32_t defaultStart)
{
    ShiftFileContent content = ReadShiftFile(fileName, defaultStart);
    if (!content.Error.isEmpty() || !content.Found || content.Schedule.Cycle.empty())
        return nullptr;
    // Shared as const, so several holders can use one schedule and none of them can change it for
    // the others.
    return std::make_shared<const ShiftSchedule>(std::move(content.Schedule));
}
