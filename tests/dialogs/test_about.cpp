// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/About.h"

#include "TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Tests the About box TFormAbout, mostly on a form that is built but not shown, so sizes and texts
// have to be in place once the constructor returns. A table-driven suite builds a new form for
// each row and checks one label's place, text and font. Further tests check the fixed frame with
// the stacking of licence and button, then the licence wording and the version. The last test
// instead opens the box through ShowAbout and closes it from inside with a click.
struct LabelCase {
    // Must equal the label's Qt object name, because the test finds the label by it.
    const char *name;
    // Left, top, width and height in the group box's coordinates: {34, 14, 108, 13} covers columns
    // 34 to 141 and rows 14 to 26.
    QRect place;
    const char *text;
    bool bold;
    bool italic;
    bool inLinkRow = false; // a caption or link, which may move along its line
};

class AboutLabels : public ::testing::TestWithParam<LabelCase> {};

} // namespace

TEST_P(AboutLabels, ShowsItsTextAtItsPlace)
{
    const LabelCase &c = GetParam();
    TFormAbout form;
    auto *label = form.findChild<QLabel *>(QString::fromLatin1(c.name));
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_EQ(label->parentWidget(), form.GroupBox);
    // The places are laid out for a narrow face: a label keeps its place when
    // its text fits there, and otherwise grows to its text inside the box.
    const QRect place = label->geometry();
    // A wrapping label has a given width, so its height decides: lAbout2 fits if its text needs at
    // most 52 pixels when 162 wide. A one-line label is judged by its natural width instead.
    const bool fitsThere = label->wordWrap()
                               ? label->heightForWidth(c.place.width()) <= c.place.height()
                               : label->sizeHint().width() <= c.place.width();
    // With a wider font the left edge and width may differ from the table, so the whole rectangle
    // is compared only when the text fits. Top and height are checked in either case.
    if (fitsThere && !c.inLinkRow) {
        EXPECT_EQ(place, c.place) << c.name;
    }
    EXPECT_EQ(place.top(), c.place.top()) << c.name;
    EXPECT_EQ(place.height(), c.place.height()) << c.name;
    // Keeps 4 pixels free at the left and right: in a box 178 wide, a label may cover columns 4 to
    // 173.
    EXPECT_TRUE(form.GroupBox->rect().adjusted(4, 0, -4, 0).contains(place)) << c.name;
    if (!label->wordWrap()) {
        EXPECT_GE(place.width(), label->sizeHint().width()) << c.name;
    }
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(label->font().bold(), c.bold) << c.name;
    EXPECT_EQ(label->font().italic(), c.italic) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Box, AboutLabels,
    ::testing::Values(
        LabelCase{"lProgNameEn", {34, 14, 108, 13}, "Orvalen", true, true},
        LabelCase{"lProgNameRu", {29, 29, 119, 13}, "Orvalen", true, true},
        LabelCase{"lProgEdition", {54, 46, 70, 13}, "(настольная)", true, false},
        LabelCase{"lVersion", {51, 64, 76, 13}, "версия 1.0.0.1", false, false},
        LabelCase{
            "lAbout1", {19, 80, 140, 26}, "Дата последней редакции: 15.12.2026", false, false},
        LabelCase{"lAbout2",
                  {8, 110, 162, 52},
                  "Эта программа разрабатывается с 1 марта 2005 года и дорабатывается по сей день",
                  false,
                  false},
        LabelCase{"lAbout3", {18, 166, 140, 13}, "Программист: Kelvor", false, true}));

TEST(About, FormIsAFixedBoxFilledByItsGroup)
{
    TFormAbout form;
    EXPECT_EQ(form.objectName(), QStringLiteral("FormAbout"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Автор"));
    EXPECT_EQ(form.width(), 178);
    // Equal limits keep the user from resizing the window. Only the width is pinned to a number.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.GroupBox->geometry(), form.rect());
    EXPECT_TRUE(form.GroupBox->title().isEmpty());
    EXPECT_EQ(form.btnClose->text(), QStringLiteral("Закрыть"));
    // Masked, because alignment() also carries the vertical flags.
    EXPECT_EQ(form.lAbout2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(form.lAbout2->wordWrap());
    // The licence below the author, whole; the button below it, inside the box.
    EXPECT_GT(form.lLicence->y(), form.lAbout3->geometry().bottom());
    // A label lower than its wrapped text needs would cut off the last lines.
    EXPECT_GE(form.lLicence->height(), form.lLicence->heightForWidth(form.lLicence->width()));
    // bottom() is the last row inside a rectangle, so "greater" lets two neighbours touch but not
    // overlap. For lAbout3 it is 166 + 13 - 1 = 178.
    EXPECT_GT(form.btnClose->y(), form.lLicence->geometry().bottom());
    EXPECT_TRUE(form.GroupBox->rect().contains(form.btnClose->geometry()));
    EXPECT_TRUE(form.GroupBox->rect().adjusted(4, 0, -4, 0).contains(form.lLicence->geometry()));
    form.show();
    // The result of save() is not checked, so a picture that can't be written doesn't fail the
    // test.
    form.grab().save(QStringLiteral("/tmp/orvalen_about.png"));
}

// The box names the licence with the no-warranty line the GPL asks an
// interactive program to show, and gives no address of a maker.
TEST(About, NamesTheLicenceAndTheVersionAndNoMakersAddress)
{
    TFormAbout form;
    const QString licence = form.lLicence->text();
    // The licence by its short name, a link with the address behind it: the
    // address itself is no text of the box.
    EXPECT_TRUE(licence.contains(QStringLiteral(
        "<a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">GNU GPL версии 3 или новее</a>")));
    EXPECT_TRUE(licence.contains(QStringLiteral("БЕЗ КАКИХ-ЛИБО ГАРАНТИЙ")));
    EXPECT_EQ(form.lLicence->textFormat(), Qt::RichText);
    // With this set, QLabel opens a clicked link itself instead of emitting linkActivated.
    EXPECT_TRUE(form.lLicence->openExternalLinks());
    QTextDocument shown;
    // Converting to plain text drops the tags and the href, which leaves just what the user reads.
    shown.setHtml(licence);
    EXPECT_FALSE(shown.toPlainText().contains(QStringLiteral("https://")))
        << shown.toPlainText().toStdString();
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("GNU GPL версии 3 или новее")));
    EXPECT_TRUE(form.lVersion->text().endsWith(QApplication::applicationVersion().isEmpty()
                                                   ? QStringLiteral("1.0.0.1")
                                                   : QApplication::applicationVersion()));
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        EXPECT_FALSE(label->text().contains(QLatin1Char('@'))) << label->text().toStdString();
        EXPECT_FALSE(label->text().contains(QStringLiteral("example.")))
            << label->text().toStdString();
    }
}

TEST(About, CloseButtonEndsTheModalBox)
{
    // Set only after the cast succeeds: a failed ASSERT leaves just the lambda, and the flag then
    // stays false for the check below.
    bool answered = false;
    testsupport::AnswerNextModal([] { ShowAbout(); },
                                 [&answered](QWidget *modal) {
                                     auto *form = qobject_cast<TFormAbout *>(modal);
                                     ASSERT_NE(form, nullptr);
                                     answered = true;
                                     QTest::mouseClick(form->btnClose, Qt::LeftButton);
                                 });
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
