// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/About.h"

#include "TestSupport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

// Records the addresses handed to the desktop instead of opening them.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

namespace {

struct LabelCase {
    const char *name;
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
    const bool fitsThere = label->wordWrap()
                               ? label->heightForWidth(c.place.width()) <= c.place.height()
                               : label->sizeHint().width() <= c.place.width();
    if (fitsThere && !c.inLinkRow) {
        EXPECT_EQ(place, c.place) << c.name;
    }
    EXPECT_EQ(place.top(), c.place.top()) << c.name;
    EXPECT_EQ(place.height(), c.place.height()) << c.name;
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
        LabelCase{"lProgEdition", {54, 46, 70, 13}, "(Desktop)", true, false},
        LabelCase{"lVersion", {51, 64, 76, 13}, "version 1.0.0.1", false, false},
        LabelCase{
            "lAbout1", {19, 80, 140, 26}, "Дата последней редакции: 15.12.2026", false, false},
        LabelCase{"lAbout2",
                  {8, 110, 162, 52},
                  "Эта программа разрабатывается с 1 марта 2005 года и дорабатывается по сей день",
                  false,
                  false},
        LabelCase{"lAbout3", {18, 166, 140, 13}, "Программист: Kelvor", false, true},
        LabelCase{"le_mail", {23, 184, 30, 13}, "e-mail:", false, false, true},
        LabelCase{"lkelvor", {56, 184, 99, 13}, "orvalen@example.org", false, false, true},
        LabelCase{"lsite", {17, 199, 19, 13}, "site:", false, false, true},
        LabelCase{
            "lwwwkelvor", {40, 199, 125, 13}, "https://example.org/orvalen", false, false, true}));

TEST(About, FormIsAFixedBoxFilledByItsGroup)
{
    TFormAbout form;
    EXPECT_EQ(form.objectName(), QStringLiteral("FormAbout"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Автор"));
    EXPECT_EQ(form.size(), QSize(178, 253));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.GroupBox->geometry(), QRect(0, 0, 178, 253));
    EXPECT_TRUE(form.GroupBox->title().isEmpty());
    EXPECT_EQ(form.btnClose->geometry(), QRect(38, 221, 100, 24));
    EXPECT_EQ(form.btnClose->text(), QStringLiteral("Закрыть"));
    for (QLabel *link : {form.lkelvor, form.lwwwkelvor}) {
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(form.lAbout2->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(form.lAbout2->wordWrap());
    // Each link follows its caption on the same line.
    EXPECT_GT(form.lkelvor->x(), form.le_mail->geometry().right());
    EXPECT_GT(form.lwwwkelvor->x(), form.lsite->geometry().right());
    form.show();
    form.grab().save(QStringLiteral("/tmp/orvalen_about.png"));
}

TEST(About, LinksHandTheirAddressesToTheDesktop)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    {
        TFormAbout form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.lkelvor, Qt::LeftButton);
        QTest::mouseClick(form.lwwwkelvor, Qt::LeftButton);
        QTest::mouseClick(form.lsite, Qt::LeftButton); // a plain label opens nothing
        // The box stays open whatever the desktop did with the address.
        EXPECT_TRUE(form.isVisible());
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(recorder.opened, (QStringList{QStringLiteral("mailto:orvalen@example.org"),
                                            QStringLiteral("https://example.org/orvalen")}));
}

TEST(About, CloseButtonEndsTheModalBox)
{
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

#include "test_about.moc"
