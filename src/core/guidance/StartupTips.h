#pragma once

#include <optional>
#include <string>

namespace tutor {

class ModuleProfile;

// One start-up tip: a card heading and its content ('~' marks line breaks).
struct StartupTip {
    std::string title;
    std::string content;
};

// The tip of slot 1..10 for this module; none for the empty slots 2 and 10, for slot 3
// where the module explains no hints, and for slot 6 outside the spoken-content variant.
std::optional<StartupTip> startupTip(int slot, const ModuleProfile& module, bool plus);

// Where start-up tips appear on the main menu.
inline constexpr const char* kStartupTipOptions = "top=.5;left=.3 ;width=.4;height=.5;";

} // namespace tutor
