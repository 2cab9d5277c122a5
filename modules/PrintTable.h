// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of the module orvalen-print (see ModuleTables.h).
#include "app/print/PrintDevices.h"
#include "modules/ModuleTables.h"

#include <cstddef>

// The printer and PDF files, with Qt Print Support.
struct PrintModule {
    std::size_t size; // sizeof(PrintModule) where it was built
    decltype(&PrintOnPaper) print;
    decltype(&PrintToPdf) pdf;
};
