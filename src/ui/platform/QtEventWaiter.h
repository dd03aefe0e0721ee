#pragma once

#include "app/EventWaiter.h"

namespace tutor::ui {

// Waits in a nested event loop: timers and clicks run, the processor sleeps.
class QtEventWaiter final : public EventWaiter {
public:
    void waitMs(int milliseconds) override;
};

} // namespace tutor::ui
