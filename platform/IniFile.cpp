// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include "platform/Errors.h"
#include "platform/Profile.h"

#include <QDir>
#include <limits>
#include <optional>

namespace {

// The value of an ASCII digit in `base` (10 or 16), or -1.
int DigitValue(QChar c, int base)
{
    // Only ASCII characters match, so a digit of another script gives -1, and so does a letter
    // when `base` is 10.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The platform's text-to-integer conversion: an optional sign, then decimal
// digits or '$' and hexadecimal digits, nothing else; nothing when the text
// is no number or lies outside the int range.
std::optional<int> ParseInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    // The sign stands before the '$': "-$10" is -16, while "$-10" is refused at the '-'.
    if (i < text.size() && text.at(i) == u'$') {
        base = 16;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // minimum is widened to 64 bits before it is negated, since its positive counterpart does not
    // fit an int.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text.at(i), base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so the magnitude is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    return int(negative ? -magnitude : magnitude);
}

} // namespace

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName) {}

QStringList TIniFile::ReadSections() const
{
    return platform::GetPrivateProfileSectionNames(m_fileName);
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    return platform::GetPrivateProfileKeys(section, m_fileName);
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    return platform::GetPrivateProfileString(section, key, def, m_fileName);
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    // A present key reads the same whatever the default; a missing one reads
    // as the default given, so two different defaults tell the cases apart.
    return ReadString(section, key, QStringLiteral("0")) ==
           ReadString(section, key, QStringLiteral("1"));
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // WriteInteger and WriteBool end here too, so their failures are thrown from this place.
    if (!platform::WritePrivateProfileString(section, key, value, m_fileName))
        throw platform::IniWriteError(QDir::toNativeSeparators(m_fileName));
}

void TIniFile::DeleteKey(const QString &section, const QString &key)
{
    if (!platform::DeletePrivateProfileKey(section, key, m_fileName))
        throw platform::IniWriteError(QDir::toNativeSeparators(m_fileName));
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    // The empty default makes a missing key and an empty value alike: neither parses, and `def` is
    // returned.
    QString text = ReadString(section, key, QString());
    // "0x1F" becomes "$1F" and reads as 31. A bare "0x" stays as it is and fails at the 'x', as
    // does "-0x1F", whose prefix is not at the start.
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X'))
        text = u'$' + text.mid(2);
    return ParseInteger(text).value_or(def);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // A number other than 0 counts as true, "-1" included; a word such as "true" is no number and
    // gives `def`.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void WriteIntegerOnceChanged(TIniFile &ini, const QString &section, const QString &key, int value,
                             int def)
{
    // With a default of 5 and no key, 5 writes nothing and 7 creates the key. A later 5 is written
    // as well, or the old 7 would still be read.
    if (value != def || ini.ValueExists(section, key))
        ini.WriteInteger(section, key, value);
}

void WriteBoolOnceChanged(TIniFile &ini, const QString &section, const QString &key, bool value,
                          bool def)
{
    if (value != def || ini.ValueExists(section, key))
        ini.WriteBool(section, key, value);
}
