// SPDX-License-Identifier: GPL-3.0-or-later
// The read-only edit box: focus from code, Tab or a shortcut selects its
// text, a click shows a caret where an editable box shows it, the selection
// goes when the focus moves on, and the text never changes.
#include "platform/ReadOnlyEdit.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class ReadOnlyEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        box = new platform::ReadOnlyEdit(window.get());
        box->setText(QStringLiteral("17"));
        box->setAlignment(Qt::AlignCenter);
        layout->addWidget(before);
        layout->addWidget(box);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus();
    }

    // The columns in which two pictures of the same widget differ.
    static std::set<int> DifferingColumns(const QImage &a, const QImage &b)
    {
        std::set<int> columns;
        for (int x = 0; x < a.width(); ++x)
            for (int y = 0; y < a.height(); ++y)
                if (a.pixel(x, y) != b.pixel(x, y))
                    columns.insert(x);
        return columns;
    }

    // The picture of a focused box with its cursor at `position`, nothing selected.
    static QImage WithCursorAt(QLineEdit *edit, int position)
    {
        edit->setCursorPosition(position);
        edit->deselect();
        return edit->grab().toImage();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    platform::ReadOnlyEdit *box = nullptr;
};

TEST_F(ReadOnlyEditTest, FocusNotFromAClickSelectsTheWholeText)
{
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason,
                                   Qt::ShortcutFocusReason, Qt::OtherFocusReason}) {
        SCOPED_TRACE(testing::Message() << "reason " << reason);
        before->setFocus();
        EXPECT_FALSE(box->hasSelectedText()) << "the selection goes with the focus";
        box->setFocus(reason);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QStringLiteral("17"));
        EXPECT_FALSE(box->CaretShown());
    }
}

TEST_F(ReadOnlyEditTest, TabFromTheControlBeforeSelectsTheText)
{
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("17"));
}

TEST_F(ReadOnlyEditTest, ClickShowsTheCaretAndSelectsNothing)
{
    EXPECT_FALSE(box->CaretShown());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_TRUE(box->CaretShown());

    // A selected box that is clicked drops its selection for the caret.
    before->setFocus();
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasSelectedText());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_TRUE(box->CaretShown());

    before->setFocus();
    EXPECT_FALSE(box->CaretShown());
}

// The caret is drawn in the very column where an editable box of the same
// size, text and cursor position draws its own: moving the cursor from one
// place to another changes the same two columns in both.
TEST_F(ReadOnlyEditTest, CaretSitsWhereAnEditableBoxDrawsIt)
{
    auto *editable = new QLineEdit(window.get());
    editable->setText(box->text());
    editable->setAlignment(box->alignment());
    window->layout()->addWidget(editable);
    editable->setFixedSize(box->size());
    QApplication::processEvents();

    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(box->CaretShown());
    const QImage ours0 = WithCursorAt(box, 0);
    const QImage ours2 = WithCursorAt(box, 2);
    editable->setFocus(Qt::MouseFocusReason);
    const QImage theirs0 = WithCursorAt(editable, 0);
    const QImage theirs2 = WithCursorAt(editable, 2);

    const std::set<int> theirs = DifferingColumns(theirs0, theirs2);
    ASSERT_EQ(theirs.size(), 2u) << "a one-pixel caret at either end of the text";
    EXPECT_EQ(DifferingColumns(ours0, ours2), theirs);
}

TEST_F(ReadOnlyEditTest, TypingChangesNothing)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("17"));
    EXPECT_TRUE(box->isReadOnly());
}

// Focus that comes back with the window is no new entry: whatever was
// selected stays selected, and nothing new is.
TEST_F(ReadOnlyEditTest, WindowComingBackKeepsTheSelectionAsItWas)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_FALSE(box->hasSelectedText());

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(box->CaretShown()) << "no caret in a window without the focus";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_TRUE(box->CaretShown());
}

} // namespace
