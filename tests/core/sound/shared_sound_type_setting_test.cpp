/*
 * Checks that SharedSoundTypeSetting keeps the sound type as SoundType in the Sound section of one
 * shared settings file, not the file named by an empty string. It also checks that the type reads
 * back in upper case: beep written directly comes back as BEEP.
 */
#include "sound/SharedSoundTypeSetting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

TEST(SharedSoundTypeSetting, lives_in_the_sound_section_of_the_shared_file_and_reads_upper_case)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    std::filesystem::create_directories(paths.windowsDir);
    AppState app;
    app.gIniFileName = "Tutor1.ini";
    SettingsStore store{app, paths, messages};
    SharedSoundTypeSetting setting(store);

    // With nothing stored yet, load() gives an empty string.
    EXPECT_EQ(setting.load(), "");
    ASSERT_TRUE(setting.store("SOUNDCARD2"));
    EXPECT_EQ(store.GetSetting("carvetta", "Sound", "SoundType", "?"), "SOUNDCARD2");
    EXPECT_EQ(store.GetSetting("", "Sound", "SoundType", "none here"), "none here");

    ASSERT_TRUE(store.SaveSetting("carvetta", "Sound", "SoundType", "beep"));
    EXPECT_EQ(setting.load(), "BEEP");
}
