/*
 * Shared helpers for voices: a polling wait that keeps window events running, and a time limit
 * that grows with the text.
 */
#include "ui/platform/SyntheticVoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace tutor::ui {

void SyntheticVoice::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        // Running events lets handlers update the flags done() reads; the short sleep keeps the
        // loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

int SyntheticVoice::speakingLimitMs(const std::string& text)
{
    return 4000 + 150 * static_cast<int>(text.size());
}

} // namespace tutor::ui
