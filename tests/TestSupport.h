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

// Runs `answer` on the next modal widget (message box or dialog) that becomes
// active while `trigger` runs; returns the text of that widget's label when it
// is a message box. Waits up to timeoutMs for the modal widget to appear.
QString AnswerNextModal(const std::function<void()> &trigger,
                        const std::function<void(QWidget *)> &answer, int timeoutMs = 5000);

} // namespace testsupport
