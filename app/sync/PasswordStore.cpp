// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/PasswordStore.h"

#include <QTimer>

#ifdef ORVALEN_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {
// Holds the password of one account in memory and, when built with the keychain, in the system's
// store too. Read answers from memory if the account matches and otherwise asks the keychain;
// Write fills the memory first and the keychain after it. FNoKeyring carries the sentence that
// tells the user why a password will not outlast the program.
const QString kService = QStringLiteral("Orvalen CalDAV");
const QString kNoKeyring = QStringLiteral(
    "Системное хранилище паролей не отвечает: пароль запомнен только до выхода из программы.");
} // namespace

PasswordStore::PasswordStore(QObject *parent) : QObject(parent) {}

void PasswordStore::Read(const QString &account, std::function<void(std::optional<QString>)> done)
{
    if (FRemembered && FAccount == account) {
        // Posted and not called directly, so that done runs after Read has returned, with the
        // password as it was at the call. With this as the context, nothing is called once the
        // store is gone.
        QTimer::singleShot(0, this, [done, p = FRemembered] { done(p); });
        return;
    }
#ifdef ORVALEN_KEYCHAIN
    auto *job = new QKeychain::ReadPasswordJob(kService, this);
    job->setAutoDelete(true);
    job->setKey(account);
    connect(job, &QKeychain::Job::finished, this, [this, job, account, done] {
        if (job->error() == QKeychain::NoError) {
            FNoKeyring.clear();
            // Memory holds a single account, so this replaces the password of another one read
            // before.
            FRemembered = job->textData();
            FAccount = account;
            done(FRemembered);
            return;
        }
        // A missing entry means that the keychain works and just has no password yet, so it is no
        // reason to complain. The caller gets nullopt in both cases.
        if (job->error() != QKeychain::EntryNotFound)
            FNoKeyring = kNoKeyring;
        done(std::nullopt);
    });
    job->start();
#else
    FNoKeyring = QStringLiteral("Программа собрана без системного хранилища паролей: пароль "
                                "запомнен только до выхода из программы.");
    QTimer::singleShot(0, this, [done] { done(std::nullopt); });
#endif
}

void PasswordStore::Write(const QString &account, const QString &password,
                          std::function<void(bool)> done)
{
    // Remembered before the job runs, so a Read during the write, or after it failed, still finds
    // the password.
    FRemembered = password;
    FAccount = account;
#ifdef ORVALEN_KEYCHAIN
    auto *job = new QKeychain::WritePasswordJob(kService, this);
    job->setAutoDelete(true);
    job->setKey(account);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, job, done] {
        const bool kept = job->error() == QKeychain::NoError;
        // A successful write also takes back an earlier complaint.
        FNoKeyring = kept ? QString() : kNoKeyring;
        if (done)
            done(kept);
    });
    job->start();
#else
    // false says that the password is not kept beyond this run of the program, though Read will
    // find it until then.
    if (done)
        QTimer::singleShot(0, this, [done] { done(false); });
#endif
}
