// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/CertificateTrust.h"

#include <QUrl>

namespace {
// Names servers as host:port and keeps their accepted fingerprints as one line of text, server=hex
// joined by semicolons, which can be read back.
constexpr qsizetype kFingerprintBytes = 32;
}

QString ServerOf(const QUrl &url)
{
    return url.host().toLower() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == u"http" ? 80 : 443));
}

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
        // An entry without a server name or an equals sign is skipped, the others still count.
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString hex = entry.mid(equals + 1).trimmed();
        const QByteArray fingerprint = QByteArray::fromHex(hex.toLatin1());
        // fromHex skips characters that are not hex, so the text's length is checked too: 64
        // digits for 32 bytes.
        if (fingerprint.size() != kFingerprintBytes || hex.size() != 2 * kFingerprintBytes)
            continue;
        trusted[entry.left(equals).trimmed().toLower()] = fingerprint;
    }
    return trusted;
}
