#include "layout/ClearPlacement.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {
// A laptop-sized exercise screen: a wide cue box on top, four choice boxes below it.
const PixelRect kScreen{0, 0, 1366, 768};
const std::vector<PixelRect> kLesson = {
    {16, 113, 1334, 312},  // cue
    {150, 435, 1066, 70},  // choices
    {150, 516, 1066, 70},
    {150, 597, 1066, 70},
    {150, 677, 1066, 70},
};
} // namespace

TEST(ClearPlacement, a_clear_wanted_place_is_kept)
{
    const PixelRect wanted{900, 200, 400, 300};
    EXPECT_EQ(placeClear(wanted, kScreen, {{0, 0, 100, 100}}), wanted);
}

TEST(ClearPlacement, a_tip_over_the_choices_moves_to_the_nearest_clear_room)
{
    // Room on the right of the choices only once the cue box is narrower.
    std::vector<PixelRect> lesson = kLesson;
    lesson[0] = {16, 113, 900, 312};
    const PixelRect wanted{956, 460, 410, 308};
    const auto placed = placeClear(wanted, kScreen, lesson);
    ASSERT_TRUE(placed);
    for (const PixelRect& k : lesson)
        EXPECT_FALSE(placed->intersects(k));
    EXPECT_TRUE(kScreen.contains(*placed));
    EXPECT_EQ(placed->width, 410);
    // Above the choices and right of the cue: as near to the wanted place as it can be.
    EXPECT_EQ(placed->x, 956);
    EXPECT_EQ(placed->y, 127);
}

TEST(ClearPlacement, a_tip_is_never_shrunk_to_fit)
{
    // Free room: a band 280 pixels wide on the right, narrower than the tip.
    const std::vector<PixelRect> lesson = {{0, 0, 1086, 768}};
    EXPECT_FALSE(placeClear({900, 400, 410, 308}, kScreen, lesson));
}

TEST(ClearPlacement, no_room_anywhere_gives_no_place)
{
    EXPECT_FALSE(placeClear({956, 460, 410, 308}, kScreen, kLesson));
}

TEST(ClearPlacement, with_no_room_an_asked_tip_covers_as_little_as_it_can)
{
    const PixelRect wanted{400, 300, 410, 308}; // over the middle of the lesson
    const PixelRect placed = placeLeastCovering(wanted, kScreen, kLesson);
    EXPECT_TRUE(kScreen.contains(placed));
    EXPECT_EQ(placed.width, 410);
    auto covered = [](const PixelRect& r) {
        long long sum = 0;
        for (const PixelRect& k : kLesson)
            sum += r.overlapArea(k);
        return sum;
    };
    EXPECT_LT(covered(placed), covered(wanted));
    // Over the right ends of the choices, the least any place of that size can cover here.
    EXPECT_EQ(covered(placed), covered({956, 460, 410, 308}));
}
