#include "TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <pwd.h>
#include <unistd.h>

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

namespace {

void SetPermissionsOfFolderAndFiles(const QString &folder, QFile::Permissions folderMode,
                                    QFile::Permissions fileMode)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(QFile::setPermissions(dir.filePath(name), fileMode)) << name.toStdString();
    EXPECT_TRUE(QFile::setPermissions(folder, folderMode));
}

} // namespace

ScopedReadOnlyFolder::ScopedReadOnlyFolder(const QString &folder) : m_folder(folder)
{
    const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    SetPermissionsOfFolderAndFiles(folder, readable | searchable, readable);
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        m_userChanged = nobody != nullptr && ::seteuid(nobody->pw_uid) == 0;
        EXPECT_TRUE(m_userChanged) << "cannot act as the user 'nobody'";
    }
}

ScopedReadOnlyFolder::~ScopedReadOnlyFolder()
{
    if (m_userChanged) {
        EXPECT_EQ(::seteuid(0), 0);
    }
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    SetPermissionsOfFolderAndFiles(m_folder, owner | QFile::ExeOwner, owner);
}

} // namespace testsupport
