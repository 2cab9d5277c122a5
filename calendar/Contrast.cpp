// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// A little above the least contrast, so that rounding to whole channel values
// never drops a mixed colour back under it.
constexpr double kMixedContrast = kLeastContrast + 0.05;
constexpr int kMixSteps = 40;

} // namespace

double RelativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &colour, const QColor &background)
{
    if (ContrastRatio(colour, background) >= kLeastContrast)
        return colour;
    // Mixing with white or black keeps the hue: every channel moves by the
    // same share of its distance to the end.
    const int end = RelativeLuminance(background) < 0.18 ? 255 : 0;
    const QColor rgb = colour.toRgb();
    QColor mixed = rgb;
    for (int step = 1; step <= kMixSteps; ++step) {
        const double share = double(step) / kMixSteps;
        const auto mix = [&](int channel) {
            return static_cast<int>(std::lround(channel + share * (end - channel)));
        };
        mixed = QColor(mix(rgb.red()), mix(rgb.green()), mix(rgb.blue()));
        if (ContrastRatio(mixed, background) >= kMixedContrast)
            break;
    }
    return mixed;
}
