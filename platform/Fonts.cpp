// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {
namespace {

// The design's face, then the faces that stand in for it, best first.
QStringList DesignFamilies()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
            QStringLiteral("DejaVu Sans Condensed")};
}

// The families a design font asks for. Windows has the design's face and
// gets the list as it stands. Elsewhere every name the system lacks sends the
// font look-up through the system's own fallback search, the costliest step
// of the first window: there the font asks only for the first installed face
// of the list (the whole list when none is).
const QStringList &RequestedFamilies()
{
#ifdef Q_OS_WIN
    static const QStringList families = DesignFamilies();
#else
    static const QStringList families = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : DesignFamilies())
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return DesignFamilies();
    }();
#endif
    return families;
}

} // namespace

QFont DesignFont(bool bold)
{
    QFont font;
    font.setFamilies(RequestedFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

} // namespace platform
