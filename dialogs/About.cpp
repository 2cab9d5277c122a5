// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/About.h"

#include "dialogs/AboutSettings.h"
#include "platform/Controls.h"
#include "platform/DialogForm.h"
#include "platform/HandlerGuard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {

// Fills a fixed-size modal box from the strings in the about namespace, laid out from top to
// bottom. Labels get fixed places first, then the one-line ones are widened to the font in use.
// The licence text is measured next, because its height decides where the close button goes, and
// the button decides the height of the box. That chain has to run in this order, with fonts,
// alignment and text format set before anything is measured.
enum class Style { Plain, Bold, Italic, BoldItalic };

// Changes only weight and slant in a copy of the label's own font, so face and size stay those the
// label was made with.
QLabel *MakeStyledLabel(QWidget *parent, const QString &objectName, const QRect &place,
                        const QString &text, Style style)
{
    QLabel *label = platform::MakeLabel(parent, objectName, place, text);
    QFont font = label->font();
    font.setBold(style == Style::Bold || style == Style::BoldItalic);
    font.setItalic(style == Style::Italic || style == Style::BoldItalic);
    label->setFont(font);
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

// Widens a label that is too narrow and never shrinks one. The alignment must be set before the
// call, as it decides which way the label grows. A centred label at 34, 108 wide, that needs 130
// in a box of 178 has its centre at 87, so it moves to 87 - 65 = 22.
void FitLabel(QLabel *label, int boxWidth)
{
    const int needed = label->sizeHint().width();
    if (needed <= label->width())
        return;
    QRect place = label->geometry();
    if (label->alignment() & Qt::AlignHCenter)
        place.setLeft(place.center().x() - needed / 2);
    // setLeft above keeps the right edge and so alters the width; this sets the width wanted. The
    // cap of 178 - 8 = 170 also keeps the upper bound of the clamp below from falling under
    // kMargin, which std::clamp requires.
    place.setWidth(std::min(needed, boxWidth - 2 * kMargin));
    place.moveLeft(std::clamp(place.left(), kMargin, boxWidth - kMargin - place.width()));
    label->setGeometry(place);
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
                               QStringLiteral("версия ") + about::kVersion, Style::Plain);
    for (QLabel *centred : {lProgNameEn, lProgNameRu, lProgEdition, lVersion})
        centred->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lAbout1 = MakeNote(GroupBox, QStringLiteral("lAbout1"), {19, 80, 140, 26},
                       QStringLiteral("Дата последней редакции: ") + about::kLastEdit);
    lAbout2 = MakeNote(GroupBox, QStringLiteral("lAbout2"), {8, 110, 162, 52},
                       QStringLiteral("Эта программа разрабатывается с ") + about::kDevelopedSince +
                           QStringLiteral(" и дорабатывается по сей день"));
    lAbout3 = MakeStyledLabel(GroupBox, QStringLiteral("lAbout3"), {18, 166, 140, 13},
                              QStringLiteral("Программист: ") + about::kProgrammer, Style::Italic);
    // The two wrapped notes are left out, since they break their lines instead of growing. lAbout3
    // is not centred, so it grows to the right and moves left only at the margin: 160 wide, it
    // goes from 18 to 14.
    for (QLabel *label : {lProgNameEn, lProgNameRu, lProgEdition, lVersion, lAbout3})
        FitLabel(label, GroupBox->width());

    // The licence below the author, as high as its text needs; the box grows
    // to hold it and the button.
    lLicence = MakeNote(GroupBox, QStringLiteral("lLicence"), {8, 184, 162, 13}, about::kLicence);
    // kLicence holds an HTML link, and both the format and the word wrap affect the height
    // measured below.
    lLicence->setTextFormat(Qt::RichText);
    lLicence->setTextInteractionFlags(Qt::TextBrowserInteraction);
    lLicence->setOpenExternalLinks(true);
    lLicence->setFixedHeight(lLicence->heightForWidth(lLicence->width()));
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap of 8. A
    // licence 65 high ends at row 248, so the button starts at 257 and the box becomes 289 high.
    const int buttonTop = lLicence->geometry().bottom() + 1 + 8;
    btnClose = new QPushButton(QStringLiteral("Закрыть"), GroupBox);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(38, buttonTop, 100, 24);
    // The licence label can take the keyboard focus for its link and was created earlier, so the
    // button is given the focus explicitly.
    btnClose->setFocus();
    const QSize size(178, buttonTop + 24 + 8);
    GroupBox->resize(size);
    setFixedSize(size);
    connect(btnClose, &QPushButton::clicked, this, platform::Guarded([this] { btnCloseClick(); }));
}

void TFormAbout::btnCloseClick()
{
    reject();
}

// Blocks until the box is closed and ignores the result. The form also has a parent, but its
// destructor takes it off the parent's child list, so it is not deleted twice.
void ShowAbout(QWidget *parent)
{
    // The box is freed when this returns, also when an error ends its run.
    const auto form = std::make_unique<TFormAbout>(parent);
    form->exec();
}
