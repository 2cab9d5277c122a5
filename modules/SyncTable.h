// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the module orvalen-sync (see ModuleTables.h).
#include "app/sync/network/SyncNetwork.h"
#include "modules/ModuleTables.h"

#include <cstddef>

// The sync's CalDAV client and password's keeper, with Qt Network and
// QtKeychain.
struct SyncModule {
    std::size_t size; // sizeof(SyncModule) where it was built
    decltype(&NewDavClient) davClient;
    decltype(&NewPasswordKeeper) passwordKeeper;
};
