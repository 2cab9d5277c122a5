// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The countries whose production calendars the program knows: each one's
// code (as calendar.ini and the xmlcalendar files spell it), its name and the
// file of its decrees in the data folder. Only Russia's years without data
// follow a labour code estimate. Pure logic.
#include <QString>
#include <array>
#include <optional>

enum class ProductionCountry { Russia, Belarus, Kazakhstan, Uzbekistan };

inline constexpr std::array<ProductionCountry, 4> kProductionCountries = {
    ProductionCountry::Russia, ProductionCountry::Belarus, ProductionCountry::Kazakhstan,
    ProductionCountry::Uzbekistan};

// "ru", "by", "kz", "uz".
QString CountryCode(ProductionCountry country);
// "Россия", "Беларусь", "Казахстан", "Узбекистан".
QString CountryName(ProductionCountry country);
// The country of a code, without regard to case or blanks; nothing for any other text.
std::optional<ProductionCountry> CountryOfCode(const QString &code);
// The decrees' file in the data folder: "production.ini" for Russia (as it
// always was), "production-by.ini" and so on for the others.
QString ProductionFileNameOf(ProductionCountry country);
// Whether a year without data follows the labour code (Russia's articles 112 and 95).
inline bool HasLabourCodeEstimate(ProductionCountry country)
{
    return country == ProductionCountry::Russia;
}
