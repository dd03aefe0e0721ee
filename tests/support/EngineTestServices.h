#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TempHome.h"
#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "core/fakes/Fakes.h"
#include "engine/FeedbackPort.h"
#include "engine/WordLists.h"
#include "sound/NullSoundSink.h"
#include "ui/screens/EngineServices.h"

namespace tutor::testing {

// The response box replaced by a recorder; a hook runs while it "waits".
class RecordingFeedback : public FeedbackPort {
public:
    std::vector<std::string> texts;
    std::function<void()> during;
    void ShowFeedback(const std::string& text, int, const std::string&, bool) override;
    int Bmsg_Display(const std::string&, const std::string&, const std::string&) override { return 0; }
};

class NoWait : public EventWaiter {
public:
    void waitMs(int) override {}
};

// Everything the screens need, over a temporary home whose lesson library is a copy of the
// engine fixtures with two small pictures.
struct EngineTestServices {
    TempHome home;
    FakeMessageBoxes boxes;
    FakeClock clock;
    NoWait waiter;
    SystemMessages messages{boxes, clock};
    AppState app;
    PlatformPaths paths = home.paths();
    SettingsStore settings{app, paths, messages};
    UserOptions options;
    RandomNumbers random;
    NullSoundSink sound;
    WordLists words;
    std::string clientName = "Test Client";
    RecordingFeedback feedback;
    ui::EngineServices services{app,   settings, messages, options, boxes,     waiter,
                                clock, random,   sound,    words,   clientName};

    explicit EngineTestServices(int module);

    // Keys within half a second of each other are ignored by the exercise screen.
    void tick() { clock.ms += 600; }
};

} // namespace tutor::testing
