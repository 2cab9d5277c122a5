// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/SyncNetwork.h"

#include "app/sync/network/CalDavClient.h"
#include "app/sync/network/PasswordStore.h"

// Creates the CalDAV client and the password's keeper, handing out only their interfaces; the
// parent owns each.
DavClient *NewDavClient(QObject *parent)
{
    return new CalDavClient(parent);
}

PasswordKeeper *NewPasswordKeeper(QObject *parent)
{
    return new PasswordStore(parent);
}
