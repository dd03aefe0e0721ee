#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace tutor {

// A rectangle in screen pixels: left, top, width, height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool intersects(const PixelRect& o) const
    {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    long long overlapArea(const PixelRect& o) const
    {
        const long long w = std::min(right(), o.right()) - std::max(x, o.x);
        const long long h = std::min(bottom(), o.bottom()) - std::max(y, o.y);
        return w > 0 && h > 0 ? w * h : 0;
    }
    bool contains(const PixelRect& o) const
    {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    bool operator==(const PixelRect&) const = default;
};

// Where a tip goes so that it covers none of keepClear (the cue, the choices, the typed
// answer) and stays inside area: the wanted place when it is clear, else the clear place of
// the same size nearest to it. None when the screen has no such room (a tip is never shrunk:
// its text would shrink with it).
std::optional<PixelRect> placeClear(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear);

// When no clear place exists: the place of the wanted size inside area that covers the least
// of keepClear (nearest to the wanted place among equals).
PixelRect placeLeastCovering(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear);

} // namespace tutor
