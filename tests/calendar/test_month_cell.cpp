// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/MonthObj.h"

#include "calendar/MonthCell.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCellSize = 21;

struct CellCase {
    const char *style;
    const char *text;
    bool bold;
    int points = 8; // a larger face stands for a wide stand-in for MS Sans Serif
};

QFont CellFont(const CellCase &c)
{
    QFont font = platform::ProgramFont(c.bold);
    font.setPointSize(c.points);
    return font;
}

// A 21-pixel read-only edit box with no padding set by a style sheet: the
// look the day cells had when each carried one, at the place of a grid's
// cell [1, 1], on a group box as a grid is.
QImage ReferenceLook(const CellCase &c, QStyle *style)
{
    QWidget window;
    QGroupBox box(QStringLiteral("Март"), &window);
    box.setGeometry(0, 0, 170, 180);
    box.setFont(platform::ProgramFont());
    box.setStyle(style);
    auto *edit = new QLineEdit(QString::fromLatin1(c.text), &box);
    edit->setStyle(style);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(CellFont(c));
    edit->setTextMargins(0, 0, 0, 0);
    edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; margin: 0px; }"));
    edit->setGeometry(51, 36, kCellSize, kCellSize);
    return box.grab(edit->geometry()).toImage();
}

// A day cell as its grid draws it, showing the case's text in the case's
// face (bold as today's number), with the edit box elsewhere.
QImage GridCellLook(const CellCase &c, QStyle *style)
{
    QWidget window;
    TMonthObj grid(0, 0, 170, 180, 0, QStringLiteral("Март"), &window);
    grid.setStyle(style);
    grid.setFont(CellFont({c.style, c.text, false, c.points}));
    GridContent content = EmptyGridContent();
    content.days[1][1] = static_cast<std::uint8_t>(QString::fromLatin1(c.text).toInt());
    grid.ShowContent(content);
    if (c.bold)
        grid.MarkToday(1, 1);
    EXPECT_EQ(grid.CellRect(1, 1), QRect(51, 36, kCellSize, kCellSize));
    EXPECT_NE(grid.DayBoxCell(), (GridCell{1, 1}));
    return grid.grab(grid.CellRect(1, 1)).toImage();
}

class MonthCellLook : public ::testing::TestWithParam<CellCase> {};

// A drawn cell looks pixel for pixel as a read-only edit box of its size
// with a style sheet of no padding, in every style, bold or not, also with a
// face too wide for the cell.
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

// Hundreds of cells are shown at every start and every change of layout:
// the grid draws them, and neither it nor its one edit box carries a style
// sheet (each would cost a style object, a polish and a rule cache).
TEST(MonthCell, GridCellsCarryNoStyleSheet)
{
    QWidget window;
    TMonthObj grid(0, 0, 170, 180, 0, QStringLiteral("Март"), &window);
    EXPECT_TRUE(grid.DayBox()->styleSheet().isEmpty());
    EXPECT_FALSE(grid.DayBox()->testAttribute(Qt::WA_StyleSheet));
    EXPECT_FALSE(grid.testAttribute(Qt::WA_StyleSheet));
}

} // namespace
