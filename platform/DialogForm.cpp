#include "platform/DialogForm.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

void SetUpDialogForm(QDialog &dialog, const QString &objectName, const QString &caption,
                     QSize clientSize, FormFont font)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // "MS Sans Serif" is asked for. Where it is missing, a narrow face comes
    // next, so that the texts fit the places laid out for its narrow letters.
    QFont formFont;
    formFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                          QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                          QStringLiteral("DejaVu Sans Condensed")});
    formFont.setStyleHint(QFont::SansSerif);
    if (font == FormFont::Pixels11)
        formFont.setPixelSize(11);
    else
        formFont.setPointSize(8);
    dialog.setFont(formFont);

    dialog.setFixedSize(clientSize);
    const QScreen *screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        QRect place(QPoint(0, 0), clientSize);
        place.moveCenter(screen->availableGeometry().center());
        dialog.move(place.topLeft());
    }
}

} // namespace platform
