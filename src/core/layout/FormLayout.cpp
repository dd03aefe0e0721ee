/*
 * Scales a form's controls to its current inner size, keeping the last size in the form's tag
 * string as the reference for the next pass. FormResize reads that size, scales each control's
 * position and box by the ratio of the new inner size to it, sets fonts from their design size
 * through formFontFactor, and writes the new size back; the first pass also stores the design
 * size. Callers must keep each control's designFontSize between passes for fonts to stay exact.
 * centreInside and centreOnSibling are separate helpers that place one box within or over another.
 */
#include "layout/FormLayout.h"

#include <algorithm>
#include <cmath>

#include "base/OptionString.h"

namespace tutor {

namespace {

bool tagSays(const std::string& tag, const char* key, const char* value)
{
    return lowerAscii(GetTagString(tag, key)) == value;
}

constexpr double kMinimumOuter = 100 * 0.7;
constexpr double kDesignDpi = 96;

} // namespace

FormResizeOutcome FormResize(LayoutForm& form, std::vector<LayoutControl>& controls)
{
    // A zero width or height here returns before the form or any control is changed.
    const double w0 = std::trunc(tagNumber(form.tag, "width"));
    const double h0 = std::trunc(tagNumber(form.tag, "height"));
    if (w0 == 0 || h0 == 0)
        return FormResizeOutcome::NoSizeTag;
    if (form.minimised)
        return FormResizeOutcome::Minimised;

    // Only the struct's outer size is raised to 70 units; applying it is the caller's job.
    form.outerWidth = std::max(form.outerWidth, kMinimumOuter);
    form.outerHeight = std::max(form.outerHeight, kMinimumOuter);

    // Example: tag width 4000 and inner width 6000 give rW 1.5, so a control at left 200 moves to
    // 300.
    const double rW = form.innerWidth / w0;
    const double rH = form.innerHeight / h0;

    double designW = tagNumber(form.tag, "design width");
    double designH = tagNumber(form.tag, "design height");
    // No positive design size yet: this pass takes the tag size as the design size and records it
    // below.
    const bool firstPass = designW <= 0 || designH <= 0;
    if (firstPass) {
        designW = w0;
        designH = h0;
    }
    // The factor the fonts carry now, to recover the design size of a font set elsewhere.
    const double previousFactor = firstPass ? 1.0 : formFontFactor(designW, designH, w0, h0, form.dpi);
    const double fontFactor = formFontFactor(designW, designH, form.innerWidth, form.innerHeight, form.dpi);

    for (LayoutControl& c : controls) {
        if (c.kind == LayoutControl::Kind::Untouched)
            continue;
        if (tagSays(c.tag, "stretch", "false"))
            continue;
        if (!tagSays(c.tag, "font resize", "false") && c.fontSize > 0) {
            if (c.designFontSize <= 0)
                c.designFontSize = previousFactor > 0 ? c.fontSize / previousFactor : c.fontSize;
            // Always computed from the design size, never the previous font, so repeated passes do
            // not compound.
            c.fontSize = c.designFontSize * fontFactor;
        }
        c.left *= rW;
        c.top *= rH;
        // A drop-down is only widened: its height is left alone.
        if (c.kind == LayoutControl::Kind::DropDown) {
            c.width *= rW;
        } else if (!tagSays(c.tag, "moveonly", "true")) {
            c.width *= rW;
            c.height *= rH;
        }
    }

    // The tag now holds this size, so the next pass scales positions relative to it.
    SetTagString(form.tag, "width", numberText(std::round(form.innerWidth)));
    SetTagString(form.tag, "height", numberText(std::round(form.innerHeight)));
    if (firstPass) {
        SetTagString(form.tag, "design width", numberText(designW));
        SetTagString(form.tag, "design height", numberText(designH));
    }
    return FormResizeOutcome::Done;
}

double formFontFactor(double designWidth, double designHeight, double innerWidth, double innerHeight, double dpi,
                      double minimumRatio)
{
    // Written as !(x > 0) so NaN also yields 1.
    if (!(designWidth > 0) || !(designHeight > 0))
        return 1.0;
    // Example: design 4000x3000 and inner 8000x3000 give ratios 2 and 1, so 1; at 120 dpi the
    // factor is 0.8. With minimumRatio 0.75, inner 2000x3000 gives 0.5, raised to 0.75.
    const double ratio = std::max(std::min(innerWidth / designWidth, innerHeight / designHeight), minimumRatio);
    return ratio * kDesignDpi / (dpi > 0 ? dpi : kDesignDpi);
}

LayoutPoint centreInside(double innerWidth, double innerHeight, double outerWidth, double outerHeight)
{
    // Truncates toward zero; negative when the inner box is the larger.
    return {std::trunc((outerWidth - innerWidth) / 2), std::trunc((outerHeight - innerHeight) / 2)};
}

LayoutPoint centreOnSibling(double innerWidth, double innerHeight, double outerLeft, double outerTop,
                            double outerWidth, double outerHeight)
{
    return {outerLeft + (outerWidth - innerWidth) / 2, outerTop + (outerHeight - innerHeight) / 2};
}

} // namespace tutor
