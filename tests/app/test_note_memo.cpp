// SPDX-License-Identifier: GPL-3.0-or-later
// The event memo: a note comes back exactly, and a long line is laid out in
// pieces so that the window stays responsive.
#include "app/NoteMemo.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

QString LongLine(int length, QChar c = QChar(u'ж'))
{
    return QString(length, c);
}

// A line of `length` UTF-16 units made of 😀 (surrogate pairs), so that a
// piece boundary falls between the halves of a pair unless the memo avoids it.
QString EmojiLine(int pairs)
{
    QString text;
    for (int i = 0; i < pairs; ++i)
        text += QStringLiteral("😀");
    return QStringLiteral("x") + text; // odd offset: kNotePieceLength splits a pair
}

class NoteMemoTest : public ::testing::Test {
protected:
    NoteMemo memo;
};

} // namespace

TEST_F(NoteMemoTest, EveryNoteComesBackExactly)
{
    const QString notes[] = {
        QString(),
        QStringLiteral("Встреча"),
        QStringLiteral("\n"),
        QStringLiteral("две\nстроки\n"),
        QStringLiteral("  blanks and\ttabs  "),
        QStringLiteral("no-break\u00A0space"),
        LongLine(kNotePieceLength),
        LongLine(kNotePieceLength + 1),
        LongLine(3 * kNotePieceLength + 17) + QStringLiteral("\nshort\n") + LongLine(9000, u'q'),
        EmojiLine(kNotePieceLength),
        LongLine(kNotePieceLength * 2) + QStringLiteral("\n"),
    };
    for (const QString &note : notes) {
        memo.SetNote(note);
        EXPECT_EQ(memo.Note(), note) << note.left(40).toStdString() << " (" << note.size() << ")";
    }
}

TEST_F(NoteMemoTest, LineBreaksBecomeWhatTheMemoShows)
{
    memo.SetNote(QStringLiteral("a\r\nb\rc"));
    EXPECT_EQ(memo.Note(), QStringLiteral("a\nb\nc"));
}

TEST_F(NoteMemoTest, LongLineIsLaidOutInPieces)
{
    const QString note = LongLine(1024 * 1024);
    memo.SetNote(note);
    EXPECT_EQ(memo.document()->blockCount(), 1024 * 1024 / kNotePieceLength);
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, kNotePieceLength);
    EXPECT_EQ(memo.Note(), note);
}

TEST_F(NoteMemoTest, EditsAtAndAcrossPieceBoundariesKeepTheNote)
{
    const QString line = LongLine(kNotePieceLength, u'a') + LongLine(kNotePieceLength, u'b');
    memo.show();
    auto cursorAt = [this](int position) {
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(position);
        memo.setTextCursor(cursor);
        memo.setFocus();
    };
    const int secondPiece = kNotePieceLength + 1; // after the first piece's paragraph break

    // Enter at the start of the second piece breaks the line right there.
    memo.SetNote(line);
    cursorAt(secondPiece);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.Note(), LongLine(kNotePieceLength, u'a') + QStringLiteral("\n") +
                               LongLine(kNotePieceLength, u'b'));

    // Enter inside the second piece, and text typed there.
    memo.SetNote(line);
    cursorAt(secondPiece + 10);
    QTest::keyClicks(&memo, QStringLiteral("XY"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QString expected = line;
    expected.insert(kNotePieceLength + 10, QStringLiteral("XY\n"));
    EXPECT_EQ(memo.Note(), expected);

    // Backspace at the start of a piece joins the pieces: the note keeps every character.
    memo.SetNote(line);
    cursorAt(secondPiece);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.Note(), line);

    // A selection across the boundary deleted: exactly its characters go.
    memo.SetNote(line + QStringLiteral("\nend"));
    QTextCursor selection = memo.textCursor();
    selection.setPosition(kNotePieceLength - 5);
    selection.setPosition(secondPiece + 5, QTextCursor::KeepAnchor);
    memo.setTextCursor(selection);
    QTest::keyClick(&memo, Qt::Key_Delete);
    expected = line;
    expected.remove(kNotePieceLength - 5, 10);
    EXPECT_EQ(memo.Note(), expected + QStringLiteral("\nend"));
}
