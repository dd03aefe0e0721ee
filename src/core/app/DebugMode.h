#pragma once

#include <functional>

namespace tutor {

class SettingsStore;
class SystemMessages;

// "/debug" on the command line: asks whether to view the log (showLog runs on Yes), then
// switches debugging mode on. Returns whether the user asked for the log.
bool EnableDebugMode(SystemMessages& messages, const std::function<void()>& showLog);

// The exercise screen's debugging key: switches the mode over, tells the user and keeps the
// choice in "Admin"/"Debugging" of the program settings ("-1" on, "0" off).
void ToggleDebugging(SettingsStore& settings, SystemMessages& messages);

// At every lesson start: the mode follows "Admin"/"Debugging" (non-zero switches it on).
void ApplyDebuggingSetting(SettingsStore& settings, SystemMessages& messages);

} // namespace tutor
