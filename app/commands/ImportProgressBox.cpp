// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commands/ImportProgressBox.h"

#include "platform/MessageBoxes.h"

#include <algorithm>

namespace {

// The progress shows once the import has taken this long ("a moment"), and
// is updated this often.
constexpr int kProgressDelayMs = 400;
constexpr int kProgressStepMs = 50;

} // namespace

ImportProgressBox::ImportProgressBox(QWidget *parent)
    : m_dialog(QStringLiteral("Чтение файла iCalendar…"), QStringLiteral("Отмена"), 0, 0, parent)
{
    m_dialog.setObjectName(QStringLiteral("ImportProgress"));
    m_dialog.setWindowTitle(platform::kApplicationTitle);
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(kProgressDelayMs);
    m_dialog.setAutoReset(false);
    m_dialog.setAutoClose(false);
    m_dialog.setRange(0, 1);
    m_dialog.setValue(0); // starts the delay after which the dialog shows
    m_sinceShown.start();
}

ImportProgress ImportProgressBox::Callback()
{
    return [this](int done, int total) {
        // setValue of a modal dialog handles the pending events; a few times
        // a second is enough.
        if (m_sinceShown.elapsed() >= kProgressStepMs) {
            m_sinceShown.restart();
            m_dialog.setMaximum(std::max(total, 1));
            m_dialog.setValue(std::min(done, total));
        }
        return !m_dialog.wasCanceled();
    };
}

void ImportProgressBox::Close()
{
    m_dialog.close();
}
