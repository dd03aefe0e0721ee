/*
 * Gives the real clock: local wall time through localtime_r, and a steady-clock millisecond count
 * that never moves backwards.
 */
#include "app/Clock.h"

#include <chrono>

namespace tutor {

std::tm SystemClock::localNow() const
{
    const std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

long long SystemClock::monotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace tutor
