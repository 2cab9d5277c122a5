// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the about box tells about the program and its maker, kept in one place.
#include <QString>

namespace about {

inline const QString kProductName = QStringLiteral("Orvalen");
inline const QString kEdition = QStringLiteral("(Desktop)");
inline const QString kVersion = QStringLiteral("1.0.0.1");
inline const QString kLastEdit = QStringLiteral("15.12.2026");
inline const QString kDevelopedSince = QStringLiteral("1 марта 2005 года");
inline const QString kProgrammer = QStringLiteral("Kelvor");
inline const QString kMakerEmail = QStringLiteral("orvalen@example.org");
inline const QString kMakerWebsite = QStringLiteral("https://example.org/orvalen");

} // namespace about
