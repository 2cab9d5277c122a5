// SPDX-License-Identifier: GPL-3.0-or-later
// The module orvalen-print: the printer and PDF files over Qt Print Support.
#include "modules/PrintTable.h"

extern "C" Q_DECL_EXPORT const void *ORVALEN_MODULE_TABLE()
{
    static const PrintModule table{sizeof(PrintModule), &PrintOnPaper, &PrintToPdf};
    return &table;
}
