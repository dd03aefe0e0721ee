/*
 * Starts the first mixer program found on the PATH as a detached process, or opens a
 * RecorderWindow that deletes itself when closed.
 */
#include "ui/dialogs/SoundToolLauncherQt.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include "ui/dialogs/RecorderWindow.h"

namespace tutor::ui {

SoundToolLauncherQt::SoundToolLauncherQt(MessageBoxes& boxes)
    : m_boxes(boxes)
{
}

bool SoundToolLauncherQt::startVolumeControl(bool recording)
{
    // Example: for recording, pavucontrol is looked up and started with --tab=2. If it is missing
    // or fails to start, pavucontrol-qt is tried. The result is false when none starts.
    const QStringList arguments{recording ? QStringLiteral("--tab=2") : QStringLiteral("--tab=1")};
    for (const QString& name : m_mixers) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && QProcess::startDetached(program, arguments))
            return true;
    }
    return false;
}

bool SoundToolLauncherQt::startRecorder(const std::string& wavePath)
{
    // A child of the window in front, so a modal screen that opened it does not block it.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    auto* window = new RecorderWindow(QString::fromStdString(wavePath), m_boxes, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace tutor::ui
