/*
 * Runs a local event loop until a one-shot timer quits it; non-positive waits return at once.
 */
#include "ui/platform/QtEventWaiter.h"

#include <QEventLoop>
#include <QTimer>

namespace tutor::ui {

void QtEventWaiter::waitMs(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tutor::ui
