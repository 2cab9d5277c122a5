// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioGroup.h"

#include <QFontDatabase>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The style group of the main window: 72 x 49, two items, an 8-point font.
class RadioGroupTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the test before its body runs, so the tests may rely on a shown,
    // active window. The arrow key test needs that, because a button gets keyboard focus only in
    // an active window.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 60);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(8);
        window->setFont(font);
        group = new RadioGroup(window.get());
        // The name comes before the items, so the buttons are named as they are added; the reverse
        // order has a test of its own below.
        group->setObjectName(QStringLiteral("rgStyle"));
        group->setTitle(QStringLiteral(" Стиль "));
        group->setGeometry(98, 0, 72, 49);
        group->SetItems({QStringLiteral("Новый"), QStringLiteral("Старый")});
        // The handler asks for the index while the signal is being delivered, so the list also
        // proves that the group has updated ItemIndex() by the time its click handlers run.
        QObject::connect(group, &RadioGroup::clicked, group,
                         [this] { clicks << group->ItemIndex(); });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Which buttons are checked, as a string of 0 and 1.
    QString Checked() const
    {
        // Built from the buttons alone, without ItemIndex(), so a test notices when the two
        // disagree. With two items, "01" means the second is chosen and "00" means none.
        QString result;
        for (int i = 0; i < group->Count(); ++i)
            result += group->Button(i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

    // Owns the group too: as its Qt parent it deletes the group, so the raw pointer below must not
    // be deleted separately.
    std::unique_ptr<QWidget> window;
    RadioGroup *group = nullptr;
    QList<int> clicks; // the item index seen by each click handler run
};

} // namespace

TEST_F(RadioGroupTest, StartsWithNoItemAndNamesItsButtons)
{
    EXPECT_EQ(group->Count(), 2);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(Checked(), QStringLiteral("00"));
    EXPECT_EQ(group->findChild<QRadioButton *>(QStringLiteral("rgStyle_0")), group->Button(0));
    EXPECT_EQ(group->Button(1)->objectName(), QStringLiteral("rgStyle_1"));
    EXPECT_EQ(group->Button(1)->text(), QStringLiteral("Старый"));
    // One past the end and one before the start both give null instead of a button; with two items
    // the valid positions are 0 and 1.
    EXPECT_EQ(group->Button(2), nullptr);
    EXPECT_EQ(group->Button(-1), nullptr);
}

TEST(RadioGroup, ButtonsTakeTheGroupsNameWhenItIsGivenLater)
{
    RadioGroup group;
    group.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    group.setObjectName(QStringLiteral("rgModeDays"));
    EXPECT_EQ(group.Button(1)->objectName(), QStringLiteral("rgModeDays_1"));
}

TEST_F(RadioGroupTest, ALargerFontLaysTheButtonsOutAgain)
{
    // The left edge at 8 points, kept to compare with the one at 14. No events are processed
    // between setFont and the second reading, so the new layout has to be in place when setFont
    // returns.
    const int before = group->Button(1)->geometry().left();
    QFont font = window->font();
    font.setPointSize(14);
    group->setFont(font);
    EXPECT_EQ(group->Button(1)->font().pointSize(), 14) << "the items take the group's font";
    EXPECT_LT(group->Button(1)->geometry().left(), before) << "the margin gives way";
}

TEST_F(RadioGroupTest, ButtonsStackInsideTheGroupBelowTheCaptionAndShowWhole)
{
    group->SetItems({QStringLiteral("вертикали"), QStringLiteral("горизонтали")});
    // 72 is the width the fixture starts with. Position, height and visibility are checked at both
    // widths, the full text width at 96 alone.
    for (const QSize size : {QSize(72, 49), QSize(96, 49)}) {
        group->resize(size);
        const QRect first = group->Button(0)->geometry();
        const QRect second = group->Button(1)->geometry();
        EXPECT_TRUE(group->rect().contains(first) && group->rect().contains(second));
        EXPECT_GE(first.top(), 12) << "below the caption";
        EXPECT_LE(first.bottom(), second.top()) << "no overlap";
        EXPECT_EQ(first.left(), second.left());
        // Each button is tall enough for its 8-point text.
        const int textHeight = group->Button(0)->fontMetrics().height();
        EXPECT_GE(first.height(), textHeight);
        EXPECT_GE(second.height(), textHeight);
        EXPECT_TRUE(group->Button(0)->isVisible() && group->Button(1)->isVisible());
        if (size.width() == 96) {
            for (int i = 0; i < 2; ++i) {
                // The round mark, the gap after it and the whole text fit.
                const QRadioButton *button = group->Button(i);
                const QStyle *style = button->style();
                const int needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
                                   button->fontMetrics().horizontalAdvance(button->text());
                EXPECT_GE(button->width(), needed) << i;
            }
        }
    }
}

TEST_F(RadioGroupTest, SettingTheIndexClampsItAndClicksOnlyOnAChange)
{
    // Each step gives the index asked for, the index expected after clamping and the buttons
    // expected. With two items the range is -1 to 1, so 5 and 7 end at 1 and -5 at -1.
    const struct {
        int set;
        int index;
        const char *checked;
    } steps[] = {
        {0, 0, "10"},   {0, 0, "10"}, {1, 1, "01"},   {5, 1, "01"}, {-5, -1, "00"},
        {-1, -1, "00"}, {7, 1, "01"}, {-1, -1, "00"}, {0, 0, "10"},
    };
    QList<int> expectedClicks;
    int previous = group->ItemIndex();
    for (const auto &step : steps) {
        group->SetItemIndex(step.set);
        EXPECT_EQ(group->ItemIndex(), step.index) << step.set;
        EXPECT_EQ(Checked(), QString::fromLatin1(step.checked)) << step.set;
        // The clamped index decides, not the one asked for: 5 after 1 stays at 1 and adds no
        // click. The whole table gives 0, 1, -1, 1, -1, 0.
        if (step.index != previous)
            expectedClicks << step.index;
        previous = step.index;
    }
    EXPECT_EQ(clicks, expectedClicks);
}

