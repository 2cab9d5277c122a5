// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace platform {
namespace {

// MS Sans Serif, the face the program's windows are laid out for, then the
// faces that stand in for it, best first.
QStringList FamiliesBestFirst()
{
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
            QStringLiteral("DejaVu Sans Condensed")};
}

// The families the program's font asks for. Windows has MS Sans Serif and
// gets the list as it stands. Elsewhere every name the system lacks sends the
// font look-up through the system's own fallback search, the costliest step
// of the first window: there the font asks only for the first installed face
// of the list (the whole list when none is).
const QStringList &RequestedFamilies()
{
#ifdef Q_OS_WIN
    static const QStringList families = FamiliesBestFirst();
#else
    static const QStringList families = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : FamiliesBestFirst())
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return FamiliesBestFirst();
    }();
#endif
    return families;
}

} // namespace

QFont ProgramFont(bool bold)
{
    QFont font;
    font.setFamilies(RequestedFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

QFont FontFitting(const QFont &font, const QString &text, int width)
{
    constexpr qreal kSmallest = 6.0;
    QFont fitting = font;
    while (QFontMetrics(fitting).horizontalAdvance(text) > width &&
           fitting.pointSizeF() - 0.5 >= kSmallest)
        fitting.setPointSizeF(fitting.pointSizeF() - 0.5);
    return fitting;
}

bool DrawnSemiCondensed(const QFont &font)
{
    const QString semiCondensed = QStringLiteral("DejaVu Sans Condensed");
    const QStringList families = font.families();
    const QString first = families.isEmpty() ? font.family() : families.front();
    // Looked up once: QFontDatabase::hasFamily asks the system's aliases
    // each time, which costs as much as loading a face.
    static const bool installed =
        QFontDatabase::families().contains(semiCondensed, Qt::CaseInsensitive);
    return installed && first.compare(semiCondensed, Qt::CaseInsensitive) == 0;
}

} // namespace platform
