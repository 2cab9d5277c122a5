// SPDX-License-Identifier: GPL-3.0-or-later
// The module orvalen-sync: the sync's network side over Qt Network and
// QtKeychain.
#include "modules/SyncTable.h"

extern "C" Q_DECL_EXPORT const void *ORVALEN_MODULE_TABLE()
{
    static const SyncModule table{sizeof(SyncModule), &NewDavClient, &NewPasswordKeeper};
    return &table;
}
