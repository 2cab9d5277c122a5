// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFeatures.h"

// Registers a feature and asks for its layer at once, so its constructor must have any layer
// ready.
void WindowFeatures::Add(WindowFeature *feature)
{
    m_features.push_back(feature);
    if (GridLayer *layer = feature->Layer())
        m_layers.Add(layer);
}
