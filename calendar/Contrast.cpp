// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The fifth root of 0 < x <= 1 by Newton's method, which from above falls
// to it without overshooting; std::pow cannot be had at compile time.
constexpr double FifthRoot(double x)
{
    double root = 1.0;
    for (int step = 0; step < 100; ++step) {
        const double next =
            root - (root * root * root * root * root - x) / (5 * root * root * root * root);
        if (next >= root)
            break;
        root = next;
    }
    return root;
}

// The sRGB transfer function of an 8-bit channel: (c + 0.055) / 1.055 to the
// power 2.4, which is x² times the fifth root of x².
constexpr double LinearOfChannel(int channel)
{
    const double c = channel / 255.0;
    if (c <= 0.04045)
        return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    return x * x * FifthRoot(x * x);
}

// Worked out once, when the program is built: a refill asks for thousands,
// and calling std::pow at all pulls its code and tables into the start.
constexpr std::array<double, 256> kLinearOfChannel = [] {
    std::array<double, 256> table{};
    for (int channel = 0; channel < 256; ++channel)
        table[std::size_t(channel)] = LinearOfChannel(channel);
    return table;
}();

double Linear(int channel)
{
    return kLinearOfChannel[std::size_t(std::clamp(channel, 0, 255))];
}

constexpr double kRoundingMargin = 0.05;
constexpr int kMixSteps = 40;

} // namespace

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &colour, const QColor &background, double least)
{
    if (ContrastRatio(colour, background) >= least)
        return colour;
    // Mixing with white or black keeps the hue: every channel moves by the
    // same share of its distance to the end. A little above the least, so
    // that rounding to whole channel values never drops it back under.
    const double aim = least + kRoundingMargin;
    const QColor rgb = colour.toRgb();
    const auto mixedTowards = [&](int end, double share) {
        const auto mix = [&](int channel) {
            return static_cast<int>(std::lround(channel + share * (end - channel)));
        };
        return QColor(mix(rgb.red()), mix(rgb.green()), mix(rgb.blue()));
    };
    // The end away from the background first: on a middle grey the other
    // one may reach it sooner, or alone.
    const int away = RelativeLuminance(background) < 0.18 ? 255 : 0;
    for (int step = 1; step <= kMixSteps; ++step) {
        const double share = double(step) / kMixSteps;
        for (int end : {away, 255 - away}) {
            const QColor mixed = mixedTowards(end, share);
            if (ContrastRatio(mixed, background) >= aim)
                return mixed;
        }
    }
    return mixedTowards(away, 1.0);
}
