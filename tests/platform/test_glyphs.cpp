// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Checks that the icons made by the platform's glyph functions are distinct, coloured as expected
// and sharp at several sizes. One table pairs a name for failure messages with each maker, and
// three of the four tests run through it; the colour test calls four makers directly. Pixels are
// mostly read through one helper that fixes size, ratio and format, so pictures can be compared
// and counted on equal terms. No test depends on another having run.
struct Glyph {
    const char *name;
    QIcon (*make)();
};

const std::vector<Glyph> kGlyphs = {{"Add", GlyphAdd},
                                    {"Delete", GlyphDelete},
                                    {"Ok", GlyphOk},
                                    {"Cancel", GlyphCancel},
                                    {"DateNumber", GlyphDateNumber},
                                    {"Dates", GlyphDates},
                                    {"Period", GlyphPeriod},
                                    {"Open", GlyphOpen}};

// Asks for ratio 1.0, so a logical pixel is a device pixel and coordinates in the tests hold on
// any screen. The conversion matters because QImage's comparison also fails when only the formats
// differ.
QImage ImageOf(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(18, 18), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int OpaquePixels(const QImage &image)
{
    int count = 0;
    // The comparison adds 1 or 0; fainter pixels, such as the thin edges of smoothed lines, are
    // left out.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

// The hue family of the pixel: 'g' green, 'r' red, '?' anything else.
char Tint(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // The margins keep mixed hues out: (40, 160, 60) is green, but (220, 150, 30) is '?', since
    // 220 is not above 150 + 80. A fully transparent pixel is '?' too.
    if (g > r + 60 && g > b + 60)
        return 'g';
    if (r > g + 80 && r > b + 80)
        return 'r';
    return '?';
}

} // namespace

TEST(Glyphs, EveryGlyphIsAnOwnPictureWithADisabledImage)
{
    // One column for each glyph, the normal picture above and the disabled one below.
    QImage sheet(18 * int(kGlyphs.size()), 36, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    std::vector<QImage> images;
    for (std::size_t i = 0; i < kGlyphs.size(); ++i) {
        const QIcon icon = kGlyphs[i].make();
        ASSERT_FALSE(icon.isNull()) << kGlyphs[i].name;
        const QImage normal = ImageOf(icon);
        ASSERT_EQ(normal.size(), QSize(18, 18)) << kGlyphs[i].name;
        const int opaque = OpaquePixels(normal);
        // A picture, not a blank or a filled square.
        EXPECT_GT(opaque, 20) << kGlyphs[i].name;
        EXPECT_LT(opaque, 18 * 18 - 40) << kGlyphs[i].name;
        EXPECT_NE(ImageOf(icon, QIcon::Disabled), normal) << kGlyphs[i].name;
        // Comparing with the earlier pictures alone still covers each pair once.
        for (const QImage &other : images)
            EXPECT_NE(other, normal) << kGlyphs[i].name;
        images.push_back(normal);
        painter.drawImage(int(i) * 18, 0, normal);
        painter.drawImage(int(i) * 18, 18, ImageOf(icon, QIcon::Disabled));
    }
    painter.end();
    // Enlarged four times to be looked at; the result of saving is not checked, so a failed write
    // fails no test.
    sheet.scaled(sheet.size() * 4).save(QStringLiteral("/tmp/orvalen_glyphs.png"));
}

TEST(Glyphs, AddAndOkAreGreenDeleteAndCancelRed)
{
    EXPECT_EQ(Tint(ImageOf(GlyphAdd()).pixel(9, 9)), 'g');    // the crossing of the plus
    EXPECT_EQ(Tint(ImageOf(GlyphOk()).pixel(7, 13)), 'g');    // the foot of the tick
    EXPECT_EQ(Tint(ImageOf(GlyphCancel()).pixel(9, 9)), 'r'); // the crossing of the cross
    EXPECT_EQ(Tint(ImageOf(GlyphDelete()).pixel(9, 9)), 'r'); // the bar through the ring
}

TEST(Glyphs, AreDrawnForEachPixelRatioAndSizeAskedFor)
{
    struct Case {
        QSize asked;
        qreal ratio;
        int side; // device pixels
    };
    // The side is the smaller of 18 and the height asked for, times the ratio: 58 x 20 at 2.0
    // gives 36, while 12 x 12 at 2.0 gives 24.
    const Case cases[] = {{{18, 18}, 1.0, 18}, {{18, 18}, 1.5, 27}, {{18, 18}, 2.0, 36},
                          {{58, 20}, 1.0, 18}, {{58, 20}, 2.0, 36}, {{12, 12}, 1.0, 12},
                          {{12, 12}, 2.0, 24}};
    for (const Glyph &glyph : kGlyphs) {
        const QIcon icon = glyph.make();
        const int opaqueAtOne = OpaquePixels(ImageOf(icon));
        for (const Case &c : cases) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                const QPixmap pixmap = icon.pixmap(c.asked, c.ratio, mode);
                const std::string what = std::string(glyph.name) + " " +
                                         std::to_string(c.asked.width()) + "@" +
                                         std::to_string(c.ratio) + " mode " + std::to_string(mode);
                EXPECT_EQ(pixmap.size(), QSize(c.side, c.side)) << what;
                // QIcon works out the ratio of a picture narrower than asked for itself.
                if (c.asked.width() == c.asked.height()) {
                    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio) << what;
                }
                if (mode != QIcon::Normal)
                    continue;
                // The whole glyph at that size: its ink grows with the area.
                const double area = double(c.side * c.side) / (18 * 18);
                const int opaque = OpaquePixels(pixmap.toImage());
                EXPECT_GT(opaque, opaqueAtOne * area * 0.7) << what;
                EXPECT_LT(opaque, opaqueAtOne * area * 1.4 + 4) << what;
            }
        }
        EXPECT_EQ(icon.actualSize(QSize(58, 20)), QSize(18, 18)) << glyph.name;
    }
}

TEST(Glyphs, PaintedIntoARectangleSitInItsMiddleOnWholePixels)
{
    for (const Glyph &glyph : kGlyphs) {
        const QIcon icon = glyph.make();
        QImage painted(24, 24, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            icon.paint(&painter, QRect(0, 0, 24, 24));
        }
        // The 18 x 18 picture, copied unscaled 3 pixels in from each side.
        const QImage expected = ImageOf(icon).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(painted.copy(3, 3, 18, 18), expected) << glyph.name;
    }
}
