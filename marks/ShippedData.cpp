// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ShippedData.h"

#include "platform/ProfileDocument.h"

#include <QFile>
#include <array>

// The resource lives in a static library: it is registered by hand, once,
// before the first read (outside any namespace, as Qt's macro asks).
static void RegisterShippedResource()
{
    // The initialiser of a local static runs on the first call only, even when several threads
    // arrive together; later calls skip it.
    static const bool registered = [] {
        Q_INIT_RESOURCE(Shipped);
        return true;
    }();
    Q_UNUSED(registered);
}

// Registering here, and not only in ShippedFileBytes, lets a caller that opens the returned path
// itself find the resource too.
QString ShippedFilePath(const QString &name)
{
    RegisterShippedResource();
    return QStringLiteral(":/shipped/") + name;
}

QByteArray ShippedFileBytes(const QString &name)
{
    QFile file(ShippedFilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

const std::set<int> &ShippedProductionYears(ProductionCountry country)
{
    // One slot per country, indexed by the enum's value, so those values must stay below the size
    // of kProductionCountries.
    static std::array<std::optional<std::set<int>>, kProductionCountries.size()> found;
    std::optional<std::set<int>> &years = found[std::size_t(country)];
    // An unset slot means "not read yet"; a file without year sections leaves an empty set, which
    // is not read again.
    if (!years) {
        years.emplace();
        const QByteArray bytes = ShippedFileBytes(ProductionFileNameOf(country));
        // The shipped file is the program's own: a section line is "[yyyy]".
        for (qsizetype at = 0; at < bytes.size();) {
            qsizetype end = bytes.indexOf('\n', at);
            // A last line without a newline ends at the end of the bytes, and the step past it
            // ends the loop.
            if (end < 0)
                end = bytes.size();
            const QByteArray line = bytes.mid(at, end - at).trimmed();
            bool ok = false;
            // Trimming has removed any '\r', so "[2024]\r\n" yields 2024; a lone "[" passes both
            // tests, but its empty inside fails toInt.
            if (line.startsWith('[') && line.endsWith(']')) {
                const int year = line.mid(1, line.size() - 2).toInt(&ok);
                if (ok)
                    years->insert(year);
            }
            at = end + 1;
        }
    }
    return *years;
}

const ProductionMarks &ShippedProductionMarks(ProductionCountry country)
{
    static std::array<std::optional<ProductionMarks>, kProductionCountries.size()> parsed;
    std::optional<ProductionMarks> &marks = parsed[std::size_t(country)];
    // Parsed into the slot once; the reference returned stays valid until the program ends.
    if (!marks)
        marks = ReadProductionMarks(
            platform::ProfileDocument::Parse(ShippedFileBytes(ProductionFileNameOf(country))));
    return *marks;
}
