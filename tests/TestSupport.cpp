#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace testsupport {

QString DataPath(const QString &name)
{
    return QStringLiteral(ORVALEN_TEST_DATA) + QLatin1Char('/') + name;
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer, int timeoutMs)
{
    QString text;
    QElapsedTimer clock;
    clock.start();
    QPointer<QTimer> poller = new QTimer(qApp);
    poller->setInterval(10);
    QObject::connect(poller, &QTimer::timeout, poller, [&, timer = poller.data()]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                text = box->text();
            answer(modal);
        } else if (clock.elapsed() > timeoutMs) {
            timer->stop();
        }
    });
    poller->start();
    trigger();
    delete poller.data();
    return text;
}

} // namespace testsupport
