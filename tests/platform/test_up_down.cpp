// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UpDown.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// A year box with its spinner, as the main window has them, that logs every
// signal together with the position the spinner reports at that moment.
class UpDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(120, 40);
        edit = new QLineEdit(window.get());
        edit->setObjectName(QStringLiteral("edYear"));
        edit->setGeometry(0, 0, 50, 21);
        upDown = new UpDown(window.get());
        upDown->setObjectName(QStringLiteral("udYear"));
        upDown->setGeometry(50, 0, 15, 21);
        // A new spinner runs from 0 to 100; the range is widened to the whole signed 16-bit range
        // before the tests set years.
        upDown->SetMin(-32768);
        upDown->SetMax(32767);
        upDown->SetAssociate(edit);
        // The entry is logged before the test's own handler runs, so it shows the position as it
        // was before that handler could move it.
        QObject::connect(upDown, &UpDown::changing, upDown, [this](bool &allowChange) {
            log << QStringLiteral("changing %1").arg(upDown->Position());
            if (onChanging)
                onChanging(allowChange);
        });
        // By the time this signal runs the step is done, so the entry holds the new position.
        QObject::connect(upDown, &UpDown::click, upDown, [this](UpDown::Button button) {
            log << QStringLiteral("click %1 %2")
                       .arg(button == UpDown::btNext ? "next" : "prev")
                       .arg(upDown->Position());
        });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The arrows are found by object names built from the spinner's own name, "udYear" here, so
    // that name must be set first. Null if there is no such child.
    QToolButton *Arrow(const char *name) const
    {
        return upDown->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    void ClickUp() { QTest::mouseClick(Arrow("udYear_up"), Qt::LeftButton); }
    void ClickDown() { QTest::mouseClick(Arrow("udYear_down"), Qt::LeftButton); }

    std::unique_ptr<QWidget> window;
    QLineEdit *edit = nullptr;
    UpDown *upDown = nullptr;
    QStringList log;
    // Empty unless a test sets it. It is tested before the call because calling an empty
    // std::function throws.
    std::function<void(bool &)> onChanging;
};

} // namespace

TEST_F(UpDownTest, ArrowsAreSmallButtonsFillingTheSpinnerUpAboveDown)
{
    QToolButton *up = Arrow("udYear_up");
    QToolButton *down = Arrow("udYear_down");
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->arrowType(), Qt::UpArrow);
    EXPECT_EQ(down->arrowType(), Qt::DownArrow);
    EXPECT_EQ(up->geometry().top(), 0);
    EXPECT_EQ(up->geometry().bottom() + 1, down->geometry().top());
    // The spinner is 21 high, so its rows run from 0 to 20; together with the check above, the
    // arrows leave no gap and do not overlap.
    EXPECT_EQ(down->geometry().bottom(), 20);
    EXPECT_EQ(up->width(), 15);
    EXPECT_EQ(down->width(), 15);
    // An arrow that took the focus would pull it out of the year box on each click.
    EXPECT_EQ(up->focusPolicy(), Qt::NoFocus);
}

TEST_F(UpDownTest, EachArrowStepsOnceWithChangingBeforeAndClickAfter)
{
    upDown->SetPosition(2007);
    ClickUp();
    EXPECT_EQ(upDown->Position(), 2008);
    EXPECT_EQ(edit->text(), QStringLiteral("2008"));
    ClickDown();
    ClickDown();
    EXPECT_EQ(upDown->Position(), 2006);
    // The steps go 2007, 2008, 2007, 2006. Each one logs a pair: the position before it, then the
    // direction and the position after it.
    EXPECT_EQ(log, (QStringList{"changing 2007", "click next 2008", "changing 2008",
                                "click prev 2007", "changing 2007", "click prev 2006"}));
}

