// SPDX-License-Identifier: GPL-3.0-or-later
// The makers of the sync's network side in the Linux program: each loads
// orvalen-sync at its first call and calls its own there.
#include "modules/ModuleLoader.h"
#include "modules/SyncTable.h"

namespace {

const SyncModule &Module()
{
    static const auto *module =
        static_cast<const SyncModule *>(ModuleTable(QStringLiteral("sync"), sizeof(SyncModule)));
    return *module;
}

} // namespace

DavClient *NewDavClient(QObject *parent)
{
    return Module().davClient(parent);
}

PasswordKeeper *NewPasswordKeeper(QObject *parent)
{
    return Module().passwordKeeper(parent);
}
