// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sync/network/DavClient.h"

// Turns a reply into one Russian sentence for the user, chosen by its outcome and, for some
// outcomes, refined by its certificate, networkError, status or retryAfter.
QString DescribeReply(const DavReply &reply)
{
    switch (reply.outcome) {
    case DavOutcome::Ok:
        return QStringLiteral("Готово.");
    case DavOutcome::Unauthorized:
        return QStringLiteral("Сервер не принял имя пользователя или пароль.");
    case DavOutcome::Conflict:
        return QStringLiteral("Событие на сервере изменилось во время синхронизации.");
    case DavOutcome::Timeout:
        return QStringLiteral("Сервер не ответил вовремя.");
    case DavOutcome::Network:
        return QStringLiteral("Нет связи с сервером или защищённое соединение не установлено "
                              "(сертификат не проверен).");
    case DavOutcome::Untrusted:
        // The certificate is optional even with Untrusted, so it is tested before its server and
        // reasons are read.
        return reply.certificate
                   ? QStringLiteral("Сертификат сервера %1 не прошёл проверку (%2) и не принят.")
                         .arg(reply.certificate->server,
                              reply.certificate->reasons.join(QStringLiteral("; ")))
                   : QStringLiteral("Сертификат сервера не прошёл проверку и не принят.");
    case DavOutcome::Refused:
        // A networkError that has text is returned unchanged; the fixed sentence serves only when
        // it is empty.
        return reply.networkError.isEmpty()
                   ? QStringLiteral("Запрос не отправлен: адрес небезопасен.")
                   : reply.networkError;
    case DavOutcome::BadAnswer:
        return QStringLiteral("Ответ сервера не удалось прочитать.");
    case DavOutcome::HttpError:
        // Both conditions are needed: retryAfter is -1 without a Retry-After, and a 503 of that
        // kind falls through to the general sentence with its number. A wait of 0 seconds still
        // counts as given.
        if (reply.status == 503 && reply.retryAfter >= 0)
            return QStringLiteral("Сервер занят (503), повтор через %1 с.").arg(reply.retryAfter);
        if (reply.status == 404)
            return QStringLiteral("На сервере нет такого календаря (404).");
        return QStringLiteral("Сервер ответил ошибкой %1.").arg(reply.status);
    }
    // The switch has no default, so a compiler can warn when a new DavOutcome lacks a case; only a
    // value outside the enumerators gets here.
    return QString();
}
