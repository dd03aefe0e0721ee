#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "fakes/Fakes.h"

namespace tutor::testing {

inline void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline unsigned modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// The program's client handling under a temporary home, nothing created yet: the shared
// settings file, the program's folder and the clients' folder all live in it.
struct ClientsWorld {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore settings{app, paths, messages};
    Clients clients{app, settings, messages, boxes};
};

// The same with module 1 chosen and the program's folders made.
struct ClientsFixture : ::testing::Test, ClientsWorld {
    void SetUp() override
    {
        app.useModule(1);
        app.gIniFileName = "Tutor1.ini";
        app.gProductTitle = "Lexavo Tutor 1 :Words";
        std::filesystem::create_directories(paths.windowsDir);
        std::filesystem::create_directories(paths.appWriteDir);
    }
    std::string clientDir() const { return paths.home + "/bClients/"; }
};

} // namespace tutor::testing
