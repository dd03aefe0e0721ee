#include "layout/ResponseBoxRules.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

bool overlaps(const PictureRect& a, const PictureRect& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool inside(const PictureRect& inner, const PictureRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

} // namespace

TEST(ResponseBoxPlace, takes_the_preferred_place_when_it_is_clear)
{
    const auto place = placeResponseBox({0, 0, 1280, 1024}, 500, 250, {{0, 700, 1280, 300}}, 390, 100);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->left, 390);
    EXPECT_EQ(place->top, 100);
}

TEST(ResponseBoxPlace, stays_inside_the_area_and_clear_of_every_rectangle)
{
    struct Case {
        const char* what;
        PictureRect area;
        int width, height;
        std::vector<PictureRect> keepClear;
    };
    const Case cases[] = {
        // A page in the middle of the cue area, the choices under it: only the bands beside
        // the page are free.
        {"beside a page", {0, 30, 1280, 990}, 300, 280, {{330, 110, 620, 556}, {0, 680, 1280, 50}, {130, 740, 1000, 280}}},
        // The preferred place is on the cue: the box goes round it, near.
        {"round a cue", {100, 100, 1000, 800}, 400, 200, {{350, 150, 500, 200}, {100, 600, 1000, 300}}},
        // Preferred place outside the area: it is brought in.
        {"off the area", {0, 0, 800, 600}, 300, 200, {}},
    };
    for (const Case& c : cases) {
        const auto place = placeResponseBox(c.area, c.width, c.height, c.keepClear, -500, 2000);
        ASSERT_TRUE(place) << c.what;
        EXPECT_TRUE(inside(*place, c.area)) << c.what;
        for (const PictureRect& r : c.keepClear)
            EXPECT_FALSE(overlaps(*place, r)) << c.what;
    }
}

TEST(ResponseBoxPlace, nothing_when_no_clear_place_exists)
{
    EXPECT_FALSE(placeResponseBox({0, 0, 800, 600}, 900, 200, {}, 0, 0));
    EXPECT_FALSE(placeResponseBox({0, 0, 800, 600}, 300, 200, {{0, 0, 800, 300}, {0, 350, 800, 250}}, 0, 0));
}
