// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks/ProductionCountry.h"

namespace {

// Ties each country to its lower-case code and its name through one table, from which the lookups
// in both directions and the file names of all countries but Russia are built.
struct CountryNames {
    const char *code;
    const char *name;
};
constexpr std::array<CountryNames, 4> kNames = {
    {{"ru", "Россия"}, {"by", "Беларусь"}, {"kz", "Казахстан"}, {"uz", "Узбекистан"}}};

const CountryNames &NamesOf(ProductionCountry country)
{
    // The enumerator's number is the row's index, so the rows of kNames must stand in the order
    // the enum declares.
    return kNames[std::size_t(country)];
}

} // namespace

QString CountryCode(ProductionCountry country)
{
    return QString::fromLatin1(NamesOf(country).code);
}

QString CountryName(ProductionCountry country)
{
    return QString::fromUtf8(NamesOf(country).name);
}

std::optional<ProductionCountry> CountryOfCode(const QString &code)
{
    const QString wanted = code.trimmed().toLower();
    for (const ProductionCountry country : kProductionCountries)
        if (wanted == CountryCode(country))
            return country;
    return std::nullopt;
}

QString ProductionFileNameOf(ProductionCountry country)
{
    if (country == ProductionCountry::Russia)
        return QStringLiteral("production.ini");
    return QStringLiteral("production-%1.ini").arg(CountryCode(country));
}
