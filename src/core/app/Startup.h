#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace tutor {

struct AppState;
struct UserOptions;
class Clock;
class SettingsStore;
class SystemMessages;

// The message shown when the module number is missing or out of range.
extern const char* const kInvalidModuleMessage;

// The whole core part of the program's start, in order: trace, the debugging switch
// (showLog runs when the user wants to see the log), the Windows-folder test, the forced
// "not writeable" switch, the contact lines, then AppInitialize. Before that it points the
// log at the program's folder and removes temporary files left by an interrupted save.
// The caller then shows the splash screen and the client dialog and calls AppStart.
void MainStartup(const std::string& commandLine, AppState& app, SettingsStore& settings, SystemMessages& messages,
                 const Clock& clock, const std::function<void()>& showLog);

// Fixes module, names, version, data folder, help file, sound type and hint tables.
void AppInitialize(const std::string& commandLine, AppState& app, SettingsStore& settings, SystemMessages& messages);

// Tests whether the configuration folder (the Windows directory) can be written, through the
// system profile, and sets gWinIniWriteProtected; a failure is remembered per user.
void WindowsDirectoryTest(AppState& app, SettingsStore& settings);

// The six contact lines; the address lines depend on the year (2011 or later).
void FillContactLines(AppState& app, int year);

// Loads the options on the first call of the run only (startedFlag remembers it) and
// returns true then; the caller shows the main menu and arms the splash timer.
bool AppStart(UserOptions& options, AppState& app, SettingsStore& settings, bool& startedFlag);

// Log file and previous log of the program: <program folder>/<base name>.log and old.log.
std::string LogFilePath(const AppState& app, const SettingsStore& settings);
std::string OldLogFilePath(const SettingsStore& settings);

// Removes temporary files that an interrupted save left beside the settings files and in
// the lesson folder (app.gDataDir, once it is set), where recorded feedback sounds go.
int RemoveLeftoverTempFiles(const AppState& app, SettingsStore& settings);

} // namespace tutor
