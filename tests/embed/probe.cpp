// SPDX-License-Identifier: GPL-3.0-or-later
// Compiles only when orvalen_platform hands Orvalen's include folder on to
// the targets that link it.
#include "platform/Files.h"

QChar OrvalenEmbedProbe()
{
    return platform::PathSeparator();
}
