// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon is built in as pictures drawn ahead from the installed SVG
// icon (data/window-icon): they must show what the SVG shows at their sizes.
#include <QDir>
#include <QIcon>
#include <QImage>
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

class WindowIcon : public ::testing::TestWithParam<int> {};

TEST_P(WindowIcon, PictureShowsTheSvgAtItsSize)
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

INSTANTIATE_TEST_SUITE_P(Sizes, WindowIcon, ::testing::Values(16, 32, 64, 128));

} // namespace
