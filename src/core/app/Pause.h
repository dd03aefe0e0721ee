#pragma once

namespace tutor {

class Clock;
class EventWaiter;
class SystemMessages;

// Waits a number of seconds while window events run. Event handlers may call Pause again
// from inside a wait; more than four waits inside each other are refused (and logged), so
// re-entry cannot pile up without end. One object serves the whole run.
class Pause {
public:
    Pause(EventWaiter& waiter, const Clock& clock, SystemMessages& messages);

    void operator()(double seconds);
    int depth() const { return m_depth; }

    static constexpr int kMaxDepth = 4;

private:
    EventWaiter& m_waiter;
    const Clock& m_clock;
    SystemMessages& m_messages;
    int m_depth = 0;
};

} // namespace tutor
