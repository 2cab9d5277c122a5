// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a server's certificate did not verify, in the user's words: the one
// part of the certificates' handling that needs Qt Network.
#include <QList>
#include <QStringList>
#include <QtNetwork/qtnetworkglobal.h>

class QSslError;

#if QT_CONFIG(ssl)
// Why the certificate did not verify, one line per error, in Russian.
QStringList CertificateReasons(const QList<QSslError> &errors);
#endif
