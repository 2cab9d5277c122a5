// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Controls.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace platform {

QLabel *MakeLabel(QWidget *parent, const QString &objectName, const QRect &place,
                  const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(place);
    return label;
}

QLabel *MakeLabel(QWidget *parent, const QString &objectName, QPoint topLeft, const QString &text)
{
    QLabel *label = MakeLabel(parent, objectName, QRect(topLeft, QSize()), text);
    label->adjustSize();
    return label;
}

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QRect &place,
                        const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    return button;
}

QPushButton *MakeBitmapButton(QWidget *parent, const QString &objectName, const QRect &place,
                              const QString &caption, const QIcon &glyph)
{
    QPushButton *button = MakeButton(parent, objectName, place, caption);
    button->setIcon(glyph);
    button->setIconSize(QSize(18, 18));
    return button;
}

} // namespace platform
