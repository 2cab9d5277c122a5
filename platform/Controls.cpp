// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Controls.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace platform {

namespace {

// Names a new control and puts it at `place`.
template <class Control>
Control *Placed(Control *control, const QString &objectName, const QRect &place)
{
    control->setObjectName(objectName);
    control->setGeometry(place);
    return control;
}

} // namespace

// The label belongs to `parent`, which deletes it; with a null parent the caller must do so.
QLabel *MakeLabel(QWidget *parent, const QString &objectName, const QRect &place,
                  const QString &text)
{
    return Placed(new QLabel(text, parent), objectName, place);
}

QLabel *MakeLabel(QWidget *parent, const QString &objectName, QPoint topLeft, const QString &text)
{
    // Only the corner counts here, since QSize() holds no real size. adjustSize() then fits the
    // label to its text and leaves the corner in place; a later setText() outside a layout does
    // not resize it.
    QLabel *label = MakeLabel(parent, objectName, QRect(topLeft, QSize()), text);
    label->adjustSize();
    return label;
}

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QRect &place,
                        const QString &caption)
{
    return Placed(new QPushButton(caption, parent), objectName, place);
}

QPushButton *MakeBitmapButton(QWidget *parent, const QString &objectName, const QRect &place,
                              const QString &caption, const QIcon &glyph)
{
    QPushButton *button = MakeButton(parent, objectName, place, caption);
    button->setIcon(glyph);
    // An upper limit: Qt shrinks a larger glyph to fit 18 x 18 but does not enlarge a smaller one.
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace platform
