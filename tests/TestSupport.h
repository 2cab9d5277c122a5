#pragma once
// Small helpers shared by the test binaries.
#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace testsupport {

// Full path of a fixture file in tests/data.
QString DataPath(const QString &name);

// Whole file as raw bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString &path);

// Writes raw bytes, replacing the file; returns false on failure.
bool WriteBytes(const QString &path, const QByteArray &bytes);

// Runs `answer` on the first modal widget (message box or dialog) that becomes
// active while `trigger` runs, and closes it if the answer left it open;
// returns the text of that widget when it is a message box.
QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer);

} // namespace testsupport
