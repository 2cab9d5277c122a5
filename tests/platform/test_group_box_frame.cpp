// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GroupBoxFrame.h"

#include "TestSupport.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using KeptFrameBox = platform::KeptFrameGroupBox;

// The box drawn into a picture of the window's colour at `ratio`, where
// `region` asks (all of it when empty).
QImage Drawn(QGroupBox &box, qreal ratio, const QRegion &region = QRegion())
{
    QImage image(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(box.palette().color(QPalette::Window));
    box.render(&image, QPoint(), region, QWidget::DrawWindowBackground);
    return image;
}

// Counts the paints of the widgets it watches and gathers their regions.
struct PaintWatch : QObject {
    std::map<QObject *, int> paints;
    std::map<QObject *, QRegion> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            painted[watched] += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

} // namespace

// Every look is drawn in turn through one cache, so that a key that missed
// something the frame depends on would copy another look's frame here.
TEST(GroupBoxFrame, PaintsExactlyWhatTheGroupBoxPaintsInEveryLook)
{
    struct Case {
        const char *style;
        bool dark;
        const char *title;
        QSize size;
        bool bold;
        bool enabled;
    };
    const Case cases[] = {
        {"Fusion", false, " Январь ", {166, 173}, false, true},
        {"Fusion", false, " Январь ", {166, 173}, true, true},
        {"Fusion", false, "", {166, 173}, false, true},
        {"Fusion", true, " Январь ", {166, 173}, false, true},
        {"Fusion", false, " Январь ", {166, 173}, false, false},
        {"Fusion", false, " Дни по ", {96, 49}, false, true},
        {"Fusion", false, "2026 - 2027", {504, 360}, true, true},
        {"Windows", false, " Январь ", {166, 173}, false, true},
        {"Windows", true, "", {166, 173}, false, true},
    };
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const Case &c : cases) {
            const std::unique_ptr<QStyle> style(
                QStyleFactory::create(QString::fromLatin1(c.style)));
            ASSERT_NE(style, nullptr) << c.style;
            QGroupBox plain;
            KeptFrameBox kept;
            for (QGroupBox *box : {&plain, static_cast<QGroupBox *>(&kept)}) {
                box->setStyle(style.get());
                box->setPalette(c.dark ? testsupport::DarkPalette() : style->standardPalette());
                QFont font = box->font();
                font.setBold(c.bold);
                box->setFont(font);
                box->setTitle(QString::fromUtf8(c.title));
                box->setEnabled(c.enabled);
                box->resize(c.size);
            }
            const std::string what = std::string(c.style) + (c.dark ? " dark" : " light") + " \"" +
                                     c.title + "\" " + std::to_string(c.size.width()) +
                                     (c.bold ? " bold" : "") + (c.enabled ? "" : " disabled") +
                                     " at " + std::to_string(ratio);
            const QImage reference = Drawn(plain, ratio);
            EXPECT_EQ(Drawn(kept, ratio), reference) << what << ", painted once";
            EXPECT_EQ(Drawn(kept, ratio), reference) << what << ", drawn to be kept";
            EXPECT_EQ(Drawn(kept, ratio), reference) << what << ", copied";
        }
    }
    platform::ClearGroupBoxFrames();
}

// A box the window paints again where the grids in it change: a region of
// several rectangles, each over a hundred lines tall, where Qt splits a copy
// or a stretched picture over its pool of threads.
TEST(GroupBoxFrame, IsCopiedOverARegionWithoutThePoolOfThreads)
{
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox plain;
    KeptFrameBox kept;
    for (QGroupBox *box : {&plain, static_cast<QGroupBox *>(&kept)}) {
        box->setStyle(style.get());
        box->setTitle(QStringLiteral("2026 - 2027"));
        box->resize(504, 360);
    }
    const QRegion grids =
        QRegion(4, 20, 166, 173) + QRegion(172, 20, 166, 173) + QRegion(4, 180, 166, 173);
    Drawn(kept, 1.0);
    Drawn(kept, 1.0); // painted again: the frame is kept
    QImage reference;
    if (!testsupport::ThreadPoolWorkedDuring([&] { reference = Drawn(plain, 1.0, grids); }))
        GTEST_SKIP() << "no /proc to see the threads in";
    QImage copied;
    EXPECT_EQ(testsupport::ThreadPoolWorkedDuring([&] { copied = Drawn(kept, 1.0, grids); }),
              false);
    EXPECT_EQ(copied, reference);
    platform::ClearGroupBoxFrames();
}

// A box painted once keeps no picture of its frame (a window's first paint
// pays for none); painted again, it does, and later paints copy it.
TEST(GroupBoxFrame, IsKeptFromItsSecondPaintOn)
{
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    KeptFrameBox kept;
    kept.setStyle(style.get());
    kept.setTitle(QStringLiteral("2026 - 2027"));
    kept.resize(504, 360);
    const QRegion grids = QRegion(4, 20, 166, 173) + QRegion(172, 20, 166, 173);
    platform::ClearGroupBoxFrames();
    const auto paintUsesPool = [&] {
        return testsupport::ThreadPoolWorkedDuring([&] { Drawn(kept, 1.0, grids); });
    };
    // Whether the style's own paint of such a box fans out here depends on
    // the cores and on seeing the pool's threads (Wine names them otherwise).
    QGroupBox plain;
    plain.setStyle(style.get());
    plain.setTitle(kept.title());
    plain.resize(kept.size());
    const std::optional<bool> stylesOwn =
        testsupport::ThreadPoolWorkedDuring([&] { Drawn(plain, 1.0, grids); });
    if (!stylesOwn || !*stylesOwn)
        GTEST_SKIP() << "the style's own paint shows no pooled thread here";
    EXPECT_EQ(paintUsesPool(), true) << "the first paint is the style's own";
    paintUsesPool(); // drawn to be kept
    EXPECT_EQ(paintUsesPool(), false) << "the third paint copies the kept frame";
    platform::ClearGroupBoxFrames();
}

// A new title paints the old and the new title's places again and nothing
// else: not the labels in the box (a grid's weekday names at every month
// step), and what the window then shows is the box with its new title.
TEST(GroupBoxFrame, ANewTitlePaintsWhereTheTitlesLieAlone)
{
    for (const char *styleName : {"Fusion", "Windows"}) {
        SCOPED_TRACE(styleName);
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_NE(style, nullptr);
        QWidget window;
        window.resize(200, 200);
        auto *box = new KeptFrameBox(&window);
        box->setStyle(style.get());
        box->setGeometry(10, 10, 166, 173);
        box->setTitle(QStringLiteral(" Январь "));
        auto *label = new QLabel(QStringLiteral("Пн"), box);
        label->move(12, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        PaintWatch watch;
        box->installEventFilter(&watch);
        label->installEventFilter(&watch);
        for (const char *title : {" Сентябрь ", " Май ", " Май ", " Декабрь 2027 "}) {
            SCOPED_TRACE(title);
            watch.paints.clear();
            watch.painted.clear();
            platform::SetGroupBoxTitle(*box, QString::fromUtf8(title));
            QCoreApplication::processEvents();
            EXPECT_EQ(box->title(), QString::fromUtf8(title));
            EXPECT_EQ(watch.paints[label], 0);
            EXPECT_FALSE(watch.painted[box].intersects(label->geometry()));
            EXPECT_EQ(window.screen()->grabWindow(window.winId()).toImage(),
                      window.grab().toImage());
        }
        box->removeEventFilter(&watch);
        label->removeEventFilter(&watch);
    }
    platform::ClearGroupBoxFrames();
}
