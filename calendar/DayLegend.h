// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The legend strip under the month grids: one sample cell for each colour and
// mark the grids show now, drawn by the same layers as the grids' cells, and
// what it means beside it, in rows that wrap at the strip's width.
#include "calendar/DayLayers.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

struct LegendEntry {
    CellLook sample; // its rect is ignored: the strip places the sample
    QString text;
    // How the entry shows: beside its sample, as a line of text alone, or as
    // a link that the strip reports when it is clicked.
    enum class Form { Sample, Text, Link } form = Form::Sample;
    // What a click on a link does (the legend strip runs it).
    std::function<void()> onClick;
    friend bool operator==(const LegendEntry &a, const LegendEntry &b)
    {
        return a.text == b.text && a.form == b.form && a.sample.text == b.sample.text &&
               a.sample.colour == b.sample.colour && a.sample.tint == b.sample.tint &&
               a.sample.feast == b.sample.feast && a.sample.note == b.sample.note &&
               a.sample.today == b.sample.today && a.sample.chosen == b.sample.chosen &&
               a.sample.shift == b.sample.shift && a.sample.shortened == b.sample.shortened &&
               a.sample.reminder == b.sample.reminder;
    }
};

// A legend entry's sample before its mark is set: a day number alone.
CellLook LegendSample();

class TDayLegend : public QWidget {
    Q_OBJECT
public:
    explicit TDayLegend(QWidget *parent = nullptr);

    void SetEntries(std::vector<LegendEntry> entries);
    // What `source` gives is made the strip's entries when they are first
    // asked for: a hidden strip is kept up to date without making entries
    // that nobody sees at every change of the grids.
    void SetEntriesWhenAsked(std::function<std::vector<LegendEntry>()> source);
    const std::vector<LegendEntry> &Entries() const;
    // Where entry k's sample cell is drawn, in the strip's coordinates.
    QRect SampleRect(std::size_t k) const;

    // The strip's height: three rows of entries, and as many more as its
    // entries take at `width`, so that none is cut off.
    static constexpr int kHeight = 3 * 24;
    int HeightFor(int width) const;

signals:
    // A link entry was clicked: entry k of Entries().
    void linkActivated(std::size_t k);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The sample cells of all entries, laid out in rows at `width`.
    std::vector<QRect> SampleRects(int width) const;
    // The area of entry k's text when the sample cell sits at `sample`.
    QRect TextRect(std::size_t k, const QRect &sample) const;
    // The link entry under `point`, if any.
    std::optional<std::size_t> LinkAt(const QPoint &point) const;

    mutable std::vector<LegendEntry> m_entries;
    mutable std::function<std::vector<LegendEntry>()> m_source; // entries not made yet
};
