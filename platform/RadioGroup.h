// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A captioned group of radio buttons with one selected item (ItemIndex, -1 =
// none). `clicked` is emitted whenever the item changes, by the user or by code.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace platform {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    // Replaces the items; buttons are named <objectName>_<index>.
    void SetItems(const QStringList &items);
    int Count() const;

    int ItemIndex() const { return m_index; }
    // An index below -1 is taken as -1, one above the last item as the last.
    void SetItemIndex(int index);

    QRadioButton *Button(int index) const;

signals:
    void clicked();

private:
    void NarrowButtonFaces();
    void LayOutButtons();

    QButtonGroup *m_group = nullptr;
    QList<QRadioButton *> m_buttons;
    int m_index = -1;
};

} // namespace platform
