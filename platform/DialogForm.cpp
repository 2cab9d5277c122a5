// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DialogForm.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace platform {
namespace {

// QDialog makes a push button its default (pressed by Enter wherever the
// focus is) unless every button is set not to be one, and a button that is
// not one ignores Enter. This filter takes both over for one dialog.
class EnterPressesOnlyTheFocusedButton : public QObject {
public:
    explicit EnterPressesOnlyTheFocusedButton(QDialog &dialog) : QObject(&dialog), m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_dialog)
            return false;
        if (event->type() == QEvent::Show) {
            // Before QDialog picks a default among the buttons it finds shown.
            for (QPushButton *button : m_dialog.findChildren<QPushButton *>()) {
                if (button->window() == &m_dialog) {
                    button->setAutoDefault(false);
                    button->setDefault(false);
                }
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter reaches the dialog when the focused control did not use it.
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (button && button->window() == &m_dialog && button->isEnabled())
            button->click();
        return true;
    }

private:
    QDialog &m_dialog;
};

} // namespace

void SetUpDialogForm(QDialog &dialog, const QString &objectName, const QString &caption,
                     QSize clientSize, FormFont font)
{
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QFont formFont = ProgramFont();
    if (font == FormFont::Pixels11)
        formFont.setPixelSize(11);
    dialog.setFont(formFont);

    new EnterPressesOnlyTheFocusedButton(dialog); // owned by the dialog

    dialog.setFixedSize(clientSize);
    const QScreen *screen =
        dialog.parentWidget() ? dialog.parentWidget()->screen() : QApplication::primaryScreen();
    if (screen != nullptr) {
        QRect place(QPoint(0, 0), clientSize);
        place.moveCenter(screen->availableGeometry().center());
        dialog.move(place.topLeft());
    }
}

} // namespace platform
