// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The servers' certificates the user accepted although they do not verify:
// per server ("host:port") the SHA-256 fingerprint of the one certificate
// accepted, nothing else (no password, no key). A certificate that does not
// verify is used only while its fingerprint is the one accepted for its
// server; another is asked about again. Kept in one key of the settings.
// Pure logic.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

class QUrl;

// A certificate that did not verify, as the user is asked about it.
struct CertificateProblem {
    QString server;         // "host:port"
    QByteArray fingerprint; // SHA-256 of the server's certificate (32 bytes)
    QStringList reasons;    // why it did not verify, in the user's words
    bool changed = false;   // another certificate was accepted for the server
};

// Accepted fingerprints by server ("host:port", host in lower case).
using TrustedCertificates = std::map<QString, QByteArray>;

// "host:port" of `url` (the scheme's port when none is given).
QString ServerOf(const QUrl &url);
// The fingerprint as upper-case hex pairs: "4F:1C:...".
QString FingerprintText(const QByteArray &fingerprint);
// The settings' value: "host:port=hex" joined by ";"; and back (what does
// not read as such is left out).
QString TrustedCertificatesText(const TrustedCertificates &trusted);
TrustedCertificates ParseTrustedCertificates(const QString &text);
