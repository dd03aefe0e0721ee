#pragma once

#include <string>
#include <vector>

namespace tutor {

// One control as the proportional layout sees it. Units are the caller's (twips here);
// the pass works on ratios, except for the 70-unit minimum of the form.
struct LayoutControl {
    enum class Kind {
        Ordinary,  // moved, resized, font scaled (as its tag allows)
        DropDown,  // moved and widened; its height follows its font
        Untouched, // menus, timers, line shapes: no box to scale
    };
    Kind kind = Kind::Ordinary;
    std::string tag;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double fontSize = 0; // points; 0 or less: the control has no font size of its own
    // The font size at the design size and 96 dpi. 0 when not known yet: the pass works it
    // out from fontSize and fills it in; the caller keeps it for the next pass.
    double designFontSize = 0;
};

struct LayoutForm {
    std::string tag; // "width=...;height=...": the inner size the control positions are valid for
    double innerWidth = 0;
    double innerHeight = 0;
    double outerWidth = 0;
    double outerHeight = 0;
    bool minimised = false;
    double dpi = 96; // the screen's horizontal logical resolution
};

enum class FormResizeOutcome {
    Done,
    NoSizeTag, // the form's tag lacks width or height: nothing moved
    Minimised, // left alone
};

// Screens are drawn once at a design size (the form tag) and grow with their window: every
// control is scaled by the ratio of the new inner size to the size in the tag. The tag is
// rewritten with the new size, so positions scale relative to the previous pass.
//
// Fonts are not compounded pass by pass (the smaller of two ratios does not multiply out,
// so widening then heightening, or shrinking and growing back, would leave text smaller than
// before). The first pass records the design size in the tag ("design width", "design
// height"); every pass sets each font to its design size times the smaller ratio of the
// window to that design size, times 96/dpi (designs are drawn at 96 dpi). Fonts therefore
// come back exactly when the window does, and do not drift at any resolution.
//
// The outer size is raised to 70 units when smaller (the caller applies it).
FormResizeOutcome FormResize(LayoutForm& form, std::vector<LayoutControl>& controls);

// The factor FormResize gives every font: the smaller ratio of the inner size to the design
// size, raised to minimumRatio when below it, times 96/dpi. A font is its design size (points
// at 96 dpi) times this factor, so it comes back exactly when the window does.
double formFontFactor(double designWidth, double designHeight, double innerWidth, double innerHeight, double dpi,
                      double minimumRatio = 0);

// The main menu and the exercise screen are read by people who need large text: their fonts
// shrink with the window, but not below this share of the design size.
inline constexpr double kScreenMinimumFontRatio = 0.75;

inline constexpr const char* kFormResizeNoTagMessage = "Error in FormResize:  no .tag value for 'height' and 'width'";

// Centre a control inside its container (whole numbers), or on a sibling.
struct LayoutPoint {
    double left;
    double top;
};
LayoutPoint centreInside(double innerWidth, double innerHeight, double outerWidth, double outerHeight);
LayoutPoint centreOnSibling(double innerWidth, double innerHeight, double outerLeft, double outerTop,
                            double outerWidth, double outerHeight);

} // namespace tutor
