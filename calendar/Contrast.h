// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well one colour reads on another: the WCAG 2 contrast ratio, and a
// colour moved lighter or darker in its own hue until it reads well enough.
#include <QColor>

// The WCAG 2 relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &colour);

// The WCAG 2 contrast ratio of two colours, 1 (same luminance) to 21.
double ContrastRatio(const QColor &a, const QColor &b);

// The least contrast a mark keeps on its cell, and the least a number or any
// other text keeps (WCAG's for graphics and for text).
inline constexpr double kLeastContrast = 3.0;
inline constexpr double kTextContrast = 4.5;

// `colour` itself when it reads at least `least` on `background`; otherwise
// the same hue mixed with white or black, whichever reaches it sooner, just
// far enough to reach it. Every background has an end that reaches 4.5:1.
QColor ReadableOn(const QColor &colour, const QColor &background, double least = kLeastContrast);
