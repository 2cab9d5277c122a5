// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sync's network side as the rest of the program sees it: a CalDAV
// client and the password's keeper, each behind its interface. On Linux
// they live in the module orvalen-sync (with Qt Network and QtKeychain),
// loaded at the first call of these; the Windows program and the tests link
// them in (SyncNetwork.cpp). Either may throw platform::PlatformError when
// the module does not load.
#include "app/sync/network/DavClient.h"
#include "app/sync/network/PasswordKeeper.h"

// A new client (CalDavClient), owned by `parent`.
DavClient *NewDavClient(QObject *parent);
// A new keeper of the password (PasswordStore), owned by `parent`.
PasswordKeeper *NewPasswordKeeper(QObject *parent);
