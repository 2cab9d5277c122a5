// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon is built in as pictures drawn ahead from the installed SVG
// icon (data/window-icon): they must show what the SVG shows at their sizes,
// and the program's icon must show exactly those pictures.
#include "app/WindowIcon.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString Shipped(const QString &name)
{
    return QDir::cleanPath(QStringLiteral(ORVALEN_TEST_DATA "/../../data/") + name);
}

// The largest difference of one colour channel or alpha between two pictures.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            for (int d : {p.red() - q.red(), p.green() - q.green(), p.blue() - q.blue(),
                          p.alpha() - q.alpha()})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

class WindowIconPicture : public ::testing::TestWithParam<int> {};

TEST_P(WindowIconPicture, PictureShowsTheSvgAtItsSize)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the Windows build has no SVG plug-in; the pictures are checked on Linux";
#endif
    const int size = GetParam();
    const QImage picture(
        Shipped(QStringLiteral("window-icon/org.example.Orvalen-%1.png").arg(size)));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(size, size));
    const QImage svg = QIcon(Shipped(QStringLiteral("org.example.Orvalen.svg")))
                           .pixmap(QSize(size, size), 1.0)
                           .toImage();
    ASSERT_EQ(svg.size(), picture.size());
    // Equal but for rounding in the renderer.
    EXPECT_LE(LargestDifference(picture.convertToFormat(QImage::Format_ARGB32),
                                svg.convertToFormat(QImage::Format_ARGB32)),
              2);
}

// The pixels built into the program are the PNG picture's, each one: its
// colours, its alpha and where they are.
TEST_P(WindowIconPicture, ProgramShowsThePicturePixelForPixel)
{
    const int size = GetParam();
    const QImage picture(
        Shipped(QStringLiteral("window-icon/org.example.Orvalen-%1.png").arg(size)));
    ASSERT_FALSE(picture.isNull());
    const QIcon icon = WindowIcon();
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
    // Both as the window system is given them: through a pixmap.
    const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
    const QImage expected = QPixmap::fromImage(picture).toImage();
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIconPicture, ::testing::Values(16, 32, 64, 128));

// The Windows icon file (the Windows executable's icon) holds the same four
// pictures, each pixel for pixel, alpha included.
TEST(WindowsIconFile, HoldsThePicturesPixelForPixel)
{
    QImageReader reader(QStringLiteral(ORVALEN_ICO_FILE), "ico");
    if (!reader.canRead())
        GTEST_SKIP() << "this Qt reads no icon files (the static Windows build has no plug-in)";
    ASSERT_EQ(reader.imageCount(), 4);
    for (int i = 0; i < reader.imageCount(); ++i) {
        const int size = 16 << i;
        SCOPED_TRACE(size);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        const QImage picture(
            Shipped(QStringLiteral("window-icon/org.example.Orvalen-%1.png").arg(size)));
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
                  picture.convertToFormat(QImage::Format_ARGB32));
    }
}

// The program gives the window system those four pictures and no other.
TEST(WindowIconSizes, AreTheFourDrawnAhead)
{
    EXPECT_EQ(WindowIcon().availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
}

} // namespace
