#pragma once

#include <ctime>

namespace tutor {

// Local wall-clock time and a monotonic millisecond counter; tests set both.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm localNow() const = 0;
    virtual long long monotonicMs() const = 0;
};

// The real clock.
class SystemClock final : public Clock {
public:
    std::tm localNow() const override;
    long long monotonicMs() const override;
};

} // namespace tutor
