#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <sys/resource.h>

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
                        const std::function<void(QWidget *)> &answer)
{
    // Polls for the modal widget for as long as the trigger runs: a modal
    // widget that takes long to appear on a loaded machine is still answered,
    // and a trigger that shows none simply returns.
    QString text;
    // A modal widget is answered only from inside its own event loop: one
    // closed while it is still being shown would leave exec() waiting.
    const int outerLoops = QThread::currentThread()->loopLevel();
    QPointer<QTimer> poller = new QTimer(qApp);
    poller->setInterval(10);
    QObject::connect(poller, &QTimer::timeout, poller, [&, timer = poller.data()]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || QThread::currentThread()->loopLevel() <= outerLoops)
            return;
        timer->stop();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            text = box->text();
        QPointer<QWidget> guard = modal;
        answer(modal);
        // An answer that failed half-way (a failed assertion) must not leave
        // the modal loop running for ever.
        if (guard && guard->isVisible()) {
            if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                dialog->reject();
            else
                guard->close();
        }
    });
    poller->start();
    trigger();
    delete poller.data();
    return text;
}

void ChooseItem(QComboBox *combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(long long bytes)
{
    rlimit limit{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    m_savedLimit = limit.rlim_cur;
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_savedLimit);
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::signal(SIGXFSZ, m_savedHandler);
}

} // namespace testsupport
