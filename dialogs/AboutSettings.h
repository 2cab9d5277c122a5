// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the about box tells about the program, kept in one place.
#include <QString>

namespace about {

inline const QString kProductName = QStringLiteral("Orvalen");
inline const QString kEdition = QStringLiteral("(настольная)");
inline const QString kVersion = QStringLiteral("1.0.0.1");
inline const QString kLastEdit = QStringLiteral("15.12.2026");
inline const QString kDevelopedSince = QStringLiteral("1 марта 2005 года");
inline const QString kProgrammer = QStringLiteral("Kelvor");
// The licence, with the notice the GPL asks an interactive program to show:
// named by its short name, a link to its text (an address never breaks over
// the box's narrow lines).
inline const QString kLicenceName = QStringLiteral("GNU GPL версии 3 или новее");
inline const QString kLicenceAddress = QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");
inline const QString kLicence =
    QStringLiteral("Свободная программа: её можно распространять и изменять на условиях "
                   "<a href=\"%1\">%2</a>. Программа поставляется БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ.")
        .arg(kLicenceAddress, kLicenceName);

} // namespace about
