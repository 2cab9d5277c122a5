// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/CertificateQuestion.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks the user whether to trust a server certificate that failed its check, and hands the answer
// to callbacks. Ask makes the dialog on the heap, the constructor lays out the problem's server,
// reasons, warning and fingerprint from top to bottom, and the buttons end it through accept or
// reject. Both endings arrive at the finished handler in Ask, which calls the matching callback.
// The dialog keeps its own copy of the problem, so the caller's may go once the call returns.
QLabel *Line(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Server names and error texts come from outside the program; as plain text, a tag in them is
    // shown as typed and not rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Sixteen pairs a line, so that the 32 pairs read as two lines to compare.
QString FingerprintLines(const QByteArray &fingerprint)
{
    const QString pairs = FingerprintText(fingerprint);
    // A pair takes three characters with its colon, so sixteen pairs step by 48.
    constexpr int kLineChars = 16 * 3;
    QStringList lines;
    // Each piece takes 47 characters and leaves out the colon that would end the line. 32 bytes
    // make 32 * 3 - 1 = 95 characters, so the pieces start at 0 and 48 and both are 47 long.
    for (qsizetype at = 0; at < pairs.size(); at += kLineChars)
        lines << pairs.mid(at, kLineChars - 1);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CertificateQuestion::CertificateQuestion(const CertificateProblem &problem, QWidget *parent)
    : QDialog(parent), FProblem(problem)
{
    setObjectName(QStringLiteral("SyncCertificateQuestion"));
    setWindowTitle(QStringLiteral("Сертификат сервера"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Line(this, "lbCertificateServer",
                           QStringLiteral("Сервер синхронизации: %1").arg(problem.server)));
    QStringList reasons;
    for (const QString &reason : problem.reasons)
        reasons << QStringLiteral("• ") + reason;
    layout->addWidget(Line(this, "lbCertificateReasons",
                           QStringLiteral("Его сертификат не прошёл проверку:\n") +
                               reasons.join(QLatin1Char('\n'))));
    if (problem.changed) {
        QLabel *changed = Line(
            this, "lbCertificateChanged",
            QStringLiteral("Это не тот сертификат, который вы приняли для этого сервера раньше. "
                           "Если его не меняли, соединение может быть перехвачено: не "
                           "доверяйте, пока не узнаете у хозяина сервера."));
        // Starts from the label's own font, so that just the weight differs from the other lines.
        QFont bold = changed->font();
        bold.setBold(true);
        changed->setFont(bold);
        layout->addWidget(changed);
    }
    layout->addWidget(Line(this, "lbCertificateFingerprintCaption",
                           QStringLiteral("Отпечаток сертификата (SHA-256):")));
    QLabel *fingerprint =
        Line(this, "lbCertificateFingerprint", FingerprintLines(problem.fingerprint));
    // Line turned wrapping on; here a wrapped row would spoil the sixteen pairs a line, and the
    // fixed font below keeps the pairs in columns.
    fingerprint->setWordWrap(false);
    fingerprint->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fingerprint);
    layout->addWidget(
        Line(this, "lbCertificateQuestion",
             QStringLiteral("Сравните отпечаток с тем, что сообщил хозяин сервера. Доверять "
                            "этому сертификату? Пароль и заметки пойдут на сервер, только "
                            "пока он тот же; если сертификат сменится, программа спросит "
                            "снова.")));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *trust =
        buttons->addButton(QStringLiteral("Доверять"), QDialogButtonBox::AcceptRole);
    trust->setObjectName(QStringLiteral("btCertificateTrust"));
    // Buttons in a QDialog are auto-default: with the focus on this one, Enter would press it.
    // Turned off, Enter stays with the refusing button.
    trust->setAutoDefault(false);
    QPushButton *refuse =
        buttons->addButton(QStringLiteral("Не доверять"), QDialogButtonBox::RejectRole);
    refuse->setObjectName(QStringLiteral("btCertificateRefuse"));
    refuse->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(440);
}

void CertificateQuestion::Ask(const CertificateProblem &problem, QWidget *parent,
                              std::function<void()> accepted, std::function<void()> refused)
{
    auto *question = new CertificateQuestion(problem, parent);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // finished comes for the buttons, Escape and closing the window alike, and whatever is not
    // Accepted counts as refused. Calling an empty std::function throws, hence the test of each
    // callback.
    connect(question, &QDialog::finished, question,
            [accepted = std::move(accepted), refused = std::move(refused)](int result) {
                if (result == QDialog::Accepted && accepted)
                    accepted();
                else if (result != QDialog::Accepted && refused)
                    refused();
            });
    // open returns at once, so the code after Ask runs before there is an answer.
    question->open();
}