TEST_F(RadioGroupTest, AUserClickChangesTheItemAndClicksOnlyOnAChange)
{
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    // The second click on the same button leaves the index at 1 and must not reach the handler.
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 1);
    QTest::mouseClick(group->Button(0), Qt::LeftButton);
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(Checked(), QStringLiteral("10"));
    EXPECT_EQ(clicks, (QList<int>{1, 0}));
}

TEST_F(RadioGroupTest, AfterNoItemTheButtonsAreExclusiveAgain)
{
    group->SetItemIndex(1);
    // Qt does not let the checked button of an exclusive set be unchecked directly, so clearing
    // them all is a special case; the clicks that follow prove that choosing one button still
    // unchecks the other.
    group->SetItemIndex(-1);
    QTest::mouseClick(group->Button(0), Qt::LeftButton);
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_EQ(Checked(), QStringLiteral("01"));
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    EXPECT_EQ(Checked(), QStringLiteral("01")) << "a checked radio button stays checked";
    // 1 and -1 come from SetItemIndex, 0 and 1 from the mouse; the last click changed nothing and
    // adds no entry.
    EXPECT_EQ(clicks, (QList<int>{1, -1, 0, 1}));
}

TEST_F(RadioGroupTest, ArrowKeysMoveTheItemLikeClicks)
{
    // The click both chooses the first item and gives its button the focus from which the arrow
    // key moves on.
    QTest::mouseClick(group->Button(0), Qt::LeftButton);
    ASSERT_TRUE(group->Button(0)->hasFocus());
    QTest::keyClick(group->Button(0), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Checked(), QStringLiteral("01"));
    EXPECT_EQ(clicks, (QList<int>{0, 1}));
}

TEST_F(RadioGroupTest, NewItemsKeepTheIndexAsFarAsTheyReachWithoutAClick)
{
    group->SetItemIndex(1);
    // Drops the click made by SetItemIndex(1), so the empty list at the end speaks for the
    // SetItems calls.
    clicks.clear();
    group->SetItems(
        {QStringLiteral("вертикали"), QStringLiteral("горизонтали"), QStringLiteral("третий")});
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(Checked(), QStringLiteral("010"));
    // Index 1 no longer exists with one item, so it falls back to the last one, 0; with no items
    // it becomes -1.
    group->SetItems({QStringLiteral("один")});
    EXPECT_EQ(group->ItemIndex(), 0);
    EXPECT_EQ(Checked(), QStringLiteral("1"));
    group->SetItems({});
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(group->Count(), 0);
    EXPECT_TRUE(clicks.isEmpty());
    // Without items -1 is the whole range: 0 is clamped to it, nothing changes and no click
    // follows.
    group->SetItemIndex(0);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_TRUE(clicks.isEmpty());
}

// The items are drawn semi-condensed: a face that is not gets the narrower
// stretch; DejaVu Sans Condensed, semi-condensed already, is drawn as it is,
// pixel for pixel as with the stretch asked for, without loading it twice.
TEST(RadioGroup, ItemsAreSemiCondensedWithoutLoadingANarrowFaceTwice)
{
    const QString condensed = QStringLiteral("DejaVu Sans Condensed");
    const QString wide = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::hasFamily(condensed) || !QFontDatabase::hasFamily(wide))
        GTEST_SKIP() << "needs the DejaVu faces";
    QWidget window;
    window.resize(200, 100);
    QFont face(condensed);
    face.setPointSize(8);
    window.setFont(face);
    RadioGroup group(&window);
    // The reference for the comparison: it is set up like the first group, but its buttons are
    // explicitly given the stretch.
    RadioGroup askedNarrow(&window);
    for (RadioGroup *g : {&group, &askedNarrow}) {
        g->setTitle(QStringLiteral(" Дни по "));
        g->SetItems({QStringLiteral("вертикали"), QStringLiteral("горизонтали")});
        g->SetItemIndex(1);
    }
    // Equal sizes make the button geometries, which are relative to their own group, and the two
    // images comparable.
    group.setGeometry(0, 0, 96, 49);
    askedNarrow.setGeometry(100, 0, 96, 49);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < askedNarrow.Count(); ++i) {
        // Only the stretch is set in this font; the buttons still take family and size from their
        // parent.
        QFont narrow;
        narrow.setStretch(QFont::SemiCondensed);
        askedNarrow.Button(i)->setFont(narrow);
    }
    for (int i = 0; i < group.Count(); ++i) {
        // AnyStretch means that no stretch was asked for, so the face is used as it is.
        EXPECT_EQ(group.Button(i)->font().stretch(), int(QFont::AnyStretch)) << i;
        EXPECT_EQ(group.Button(i)->geometry(), askedNarrow.Button(i)->geometry()) << i;
    }
    EXPECT_EQ(group.grab().toImage(), askedNarrow.grab().toImage());

    // A wider face, given to the group later, is drawn narrower again.
    QFont wider(wide);
    wider.setPointSize(8);
    group.setFont(wider);
    for (int i = 0; i < group.Count(); ++i)
        EXPECT_EQ(group.Button(i)->font().stretch(), int(QFont::SemiCondensed)) << i;
    // Going back to the condensed face must also take the stretch off again, not just add it when
    // needed.
    group.setFont(face);
    EXPECT_EQ(group.Button(0)->font().stretch(), int(QFont::AnyStretch));
}
