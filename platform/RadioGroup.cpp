// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioGroup.h"

#include "platform/Fonts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <functional>
#include <qdrawutil.h>

namespace platform {

namespace {

// Room for the caption above the items and for the frame below them.
constexpr int kCaptionHeight = 14;
constexpr int kBottomMargin = 3;
constexpr int kLeftMargin = 8;   // when the widest item leaves room for it
constexpr int kNarrowMargin = 4; // otherwise, so that the item's text shows whole
constexpr int kRightMargin = 1;

// Runs `action` whenever the watched widget is resized or gets another font.
class LayoutWatcher : public QObject {
public:
    LayoutWatcher(QWidget *watched, std::function<void(QEvent::Type)> action)
        : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            m_action(event->type());
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QEvent::Type)> m_action;
};

// The group box of the current style with the caption set into the top line
// of the frame rather than above it.
class CaptionOnFrameStyle : public QProxyStyle {
public:
    explicit CaptionOnFrameStyle(QStyle *base) : QProxyStyle(base->name()) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const int textHeight = box->fontMetrics.height();
        const QRect frame = box->rect.adjusted(0, textHeight / 2, 0, 0);
        switch (part) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxLabel:
            return QRect(box->rect.left() + kCaptionLeft, box->rect.top(),
                         box->fontMetrics.horizontalAdvance(box->text) + 2, textHeight);
        case SC_GroupBoxContents:
            return frame.adjusted(1, textHeight - textHeight / 2, -1, -1);
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // An etched frame, as on the classic group box.
        qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget),
                       box->palette, true, 1, 0);
        if (box->text.isEmpty())
            return;
        // The caption's own strip breaks the frame line.
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(label, box->palette.window());
        drawItemText(painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                     box->state & State_Enabled, box->text, QPalette::WindowText);
    }

private:
    static constexpr int kCaptionLeft = 6;
};

} // namespace

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    // A button checked by the user or by code reports here; the item counts
    // as changed only when it differs from the one already held.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && id != m_index) {
            m_index = id;
            emit clicked();
        }
    });
    new LayoutWatcher(this, [this](QEvent::Type type) {
        if (type == QEvent::FontChange)
            NarrowButtonFaces();
        LayOutButtons();
    });
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        for (int i = 0; i < Count(); ++i)
            m_buttons.at(i)->setObjectName(name + QStringLiteral("_%1").arg(i));
    });
    // The caption sits on the frame line, as on the classic group box, which
    // leaves room for two items in a group 49 pixels high.
    auto *style = new CaptionOnFrameStyle(QGroupBox::style());
    style->setParent(this);
    setStyle(style);
}

void RadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        m_group->addButton(button, int(i));
        m_buttons.append(button);
    }
    NarrowButtonFaces();
    LayOutButtons();
    // Shown once placed: a button shown before it has a size is measured
    // for one. A group not shown yet shows them with itself.
    if (isVisible())
        for (QRadioButton *button : std::as_const(m_buttons))
            button->show();
    // The index held stays as far as the new items reach; no click for that.
    const int index = qMin(m_index, Count() - 1);
    m_index = -1;
    if (index >= 0) {
        const QSignalBlocker blocker(m_group);
        m_buttons.at(index)->setChecked(true);
        m_index = index;
    }
}

int RadioGroup::Count() const
{
    return int(m_buttons.size());
}

void RadioGroup::SetItemIndex(int index)
{
    index = qBound(-1, index, Count() - 1);
    if (index == m_index)
        return;
    m_index = index;
    if (index >= 0) {
        m_buttons.at(index)->setChecked(true);
    } else if (QAbstractButton *checked = m_group->checkedButton()) {
        // An exclusive group keeps one button checked; let go of it briefly.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
    emit clicked();
}

QRadioButton *RadioGroup::Button(int index) const
{
    return index >= 0 && index < Count() ? m_buttons.at(index) : nullptr;
}

void RadioGroup::NarrowButtonFaces()
{
    // The group's face, a little narrower: the classic 8-point face is
    // narrower than the sans-serif that stands in for it, and "горизонтали"
    // must show whole in a group 96 pixels wide. A face narrow as that
    // already is taken as it is.
    QFont narrow;
    if (!DrawnSemiCondensed(font()))
        narrow.setStretch(QFont::SemiCondensed);
    for (QRadioButton *button : std::as_const(m_buttons))
        button->setFont(narrow);
}

void RadioGroup::LayOutButtons()
{
    // The items share the height below the caption evenly, top to bottom.
    if (m_buttons.isEmpty())
        return;
    int widest = 0;
    for (const QRadioButton *button : std::as_const(m_buttons))
        widest = qMax(widest, button->sizeHint().width());
    const int left = qBound(kNarrowMargin, width() - kRightMargin - widest, kLeftMargin);
    const int itemHeight = (height() - kCaptionHeight - kBottomMargin) / Count();
    for (int i = 0; i < Count(); ++i)
        m_buttons.at(i)->setGeometry(left, kCaptionHeight + i * itemHeight,
                                     width() - left - kRightMargin, itemHeight);
}

} // namespace platform
