#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/ModuleProfile.h"

namespace tutor {

// Program-wide state fixed at start-up. Only start-up writes it, except that confirming a
// client replaces gIniFileName by the client's settings file.
struct AppState {
    // What this run's module is and does; asked by name, never by number.
    ModuleProfile profile;
    // The module number, for what is recorded (option keys, history) and for the lesson
    // engine; set together with the profile by useModule.
    std::int16_t gModule = 1;
    bool gPlus = false;
    std::string gAppBaseName;     // "Tutor", "questns" or "Synonyms"
    std::string gIniFileName;     // "Tutor1.ini", "questns.ini", "Synonyms.ini"
    std::string gProductTitle;
    std::string gModuleTitle;
    std::string applicationTitle; // the product title before its module kind word is added
    std::string gVersion;         // "1.0.0  C8"
    std::string gDataDir;         // lesson folder, ends in '/'
    std::string helpFile;         // HTML help beside the executable
    bool gWinIniWriteProtected = false;
    bool testing = false;         // "testing" on the command line: lesson media test mode
    double pauseForRepeat = 1.7;  // seconds
    std::string soundType;        // upper-cased "Sound"/"SoundType" of the shared settings

    // Hint-order tables (indices 0..10); start-up gives 0..3 their defaults.
    std::array<std::int16_t, 11> visualHintOrder{};
    std::array<std::int16_t, 11> spokenHintOrder{};

    // Contact lines shown by the about and help screens.
    std::string contactEmail;
    std::string contactOrganisation;
    std::string contactWeb;
    std::string contactAddress1;
    std::string contactAddress2;
    std::string contactPhone;

    // Makes module `module` this run's: its number and its profile. (gPlus stays the
    // caller's: start-up sets it from the profile.)
    void useModule(int module, bool plus = false)
    {
        profile = ModuleProfile::forModule(module, plus);
        gModule = static_cast<std::int16_t>(profile.number());
    }
};

} // namespace tutor
