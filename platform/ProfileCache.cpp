// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileCache.h"

#include "platform/Files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace platform {
namespace {

// What the file system tells of a file without reading it. Two reads that see
// the same stamp see the same bytes, unless the file was written again within
// the time stamps' granularity (see kSettleNs).
struct FileStamp {
    bool exists = false;
    bool isFile = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0; // inode change: moves on every write, even one that resets mtime
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp StampOf(const QString &fileName)
{
    FileStamp stamp;
#ifdef Q_OS_LINUX
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.isFile = S_ISREG(st.st_mode);
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.inode = st.st_ino;
    stamp.device = st.st_dev;
#else
    // Elsewhere Qt's view: millisecond times and the birth time for identity.
    const QFileInfo info(fileName);
    if (!info.exists())
        return stamp;
    stamp.exists = true;
    stamp.isFile = info.isFile();
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    stamp.changedNs = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
    stamp.inode = quint64(info.birthTime().toMSecsSinceEpoch());
#endif
    return stamp;
}

// A file whose times lie this close to the moment it was read may still be
// written again with the same times (file systems keep coarse clocks: a few
// milliseconds on Linux, two seconds on FAT). Until then its stamp alone
// proves nothing, and the bytes are read and compared at every read.
constexpr qint64 kSettleNs = qint64(3) * 1000000000;

struct Entry {
    QString fileName;
    bool checkedInScope = false; // its stamp was taken inside the open scope
    FileStamp stamp;
    qint64 readAtNs = 0;
    QByteArray bytes;
    std::shared_ptr<const ProfileDocument> document;
};

// A handful of files: the mark files a grid reads, the settings and a notes file.
constexpr std::size_t kMaxEntries = 6;

int g_scopeDepth = 0;

// The files found missing or empty inside the open scope: looked at once, as
// the files kept are (a refill asks after a missing events.ini for every
// grid). Not kept among the entries, so that they push no parsed file out.
std::vector<QString> &MissingInScope()
{
    static std::vector<QString> names;
    return names;
}

std::shared_ptr<const ProfileDocument> Missing(const QString &fileName)
{
    if (g_scopeDepth > 0)
        MissingInScope().push_back(fileName);
    return nullptr;
}

std::vector<Entry> &Entries() // most recently used first
{
    static std::vector<Entry> entries;
    return entries;
}

qint64 NowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000000;
}

bool Settled(const Entry &entry)
{
#ifdef Q_OS_WIN
    // Qt tells neither the change time nor the file's identity there: an edit
    // that keeps the size and puts the modification time back would pass the
    // stamp, so the content is always read and compared (not parsed again).
    Q_UNUSED(entry);
    return false;
#else
    return std::max(entry.stamp.modifiedNs, entry.stamp.changedNs) + kSettleNs < entry.readAtNs;
#endif
}

} // namespace

std::shared_ptr<const ProfileDocument> CurrentProfileDocument(const QString &fileName)
{
    std::vector<Entry> &entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry &e) { return e.fileName == fileName; });
    if (found != entries.end() && found->checkedInScope && g_scopeDepth > 0)
        return found->document;
    if (g_scopeDepth > 0 && std::ranges::find(MissingInScope(), fileName) != MissingInScope().end())
        return nullptr;
    const FileStamp stamp = StampOf(fileName);
    if (!stamp.exists || !stamp.isFile || stamp.size == 0) {
        if (found != entries.end())
            entries.erase(found);
        return Missing(fileName);
    }
    if (found != entries.end() && found->stamp == stamp && Settled(*found)) {
        std::rotate(entries.begin(), found, found + 1);
        entries.front().checkedInScope = g_scopeDepth > 0;
        return entries.front().document;
    }
    const qint64 readAt = NowNs();
    const std::optional<QByteArray> bytes = ReadWholeFile(fileName);
    if (!bytes || bytes->isEmpty()) {
        if (found != entries.end())
            entries.erase(found);
        return Missing(fileName);
    }
    Entry entry;
    if (found != entries.end()) {
        entry = std::move(*found);
        entries.erase(found);
    }
    // Re-parsed only when the bytes differ: a file read again because its
    // stamp is too recent to trust usually holds what it held.
    if (!entry.document || entry.bytes != *bytes) {
        entry.bytes = *bytes;
        entry.document = std::make_shared<const ProfileDocument>(ProfileDocument::Parse(*bytes));
    }
    entry.fileName = fileName;
    // The stamp taken before the read: a write during the read changes it
    // again, and the next read sees that.
    entry.stamp = stamp;
    entry.readAtNs = readAt;
    entry.checkedInScope = g_scopeDepth > 0;
    entries.insert(entries.begin(), std::move(entry));
    if (entries.size() > kMaxEntries)
        entries.pop_back();
    return entries.front().document;
}

ProfileReadScope::ProfileReadScope()
{
    ++g_scopeDepth;
}

ProfileReadScope::~ProfileReadScope()
{
    if (--g_scopeDepth == 0) {
        for (Entry &entry : Entries())
            entry.checkedInScope = false;
        MissingInScope().clear();
    }
}

void ForgetProfileDocument(const QString &fileName)
{
    std::vector<Entry> &entries = Entries();
    std::erase_if(entries, [&](const Entry &e) { return e.fileName == fileName; });
    std::erase(MissingInScope(), fileName);
}

} // namespace platform
