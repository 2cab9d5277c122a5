// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/SyncDialog.h"

#include "app/sync/CertificateQuestion.h"
#include "app/sync/network/SyncNetwork.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Edits a sync account, tries it against the server and lets the user choose or make a calendar.
// The fields themselves hold the edits until Account and Password are called; the dialog saves
// nothing. Check and MakeCalendar both pass through PrepareClient, lock the buttons with Busy and
// go on in a callback when the reply comes. Check also finds FHome, which MakeCalendar needs.
// Certificates accepted on the way gather in FTrusted and leave with the account.
const QString kCalendarName = QStringLiteral("Orvalen");

// Chooses between two messages in PrepareClient; whether a connection is allowed is up to
// MayConnect. QUrl gives an IPv6 host without its brackets, hence the bare ::1.
bool IsThisMachine(const QUrl &url)
{
    const QString host = url.host();
    return host == u"localhost" || host == u"127.0.0.1" || host == u"::1";
}
} // namespace

SyncDialog::SyncDialog(const SyncAccount &account, const QString &password, QWidget *parent)
    : QDialog(parent), FTrusted(account.certificates)
{
    setObjectName(QStringLiteral("SyncDialog"));
    setWindowTitle(QStringLiteral("Синхронизация"));
    FAddress = new QLineEdit(account.address, this);
    FAddress->setObjectName(QStringLiteral("edSyncAddress"));
    FAddress->setPlaceholderText(QStringLiteral("https://сервер"));
    FUser = new QLineEdit(account.user, this);
    FUser->setObjectName(QStringLiteral("edSyncUser"));
    FPassword = new QLineEdit(password, this);
    FPassword->setObjectName(QStringLiteral("edSyncPassword"));
    FPassword->setEchoMode(QLineEdit::Password);
    FPlainHttp = new QCheckBox(QStringLiteral("Разрешить http без шифрования"), this);
    FPlainHttp->setObjectName(QStringLiteral("cbSyncPlainHttp"));
    // Set before the toggled handler is connected, so that opening an account with http already
    // allowed raises no warning.
    FPlainHttp->setChecked(account.plainHttp);
    FPlainHttp->setToolTip(
        QStringLiteral("Пароль и заметки пойдут по сети открытым текстом. Для этого компьютера "
                       "(localhost) разрешено и так."));
    FCheck = new QPushButton(QStringLiteral("Проверить"), this);
    FCheck->setObjectName(QStringLiteral("btSyncCheck"));
    FCalendars = new QComboBox(this);
    FCalendars->setObjectName(QStringLiteral("cbSyncCalendar"));
    // Until a check brings the names, the saved calendar is listed by its address. Without this
    // item, Account would return no calendar for a dialog that was opened and accepted unchanged.
    if (!account.calendar.isEmpty())
        FCalendars->addItem(account.calendar, account.calendar);
    FCreate = new QPushButton(QStringLiteral("Создать «%1»").arg(kCalendarName), this);
    FCreate->setObjectName(QStringLiteral("btSyncCreate"));
    // Stays off until a check has found FHome; Busy turns it on.
    FCreate->setEnabled(false);
    FCheckResult = new QLabel(this);
    FCheckResult->setObjectName(QStringLiteral("lbSyncCheck"));
    FCheckResult->setWordWrap(true);
    FSyncNow = new QPushButton(QStringLiteral("Синхронизировать сейчас"), this);
    FSyncNow->setObjectName(QStringLiteral("btSyncNow"));
    FState = new QLabel(this);
    FState->setObjectName(QStringLiteral("lbSyncState"));
    FState->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Адрес сервера:"), FAddress);
    form->addRow(QStringLiteral("Пользователь:"), FUser);
    form->addRow(QStringLiteral("Пароль:"), FPassword);
    form->addRow(QString(), FPlainHttp);
    auto *calendarRow = new QHBoxLayout;
    calendarRow->addWidget(FCalendars, 1);
    calendarRow->addWidget(FCreate);
    form->addRow(FCheck, FCheckResult);
    form->addRow(QStringLiteral("Календарь:"), calendarRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FSyncNow);
    layout->addWidget(FState);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    connect(FCheck, &QPushButton::clicked, this, &SyncDialog::Check);
    connect(FCreate, &QPushButton::clicked, this, &SyncDialog::MakeCalendar);
    connect(FSyncNow, &QPushButton::clicked, this, [this] {
        // An empty list gives an invalid QVariant, whose string is empty, so this covers both no
        // item and an item without an address.
        if (!FCalendars->currentData().toString().isEmpty())
            emit syncNow();
        else
            FCheckResult->setText(
                QStringLiteral("Сначала выберите календарь (кнопка «Проверить»)."));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FPlainHttp, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking fires toggled again, this time with false, which stops at the first condition
        // and asks nothing more.
        if (on && QMessageBox::warning(this, QStringLiteral("Orvalen"),
                                       QStringLiteral("По http пароль и заметки передаются "
                                                      "открытым текстом. Разрешить?"),
                                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            FPlainHttp->setChecked(false);
    });
}

SyncAccount SyncDialog::Account() const
{
    // The calendar is the item's data, its address, and not the label the user sees. Address and
    // user are trimmed, whereas Password returns its text untouched, since spaces may belong to
    // it.
    return {FAddress->text().trimmed(), FUser->text().trimmed(),
            FCalendars->currentData().toString(), FPlainHttp->isChecked(), FTrusted};
}

QString SyncDialog::Password() const
{
    return FPassword->text();
}

void SyncDialog::ShowState(const QString &state)
{
    FState->setText(state);
}

void SyncDialog::Busy(bool busy, const QString &what)
{
    FCheck->setEnabled(!busy);
    // Reads FHome, so a callback that changes FHome must do so before it calls Busy.
    FCreate->setEnabled(!busy && FHome.isValid());
    if (!what.isEmpty())
        FCheckResult->setText(what);
}

bool SyncDialog::PrepareClient()
{
    // fromUserInput reads a bare host name as http, so an address typed without a scheme can meet
    // the http message below.
    QUrl address = QUrl::fromUserInput(FAddress->text().trimmed());
    if (!address.isValid() || address.host().isEmpty()) {
        FCheckResult->setText(QStringLiteral("Введите адрес сервера, например https://сервер."));
        return false;
    }
    // Made at the first check: a dialog only looked at loads no network.
    if (!FClient) {
        try {
            // If this throws, FClient stays null and the next check tries again.
            FClient = NewDavClient(this);
        } catch (const platform::PlatformError &error) {
            FCheckResult->setText(error.Message());
            return false;
        }
    }
    // Passed on at each attempt, because the fields and FTrusted may have changed since the last
    // one.
    FClient->SetAccount(FUser->text().trimmed(), FPassword->text(), FPlainHttp->isChecked());
    FClient->SetTrustedCertificates(FTrusted);
    // Says which remedy fits: http to another machine can be allowed with the checkbox, while
    // other refused addresses are told to begin with https.
    if (!FClient->MayConnect(address)) {
        FCheckResult->setText(
            address.scheme() == u"http" && !IsThisMachine(address)
                ? QStringLiteral("Адрес без шифрования (http): отметьте «Разрешить http» "
                                 "или введите https://.")
                : QStringLiteral("Адрес должен начинаться с https://."));
        return false;
    }
    return true;
}

void SyncDialog::Check()
{
    if (!PrepareClient())
        return;
    // Comes after PrepareClient, whose early return would otherwise leave the buttons locked with
    // no reply to free them.
    Busy(true, QStringLiteral("Проверка..."));
    FClient->FindCalendars(
        QUrl::fromUserInput(FAddress->text().trimmed()),
        [this](const DavReply &reply, const std::vector<DavCalendar> &calendars, const QUrl &home) {
            // Taken from failed replies too, so that Busy decides about the create button by the
            // latest check.
            FHome = home;
            if (reply.outcome != DavOutcome::Ok) {
                Busy(false, DescribeReply(reply));
                // Does nothing unless the certificate was the trouble. Once it is accepted, the
                // whole check runs again, with the fields as they are then.
                AskCertificate(reply, [this] { Check(); });
                return;
            }
            // Clearing the list loses the selection, so the chosen address is noted first and
            // looked up again among the new items.
            const QString chosen = FCalendars->currentData().toString();
            FCalendars->clear();
            for (const DavCalendar &calendar : calendars)
                FCalendars->addItem(calendar.name.isEmpty() ? calendar.url.path() : calendar.name,
                                    calendar.url.toString());
            const int kept = FCalendars->findData(chosen);
            // If the chosen calendar is gone, findData gives -1 and the list stays on the first
            // item, which a combo box selects by itself when filled.
            if (kept >= 0)
                FCalendars->setCurrentIndex(kept);
            Busy(false, calendars.empty()
                            ? QStringLiteral("Календарей нет: создайте «%1».").arg(kCalendarName)
                            : QStringLiteral("Календарей: %1.").arg(calendars.size()));
        });
}

void SyncDialog::MakeCalendar()
{
    // PrepareClient goes first, since it explains in the dialog what is wrong with the address.
    if (!PrepareClient() || !FHome.isValid())
        return;
    Busy(true, QStringLiteral("Создание календаря..."));
    FClient->MakeCalendar(FHome, kCalendarName, [this](const DavReply &reply, const QUrl &url) {
        if (reply.outcome != DavOutcome::Ok) {
            Busy(false, DescribeReply(reply));
            AskCertificate(reply, [this] { MakeCalendar(); });
            return;
        }
        FCalendars->addItem(kCalendarName, url.toString());
        // The new calendar was appended, so the last index selects it; those found earlier stay in
        // the list.
        FCalendars->setCurrentIndex(FCalendars->count() - 1);
        Busy(false, QStringLiteral("Календарь «%1» создан.").arg(kCalendarName));
    });
}

void SyncDialog::AskCertificate(const DavReply &reply, std::function<void()> again)
{
    if (reply.outcome != DavOutcome::Untrusted || !reply.certificate)
        return;
    // The question stays open after the reply's callback has returned, so the lambda carries a
    // copy and no reference into the reply.
    const CertificateProblem problem = *reply.certificate;
    CertificateQuestion::Ask(problem, this, [this, problem, again = std::move(again)] {
        // Takes the place of a fingerprint accepted earlier for the same server. It must be stored
        // before again, whose PrepareClient hands FTrusted to the client. A refusal has no
        // callback here: the failure text simply stays.
        FTrusted[problem.server] = problem.fingerprint;
        again();
    });
}