TEST_F(UpDownTest, UpAndDownKeysInTheBoxStepLikeTheArrows)
{
    upDown->SetPosition(1);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // The key goes to the box and not to the spinner, which has to pick it up from there. The
    // position goes from 1 to 0, then back through 1 to 2.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    EXPECT_EQ(log, (QStringList{"changing 1", "click prev 0", "changing 0", "click next 1",
                                "changing 1", "click next 2"}));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(UpDownTest, OtherKeysEditTheBoxAndDoNotStep)
{
    upDown->SetPosition(5);
    edit->setFocus();
    // Puts the cursor after the "5" with nothing selected, so that typing "3" gives "53" and not
    // "35" or "3".
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), QStringLiteral("53"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(UpDownTest, AtAnEndOnlyChangingRunsAndThePositionStays)
{
    upDown->SetPosition(32767);
    // A step that cannot move still asks through changing, but sends no click because the position
    // stays the same.
    ClickUp();
    EXPECT_EQ(upDown->Position(), 32767);
    EXPECT_EQ(edit->text(), QStringLiteral("32767"));
    upDown->SetPosition(-32768);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(upDown->Position(), -32768);
    EXPECT_EQ(log, (QStringList{"changing 32767", "changing -32768"}));

    // No wrap-around in a small range either.
    upDown->SetMin(0);
    // The lower bound is already 0 here, so the range is 0 to 2 and both ends are within a few
    // clicks.
    upDown->SetMax(2);
    upDown->SetPosition(2);
    log.clear();
    ClickUp();
    ClickDown();
    ClickDown();
    ClickDown();
    // The click up at 2 logs only changing. Two clicks down reach 1 and 0 with a pair each, and
    // the third is stopped at 0 and again logs only changing.
    EXPECT_EQ(log, (QStringList{"changing 2", "changing 2", "click prev 1", "changing 1",
                                "click prev 0", "changing 0"}));
}

TEST_F(UpDownTest, AHandlerThatForbidsTheChangeStopsTheStep)
{
    upDown->SetPosition(10);
    // The flag is passed by reference, so the answer reaches the spinner. The arrow and the key
    // must both obey it.
    onChanging = [](bool &allowChange) { allowChange = false; };
    ClickUp();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(upDown->Position(), 10);
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    EXPECT_EQ(log, (QStringList{"changing 10", "changing 10"}));
}

// The main window keeps the year off 0 in its `changing` handler; the step
// then starts from where that handler put the position.
TEST_F(UpDownTest, TheStepStartsFromThePositionTheChangingHandlerLeft)
{
    // The flag is left alone, so the step is allowed; only the position is moved.
    onChanging = [this](bool &) {
        if (upDown->Position() == 0)
            upDown->SetPosition(-1);
    };
    edit->setText(QStringLiteral("0"));
    ClickDown();
    EXPECT_EQ(upDown->Position(), -2);
    // The log shows 0, the handler then moves the position to -1, and the step down gives -2. A
    // target worked out before the signal would have given -1.
    EXPECT_EQ(log, (QStringList{"changing 0", "click prev -2"}));
}

// A year is a name, not a quantity: no digit grouping.
TEST_F(UpDownTest, WritesThePositionAsPlainDigits)
{
    // 999 and 1000 lie on either side of the point where digit grouping would begin; the last two
    // are the ends of the 16-bit range.
    const struct {
        qint16 position;
        const char *text;
    } cases[] = {{0, "0"},         {999, "999"}, {1000, "1000"},   {2007, "2007"},
                 {-2007, "-2007"}, {-1, "-1"},   {32767, "32767"}, {-32768, "-32768"}};
    for (const auto &c : cases) {
        upDown->SetPosition(c.position);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(upDown->Position(), c.position) << c.text;
    }
    EXPECT_TRUE(log.isEmpty()) << "SetPosition emits nothing";
}

TEST_F(UpDownTest, ReadsTheTypedTextOrKeepsTheOldPosition)
{
    // Text that is not a plain number within the range leaves 2007 in force: 32768 is one too
    // many, and a plus sign or any space is refused. The literal with the no-break space is split
    // because a hex escape takes in all hex digits after it and would swallow "010".
    const struct {
        const char *typed;
        int position; // the position read, starting from 2007
    } cases[] = {
        {"2010", 2010},
        {"2 010", 2007},
        {"2\xC2\xA0"
         "010",
         2007},
        {"32 76", 2007},
        {"+5", 2007},
        {" 5", 2007},
        {"-5", -5},
        {"0", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", 2007},
        {"-32769", 2007},
        {"70000", 2007},
        {"", 2007},
        {"abc", 2007},
        {"12a", 2007},
        {"20 10", 2007},
        {"2.5", 2007},
        {"2,5", 2007},
        {"0x10", 2007},
        {"-", 2007},
    };
    for (const auto &c : cases) {
        // Resets the position to fall back on, so a number accepted in one case cannot carry over
        // into the next.
        upDown->SetPosition(2007);
        edit->setText(QString::fromUtf8(c.typed));
        // Asking for the position is what takes in the typed text; no Enter or focus change is
        // needed first.
        EXPECT_EQ(upDown->Position(), c.position) << c.typed;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed)) << "the typed text stays";
    }
}

