// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help/HelpForm.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The page lives in this library's resources, which a static link keeps only
// when something names them. Outside any namespace, as the resource's
// initialiser is a global function.
static void LoadGuideResource()
{
    Q_INIT_RESOURCE(Help);
}

THelpForm::THelpForm(QWidget *parent) : QDialog(parent)
{
    LoadGuideResource();
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Справка"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    tbHelp = new QTextBrowser(this);
    tbHelp->setObjectName(QStringLiteral("tbHelp"));
    tbHelp->setOpenExternalLinks(false);
    tbHelp->setSource(QUrl(QString::fromLatin1(kHelpPage)));
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tbHelp);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(520, 560);
}

THelpForm *ShowHelp(QWidget *parent)
{
    auto *form = parent->findChild<THelpForm *>(QString(), Qt::FindDirectChildrenOnly);
    if (form == nullptr)
        form = new THelpForm(parent);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
