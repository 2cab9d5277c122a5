// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last few INI files read, kept parsed so that a grid's many reads of the
// same file do not read and parse it again each time. Every read still asks
// the file system whether the file changed (size, modification and change
// times, inode and device), so an edit made outside the program shows at the
// very next read, as it would without the cache. Single-threaded, as every
// caller is.
#include "platform/ProfileDocument.h"

#include <QString>
#include <memory>

namespace platform {

// The parsed file as it is now; null when the file is missing, empty or
// cannot be read (no values at all).
std::shared_ptr<const ProfileDocument> CurrentProfileDocument(const QString &fileName);

// While one lives, each file is asked for its stamp once only, a missing one
// too: the many reads of one refill of the month grids see the files as they
// were when it began, and a change made outside shows at the next refill.
// Scopes nest.
class ProfileReadScope {
public:
    ProfileReadScope();
    ~ProfileReadScope();
    ProfileReadScope(const ProfileReadScope &) = delete;
    ProfileReadScope &operator=(const ProfileReadScope &) = delete;
};

// Drops what is kept of the file: called by every write of the program's own,
// so that the next read parses what was written.
void ForgetProfileDocument(const QString &fileName);

} // namespace platform
