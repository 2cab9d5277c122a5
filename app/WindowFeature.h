// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A feature of the calendar beyond the window's own (printing, iCalendar
// files, the production calendar, week numbers, the legend, ...): it owns
// its state, menu items, dialogs and keys of calendar.ini, and knows the
// window only as a CalendarWindow. The window registers each feature in one
// line; their order is the order their keys are written in.
#include <QDate>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class CalendarWindow;
class GridLayer;
class TIniFile;
class TMonthObj;

class WindowFeature : public QObject {
    Q_OBJECT
public:
    // The feature is a child of `parent` (the window) and adds its menu
    // items here.
    WindowFeature(CalendarWindow &window, QObject *parent);

    // Its keys of calendar.ini's settings section: read at the start, and
    // written at the exit only once they differ from their defaults.
    virtual void ReadSettings(const TIniFile &ini, const QString &section);
    virtual void WriteSettings(TIniFile &ini, const QString &section) const;

    // Its layer of the day cells; none for a feature that marks no day.
    virtual GridLayer *Layer();

    // The frame, today's mark or the grids' months changed.
    virtual void DayMarksShown();
    // A schedule was added with the schedule dialog, in `colour`.
    virtual void ScheduleAdded(std::uint32_t colour);
    // The note button was used: the notes' marks follow events.ini.
    virtual void NotesChanged();
    // The memo's note of `date` was stored or deleted.
    virtual void NoteStored(const QDate &date);
    // The memo's text was recorded as the note of `date`, which held
    // `before` until then (empty: none); only when the two differ.
    virtual void NoteRecorded(const QDate &date, const QString &before);
    // A key pressed on `grid`'s focused day: true when the feature acted on
    // it (the grid then passes it by).
    virtual bool DayKey(TMonthObj *grid, int key, Qt::KeyboardModifiers modifiers);
    // The memo shows the note of `date` now; none: a day without a note date.
    virtual void NoteDateShown(const std::optional<QDate> &date);

protected:
    CalendarWindow &Window;
};
