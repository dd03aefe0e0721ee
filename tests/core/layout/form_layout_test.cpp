/*
 * Tests FormResize, which scales each control from the design size written in the form's tag
 * (width= and height=) to the form's current inner size, then rewrites the tag to that size, so
 * each call scales from the last. Fonts are measured against the design size and the screen
 * resolution instead, so they do not drift over many calls. formFontFactor and the two centring
 * helpers are checked on their own.
 */
#include "layout/FormLayout.h"
#include "base/OptionString.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

// The outer size is the inner size plus a frame 120 wide and 500 high, at 96 dpi unless given.
LayoutForm form(const char* tag, double w, double h, double dpi = 96)
{
    LayoutForm f;
    f.tag = tag;
    f.innerWidth = w;
    f.innerHeight = h;
    f.outerWidth = w + 120;
    f.outerHeight = h + 500;
    f.dpi = dpi;
    return f;
}

// Every control starts at 1000,600, 2000 x 400, font 12; at ratio 1.5 that gives 1500,900, 3000 x
// 600, font 18, the first row below.
LayoutControl control(const char* tag, LayoutControl::Kind kind = LayoutControl::Kind::Ordinary)
{
    LayoutControl c;
    c.kind = kind;
    c.tag = tag;
    c.left = 1000;
    c.top = 600;
    c.width = 2000;
    c.height = 400;
    c.fontSize = 12;
    return c;
}

struct Expect {
    double left, top, width, height, font;
};

TEST(FormResize, scales_each_kind_of_control_by_its_tag)
{
    struct Case {
        const char* tag;
        LayoutControl::Kind kind;
        Expect after;
    };
    using K = LayoutControl::Kind;
    // 8000 x 6000 -> 12000 x 9000: ratio 1.5 both ways
    const Case cases[] = {
        {"", K::Ordinary, {1500, 900, 3000, 600, 18}},
        {"moveonly=true", K::Ordinary, {1500, 900, 2000, 400, 18}},
        {"MoveOnly=TRUE", K::Ordinary, {1500, 900, 2000, 400, 18}},
        {"stretch=false", K::Ordinary, {1000, 600, 2000, 400, 12}},
        {"font resize=false;", K::Ordinary, {1500, 900, 3000, 600, 12}},
        {"stretch=yes;moveonly=no", K::Ordinary, {1500, 900, 3000, 600, 18}},
        {"", K::DropDown, {1500, 900, 3000, 400, 18}},
        {"", K::Untouched, {1000, 600, 2000, 400, 12}},
    };
    // A fresh form for each case, since FormResize rewrites the tag to 12000 x 9000 and a reused
    // form would scale the next control by 1.
    for (const Case& c : cases) {
        LayoutForm f = form("width=8000;height=6000", 12000, 9000);
        std::vector<LayoutControl> controls{control(c.tag, c.kind)};
        ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
        const LayoutControl& r = controls[0];
        EXPECT_DOUBLE_EQ(r.left, c.after.left) << c.tag;
        EXPECT_DOUBLE_EQ(r.top, c.after.top) << c.tag;
        EXPECT_DOUBLE_EQ(r.width, c.after.width) << c.tag;
        EXPECT_DOUBLE_EQ(r.height, c.after.height) << c.tag;
        EXPECT_DOUBLE_EQ(r.fontSize, c.after.font) << c.tag;
    }
}

TEST(FormResize, wider_only_keeps_heights_and_fonts_and_rewrites_the_tag)
{
    // Width ratio 1.5, height ratio 1: the width grows to 3000, the height stays 400, and the font
    // keeps 12 because it follows the smaller ratio.
    LayoutForm f = form("width=8000;height=6000", 12000, 6000);
    std::vector<LayoutControl> controls{control("")};
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].width, 3000);
    EXPECT_DOUBLE_EQ(controls[0].height, 400);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 12);
    EXPECT_EQ(GetTagString(f.tag, "width"), "12000");
    EXPECT_EQ(GetTagString(f.tag, "height"), "6000");
}

TEST(FormResize, grow_shrink_and_back_again_restores_the_design)
{
    LayoutForm f = form("height=3750;width=8355", 8355, 3750);
    std::vector<LayoutControl> controls{control(""), control("moveonly=true")};
    const std::vector<LayoutControl> design = controls;
    // Each pass scales from the size the last pass wrote to the tag: by 2, then 4000/16710, then
    // 3, then 8355/12000, whose product is exactly 1, so the controls must return to their design
    // within 1e-6.
    const std::pair<double, double> sizes[] = {{16710, 7500}, {4000, 2000}, {12000, 3750}, {8355, 3750}};
    for (const auto& [w, h] : sizes) {
        f.innerWidth = w;
        f.innerHeight = h;
        ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_NEAR(controls[i].fontSize, design[i].fontSize, 1e-9);
        EXPECT_NEAR(controls[i].left, design[i].left, 1e-6);
        EXPECT_NEAR(controls[i].top, design[i].top, 1e-6);
        EXPECT_NEAR(controls[i].width, design[i].width, 1e-6);
        EXPECT_NEAR(controls[i].height, design[i].height, 1e-6);
    }
}

TEST(FormResize, fonts_follow_the_window_not_the_path_it_took)
{
    // Wider first, then higher: both ratios end at 1.5, so fonts must too.
    LayoutForm f = form("width=8000;height=6000", 12000, 6000);
    std::vector<LayoutControl> controls{control("")};
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 12);
    f.innerHeight = 9000;
    // A per-step ratio would be 1.5 high but 1 wide, leaving the font at 12; 18 shows the font is
    // measured against the 8000 x 6000 design.
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 18);
}

