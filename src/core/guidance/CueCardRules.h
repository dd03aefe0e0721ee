#pragma once

#include <string>
#include <string_view>

namespace tutor {

class TipSettings;
class SystemMessages;

// Where and how a cue card ("Quick Tip") appears, read from its option string against the
// parent form. Sizes in the parent's units (twips).
struct CueCardPlacement {
    double top = 0;   // below the parent's top edge
    double left = 0;  // from the parent's left edge
    double width = 0;
    double height = 0;
    bool alwaysShow = false;
    int expireSeconds = 0; // 0: never
    bool modal = false;    // only the word "true" makes a card modal (and flashing)

    static CueCardPlacement read(std::string_view options, double parentInnerWidth, double parentInnerHeight,
                                 double parentOuterWidth, double parentOuterHeight);
};

// The per-heading switch-off ("Do not show again") and the switch that shows every card.
class CueCardSwitches {
public:
    explicit CueCardSwitches(TipSettings& settings);

    static constexpr const char* kSection = "CueCards";
    static constexpr const char* kEnableAll = "Enable All Tips";
    static std::string switchOffKey(std::string_view heading) { return std::string(heading) + "-Do Not Show"; }

    // Shown when every tip is enabled, when always show is asked, or when the user has not
    // switched this heading off.
    bool shouldShow(std::string_view heading, bool alwaysShow);
    void storeSwitchOff(std::string_view heading, bool switchedOff);
    // Show-all-tips: forget every switch-off and tell the user.
    void showAllTips(SystemMessages& messages);

private:
    TipSettings& m_settings;
};

// A settings value read as a Boolean: "True"/"False" in any letter case, or a number
// (non-zero is true); anything else is false.
bool profileBool(std::string_view text);

} // namespace tutor
