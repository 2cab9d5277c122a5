// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kCellSize = 21;

struct CellCase {
    const char *style;
    const char *text;
    bool bold;
    int points = 8; // a larger face stands for a wide substitute of the design's
};

QFont CellFont(const CellCase &c)
{
    QFont font = platform::DesignFont(c.bold);
    font.setPointSize(c.points);
    return font;
}

// A 21-pixel read-only edit box with no padding set by a style sheet: the
// look the day cells had when each carried one.
QImage ReferenceLook(const CellCase &c, QStyle *style)
{
    QWidget window;
    auto *edit = new QLineEdit(QString::fromLatin1(c.text), &window);
    edit->setStyle(style);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(CellFont(c));
    edit->setTextMargins(0, 0, 0, 0);
    edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; margin: 0px; }"));
    edit->setGeometry(0, 0, kCellSize, kCellSize);
    return edit->grab().toImage();
}

// A day cell of a grid, showing the case's text in the case's face.
QImage GridCellLook(const CellCase &c, QStyle *style)
{
    QWidget window;
    TMonthObj grid(0, 0, 170, 180, 0, QStringLiteral("Март"), &window);
    TMonthCell *cell = grid.Cell(0, 0);
    if (style != QApplication::style())
        cell->setStyle(style);
    cell->setText(QString::fromLatin1(c.text));
    cell->setFont(CellFont(c));
    EXPECT_EQ(cell->size(), QSize(kCellSize, kCellSize));
    return cell->grab().toImage();
}

class MonthCellLook : public ::testing::TestWithParam<CellCase> {};

// Without a style sheet the cell looks pixel for pixel as it did with one, in
// every style, bold or not, also with a face too wide for the cell.
TEST_P(MonthCellLook, LooksAsWithAStyleSheetOfNoPadding)
{
    const CellCase c = GetParam();
    // No style named: the application's own.
    std::unique_ptr<QStyle> named(*c.style ? QStyleFactory::create(QString::fromLatin1(c.style))
                                           : nullptr);
    QStyle *style = *c.style ? named.get() : QApplication::style();
    ASSERT_NE(style, nullptr);
    const QImage reference = ReferenceLook(c, style);
    const QImage look = GridCellLook(c, style);
    ASSERT_EQ(look.size(), reference.size());
    EXPECT_TRUE(look == reference);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MonthCellLook,
    ::testing::Values(CellCase{"", "28", false}, CellCase{"", "30", true, 11},
                      CellCase{"Fusion", "28", false}, CellCase{"Fusion", "28", true},
                      CellCase{"Fusion", "7", false}, CellCase{"Windows", "28", false},
                      CellCase{"Windows", "30", true}, CellCase{"Fusion", "28", true, 11},
                      CellCase{"Windows", "28", true, 11}));

// Hundreds of cells are built at every start and every change of layout: a
// style sheet on any of them would give each its own style object, polish and
// rule cache, the larger part of the main window's start-up time and memory.
TEST(MonthCell, GridCellsCarryNoStyleSheet)
{
    QWidget window;
    TMonthObj grid(0, 0, 170, 180, 0, QStringLiteral("Март"), &window);
    for (std::uint8_t d = 0; d < 7; ++d) {
        for (std::uint8_t w = 0; w < 6; ++w) {
            EXPECT_TRUE(grid.Cell(d, w)->styleSheet().isEmpty());
            EXPECT_FALSE(grid.Cell(d, w)->testAttribute(Qt::WA_StyleSheet));
        }
    }
    EXPECT_FALSE(grid.testAttribute(Qt::WA_StyleSheet));
}

} // namespace
