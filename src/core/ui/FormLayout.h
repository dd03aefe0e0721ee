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
// control is scaled by the ratio of the new inner size to the size in the tag, fonts by the
// smaller of the two ratios. The tag is rewritten with the new size, so each pass scales
// relative to the previous one.
//
// The 96/dpi correction (designs are drawn at 96 dpi) is applied once per form, not on every
// pass: the tag remembers under "dpi" the resolution already allowed for, and a later pass
// corrects only for a change of resolution (the window moved to another screen). Fonts
// therefore do not drift on repeated passes at any resolution.
//
// The outer size is raised to 70 units when smaller (the caller applies it).
FormResizeOutcome FormResize(LayoutForm& form, std::vector<LayoutControl>& controls);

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
