// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowIcon.h"

#include "app/PixelPicture.h"

#include <QImage>
#include <QPixmap>

// Written from data/window-icon when the program is built.
extern const PixelPicture kWindowIconPictures[];
extern const int kWindowIconPicturesCount;

QIcon WindowIcon()
{
    QIcon icon;
    for (int i = 0; i < kWindowIconPicturesCount; ++i) {
        const PixelPicture &picture = kWindowIconPictures[i];
        const QImage pixels(reinterpret_cast<const uchar *>(picture.argb), picture.size,
                            picture.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(pixels)); // a copy: the built-in pixels stay read-only
    }
    return icon;
}
