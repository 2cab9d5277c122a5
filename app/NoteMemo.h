// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memo of the event panel. A paragraph of a plain-text edit is laid out
// whole, and Qt's line breaking slows down with the square of a paragraph's
// length when it has no blanks: a note of one line of 1 MB froze the window
// for minutes, on every show and every key. So a line longer than
// kNotePieceLength is shown as several paragraphs, each but the first marked
// as continuing the line before it: only the pieces in view are laid out.
// Note() joins the pieces back, so a note comes back exactly as given (line
// breaks as the memo knows them: CR LF and CR become LF).
#include <QPlainTextEdit>

class QMimeData;

// Longest piece of a line laid out as one paragraph.
inline constexpr int kNotePieceLength = 4096;

class NoteMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteMemo(QWidget *parent = nullptr);

    // Shows `note`; undo starts afresh.
    void SetNote(const QString &note);
    // The note as shown and edited, pieces joined.
    QString Note() const;

protected:
    // A copy or drag of a selection carries the note's text, pieces joined.
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString TextBetween(int from, int to) const;
};
