// SPDX-License-Identifier: GPL-3.0-or-later
// The WCAG 2 luminance and contrast the grids keep their marks readable by.
#include "calendar/Contrast.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The WCAG 2 formula as written, with std::pow.
double WcagLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// The program's luminance is the formula's for every 8-bit value of each
// channel, alone and mixed.
TEST(Contrast, LuminanceIsTheWcagFormulaForEveryChannelValue)
{
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(RelativeLuminance(QColor(v, 0, 0)), 0.2126 * WcagLinear(v), 1e-12);
        EXPECT_NEAR(RelativeLuminance(QColor(0, v, 0)), 0.7152 * WcagLinear(v), 1e-12);
        EXPECT_NEAR(RelativeLuminance(QColor(0, 0, v)), 0.0722 * WcagLinear(v), 1e-12);
        const int w = 255 - v;
        EXPECT_NEAR(RelativeLuminance(QColor(v, w, v / 2)),
                    0.2126 * WcagLinear(v) + 0.7152 * WcagLinear(w) + 0.0722 * WcagLinear(v / 2),
                    1e-12);
    }
}

TEST(Contrast, RatiosOfKnownPairs)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // #767676 on white is the well-known grey that just reads at 4.5:1.
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // A colour given in 16-bit channels counts by its 8-bit value.
    EXPECT_DOUBLE_EQ(RelativeLuminance(QColor::fromRgba64(0x7676, 0x7676, 0x7676)),
                     RelativeLuminance(QColor(0x76, 0x76, 0x76)));
}

TEST(Contrast, ReadableColourKeepsItsHueAndReachesTheLeastContrast)
{
    // Already readable: kept.
    EXPECT_EQ(ReadableOn(Qt::red, Qt::white), QColor(Qt::red));
    // Lime on white and navy on near-black are moved, darker and lighter.
    const struct {
        QColor colour, background;
        bool darker;
    } cases[] = {{QColor(0, 255, 0), Qt::white, true},
                 {QColor(0, 0, 128), QColor(0x20, 0x20, 0x20), false}};
    for (const auto &c : cases) {
        const QColor readable = ReadableOn(c.colour, c.background);
        EXPECT_GE(ContrastRatio(readable, c.background), kLeastContrast);
        EXPECT_EQ(readable.hue(), c.colour.hue());
        EXPECT_EQ(RelativeLuminance(readable) < RelativeLuminance(c.colour), c.darker);
    }
}
