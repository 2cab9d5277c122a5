#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <functional>

namespace platform {

namespace {

// Room for the caption above the items and for the frame below them.
constexpr int kCaptionHeight = 14;
constexpr int kBottomMargin = 3;
constexpr int kLeftMargin = 8;   // when the widest item leaves room for it
constexpr int kNarrowMargin = 4; // otherwise, so that the item's text shows whole
constexpr int kRightMargin = 1;

// Runs `action` whenever the watched widget is resized or gets another font.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QWidget *watched, std::function<void()> action)
        : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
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
    new ResizeWatcher(this, [this] { LayOutButtons(); });
    // The caption sits on the frame line, as on the classic group box, which
    // leaves room for two items in a group 49 pixels high.
    setStyleSheet(QStringLiteral(
        "platform--RadioGroup { border: 1px solid palette(mid); border-radius: 2px;"
        " margin-top: 6px; }"
        "platform--RadioGroup::title { subcontrol-origin: margin; left: 6px; padding: 0 1px; }"
        "QRadioButton { spacing: 3px; }"));
}

void RadioGroup::SetItems(const QStringList &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        // The group's face, a little narrower: the classic 8-point face is
        // narrower than the sans-serif that stands in for it, and "горизонтали"
        // must show whole in a group 96 pixels wide.
        QFont narrow;
        narrow.setStretch(QFont::SemiCondensed);
        button->setFont(narrow);
        m_group->addButton(button, int(i));
        m_buttons.append(button);
        button->show();
    }
    LayOutButtons();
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
