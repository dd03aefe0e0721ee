#pragma once

#include <functional>
#include <string>

namespace tutor {

class SettingsStore;
class SystemMessages;

// "/debug" on the command line: asks whether to view the log (showLog runs on Yes), then
// switches debugging mode on. Returns whether the user asked for the log.
bool EnableDebugMode(SystemMessages& messages, const std::function<void()>& showLog);

// Reading and writing one key of the program settings: the exercise screen reaches them through
// its own small interface, the rest of the program through the store.
using ReadProgramSetting =
    std::function<std::string(const std::string& section, const std::string& key, const std::string& def)>;
using SaveProgramSetting =
    std::function<void(const std::string& section, const std::string& key, const std::string& value)>;

// The exercise screen's debugging key: switches the mode over, tells the user and keeps the
// choice in "Admin"/"Debugging" of the program settings ("-1" on, "0" off).
void ToggleDebugging(SystemMessages& messages, const SaveProgramSetting& save);
void ToggleDebugging(SettingsStore& settings, SystemMessages& messages);

// At every lesson start: the mode follows "Admin"/"Debugging" (non-zero switches it on).
void ApplyDebuggingSetting(SystemMessages& messages, const ReadProgramSetting& read);
void ApplyDebuggingSetting(SettingsStore& settings, SystemMessages& messages);

} // namespace tutor
