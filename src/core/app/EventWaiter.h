#pragma once

namespace tutor {

// Waits a while and lets window events (timers, clicks) run meanwhile, without keeping a
// processor core busy. The program waits in a nested Qt event loop; tests advance a fake clock.
class EventWaiter {
public:
    virtual ~EventWaiter() = default;
    virtual void waitMs(int milliseconds) = 0;
};

} // namespace tutor
