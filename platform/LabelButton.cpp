// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LabelButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

namespace {

// Where a label keeps what it does when pressed.
class LabelPress : public QObject {
public:
    LabelPress(QLabel *label, std::function<void()> click)
        : QObject(label), m_click(std::move(click))
    {
        label->installEventFilter(this);
    }

    void Press() const { m_click(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The focus shows as an underline, as a link's does: the text keeps
        // its colours, the label its size and place.
        // A font set while it has the focus (a longer text made to fit) is
        // underlined too.
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FontChange) {
            auto *label = static_cast<QLabel *>(watched);
            const bool focused =
                type == QEvent::FontChange ? label->hasFocus() : type == QEvent::FocusIn;
            if (label->font().underline() != focused) {
                QFont font = label->font();
                font.setUnderline(focused);
                label->setFont(font);
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                m_click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_click;
};

class LabelButtonAccessible : public QAccessibleWidget {
public:
    LabelButtonAccessible(QLabel *label, LabelPress *press)
        : QAccessibleWidget(label, QAccessible::Button), m_press(press)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (t == QAccessible::Name)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString &action) override
    {
        if (action == QAccessibleActionInterface::pressAction() && m_press)
            m_press->Press();
    }

private:
    QPointer<LabelPress> m_press;
};

} // namespace

void ActAsButton(QLabel *label, const QString &accessibleName, std::function<void()> click)
{
    auto *press = new LabelPress(label, std::move(click));
    label->setFocusPolicy(Qt::StrongFocus);
    label->setAccessibleName(accessibleName);
    // Registered for the label, this interface is the one every reader
    // gets for it: Qt's own for a label would say static text.
    QAccessible::registerAccessibleInterface(new LabelButtonAccessible(label, press));
}
