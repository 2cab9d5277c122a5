// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Сертификат сервера": a certificate that did not verify, asked about once:
// the server, why it did not verify, its SHA-256 fingerprint in hex pairs to
// compare with what the server's keeper says, and a warning when another
// certificate was accepted for the server before. "Доверять" accepts this
// fingerprint for this server; "Не доверять" (the default) refuses it.
#include "app/sync/network/CertificateTrust.h"

#include <QDialog>
#include <functional>

class CertificateQuestion : public QDialog {
    Q_OBJECT
public:
    CertificateQuestion(const CertificateProblem &problem, QWidget *parent);
    const CertificateProblem &Problem() const { return FProblem; }

    // Shows the question without waiting for it (the window goes on); then
    // `accepted` or `refused` (either may be empty).
    static void Ask(const CertificateProblem &problem, QWidget *parent,
                    std::function<void()> accepted, std::function<void()> refused = {});

private:
    CertificateProblem FProblem;
};
