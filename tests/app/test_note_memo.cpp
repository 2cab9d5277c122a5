// SPDX-License-Identifier: GPL-3.0-or-later
// The event memo: a note comes back exactly, and a long line is laid out in
// pieces so that the window stays responsive.
#include "app/NoteMemo.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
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

namespace {

// Text given to the memo the way the user gives it: pasted from the
// clipboard, or dropped on it.
enum class Way { Paste, Drop };

void GiveText(NoteMemo &memo, Way way, const QString &text)
{
    if (way == Way::Paste) {
        QGuiApplication::clipboard()->setText(text);
        memo.paste();
        return;
    }
    QMimeData data;
    data.setText(text);
    const QPoint at = memo.cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(memo.viewport(), &drop);
}

// The longest paragraph the memo lays out.
int LongestParagraph(const NoteMemo &memo)
{
    int longest = 0;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

} // namespace

// Pasted or dropped text of one long line is laid out in pieces like a note
// shown, wherever it goes in, and comes back whole with what was there.
TEST_F(NoteMemoTest, PastedOrDroppedLongLineIsLaidOutInPiecesAndComesBackWhole)
{
    const QString before = QStringLiteral("начало ") + LongLine(kNotePieceLength - 3, u'a');
    const QString after = QStringLiteral(" конец\nвторая строка");
    const struct {
        const char *name;
        QString text;
    } texts[] = {
        {"64 K on one line", LongLine(64 * 1024)},
        {"1 MB on one line", LongLine(1024 * 1024)},
        {"long lines and breaks",
         LongLine(9000, u'q') + QStringLiteral("\r\nмежду\r\n") + EmojiLine(kNotePieceLength)},
    };
    memo.show();
    for (const Way way : {Way::Paste, Way::Drop}) {
        for (const auto &t : texts) {
            SCOPED_TRACE(std::string(t.name) + (way == Way::Paste ? ", pasted" : ", dropped"));
            memo.SetNote(before + after);
            QTextCursor cursor = memo.textCursor();
            cursor.setPosition(int(before.size()) + 1); // the break after the first piece
            memo.setTextCursor(cursor);
            memo.setFocus();
            GiveText(memo, way, t.text);
            EXPECT_LE(LongestParagraph(memo), kNotePieceLength);
            QString expected = t.text;
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(memo.Note(), before + expected + after);
            EXPECT_TRUE(memo.HasUnrecordedChanges());

            // The caret is right after what came in: typing goes on there.
            QTest::keyClicks(&memo, QStringLiteral("Z"));
            EXPECT_EQ(memo.Note(), before + expected + QStringLiteral("Z") + after);
        }
    }
}

// A line typed on and on is split as it grows: no paragraph ever gets longer
// than a piece, and the note keeps every character in order.
TEST_F(NoteMemoTest, TypingPastAPieceKeepsParagraphsShortAndTheLineWhole)
{
    memo.show();
    memo.setFocus();
    const QString start = LongLine(2 * kNotePieceLength - 2, u'b');
    memo.SetNote(start);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("cdefg"));
    EXPECT_LE(LongestParagraph(memo), kNotePieceLength);
    EXPECT_EQ(memo.Note(), start + QStringLiteral("cdefg"));

    // Typed in the middle of a full piece: it splits there, the caret stays
    // after the typed character.
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(100);
    memo.setTextCursor(cursor);
    QTest::keyClicks(&memo, QStringLiteral("XY"));
    EXPECT_LE(LongestParagraph(memo), kNotePieceLength);
    QString expected = start + QStringLiteral("cdefg");
    expected.insert(100, QStringLiteral("XY"));
    EXPECT_EQ(memo.Note(), expected);
}

TEST_F(NoteMemoTest, UnrecordedChangesAreTheDifferenceFromTheNoteShownOrRecorded)
{
    memo.show();
    memo.setFocus();
    memo.SetNote(QStringLiteral("запись"));
    EXPECT_FALSE(memo.HasUnrecordedChanges());
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("!"));
    EXPECT_TRUE(memo.HasUnrecordedChanges());
    QTest::keyClick(&memo, Qt::Key_Backspace); // back to what was shown
    EXPECT_FALSE(memo.HasUnrecordedChanges());

    QTest::keyClicks(&memo, QStringLiteral("?"));
    memo.MarkRecorded();
    EXPECT_FALSE(memo.HasUnrecordedChanges());
    QTest::keyClicks(&memo, QStringLiteral("+"));
    memo.DropChanges();
    EXPECT_EQ(memo.Note(), QStringLiteral("запись?"));
    EXPECT_FALSE(memo.HasUnrecordedChanges());
}
