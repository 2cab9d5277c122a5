// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/PasswordStore.h"

#include <QTimer>

#ifdef ORVALEN_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {
// Keeps the password of one account in memory and, when built with ORVALEN_KEYCHAIN, in the
// system's keyring through asynchronous QtKeychain jobs. Write and Forget change the memory before
// their job starts, so a Read right after them already sees the new state. A Read that finds the
// password in the keyring fills the memory for the next one. FNoKeyring follows the outcome of
// reads and writes and is what NoKeyringReason returns.
const QString kService = QStringLiteral("Orvalen CalDAV");
const QString kNoKeyring = QStringLiteral(
    "Системное хранилище паролей не отвечает: пароль запомнен только до выхода из программы.");

#ifdef ORVALEN_KEYCHAIN
// The keyring's key of an account's entry. The Credential Manager names an
// entry by its key alone (QtKeychain leaves the service out there), so on
// Windows the key carries the program's name: another program's entry for
// the same "user@host" stays apart, and the user sees whose entry it is.
QString KeyringKey(const QString &account)
{
#ifdef Q_OS_WIN
    return kService + QStringLiteral(": ") + account;
#else
    return account;
#endif
}
#endif
} // namespace

PasswordStore::PasswordStore(QObject *parent) : PasswordKeeper(parent) {}

void PasswordStore::Read(const QString &account, std::function<void(std::optional<QString>)> done)
{
    if (FRemembered && FAccount == account) {
        // The password is copied into the lambda, so a Write or Forget before the timer fires does
        // not change this answer. The timer keeps `done` from running inside Read.
        QTimer::singleShot(0, this, [done, p = FRemembered] { done(p); });
        return;
    }
#ifdef ORVALEN_KEYCHAIN
    auto *job = new QKeychain::ReadPasswordJob(kService, this);
    job->setAutoDelete(true);
    job->setKey(KeyringKey(account));
    // With the store as context, the handler is not called once the store is gone. The job is
    // still valid here, since its automatic deletion is deferred.
    connect(job, &QKeychain::Job::finished, this, [this, job, account, done] {
        if (job->error() == QKeychain::NoError) {
            FNoKeyring.clear();
            FRemembered = job->textData();
            FAccount = account;
            done(FRemembered);
            return;
        }
        // A missing entry means that the keyring did answer, so it is no reason to report one as
        // absent.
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
    // Remembered whether or not the keyring takes it, so that the password works until the program
    // ends.
    FRemembered = password;
    FAccount = account;
#ifdef ORVALEN_KEYCHAIN
    auto *job = new QKeychain::WritePasswordJob(kService, this);
    job->setAutoDelete(true);
    job->setKey(KeyringKey(account));
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, job, done] {
        const bool kept = job->error() == QKeychain::NoError;
        // A later success clears the reason left by an earlier failure.
        FNoKeyring = kept ? QString() : kNoKeyring;
        if (done)
            done(kept);
    });
    job->start();
#else
    if (done)
        QTimer::singleShot(0, this, [done] { done(false); });
#endif
}

void PasswordStore::Forget(const QString &account, std::function<void()> done)
{
    // The memory may hold another account's password, which must stay.
    if (FAccount == account) {
        FRemembered.reset();
        FAccount.clear();
    }
#ifdef ORVALEN_KEYCHAIN
    auto *job = new QKeychain::DeletePasswordJob(kService, this);
    job->setAutoDelete(true);
    job->setKey(KeyringKey(account));
    connect(job, &QKeychain::Job::finished, this, [done] {
        if (done)
            done();
    });
    job->start();
#else
    if (done)
        QTimer::singleShot(0, this, done);
#endif
}
