// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How well one colour reads on another: the WCAG 2 contrast ratio, and a
// colour moved lighter or darker in its own hue until it reads well enough.
#include <QColor>

// The WCAG 2 relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &colour);

// The WCAG 2 contrast ratio of two colours, 1 (same luminance) to 21.
double ContrastRatio(const QColor &a, const QColor &b);

// The least contrast a number or a mark keeps on its cell.
inline constexpr double kLeastContrast = 3.0;

// `colour` itself when it reads at least kLeastContrast on `background`;
// otherwise the same hue mixed with white (on a dark background) or black
// (on a light one), just far enough to reach it.
QColor ReadableOn(const QColor &colour, const QColor &background);
