/*
 * Drives HoverHintLogic through pointer, button and timer events. Each call returns an action
 * record of flags (capture, start or stop timers, show, hide, release, close) for the caller to
 * carry out, and the accessors expose the hint's text and visibility. The first hint waits for the
 * show timer, while a request made soon after another hint shows at once.
 */
#include "guidance/HoverHintLogic.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

constexpr HoverHintLogic::WindowId kButton = 11;
constexpr HoverHintLogic::WindowId kOther = 22;
constexpr HoverHintLogic::WindowId kThird = 33;

// After a hint is hidden, the recent timer marks a grace period in which the next request shows at
// once; once that timer fires, requests wait for the delay again.
TEST(HoverHint, the_first_hint_waits_and_the_next_ones_come_at_once)
{
    HoverHintLogic h;
    auto a = h.request("Exit from this program", kButton, false);
    EXPECT_TRUE(a.capture);
    EXPECT_TRUE(a.startShowTimer);
    EXPECT_FALSE(a.showNow);
    EXPECT_TRUE(a.startDestroyTimer);
    a = h.showTimerFired(kButton);
    EXPECT_TRUE(a.showNow);
    EXPECT_EQ(h.text(), "Exit from this program");

    // Leaving the control hides the hint, releases capture and starts the grace period.
    a = h.pointerMoved(kOther);
    EXPECT_TRUE(a.hide);
    EXPECT_TRUE(a.release);
    EXPECT_TRUE(a.startRecentTimer);
    EXPECT_TRUE(h.recent());

    a = h.request("options to make lessons easier or harder", kOther, false);
    EXPECT_TRUE(a.showNow);
    EXPECT_FALSE(a.startShowTimer);
    EXPECT_TRUE(a.stopRecentTimer);
    EXPECT_EQ(h.text(), "options to make lessons easier or harder");

    h.pointerMoved(kThird);
    h.recentTimerFired(); // 250 ms passed
    a = h.request("Help", kThird, false);
    EXPECT_TRUE(a.startShowTimer);
    EXPECT_FALSE(a.showNow);
}

// A request made with a mouse button down is refused without capturing; a repeat request from the
// window already being served is ignored too.
TEST(HoverHint, requests_are_ignored_with_a_button_down_or_on_the_same_window)
{
    HoverHintLogic h;
    EXPECT_TRUE(h.request("x", kButton, true).ignored);
    EXPECT_FALSE(h.captured());
    EXPECT_FALSE(h.request("x", kButton, false).ignored);
    EXPECT_TRUE(h.request("x", kButton, false).ignored); // mouse moves on the same control
}

// If the show timer fires while the pointer is over another window, the hint is dropped and
// capture released.
TEST(HoverHint, pointer_gone_before_the_delay_shows_nothing)
{
    HoverHintLogic h;
    h.request("x", kButton, false);
    const auto a = h.showTimerFired(kOther);
    EXPECT_FALSE(a.showNow);
    EXPECT_TRUE(a.release);
    EXPECT_FALSE(h.captured());
}

TEST(HoverHint, an_empty_text_says_no_help)
{
    HoverHintLogic h;
    h.request("", kButton, false);
    h.showTimerFired(kButton);
    EXPECT_EQ(h.text(), "* No help *");
}

TEST(HoverHint, a_click_hides_the_hint_and_is_passed_on)
{
    HoverHintLogic h;
    h.request("x", kButton, false);
    h.showTimerFired(kButton);
    const auto a = h.buttonPressed();
    EXPECT_TRUE(a.hide);
    EXPECT_TRUE(a.passClickOn);
    EXPECT_FALSE(h.visible());
    // The same control may ask again afterwards.
    EXPECT_FALSE(h.request("x", kButton, false).ignored);
}

// Firing the destroy timer closes the hint window and hides the hint.
TEST(HoverHint, the_window_closes_ten_seconds_after_the_last_request)
{
    HoverHintLogic h;
    h.request("x", kButton, false);
    h.showTimerFired(kButton);
    const auto a = h.destroyTimerFired();
    EXPECT_TRUE(a.close);
    EXPECT_FALSE(h.visible());
}

} // namespace
