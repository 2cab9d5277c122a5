// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/DayCellCache.h"

#include "TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A background under the cells that is not the window's colour, as the
// group box of some styles leaves it: the panel's smoothed corners must
// blend with what lies there.
const QColor kUnderCells(236, 236, 236);

QImage Canvas(qreal pixelRatio)
{
    QImage image(QSize(40, 34) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(kUnderCells);
    return image;
}

// The bottom layers drawn one by one, as a cell without the cache is.
QImage DrawnDirectly(const CellLook &look, const DaySurface &surface, qreal pixelRatio)
{
    QImage image = Canvas(pixelRatio);
    QPainter painter(&image);
    for (std::size_t k = 0; k < kCachedDayLayers; ++k)
        kDayLayers[k](painter, look, surface);
    return image;
}

QImage DrawnFromCache(const CellLook &look, const DaySurface &surface, qreal pixelRatio)
{
    QImage image = Canvas(pixelRatio);
    QPainter painter(&image);
    EXPECT_TRUE(PaintCachedDayBase(painter, look, surface));
    return image;
}

CellLook BaseLook()
{
    CellLook look;
    look.rect = QRect(5, 4, 21, 21);
    look.text = QStringLiteral("16");
    return look;
}

// Looks that each differ from the one before in one thing the bottom layers
// show: drawn in this order through one cache, a key that missed that thing
// would hand back the picture before.
std::vector<std::pair<const char *, std::function<void(CellLook &)>>> OneChangeEach()
{
    return {
        {"plain", [](CellLook &) {}},
        {"other number", [](CellLook &l) { l.text = QStringLiteral("19"); }},
        {"red", [](CellLook &l) { l.colour = clRed; }},
        {"today", [](CellLook &l) { l.today = true; }},
        {"work-day tint", [](CellLook &l) { l.tint = clLime; }},
        {"shift",
         [](CellLook &l) {
             l.shift = {clAqua, QStringLiteral("Д"), false};
         }},
        {"other shift name", [](CellLook &l) { l.shift.name = QStringLiteral("Н"); }},
        {"shift set by hand", [](CellLook &l) { l.shift.overridden = true; }},
        {"other shift colour", [](CellLook &l) { l.shift.tint = clFuchsia; }},
        {"number in the edit box", [](CellLook &l) { l.numberElsewhere = true; }},
        {"wider cell", [](CellLook &l) { l.rect.setWidth(30); }},
        {"elsewhere on the canvas", [](CellLook &l) { l.rect.moveTopLeft(QPoint(9, 11)); }},
        {"no number", [](CellLook &l) { l.text.clear(); }},
    };
}

class DayCellCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ClearDayCellCache(); }
    void TearDown() override { ClearDayCellCache(); }
};

// Every look, in light and dark colours, in two styles, at one and two
// device pixels per pixel: the picture drawn into the cache and the picture
// copied from it are the pixels the layers draw.
TEST_F(DayCellCacheTest, CopiesArePixelForPixelWhatTheLayersDraw)
{
    for (const char *styleName : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(styleName)));
        ASSERT_NE(style, nullptr);
        for (const QPalette &palette : {QPalette(Qt::white), testsupport::DarkPalette()}) {
            QWidget grid;
            grid.setStyle(style.get());
            grid.setPalette(palette);
            const DaySurface surface = SurfaceOf(grid);
            for (qreal ratio : {1.0, 2.0}) {
                CellLook look = BaseLook();
                for (const auto &[name, change] : OneChangeEach()) {
                    SCOPED_TRACE(testing::Message()
                                 << styleName << ", window "
                                 << palette.color(QPalette::Window).name().toStdString()
                                 << ", ratio " << ratio << ", " << name);
                    change(look);
                    const QImage direct = DrawnDirectly(look, surface, ratio);
                    EXPECT_TRUE(DrawnFromCache(look, surface, ratio) == direct) << "first drawing";
                    EXPECT_TRUE(DrawnFromCache(look, surface, ratio) == direct) << "copy";
                }
            }
        }
    }
}

// The face and the style are part of what a picture is kept for: a grid
// whose font or style changes draws anew, though a style freed and another
// made may come to live at the same address.
TEST_F(DayCellCacheTest, AnotherFaceOrStyleDrawsAnew)
{
    const CellLook look = BaseLook();
    QWidget grid;
    QFont bigger = grid.font();
    bigger.setPixelSize(15);
    for (const char *styleName : {"Fusion", "Windows", "Fusion"}) {
        SCOPED_TRACE(styleName);
        std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(styleName)));
        grid.setStyle(style.get());
        for (const QFont &font : {QFont(grid.font()), bigger}) {
            grid.setFont(font);
            const DaySurface surface = SurfaceOf(grid);
            EXPECT_TRUE(DrawnFromCache(look, surface, 1.0) == DrawnDirectly(look, surface, 1.0));
        }
        grid.setStyle(nullptr);
    }
}

// Where a copy would land between device pixels, or on paper, the cell is
// left to the layers.
TEST_F(DayCellCacheTest, LeavesToTheLayersWhatACopyCannotMatch)
{
    QWidget grid;
    const DaySurface screen = SurfaceOf(grid);
    DaySurface paper = screen;
    paper.widget = nullptr;
    const std::vector<
        std::tuple<const char *, qreal, std::function<void(QPainter &)>, const DaySurface *>>
        cases = {
            {"half a pixel along", 1.0, [](QPainter &p) { p.translate(0.5, 0); }, &screen},
            {"scaled", 1.0, [](QPainter &p) { p.scale(1.5, 1.5); }, &screen},
            {"a ratio of 1.5", 1.5, [](QPainter &) {}, &screen},
            {"paper", 1.0, [](QPainter &) {}, &paper},
        };
    for (const auto &[name, ratio, transform, surface] : cases) {
        SCOPED_TRACE(name);
        QImage image = Canvas(ratio);
        const QImage untouched = image;
        QPainter painter(&image);
        transform(painter);
        EXPECT_FALSE(PaintCachedDayBase(painter, BaseLook(), *surface));
        painter.end();
        EXPECT_TRUE(image == untouched);
    }
    // A whole-pixel shift is copied, to where the layers would draw it.
    QImage shifted = Canvas(1.0);
    {
        QPainter painter(&shifted);
        painter.translate(3, 2);
        EXPECT_TRUE(PaintCachedDayBase(painter, BaseLook(), screen));
    }
    CellLook moved = BaseLook();
    moved.rect.translate(3, 2);
    EXPECT_TRUE(shifted == DrawnDirectly(moved, screen, 1.0));
}

} // namespace
