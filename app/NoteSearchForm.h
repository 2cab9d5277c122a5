// SPDX-License-Identifier: GPL-3.0-or-later
// The window of "Найти заметку...": a search box, and under it the notes that
// hold the text typed, found as it is typed. Each result names its date with
// the weekday in the style the calendar shows, and the line that holds the
// text, the text marked. Enter or a double click on a result asks for its
// date (dateChosen); the calendar goes there. The window stays beside the
// calendar without blocking it, and keeps its text and results while hidden.
#pragma once
#include "app/NoteSearch.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListView;
class NoteHitModel;

class TNoteSearchForm : public QDialog {
    Q_OBJECT
public:
    // `eventsFile` is the notes file searched.
    explicit TNoteSearchForm(const QString &eventsFile, QWidget *parent = nullptr);

    QLineEdit *edSearch = nullptr; // objectName "edSearch": the text searched for
    QListView *lvFound = nullptr;  // objectName "lvFound": the notes found
    QLabel *lFound = nullptr;      // objectName "lFound": how many, or what went wrong

    // The style whose weekdays the dates are named with (true: old style).
    void SetOldStyle(bool oldStyle);
    // Searches again: the notes file may have changed.
    void Refresh();
    // Shows the window in front, the search box's text selected for typing.
    void Open();

    // The results as listed: the date line and the excerpt of each.
    int ResultCount() const;
    QDate ResultDate(int row) const;
    // The text of result `row` as the list shows it: date line, a line break, excerpt.
    QString ResultText(int row) const;

signals:
    // Enter or a double click on a result.
    void dateChosen(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Search();
    void ChooseCurrent();

    NoteFinder m_finder;
    NoteHitModel *m_model = nullptr;
    bool m_placed = false; // put beside the calendar at its first showing
};
