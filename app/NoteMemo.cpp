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
    QStringList paragraphs;
    std::vector<bool> continues;
    for (const QString &line : LinesOf(note)) {
        qsizetype start = 0;
        do {
            const qsizetype end = PieceEnd(line, start);
            paragraphs << line.mid(start, end - start);
            continues.push_back(start > 0);
            start = end;
        } while (start < line.size());
    }
    setPlainText(paragraphs.join(QLatin1Char('\n')));
    bool pieces = false;
    QTextBlock block = document()->firstBlock();
    for (std::size_t i = 0; block.isValid() && i < continues.size(); ++i, block = block.next()) {
        if (continues[i]) {
            block.setUserData(new ContinuedLine);
            pieces = true;
        }
    }
    // An undone join of two pieces would come back as a real line break: a
    // note shown in pieces is edited without undo.
    document()->setUndoRedoEnabled(!pieces);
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
