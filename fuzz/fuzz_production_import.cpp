// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes as an iCalendar file to the production import, into a
// production file of one decree year, and checks that the file it leaves
// is still a production file: profile lines only, its years readable, the
// year it held before still there, and nothing written when the import
// fails. Every summary line of the input is also read as a production day's
// name.
#include "FuzzCheck.h"
#include "marks/ProductionImport.h"
#include "platform/AnsiText.h"
#include "platform/ProfileDocument.h"

#include <QFile>
#include <cstdint>

using fuzzcheck::Check;

namespace {

// A production file as the program keeps it: Windows-1251, CR LF lines.
const QByteArray kProductionFile =
    platform::EncodeAnsi(QStringLiteral("[2026]\r\nЯнварь=1,2,3,4,5,6,7,8\r\n"
                                        "Май сокращённые=8\r\nПраздник 01.01=Новый год\r\n"));

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith("SUMMARY"))
            ProductionKindOfSummary(QString::fromUtf8(line.mid(line.indexOf(':') + 1)));
    }
    const QString ics = fuzzcheck::WriteScratchFile(QStringLiteral("import.ics"), bytes);
    const QString production =
        fuzzcheck::WriteScratchFile(QStringLiteral("production.ini"), kProductionFile);
    const ProductionImportOutcome outcome = ImportProductionICalendar(ics, production);
    const QByteArray after = ReadAll(production);
    if (!outcome.ok) {
        Check(after == kProductionFile, "a failed import writes nothing");
        return 0;
    }
    const platform::ProfileDocument document = platform::ProfileDocument::Parse(after);
    Check(document.HoldsProfileLinesOnly(), "the production file holds profile lines only");
    const ProductionMarks marks = ReadProductionMarks(document);
    Check(marks.count(2026) != 0, "the year the file held stays");
    return 0;
}
