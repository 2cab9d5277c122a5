// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's features in the order of their registration (the order their
// keys are written to calendar.ini and their menu items enter a place they
// share), and their layers in the order of the layers' places.
#include "app/GridLayers.h"
#include "app/WindowFeature.h"

#include <vector>

class WindowFeatures {
public:
    // Makes a feature of type F, a child of `parent`, and keeps it.
    template <class F> void Register(CalendarWindow &window, QObject *parent)
    {
        Add(new F(window, parent));
    }
    void Add(WindowFeature *feature);

    // The feature of type F; null when none is registered.
    template <class F> F *Find() const
    {
        for (WindowFeature *feature : m_features)
            if (auto *found = dynamic_cast<F *>(feature))
                return found;
        return nullptr;
    }
    auto begin() const { return m_features.begin(); }
    auto end() const { return m_features.end(); }
    const GridLayers &Layers() const { return m_layers; }

private:
    std::vector<WindowFeature *> m_features;
    GridLayers m_layers;
};
