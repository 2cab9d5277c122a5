#include "platform/DialogForm.h"

#include "platform/Fonts.h"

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

    QFont formFont = DesignFont();
    if (font == FormFont::Pixels11)
        formFont.setPixelSize(11);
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
