// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memo of the event panel. A paragraph of a plain-text edit is laid out
// whole, and Qt's line breaking slows down with the square of a paragraph's
// length when it has no blanks: a note of one line of 1 MB froze the window
// for minutes, on every show and every key. So a line longer than
// kNotePieceLength is shown as several paragraphs, each but the first marked
// as continuing the line before it: only the pieces in view are laid out.
// This holds for every way text comes in: a note shown, text pasted or
// dropped (split before it is laid out), and typing (a paragraph that grows
// past the length is split as it does).
// Note() joins the pieces back, so a note comes back exactly as given (line
// breaks as the memo knows them: CR LF and CR become LF).
#include <QPlainTextEdit>

class QMimeData;
class QTextCursor;

// Longest piece of a line laid out as one paragraph.
inline constexpr int kNotePieceLength = 4096;

class NoteMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteMemo(QWidget *parent = nullptr);

    // Shows `note`, which is then the recorded note; undo starts afresh.
    void SetNote(const QString &note);
    // The note as shown and edited, pieces joined.
    QString Note() const;

    // Whether the note shown differs from the one given to SetNote or
    // marked recorded since.
    bool HasUnrecordedChanges() const;
    // The note as shown is now the recorded one.
    void MarkRecorded();
    // Shows the recorded note again, dropping the changes.
    void DropChanges();

protected:
    // A copy or drag of a selection carries the note's text, pieces joined.
    QMimeData *createMimeDataFromSelection() const override;
    // Pasted and dropped text comes in already split into pieces.
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString TextBetween(int from, int to) const;
    // Splits every paragraph from block `first` to block `last` (numbers)
    // that is longer than a piece; the cursor's edit block keeps it one step.
    void SplitLongParagraphs(QTextCursor &cursor, int first, int last);
    // After the user's edit at the cursor: its paragraph split when it grew too long.
    void SplitAtCursor();

    QString m_recorded; // the note as last shown or recorded, pieces joined
};
