/*
 * Switches debugging mode and keeps the choice in "Admin"/"Debugging" of the program settings.
 * ToggleDebugging and ApplyDebuggingSetting each take a plain read or save function. Their
 * SettingsStore forms wrap the store into such a function, passing an empty first argument.
 * EnableDebugMode marks the mode as held for this run, and ApplyDebuggingSetting respects that
 * mark.
 */
#include "app/DebugMode.h"

#include "app/MessageBoxes.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "base/OptionString.h"

namespace tutor {

bool EnableDebugMode(SystemMessages& messages, const std::function<void()>& showLog)
{
    const int answer = messages.boxes().show("Debugging Mode ON.  It will remain on until you close this program"
                                             "\r\n\r\nWould you like to view the error log right now?",
                                             vbYesNo, "View the error log?");
    const bool wantsLog = answer == vbYes;
    if (wantsLog && showLog)
        showLog();
    messages.holdDebugModeForRun();
    return wantsLog;
}

void ToggleDebugging(SystemMessages& messages, const SaveProgramSetting& save)
{
    if (messages.gDebugMode()) {
        messages.SysMsg("Debugging is now off", kShow | kLog);
        save("Admin", "Debugging", "0");
        messages.setDebugMode(false);
    } else {
        messages.SysMsg("Debugging Mode Enabled.  Press Control-D to disable.,,Debugging Mode", kShow | kLog);
        save("Admin", "Debugging", "-1");
        messages.setDebugMode(true);
    }
}

void ToggleDebugging(SettingsStore& settings, SystemMessages& messages)
{
    ToggleDebugging(messages, [&](const std::string& section, const std::string& key, const std::string& value) {
        settings.SaveSetting("", section, key, value);
    });
}

void ApplyDebuggingSetting(SystemMessages& messages, const ReadProgramSetting& read)
{
    const bool on = leadingNumber(read("Admin", "Debugging", "0")) != 0;
    // A zero setting cannot switch off a mode held for the run. For example, after "/debug" a
    // stored "0" leaves the mode as it is, while a non-zero value still switches it on.
    if (!on && messages.debugModeHeldForRun())
        return;
    messages.setDebugMode(on);
}

void ApplyDebuggingSetting(SettingsStore& settings, SystemMessages& messages)
{
    ApplyDebuggingSetting(messages, [&](const std::string& section, const std::string& key, const std::string& def) {
        return settings.GetSetting("", section, key, def);
    });
}

} // namespace tutor
