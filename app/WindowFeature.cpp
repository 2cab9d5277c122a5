// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFeature.h"

// Gives each hook of a feature a default that does nothing, so a subclass overrides just the ones
// it needs. The two hooks that return a value answer null for no layer and false for a key not
// acted on.
WindowFeature::WindowFeature(CalendarWindow &window, QObject *parent)
    : QObject(parent), Window(window)
{
}

void WindowFeature::ReadSettings(const TIniFile &, const QString &) {}

void WindowFeature::WriteSettings(TIniFile &, const QString &) const {}

GridLayer *WindowFeature::Layer()
{
    return nullptr;
}

void WindowFeature::DayMarksShown() {}

void WindowFeature::ScheduleAdded(std::uint32_t) {}

void WindowFeature::NotesChanged() {}

void WindowFeature::NoteStored(const QDate &) {}

void WindowFeature::NoteRecorded(const QDate &, const QString &) {}

bool WindowFeature::DayKey(TMonthObj *, int, Qt::KeyboardModifiers)
{
    return false;
}

void WindowFeature::NoteDateShown(const std::optional<QDate> &) {}
