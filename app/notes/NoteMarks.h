// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes of events.ini as a layer of the day cells: a mark in the top
// right corner of every day with a note, the note's first line at the end of
// its tooltip, "заметка" in its name, and the legend's entry. The marks
// follow every note stored or deleted.
#include "app/GridLayer.h"
#include "app/WindowFeature.h"

class NoteMarks : public WindowFeature, public GridLayer {
    Q_OBJECT
public:
    NoteMarks(CalendarWindow &window, QObject *parent);

    GridLayer *Layer() override { return this; }
    // The marks of every grid anew: the memo's note was stored or deleted.
    void NotesChanged() override;

    LayerPlace Place() const override { return LayerPlace::Notes; }
    // In the legend right after the feasts, before the working time.
    LayerPlace LegendPlace() const override { return LayerPlace::Feasts; }
    void Paint(const LayerMonth &month, GridContent &content) override;
    DaySaying Say(const LayerMonth &month) const override;
    void AddLegend(const std::vector<const GridContent *> &shown,
                   std::vector<LegendEntry> &entries) const override;
};
