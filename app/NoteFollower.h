// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The note panel follows the framed day: the picker and the memo show the
// framed day's note, the memo's unrecorded text is asked about before its
// date is left, and when the user chooses to stay the view goes back to the
// one the date was chosen in. The window's handlers call it after anything
// that may move the frame; it owns the memo's date and that view.
#include "app/ShownView.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TMainForm;

class NoteFollower {
public:
    explicit NoteFollower(TMainForm &form) : m_form(form) {}

    // The date of the memo's note (the picker's date); none while the
    // framed day has none.
    std::optional<QDate> Date() const { return m_date; }

    // After anything that may have moved the frame: when the framed day is
    // another date than the memo's, the unrecorded text of the memo is asked
    // about, then the picker and the memo follow the frame. `reload` loads
    // the note again also when the date stayed and the memo holds no
    // changes. Returns false when the user chose to stay: the view was put
    // back as it was.
    bool FollowFramedDay(bool reload);
    // Before the memo's date is left: asks about unrecorded text ("Да"
    // records it, "Нет" drops it). False when the user stays, or when the
    // text could not be recorded (the error box said why).
    bool LeaveNote();
    // The picker, the memo and the memo's date show `date`'s note (none: no date).
    void ShowNoteOf(const std::optional<QDate> &date);
    // The memo shows its date's stored note; without a date it is empty and
    // read-only.
    void LoadNote();
    // The memo holds text not recorded yet.
    bool NoteChanged() const;
    // Stores the memo's text as the note of its date; throws when it cannot.
    // The features hear what the date held before.
    void RecordNote();
    // Writes `note` as the note of `date` (empty: deletes it); throws when it
    // cannot. The month list and the features follow.
    void StoreNote(const QDate &date, const QString &note);

    // The view seen now is the one the memo's date was chosen in.
    void KeepView();
    // Back to the view the memo's date was chosen in.
    void GoBackToView();
    // `move` moves the view while the frame follows nothing (the caller
    // gives the memo its date after).
    void MoveUnfollowed(const std::function<void()> &move);

private:
    // While the memo has no date: the picker names the framed day, and both
    // say why it has no note.
    void ShowWhyNoNote();
    // What the user sees, to come back to when they choose to stay.
    ShownView CurrentView() const;
    void RestoreView(const ShownView &view);

    TMainForm &m_form;
    std::optional<QDate> m_date;
    ShownView m_shownView;    // the view in which m_date was chosen
    bool m_restoring = false; // the view moves back: the frame follows nothing
};
