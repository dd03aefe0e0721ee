#include "app/DebugMode.h"

#include "app/MessageBoxes.h"
#include "ui/OptionString.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"

namespace tutor {

bool EnableDebugMode(SystemMessages& messages, const std::function<void()>& showLog)
{
    const int answer = messages.boxes().show("Debugging Mode ON.  It will remain on until you close this program"
                                             "\r\n\r\nWould you like to view the error log right now?",
                                             vbYesNo, "View the error log?");
    const bool wantsLog = answer == vbYes;
    if (wantsLog && showLog)
        showLog();
    messages.setDebugMode(true);
    return wantsLog;
}

void ToggleDebugging(SettingsStore& settings, SystemMessages& messages)
{
    if (messages.gDebugMode()) {
        messages.SysMsg("Debugging is now off", kShow | kLog);
        settings.SaveSetting("", "Admin", "Debugging", "0");
        messages.setDebugMode(false);
    } else {
        messages.SysMsg("Debugging Mode Enabled.  Press Control-D to disable.,,Debugging Mode", kShow | kLog);
        settings.SaveSetting("", "Admin", "Debugging", "-1");
        messages.setDebugMode(true);
    }
}

void ApplyDebuggingSetting(SettingsStore& settings, SystemMessages& messages)
{
    messages.setDebugMode(leadingNumber(settings.GetSetting("", "Admin", "Debugging", "0")) != 0);
}

} // namespace tutor