TEST(FormResize, a_font_changed_between_passes_becomes_the_new_design)
{
    LayoutForm f = form("width=8000;height=6000", 16000, 12000);
    std::vector<LayoutControl> controls{control("")};
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 24);
    controls[0].fontSize = 30; // the user picked a bigger font at this size
    // With the design font cleared, the next pass derives it from the current 30, so halving the
    // window from 16000 x 12000 to 8000 x 6000 gives 15.
    controls[0].designFontSize = 0;
    f.innerWidth = 8000;
    f.innerHeight = 6000;
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 15);
}

TEST(FormResize, the_resolution_correction_is_applied_once)
{
    LayoutForm f = form("width=8000;height=6000", 8000, 6000, 120);
    std::vector<LayoutControl> controls{control("")};
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    // At 120 dpi the font is scaled by 96/120: 12 x 0.8 = 9.6.
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 12 * 96.0 / 120);
    for (int pass = 0; pass < 5; ++pass)
        ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 12 * 96.0 / 120); // no drift
    f.dpi = 96; // moved to a standard screen
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    EXPECT_DOUBLE_EQ(controls[0].fontSize, 12);
}

TEST(FormResize, a_form_without_its_size_tag_or_minimised_is_left_alone)
{
    // Tags missing a dimension or holding a non-number; the controls and the tag itself must stay
    // as they were.
    for (const char* tag : {"", "width=8000", "height=6000", "width=abc;height=6000"}) {
        LayoutForm f = form(tag, 12000, 9000);
        std::vector<LayoutControl> controls{control("")};
        EXPECT_EQ(FormResize(f, controls), FormResizeOutcome::NoSizeTag) << tag;
        EXPECT_DOUBLE_EQ(controls[0].width, 2000);
        EXPECT_EQ(f.tag, tag);
    }
    LayoutForm f = form("width=8000;height=6000", 12000, 9000);
    f.minimised = true;
    std::vector<LayoutControl> controls{control("")};
    EXPECT_EQ(FormResize(f, controls), FormResizeOutcome::Minimised);
    EXPECT_DOUBLE_EQ(controls[0].width, 2000);
    EXPECT_EQ(f.tag, "width=8000;height=6000");
}

TEST(FormResize, a_tiny_form_is_given_the_minimum_outer_size)
{
    LayoutForm f = form("width=8000;height=6000", 10, 10);
    f.outerWidth = 20;
    f.outerHeight = 90;
    std::vector<LayoutControl> controls;
    ASSERT_EQ(FormResize(f, controls), FormResizeOutcome::Done);
    // Only the width is raised, from 20 to 70; the height of 90 is kept.
    EXPECT_DOUBLE_EQ(f.outerWidth, 70);
    EXPECT_DOUBLE_EQ(f.outerHeight, 90);
}

TEST(FormLayout, font_factor_follows_the_smaller_ratio_with_a_floor_and_the_resolution)
{
    struct Row {
        double width, height, dpi, minimum, factor;
    };
    const Row rows[] = {
        {1100, 820, 96, 0, 1.0},                           // the design size
        {1650, 1230, 96, 0, 1.5},                          // both ways 1.5
        {1650, 820, 96, 0, 1.0},                           // wider only
        {1920, 1080, 96, 0, 1080.0 / 820},                 // height is the smaller ratio
        {550, 410, 96, 0, 0.5},                            // no floor: halves
        {550, 410, 96, kScreenMinimumFontRatio, 0.75},     // the floor holds
        {935, 697, 96, kScreenMinimumFontRatio, 0.85},     // above the floor: follows
        {1100, 820, 120, 0, 0.8},                          // 120 dpi: same pixels
        {550, 410, 120, kScreenMinimumFontRatio, 0.6},     // floor before the resolution
    };
    // Arguments are design width and height, current width and height, dpi and floor. The factor
    // is the smaller ratio, raised to the floor, then times 96/dpi: 550 x 410 gives 0.5, floored
    // to 0.75, then 0.75 x 0.8 = 0.6 at 120 dpi.
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(formFontFactor(1100, 820, r.width, r.height, r.dpi, r.minimum), r.factor)
            << r.width << "x" << r.height << " at " << r.dpi;
    // A zero design width gives 1.0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(formFontFactor(0, 820, 1650, 1230, 96), 1.0);
}

TEST(FormLayout, centring_inside_and_on_a_sibling)
{
    // Half-units are dropped: (400 - 101) / 2 = 149.5 gives 149 and (301 - 50) / 2 = 125.5 gives
    // 125.
    const LayoutPoint inside = centreInside(101, 50, 400, 301);
    EXPECT_DOUBLE_EQ(inside.left, 149);
    EXPECT_DOUBLE_EQ(inside.top, 125);
    // Centred on a 400 x 300 sibling at 1000,2000: 1000 + (400 - 100) / 2 = 1150 and 2000 + (300 -
    // 50) / 2 = 2125.
    const LayoutPoint sibling = centreOnSibling(100, 50, 1000, 2000, 400, 300);
    EXPECT_DOUBLE_EQ(sibling.left, 1150);
    EXPECT_DOUBLE_EQ(sibling.top, 2125);
}

} // namespace
