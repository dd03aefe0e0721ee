/*
 * Tests reading a stored window size against the screen, and choosing the text to store.
 */
#include "layout/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace tutor;

TEST(WindowPlacement, stored_text_gives_the_size_to_open_at)
{
    const WindowSize screen{1366, 728};
    struct Case {
        const char* stored;
        std::optional<WindowSize> expected;
    };
    // Malformed, zero or negative sizes give no size, as does a size larger than the screen both
    // ways; one that is only too wide is cut to the screen width.
    const Case cases[] = {
        {"", std::nullopt},
        {"maximized", std::nullopt},
        {"1000x700", WindowSize{1000, 700}},
        {"1920x1080", std::nullopt},          // larger than this screen: use all of it
        {"1920x600", WindowSize{1366, 600}},  // too wide only: kept within the screen
        {"0x700", std::nullopt},
        {"-5x700", std::nullopt},
        {"1000x", std::nullopt},
        {"1000x700x3", std::nullopt},
        {"wide", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(savedWindowSize(c.stored, screen), c.expected) << c.stored;
}

TEST(WindowPlacement, a_window_filling_the_screen_is_stored_as_maximized)
{
    const WindowSize screen{1920, 1050};
    // A size equal to the screen, or the maximised flag, stores "maximized"; anything else stores
    // width x height.
    EXPECT_EQ(windowSizeToStore({1920, 1050}, false, screen), "maximized");
    EXPECT_EQ(windowSizeToStore({800, 600}, true, screen), "maximized");
    EXPECT_EQ(windowSizeToStore({1100, 700}, false, screen), "1100x700");
    // What is stored reads back as the same size.
    EXPECT_EQ(savedWindowSize(windowSizeToStore({1100, 700}, false, screen), screen), (WindowSize{1100, 700}));
}
