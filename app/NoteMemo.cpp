// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NoteMemo.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace {

// Marks a paragraph that continues the line of the paragraph before it. User
// data stays with the paragraph it was given to: Enter or a pasted line break
// makes a new paragraph without it (a real line break), and joining two
// paragraphs keeps the first one's mark.
class ContinuedLine : public QTextBlockUserData {};

bool ContinuesLine(const QTextBlock &block)
{
    return dynamic_cast<ContinuedLine *>(block.userData()) != nullptr;
}

// The note's lines, split as the memo splits a plain text: at CR LF, CR, LF
// and the paragraph separator.
QStringList LinesOf(const QString &note)
{
    QString text = note;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Where the next piece of `line` from `start` ends: at most kNotePieceLength
// characters, never between the halves of a surrogate pair.
qsizetype PieceEnd(const QString &line, qsizetype start)
{
    qsizetype end = std::min(line.size(), start + kNotePieceLength);
    if (end < line.size() && line.at(end - 1).isHighSurrogate() && line.at(end).isLowSurrogate())
        --end;
    return end;
}

} // namespace

NoteMemo::NoteMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void NoteMemo::SetNote(const QString &note)
{
    const QStringList lines = LinesOf(note);
    clear();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.insertText(lines.join(QLatin1Char('\n')));
    SplitLongParagraphs(cursor, 0, document()->blockCount() - 1);
    cursor.endEditBlock();
    // An undone join of two pieces would come back as a real line break: a
    // note shown in pieces is edited without undo.
    document()->setUndoRedoEnabled(document()->blockCount() == lines.size());
    setTextCursor(QTextCursor(document()));
    m_recorded = Note();
}

void NoteMemo::SplitLongParagraphs(QTextCursor &cursor, int first, int last)
{
    for (int number = last; number >= first; --number) {
        const QTextBlock block = document()->findBlockByNumber(number);
        const QString text = block.text();
        if (text.size() <= kNotePieceLength)
            continue;
        std::vector<qsizetype> ends;
        for (qsizetype start = 0; (start = PieceEnd(text, start)) < text.size();)
            ends.push_back(start);
        // From the end, so that the places still to split keep their positions.
        // The paragraph break goes before the piece, which becomes a paragraph
        // of its own continuing the line.
        for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
            cursor.setPosition(block.position() + int(*end));
            cursor.insertBlock();
            cursor.block().setUserData(new ContinuedLine);
        }
    }
}

void NoteMemo::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int first = cursor.blockNumber();
    // Laid out only when the edit block ends, by then in pieces.
    cursor.insertText(LinesOf(source->text()).join(QLatin1Char('\n')));
    QTextCursor caret = cursor; // follows the breaks inserted before it
    const int blocksBefore = document()->blockCount();
    SplitLongParagraphs(cursor, first, cursor.blockNumber());
    cursor.endEditBlock();
    if (document()->blockCount() != blocksBefore)
        document()->setUndoRedoEnabled(false); // as for a note shown in pieces
    setTextCursor(caret);
    ensureCursorVisible();
}

void NoteMemo::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    SplitAtCursor();
}

void NoteMemo::inputMethodEvent(QInputMethodEvent *event)
{
    QPlainTextEdit::inputMethodEvent(event);
    SplitAtCursor();
}

void NoteMemo::SplitAtCursor()
{
    // The memo's caret follows the breaks inserted before it by itself.
    const QTextCursor caret = textCursor();
    if (caret.block().length() - 1 <= kNotePieceLength)
        return;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    SplitLongParagraphs(cursor, caret.blockNumber(), caret.blockNumber());
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(false); // as for a note shown in pieces
}

bool NoteMemo::HasUnrecordedChanges() const
{
    return Note() != m_recorded;
}

void NoteMemo::MarkRecorded()
{
    m_recorded = Note();
}

void NoteMemo::DropChanges()
{
    SetNote(m_recorded);
}

QString NoteMemo::Note() const
{
    return TextBetween(0, document()->characterCount() - 1);
}

QString NoteMemo::TextBetween(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (block.position() > to)
            break;
        if (block.position() > from && !ContinuesLine(block))
            text += QLatin1Char('\n');
        const int begin = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        text += block.text().mid(begin, end - begin);
    }
    // A line break typed with Shift+Enter stays inside its paragraph.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QMimeData *NoteMemo::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
