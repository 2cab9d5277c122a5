// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UpDown.h"

#include "platform/SignedDigits.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace platform {

namespace {

constexpr int kLowest = std::numeric_limits<qint16>::min();
constexpr int kHighest = std::numeric_limits<qint16>::max();

QToolButton *MakeArrowButton(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    // Smaller than a tool button likes to be: the spinner is 15 x 21.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setMinimumSize(1, 1);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The edit box keeps the focus while the arrows are clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    m_up = MakeArrowButton(this, Qt::UpArrow);
    m_down = MakeArrowButton(this, Qt::DownArrow);
    // Up above down, each half of the height, whatever size the spinner gets.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // The arrows are found by name: <spinner>_up and <spinner>_down.
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        m_up->setObjectName(name + QStringLiteral("_up"));
        m_down->setObjectName(name + QStringLiteral("_down"));
    });
    connect(m_up, &QToolButton::clicked, this, [this] { Step(btNext); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(btPrev); });
    resize(15, 21);
}

void UpDown::SetAssociate(QLineEdit *edit)
{
    if (m_edit) {
        m_edit->removeEventFilter(this);
        disconnect(m_edit, nullptr, this, nullptr);
    }
    m_edit = edit;
    if (m_edit) {
        m_edit->installEventFilter(this);
        // Forget the box when it goes first, so no dangling pointer stays.
        connect(m_edit, &QObject::destroyed, this, [this] { m_edit = nullptr; });
        SetPosition(m_position);
    }
}

void UpDown::SetMin(int min)
{
    m_min = qBound(kLowest, min, kHighest);
    if (m_max < m_min)
        m_max = m_min;
    SetPosition(qint16(qBound(m_min, int(m_position), m_max)));
}

void UpDown::SetMax(int max)
{
    m_max = qBound(kLowest, max, kHighest);
    if (m_min > m_max)
        m_min = m_max;
    SetPosition(qint16(qBound(m_min, int(m_position), m_max)));
}

qint16 UpDown::Position()
{
    if (!m_edit)
        return m_position;
    // Digits without grouping only; anything else keeps the old position.
    const QString text = m_edit->text();
    const int value = text.toInt();
    if (IsSignedDigits(text, 1, 9) && value >= m_min && value <= m_max)
        m_position = qint16(value);
    return m_position;
}

void UpDown::SetPosition(qint16 position)
{
    m_position = qint16(qBound(m_min, int(position), m_max));
    if (m_edit)
        m_edit->setText(QString::number(m_position));
}

void UpDown::SetArrowNames(const QString &up, const QString &down)
{
    m_up->setAccessibleName(up);
    m_down->setAccessibleName(down);
}

void UpDown::Step(Button button)
{
    bool allowChange = true;
    emit changing(allowChange);
    if (!allowChange)
        return;
    // Read after `changing`: its handler may have moved the position.
    const int from = Position();
    const int to = button == btNext ? from + 1 : from - 1;
    if (to < m_min || to > m_max)
        return;
    SetPosition(qint16(to));
    emit click(button);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? btNext : btPrev);
            return true;
        }
    }
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        // The focus moved on inside the window: what was typed and not
        // confirmed goes, so the box shows the year shown everywhere else.
        // A box or another program taking the window's focus keeps it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            SetPosition(m_position);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
