#pragma once

#include "TempHome.h"
#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "core/fakes/Fakes.h"

namespace tutor::testing {

// The program-wide services a screen test builds over a home of its own: message boxes and a
// clock the test controls, the settings store and the client list, for one module. The
// configuration folder exists, as on any account that has run a desktop.
struct HomeServices {
    TempHome home;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = home.paths();
    AppState app;
    SettingsStore settings{app, paths, messages};
    Clients clients{app, settings, messages, boxes};

    explicit HomeServices(int module);
};

} // namespace tutor::testing
