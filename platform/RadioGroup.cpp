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
constexpr int kLeftMargin = 8;

// Runs `action` whenever the watched widget is resized.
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
        if (event->type() == QEvent::Resize)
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
    const int itemHeight = (height() - kCaptionHeight - kBottomMargin) / Count();
    for (int i = 0; i < Count(); ++i)
        m_buttons.at(i)->setGeometry(kLeftMargin, kCaptionHeight + i * itemHeight,
                                     width() - kLeftMargin - 2, itemHeight);
}

} // namespace platform
