// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GroupBoxFrame.h"

#include "TestSupport.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A group box that paints itself through the kept frames.
class KeptFrameBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        platform::PaintGroupBox(*this, option, painter);
    }
};

// The box drawn into a picture of the window's colour at `ratio`.
QImage Drawn(QGroupBox &box, qreal ratio)
{
    QImage image(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(box.palette().color(QPalette::Window));
    box.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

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
            EXPECT_EQ(Drawn(kept, ratio), reference) << what << ", drawn first";
            EXPECT_EQ(Drawn(kept, ratio), reference) << what << ", copied";
        }
    }
    platform::ClearGroupBoxFrames();
}
