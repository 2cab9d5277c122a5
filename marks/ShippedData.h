// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files the program ships (data/), built into its library as a Qt
// resource at build time (data/Shipped.qrc): every start and every test
// reaches them here, in any data folder, installed or portable, on every
// platform. Pure logic: no widget header.
#include "marks/ProductionCalendar.h"
#include "marks/ProductionCountry.h"

#include <QByteArray>
#include <QString>
#include <set>

// The resource path of a shipped file: ":/shipped/reddates.ini".
QString ShippedFilePath(const QString &name);

// The bytes of a shipped file; empty for a name that is not shipped.
QByteArray ShippedFileBytes(const QString &name);

// The decree years the program ships for `country`, parsed at the first ask.
const ProductionMarks &ShippedProductionMarks(ProductionCountry country);

// Which years those are, from the file's section lines alone (nothing parsed).
const std::set<int> &ShippedProductionYears(ProductionCountry country);
