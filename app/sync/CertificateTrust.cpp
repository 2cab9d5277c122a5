// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/CertificateTrust.h"

#include <QUrl>
#if QT_CONFIG(ssl)
#include <QSslError>
#endif

namespace {
// Converts what is known about server certificates between its forms: a server's key, a
// fingerprint to read, the accepted certificates as one settings string, and verification errors
// as sentences for the user. TrustedCertificatesText and ParseTrustedCertificates are a pair and
// must keep to the same form, server=hex joined with semicolons. The parser skips entries it can't
// use and goes on with the rest.
constexpr qsizetype kFingerprintBytes = 32;
}

// The key names host and port, so two ports of one host are trusted separately. Without a port in
// the address, http gives 80 and other schemes 443: https with the host Example becomes
// "example:443".
QString ServerOf(const QUrl &url)
{
    return url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == u"http" ? 80 : 443));
}

// For reading, not for the settings: bytes AB 0C become "AB:0C", while the stored form has neither
// colons nor capitals.
QString FingerprintText(const QByteArray &fingerprint)
{
    return QString::fromLatin1(fingerprint.toHex(':').toUpper());
}

QString TrustedCertificatesText(const TrustedCertificates &trusted)
{
    QStringList entries;
    for (const auto &[server, fingerprint] : trusted)
        entries << server + QLatin1Char('=') + QString::fromLatin1(fingerprint.toHex());
    return entries.join(QLatin1Char(';'));
}

TrustedCertificates ParseTrustedCertificates(const QString &text)
{
    TrustedCertificates trusted;
    for (const QString &entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Hex digits hold no equals sign, so the last one ends the server's name. -1 means there
        // is none, 0 that the name is empty; both skip the entry.
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString hex = entry.mid(equals + 1).trimmed();
        const QByteArray fingerprint = QByteArray::fromHex(hex.toLatin1());
        // fromHex passes over characters that are not hex digits, so the byte count alone would
        // accept a longer text with strays in it. The text must be 64 characters as well.
        if (fingerprint.size() != kFingerprintBytes || hex.size() != 2 * kFingerprintBytes)
            continue;
        // Lower case matches the keys ServerOf makes. If a server is listed twice, the later entry
        // wins.
        trusted[entry.left(equals).trimmed().toLower()] = fingerprint;
    }
    return trusted;
}

#if QT_CONFIG(ssl)
QStringList CertificateReasons(const QList<QSslError> &errors)
{
    QStringList reasons;
    for (const QSslError &error : errors) {
        QString reason;
        switch (error.error()) {
        case QSslError::SelfSignedCertificate:
            reason = QStringLiteral("сертификат подписан им самим, никто другой его не заверил");
            break;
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
        // One broken chain can raise several errors that share a sentence, such as a missing
        // issuer and an unverifiable first certificate; the user reads it once.
        if (!reasons.contains(reason))
            reasons << reason;
    }
    return reasons;
}
#endif
