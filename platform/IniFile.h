// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The INI object over the profile functions: each call opens, reads or writes
// and closes the file; nothing is cached between calls.
#include <QString>
#include <QStringList>

class TIniFile {
public:
    // Binds the object to the file name; touches nothing on disk.
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // The section names of the file, and the keys of one section; each name
    // once, in file order; empty when the file or section is missing.
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // Whether the section holds the key, with any value (the empty one too),
    // matched as ReadString matches it.
    bool ValueExists(const QString &section, const QString &key) const;
    // Throws platform::IniWriteError ("Не удаётся записать в %s") when the write fails.
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Removes the key's line; the section stays. A missing file, section or
    // key is left alone. Throws platform::IniWriteError when the write fails.
    void DeleteKey(const QString &section, const QString &key);

    // "0x"/"0X" prefix (text longer than two characters) reads as hexadecimal,
    // a leading "$" too; otherwise decimal; `def` when empty or no number.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    void WriteInteger(const QString &section, const QString &key, int value);

    bool ReadBool(const QString &section, const QString &key, bool def) const;
    void WriteBool(const QString &section, const QString &key, bool value); // "1" / "0"

private:
    QString m_fileName;
};

// A setting added to the file's first ones: written once it differs from its
// default, and kept up to date from then on, so that a first start still
// writes only the first settings.
void WriteIntegerOnceChanged(TIniFile &ini, const QString &section, const QString &key, int value,
                             int def);
void WriteBoolOnceChanged(TIniFile &ini, const QString &section, const QString &key, bool value,
                          bool def = false);