TEST_F(UpDownTest, ATypedYearIsTheStartOfTheNextStep)
{
    upDown->SetPosition(2007);
    edit->setText(QStringLiteral("1999"));
    ClickUp();
    EXPECT_EQ(edit->text(), QStringLiteral("2000"));
    // 70000 is out of range, so the step starts from the last good position, 2000, and overwrites
    // the typed text with 2001.
    edit->setText(QStringLiteral("70000"));
    ClickUp();
    EXPECT_EQ(edit->text(), QStringLiteral("2001"));
    EXPECT_EQ(
        log, (QStringList{"changing 1999", "click next 2000", "changing 2000", "click next 2001"}));
}

TEST_F(UpDownTest, PositionAndRangeStayWithinEachOther)
{
    upDown->SetPosition(50);
    // Lowering the maximum pulls the position along, from 50 to 20.
    upDown->SetMax(20);
    EXPECT_EQ(upDown->Position(), 20);
    // A minimum above the maximum pushes it up: 30 replaces the maximum of 20, and the position
    // follows.
    upDown->SetMin(30);
    EXPECT_EQ(upDown->Min(), 30);
    EXPECT_EQ(upDown->Max(), 30);
    EXPECT_EQ(upDown->Position(), 30);
    // Bounds that do not fit in 16 bits are cut to the nearest value that does, not wrapped
    // around.
    upDown->SetMin(-100000);
    upDown->SetMax(100000);
    EXPECT_EQ(upDown->Min(), -32768);
    EXPECT_EQ(upDown->Max(), 32767);
    upDown->SetPosition(-5);
    EXPECT_EQ(edit->text(), QStringLiteral("-5"));
}

TEST(UpDown, BindingTheBoxWritesThePositionAndAGoneBoxIsForgotten)
{
    QWidget window;
    auto *upDown = new UpDown(&window);
    // The default minimum is 0, so it is lowered before a negative position is set.
    upDown->SetMin(-10);
    upDown->SetPosition(-3);
    auto *edit = new QLineEdit(QStringLiteral("text"), &window);
    upDown->SetAssociate(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("-3"));

    // The box is deleted behind the spinner's back; the spinner must then report null and not keep
    // a dangling pointer.
    delete edit;
    EXPECT_EQ(upDown->Associate(), nullptr);
    int clicks = 0;
    QObject::connect(upDown, &UpDown::click, upDown, [&] { ++clicks; });
    // Without a box the spinner still steps from its own position, -3 to -2, and still sends the
    // click.
    upDown->Step(UpDown::btNext);
    EXPECT_EQ(upDown->Position(), -2);
    EXPECT_EQ(clicks, 1);
}

TEST(UpDown, ADefaultSpinnerIsFifteenByTwentyOne)
{
    UpDown upDown;
    EXPECT_EQ(upDown.size(), QSize(15, 21));
    EXPECT_EQ(upDown.Min(), 0);
    EXPECT_EQ(upDown.Max(), 100);
    EXPECT_EQ(upDown.Position(), 0);
}

// A text typed and not confirmed goes when the focus moves on inside the
// window, so the box never shows a position the spinner does not hold; the
// window losing the focus to another one keeps it for the user's return.
TEST_F(UpDownTest, UnconfirmedTextGoesWhenTheFocusMovesOnInTheWindow)
{
    auto *other = new QLineEdit(window.get());
    other->setGeometry(0, 24, 50, 21);
    // A child added to a window that is already visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    other->show();
    upDown->SetPosition(2007);
    edit->setFocus();
    edit->setText(QStringLiteral("1999"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), QStringLiteral("2007"));
    EXPECT_EQ(upDown->Position(), 2007);

    edit->setFocus();
    edit->setText(QStringLiteral("1999"));
    // The event is sent by hand with the reason Qt gives when the whole window loses the focus, so
    // this case is tested without a second window. The reason is what tells it from the move to
    // the other box above.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(edit, &away);
    EXPECT_EQ(edit->text(), QStringLiteral("1999"));
    // Neither putting the old text back nor keeping the typed one counts as a step, so no signal
    // is sent.
    EXPECT_TRUE(log.isEmpty());
}
