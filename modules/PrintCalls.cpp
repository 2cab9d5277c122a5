// SPDX-License-Identifier: GPL-3.0-or-later
// The printer and PDF functions of the Linux program: each loads
// orvalen-print at its first call and calls its own there.
#include "modules/ModuleLoader.h"
#include "modules/PrintTable.h"

namespace {

const PrintModule &Module()
{
    static const auto *module =
        static_cast<const PrintModule *>(ModuleTable(QStringLiteral("print"), sizeof(PrintModule)));
    return *module;
}

} // namespace

void PrintOnPaper(const PaperJob &job, bool preview, QWidget *parent,
                  const std::function<void(QPagedPaintDevice &)> &paint)
{
    Module().print(job, preview, parent, paint);
}

int PrintToPdf(const PaperJob &job, const QString &fileName,
               const std::function<int(QPagedPaintDevice &)> &paint)
{
    return Module().pdf(job, fileName, paint);
}
