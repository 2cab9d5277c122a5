// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/CertificateReasons.h"

#if QT_CONFIG(ssl)
#include <QSslError>

// Turns the errors of a TLS handshake into sentences for the user. Several error codes that come
// to the same thing for a reader share one sentence, and a code without its own sentence gets a
// general one with Qt's description. The list keeps the order of first appearance and is empty for
// no errors.
QStringList CertificateReasons(const QList<QSslError> &errors)
{
    QStringList reasons;
    for (const QSslError &error : errors) {
        QString reason;
        switch (error.error()) {
        case QSslError::SelfSignedCertificate:
            reason = QStringLiteral("сертификат подписан им самим, никто другой его не заверил");
            break;
        // These codes differ in where the chain breaks, but for the user each means an issuer the
        // system does not know.
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
            reason = QStringLiteral("сертификат заверен центром, которого нет среди доверенных "
                                    "в системе");
            break;
        case QSslError::HostNameMismatch:
            reason = QStringLiteral("сертификат выдан не для этого имени сервера");
            break;
        case QSslError::CertificateExpired:
            reason = QStringLiteral("срок действия сертификата истёк");
            break;
        case QSslError::CertificateNotYetValid:
            reason = QStringLiteral("срок действия сертификата ещё не начался");
            break;
        case QSslError::CertificateRevoked:
            reason = QStringLiteral("сертификат отозван");
            break;
        default:
            reason = QStringLiteral("сертификат не прошёл проверку (%1)").arg(error.errorString());
            break;
        }
        // One bad chain often raises several of the codes above; the sentence is then shown once.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    return reasons;
}
#endif
