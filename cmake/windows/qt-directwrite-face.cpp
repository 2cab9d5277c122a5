// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled by scripts/build-windows.sh into the static Qt's DirectWrite
// library. Qt 6.4 defines QWindowsFontDatabaseBase::createDirectWriteFace
// only along with Direct2D, which this Qt leaves out; its DirectWrite font
// database asks for it when a font is added from memory, and reports such a
// font as unsupported when it gets no face. That database serves only a
// program started with "-platform windows:fontengine=directwrite" (Qt's own
// default is the GDI one), and Orvalen adds no fonts.
#include <QtGui/private/qwindowsfontdatabasebase_p.h>

QT_BEGIN_NAMESPACE

IDWriteFontFace *QWindowsFontDatabaseBase::createDirectWriteFace(const QByteArray &) const
{
    return nullptr;
}

QT_END_NAMESPACE
