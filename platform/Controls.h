// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small makers of the forms' controls: each control is named (tests find
// it by that name) and placed by pixel, as the forms lay themselves out.
#include <QPoint>
#include <QRect>
#include <QString>

class QIcon;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {

// A label at `place`.
QLabel *MakeLabel(QWidget *parent, const QString &objectName, const QRect &place,
                  const QString &text);
// A label whose top left corner is `topLeft`, as large as its text.
QLabel *MakeLabel(QWidget *parent, const QString &objectName, QPoint topLeft, const QString &text);

// A push button at `place`.
QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QRect &place,
                        const QString &caption);
// A push button with an 18 x 18 glyph before its caption.
QPushButton *MakeBitmapButton(QWidget *parent, const QString &objectName, const QRect &place,
                              const QString &caption, const QIcon &glyph);

} // namespace platform
