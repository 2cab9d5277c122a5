// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AllNotes.h"

#include "app/EventNotes.h"
#include "platform/IniFile.h"
#include "platform/ProfileCache.h"

#include <limits>

std::vector<NoteItem> ReadAllNotes(const QString &fileName)
{
    std::vector<NoteItem> notes;
    // Every read below sees the file as the first one found it, asked once.
    const platform::ProfileReadScope scope;
    const TIniFile ini(fileName);
    for (const QString &section : ini.ReadSections()) {
        bool ok = false;
        const qlonglong year = section.toLongLong(&ok);
        if (!ok || year < std::numeric_limits<std::int32_t>::min() ||
            year > std::numeric_limits<std::int32_t>::max() || QString::number(year) != section)
            continue; // the program files notes only under a stored year
        for (auto &[key, text] : ReadSectionNotes(fileName, std::int32_t(year)))
            notes.push_back({section, std::move(key), std::move(text)});
    }
    return notes;
}
