// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/About.h"

#include "dialogs/AboutSettings.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/HandlerGuard.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

enum class Style { Plain, Bold, Italic, BoldItalic, Link };

QLabel *MakeStyledLabel(QWidget *parent, const QString &objectName, const QRect &place,
                        const QString &text, Style style)
{
    QLabel *label = platform::MakeLabel(parent, objectName, place, text);
    QFont font = label->font();
    font.setBold(style == Style::Bold || style == Style::BoldItalic);
    font.setItalic(style == Style::Italic || style == Style::BoldItalic);
    font.setUnderline(style == Style::Link);
    label->setFont(font);
    if (style == Style::Link) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(palette);
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

// A centred, word-wrapped label.
QLabel *MakeNote(QWidget *parent, const QString &objectName, const QRect &place,
                 const QString &text)
{
    QLabel *label = MakeStyledLabel(parent, objectName, place, text, Style::Plain);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// The places are laid out for a narrow 8-point face. Where the system's face
// is wider, a one-line label grows to its text (about its centre when its text
// is centred) and stays inside the box with a margin.
constexpr int kMargin = 4;

void FitLabel(QLabel *label, int boxWidth)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    QRect place = label->geometry();
    if (label->alignment() & Qt::AlignHCenter)
        place.setLeft(place.center().x() - needed / 2);
    place.setWidth(std::min(needed, boxWidth - 2 * kMargin));
    place.moveLeft(std::clamp(place.left(), kMargin, boxWidth - kMargin - place.width()));
    label->setGeometry(place);
}

// A caption and its link on one line: the link follows the caption, and the
// pair moves left, then takes a smaller size, until it fits the box.
void FitRow(QLabel *caption, QLabel *link, int boxWidth)
{
    constexpr int kGap = 3;
    const QRect captionPlace = caption->geometry();
    const QRect linkPlace = link->geometry();
    for (int pixels = caption->fontInfo().pixelSize(); pixels >= 8; --pixels) {
        for (QLabel *label : {caption, link}) {
            QFont font = label->font();
            font.setPixelSize(pixels);
            label->setFont(font);
        }
        QRect first = captionPlace;
        first.setWidth(std::max(first.width(), caption->sizeHint().width()));
        QRect second = linkPlace;
        second.setWidth(std::max(second.width(), link->sizeHint().width()));
        second.moveLeft(std::max(second.left(), first.right() + 1 + kGap));
        const int overflow = std::max(0, second.right() + 1 - (boxWidth - kMargin));
        const int room = first.left() - kMargin;
        if (overflow <= room || pixels == 8) {
            const int shift = std::min(overflow, room);
            caption->setGeometry(first.translated(-shift, 0));
            link->setGeometry(second.translated(-shift, 0));
            return;
        }
    }
}

void OpenAddress(const QString &address)
{
    // Whether a handler took the address is not examined: nothing is reported.
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent)
{
    platform::SetUpDialogForm(*this, QStringLiteral("FormAbout"), QStringLiteral("Автор"),
                              QSize(178, 253), platform::FormFont::Points8);

    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    GroupBox->setGeometry(0, 0, 178, 253);

    lProgNameEn = MakeStyledLabel(GroupBox, QStringLiteral("lProgNameEn"), {34, 14, 108, 13},
                                  about::kProductName, Style::BoldItalic);
    lProgNameRu = MakeStyledLabel(GroupBox, QStringLiteral("lProgNameRu"), {29, 29, 119, 13},
                                  about::kProductName, Style::BoldItalic);
    lProgEdition = MakeStyledLabel(GroupBox, QStringLiteral("lProgEdition"), {54, 46, 70, 13},
                                   about::kEdition, Style::Bold);
    lVersion = MakeStyledLabel(GroupBox, QStringLiteral("lVersion"), {51, 64, 76, 13},
                               QStringLiteral("version ") + about::kVersion, Style::Plain);
    for (QLabel *centred : {lProgNameEn, lProgNameRu, lProgEdition, lVersion})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lAbout1 = MakeNote(GroupBox, QStringLiteral("lAbout1"), {19, 80, 140, 26},
                       QStringLiteral("Дата последней редакции: ") + about::kLastEdit);
    lAbout2 = MakeNote(GroupBox, QStringLiteral("lAbout2"), {8, 110, 162, 52},
                       QStringLiteral("Эта программа разрабатывается с ") + about::kDevelopedSince +
                           QStringLiteral(" и дорабатывается по сей день"));
    lAbout3 = MakeStyledLabel(GroupBox, QStringLiteral("lAbout3"), {18, 166, 140, 13},
                              QStringLiteral("Программист: ") + about::kProgrammer, Style::Italic);
    le_mail = MakeStyledLabel(GroupBox, QStringLiteral("le_mail"), {23, 184, 30, 13},
                              QStringLiteral("e-mail:"), Style::Plain);
    lkelvor = MakeStyledLabel(GroupBox, QStringLiteral("lkelvor"), {56, 184, 99, 13},
                              about::kMakerEmail, Style::Link);
    lsite = MakeStyledLabel(GroupBox, QStringLiteral("lsite"), {17, 199, 19, 13},
                            QStringLiteral("site:"), Style::Plain);
    lwwwkelvor = MakeStyledLabel(GroupBox, QStringLiteral("lwwwkelvor"), {40, 199, 125, 13},
                                 about::kMakerWebsite, Style::Link);
    for (QLabel *label : {lProgNameEn, lProgNameRu, lProgEdition, lVersion, lAbout3})
        FitLabel(label, GroupBox->width());
    FitRow(le_mail, lkelvor, GroupBox->width());
    FitRow(lsite, lwwwkelvor, GroupBox->width());
    lkelvor->installEventFilter(this);
    lwwwkelvor->installEventFilter(this);

    btnClose = new QPushButton(QStringLiteral("Закрыть"), GroupBox);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(38, 221, 100, 24);
    btnClose->setFocus();
    connect(btnClose, &QPushButton::clicked, this, platform::Guarded([this] { btnCloseClick(); }));
}

bool TFormAbout::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no click: a left release inside it counts as one.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *label = qobject_cast<QLabel *>(watched);
        if (mouse->button() == Qt::LeftButton && label != nullptr &&
            label->rect().contains(mouse->position().toPoint())) {
            if (watched == lkelvor)
                platform::RunGuarded([this] { lkelvorClick(); });
            else if (watched == lwwwkelvor)
                platform::RunGuarded([this] { lwwwkelvorClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAbout::lkelvorClick()
{
    // The fixed address, the same one the label shows.
    OpenAddress(QStringLiteral("mailto:") + about::kMakerEmail);
}

void TFormAbout::lwwwkelvorClick()
{
    OpenAddress(lwwwkelvor->text());
}

void TFormAbout::btnCloseClick()
{
    reject();
}

void ShowAbout(QWidget *parent)
{
    // The box is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TFormAbout>(parent);
    form->exec();
}
