/*
 * Scales a form's controls to the form's current inner size, taking each ratio against the design
 * size stored in the form's tag, and also centres controls. FormResize reads the tag, adjusts each
 * control according to its kind and its own tag, then writes the new size and dpi back into the
 * form's tag. The next pass therefore scales from this one.
 */
#include "ui/FormLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/OptionString.h"

namespace tutor {

namespace {

bool tagSays(const std::string& tag, const char* key, const char* value)
{
    return lowerAscii(GetTagString(tag, key)) == value;
}

// The 70-unit floor for the form's outer width and height (0.7 of 100).
constexpr double kMinimumOuter = 100 * 0.7;
constexpr double kDesignDpi = 96;

} // namespace

FormResizeOutcome FormResize(LayoutForm& form, std::vector<LayoutControl>& controls)
{
    // Tag values are truncated, so a width of 0.9 counts as zero and ends the pass with NoSizeTag
    // before anything is changed.
    const double w0 = std::trunc(tagNumber(form.tag, "width"));
    const double h0 = std::trunc(tagNumber(form.tag, "height"));
    if (w0 == 0 || h0 == 0)
        return FormResizeOutcome::NoSizeTag;
    if (form.minimised)
        return FormResizeOutcome::Minimised;

    form.outerWidth = std::max(form.outerWidth, kMinimumOuter);
    form.outerHeight = std::max(form.outerHeight, kMinimumOuter);

    // For example, a tag width of 8000 with an inner width of 12000 gives rW = 1.5, and every left
    // and width is multiplied by it.
    const double rW = form.innerWidth / w0;
    const double rH = form.innerHeight / h0;

    const double dpi = form.dpi > 0 ? form.dpi : kDesignDpi;
    const double allowedFor = tagNumber(form.tag, "dpi");
    // With no dpi in the tag and a 144-dpi screen the factor is 96/144 ≈ 0.67. The tag then stores
    // 144, so a later pass on the same screen uses a factor of 1.
    const double resolutionFactor = (allowedFor > 0 ? allowedFor : kDesignDpi) / dpi;
    const double fontFactor = std::min(rW, rH) * resolutionFactor;

    for (LayoutControl& c : controls) {
        if (c.kind == LayoutControl::Kind::Untouched)
            continue;
        // "stretch=false" leaves the control completely alone, font included.
        if (tagSays(c.tag, "stretch", "false"))
            continue;
        if (!tagSays(c.tag, "font resize", "false") && c.fontSize > 0)
            c.fontSize *= fontFactor;
        c.left *= rW;
        c.top *= rH;
        // A drop-down moves and widens, but its height is never scaled.
        if (c.kind == LayoutControl::Kind::DropDown) {
            c.width *= rW;
        } else if (!tagSays(c.tag, "moveonly", "true")) {
            c.width *= rW;
            c.height *= rH;
        }
    }

    // The form's tag now records the sizes this pass scaled to, so the next pass's ratios are
    // relative to them.
    SetTagString(form.tag, "width", numberText(std::round(form.innerWidth)));
    SetTagString(form.tag, "height", numberText(std::round(form.innerHeight)));
    SetTagString(form.tag, "dpi", numberText(dpi));
    return FormResizeOutcome::Done;
}

LayoutPoint centreInside(double innerWidth, double innerHeight, double outerWidth, double outerHeight)
{
    // Truncated to whole units: an inner width of 100 in an outer width of 251 gives a left of 75.
    // centreOnSibling below keeps any fraction.
    return {std::trunc((outerWidth - innerWidth) / 2), std::trunc((outerHeight - innerHeight) / 2)};
}

LayoutPoint centreOnSibling(double innerWidth, double innerHeight, double outerLeft, double outerTop,
                            double outerWidth, double outerHeight)
{
    return {outerLeft + (outerWidth - innerWidth) / 2, outerTop + (outerHeight - innerHeight) / 2};
}

} // namespace tutor
