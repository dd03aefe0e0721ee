/*
 * Starts the program's core: MainStartup first points the log at the writable folder using names
 * taken straight from the command line, then runs the debugging switch, the Windows-folder test,
 * the contact lines and AppInitialize. AppInitialize fixes the module, its names, data folder,
 * help file and hint tables, and points the log again at the module's own base name. Leftover
 * temporary files are removed only after that, so the lesson folder is known. AppStart comes later
 * and loads the user options once per run.
 */
#include "app/Startup.h"

#include <cmath>

#include <sys/stat.h>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/DebugMode.h"
#include "app/IniFile.h"
#include "app/MessageBoxes.h"
#include "base/OptionString.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "app/PathRoutines.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"

#ifndef TUTOR_VERSION_MAJOR
#define TUTOR_VERSION_MAJOR 0
#define TUTOR_VERSION_MINOR 0
#define TUTOR_VERSION_PATCH 0
#endif

namespace tutor {

const char* const kInvalidModuleMessage =
    "Command Line Parameter missing or invalid.  Proper format: tutor.exe 1, 32,Defaulting to LexavoTutor 1";

namespace {

constexpr const char* kVersionSuffix = " C8";

} // namespace

std::string LogFilePath(const AppState& app, const SettingsStore& settings)
{
    // Example: a write folder "/home/u/.tutor" and base name "tutor" give
    // "/home/u/.tutor/tutor.log".
    return settings.paths().appWriteDir + "/" + app.gAppBaseName + ".log";
}

std::string OldLogFilePath(const SettingsStore& settings)
{
    return settings.paths().appWriteDir + "/old.log";
}

int RemoveLeftoverTempFiles(const AppState& app, SettingsStore& settings)
{
    const PlatformPaths& p = settings.paths();
    int removed = 0;
    // The lesson folder too: a new feedback sound is recorded over the one there.
    for (const std::string& folder : {p.appWriteDir, p.windowsDir, p.userDataDir + "/lexavo-tutor",
                                      p.home + "/carvetta", p.home + "/carvetta/WinCrv", app.gDataDir}) {
        // A folder can be empty, for example gDataDir before AppInitialize has set it; it is
        // skipped rather than passed on.
        if (!folder.empty())
            removed += SafeFile::removeLeftovers(folder);
    }
    const std::string shared = settings.GetCarvettaIniFile();
    // The folder of the shared settings file is cleaned as well, when that file has a name.
    if (!shared.empty())
        removed += SafeFile::removeLeftovers(GetPath(shared));
    return removed;
}

void WindowsDirectoryTest(AppState& app, SettingsStore& settings)
{
    bool flag = false;
    convertBoolean(settings.GetUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", "False"), flag);
    app.gWinIniWriteProtected = flag;
    // Writes "true" through the system profile and reads it back; only a write that really reached
    // the file makes the read-back return "true".
    settings.Writeprofile("Carvetta", "WindowsDirectoryWriteable", "true");
    const std::string writeable = settings.GetProfileString("Carvetta", "WindowsDirectoryWriteable", "false");
    // After a successful test the key is set back to "false", so a later run whose write fails
    // reads "false" and not a stale "true". Both branches set gWinIniWriteProtected, so the value
    // read just above is always replaced.
    if (lowerCase(writeable, LetterCase::InLocale) == "true") {
        settings.Writeprofile("Carvetta", "WindowsDirectoryWriteable", "false");
        app.gWinIniWriteProtected = false;
    } else {
        app.gWinIniWriteProtected = true;
        settings.SaveUserValue("CarvettaSoftware", "Global Settings", "Win.iniWriteProtected", "True");
    }
}

void FillContactLines(AppState& app, int year)
{
    // Truthful, neutral support texts: the program's own help file is where support lives.
    app.contactEmail = "See the Help menu for support information";
    app.contactOrganisation = "Lexavo Tutor";
    if (app.contactWeb.empty())
        app.contactWeb = "Help menu: Contents";
    // Example: a clock year of 2012 gives the two mailing-address lines and the phone text; 2010
    // gives one line and empty phone and second address.
    if (year >= 2011) {
        app.contactAddress1 = "Please email, call or visit website for";
        app.contactAddress2 = "our current mailing address";
        app.contactPhone = "See the Help menu for support information";
    } else {
        app.contactAddress1 = "See the Help menu for support information";
        app.contactAddress2 = "";
        app.contactPhone = "";
    }
}

void AppInitialize(const std::string& commandLine, AppState& app, SettingsStore& settings, SystemMessages& messages)
{
    messages.CodeOutline(2, "Initializine App");
    app.gVersion = std::to_string(TUTOR_VERSION_MAJOR) + "." + std::to_string(TUTOR_VERSION_MINOR) + "."
                   + std::to_string(TUTOR_VERSION_PATCH) + " " + kVersionSuffix;

    // The command line is parsed again here; useModule sets app.profile, which then supplies every
    // name below.
    const CommandLine c = ReadCommandLine(commandLine);
    app.pauseForRepeat = c.pauseForRepeat;
    if (!c.moduleValid)
        messages.SysMsg(kInvalidModuleMessage, kShow);
    app.useModule(c.module, c.plus);
    app.gPlus = app.profile.spokenContent();
    app.testing = c.testing;

    const ModuleProfile& names = app.profile;
    app.gAppBaseName = names.appBaseName();
    app.gIniFileName = names.settingsFileName();
    app.gProductTitle = names.fullProductTitle();
    app.applicationTitle = names.productTitle();
    app.gModuleTitle = names.moduleTitle();
    // The log is pointed again, now at the base name from app.profile, which replaces the early
    // name MainStartup used.
    messages.setLogFiles(LogFilePath(app, settings), OldLogFilePath(settings));

    // A data folder stored for this module title wins; an empty result falls back to the program's
    // read folder plus "/data/".
    app.gDataDir = settings.GetPrivateProfileString("programming", app.gModuleTitle, "", "carvetta");
    if (app.gDataDir.empty())
        app.gDataDir = settings.paths().appReadDir + "/data/";
    // Example: "/opt/t/data" becomes "/opt/t/data/"; a value that already ends in "/" is left as
    // it is.
    AppendIfNeeded(app.gDataDir, "/"); // every lesson path is the folder + a file name

    app.helpFile = settings.paths().appReadDir + "/" + app.gAppBaseName + ".html";
    app.contactWeb = "file://" + app.helpFile;

    app.soundType =
        upperCase(settings.GetPrivateProfileString("Sound", "SoundType", "", "carvetta"), LetterCase::InLocale);

    // Both hint orders start as 0, 1, 2, 3; LoadOptions, called through AppStart, later replaces
    // them with the stored values.
    for (std::int16_t i = 0; i <= 3; ++i) {
        app.visualHintOrder[static_cast<std::size_t>(i)] = i;
        app.spokenHintOrder[static_cast<std::size_t>(i)] = i;
    }
    messages.CodeOutline(3, "Exiting from App_initialize");
}

void MainStartup(const std::string& commandLine, AppState& app, SettingsStore& settings, SystemMessages& messages,
                 const Clock& clock, const std::function<void()>& showLog)
{
    // The log is needed before the names are fixed: take them from the command line now.
    const CommandLine c = ReadCommandLine(commandLine);
    const ModuleProfile early = ModuleProfile::fromCommandLine(c);
    std::string folder = settings.paths().appWriteDir;
    // mkdir's mode is reduced by the umask, so chmod sets 0700 exactly; it runs only when this
    // call created the folder.
    if (!DirExists(folder) && ::mkdir(folder.c_str(), 0700) == 0)
        ::chmod(folder.c_str(), 0700);
    // The log has to work before AppInitialize, so its name comes from the command-line profile.
    messages.setLogFiles(settings.paths().appWriteDir + "/" + early.appBaseName() + ".log", OldLogFilePath(settings));

    messages.CodeOutline(1, "Startup");
    if (c.debug)
        EnableDebugMode(messages, showLog);
    WindowsDirectoryTest(app, settings);
    // The command-line switch runs after the test and overrides its result.
    if (c.windowsDirNotWriteable) {
        app.gWinIniWriteProtected = true;
        messages.boxes().show("Windows Dir not writeable", vbOKOnly, "");
    }
    // tm_year counts years from 1900.
    FillContactLines(app, clock.localNow().tm_year + 1900);
    messages.SysMsg("Preparing to run App_Initialize", kTrace);
    AppInitialize(commandLine, app, settings, messages);
    // Once the lesson folder is known, so its leftovers go too.
    RemoveLeftoverTempFiles(app, settings);
}

bool AppStart(UserOptions& options, AppState& app, SettingsStore& settings, bool& startedFlag)
{
    // Reset on every call, including repeated ones; on the first call LoadOptions then replaces it
    // with the stored value or its default of -1.
    options.timeToDisplayPrompt = -1;
    if (startedFlag)
        return false;
    startedFlag = true;
    LoadOptions(options, app, settings);
    return true;
}

} // namespace tutor
