/*
 * Reads a cue card's placement from its option string, decides from stored settings whether a card
 * is shown, and stores the per-heading switch-offs. Placement tags are fractions of the parent's
 * inner size, turned into parent units and rounded. Switches live in the CueCards section of
 * TipSettings, under keys built from the card's heading.
 */
#include "guidance/CueCardRules.h"

#include <cmath>

#include "app/SystemMessages.h"
#include "base/OptionString.h"
#include "guidance/TipSettings.h"

namespace tutor {

CueCardPlacement CueCardPlacement::read(std::string_view options, double parentInnerWidth, double parentInnerHeight,
                                        double parentOuterWidth, double parentOuterHeight)
{
    CueCardPlacement p;
    // For example, top 0.25 on an inner height of 6000 gives 1500.
    p.top = std::round(tagNumber(options, "top") * parentInnerHeight);
    p.left = std::round(tagNumber(options, "left") * parentInnerWidth);
    p.width = std::round(tagNumber(options, "width") * parentInnerWidth);
    p.height = std::round(tagNumber(options, "height") * parentInnerHeight);
    p.alwaysShow = tagNumber(options, "always show") != 0;
    // Expire is truncated to whole seconds and capped at 86400. Zero or a negative value means the
    // card never expires.
    const double expire = std::trunc(tagNumber(options, "expire"));
    p.expireSeconds = expire > 0 ? static_cast<int>(std::min(expire, 86400.0)) : 0;
    p.modal = lowerAscii(GetTagString(options, "modal")) == "true";

    // Values under 1, negatives included, snap to the edge; a width or height under 1 falls back
    // to half the parent's outer size.
    if (p.top < 1)
        p.top = 0;
    if (p.left < 1)
        p.left = 0;
    if (p.width < 1)
        p.width = parentOuterWidth * 0.5;
    if (p.height < 1)
        p.height = parentOuterHeight * 0.5;
    return p;
}

bool profileBool(std::string_view text)
{
    const std::string trimmed(trimSpaces(lowerAscii(text)));
    if (trimmed == "true")
        return true;
    if (trimmed == "false" || trimmed.empty())
        return false;
    // Any other text is judged by its leading number, non-zero meaning true.
    return leadingNumber(trimmed) != 0;
}

CueCardSwitches::CueCardSwitches(TipSettings& settings)
    : m_settings(settings)
{
}

bool CueCardSwitches::shouldShow(std::string_view heading, bool alwaysShow)
{
    // Enable-all is checked first, so it overrides every switch-off; a missing key reads as "0".
    if (profileBool(m_settings.read(kSection, kEnableAll, "0")))
        return true;
    if (alwaysShow)
        return true;
    return !profileBool(m_settings.read(kSection, switchOffKey(heading), "0"));
}

void CueCardSwitches::storeSwitchOff(std::string_view heading, bool switchedOff)
{
    m_settings.write(kSection, switchOffKey(heading), switchedOff ? "1" : "0");
}

void CueCardSwitches::showAllTips(SystemMessages& messages)
{
    m_settings.removeSection(kSection);
    // The "Did You Know" section is cleared as well.
    m_settings.removeSection("Did You Know");
    messages.SysMsg("All QuickTips now enabled.,,QuickTips Enabled", kShow);
}

} // namespace tutor
