/*
 * Waits a number of seconds through repeated EventWaiter waits, timed by the Clock's monotonic
 * milliseconds. It counts its nesting, so a pause started inside another pause is refused once
 * kMaxDepth is reached.
 */
#include "app/Pause.h"

#include <algorithm>
#include <cmath>

#include "app/Clock.h"
#include "app/EventWaiter.h"
#include "app/SystemMessages.h"

namespace tutor {

Pause::Pause(EventWaiter& waiter, const Clock& clock, SystemMessages& messages)
    : m_waiter(waiter)
    , m_clock(clock)
    , m_messages(messages)
{
}

void Pause::operator()(double seconds)
{
    m_messages.SysMsg("Common.Pause()", kTrace);
    if (m_depth >= kMaxDepth) {
        m_messages.SysMsg("Pause() called more than 4 times consecutively", kLog);
        return;
    }
    if (!(seconds > 0)) // also NaN
        return;
    ++m_depth;
    // A monotonic end time: a wait across midnight ends on time.
    const long long end = m_clock.monotonicMs() + static_cast<long long>(std::llround(std::min(seconds, 86400.0) * 1000));
    for (long long now = m_clock.monotonicMs(); now < end; now = m_clock.monotonicMs())
        m_waiter.waitMs(static_cast<int>(std::min<long long>(end - now, 1000)));
    --m_depth;
}

} // namespace tutor
