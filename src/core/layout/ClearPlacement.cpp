#include "layout/ClearPlacement.h"

#include <algorithm>
#include <limits>

namespace tutor {

namespace {

// Candidate left edges (or top edges): the area's edges, the wanted one, and the edges of
// every rectangle to keep clear, from either side. The best place can be slid against one.
std::vector<int> edges(int areaStart, int areaEnd, int wanted, int size, const std::vector<PixelRect>& keepClear,
                       bool horizontal)
{
    std::vector<int> out{areaStart, areaEnd - size, wanted};
    for (const PixelRect& k : keepClear) {
        out.push_back(horizontal ? k.right() : k.bottom());
        out.push_back((horizontal ? k.x : k.y) - size);
    }
    return out;
}

long long coveredArea(const PixelRect& r, const std::vector<PixelRect>& keepClear)
{
    long long covered = 0;
    for (const PixelRect& k : keepClear)
        covered += r.overlapArea(k);
    return covered;
}

struct Place {
    PixelRect rect;
    long long covered = 0;
};

// The place of the wanted size inside area that covers the least of keepClear, the nearest
// to the wanted place among equals.
Place leastCovering(PixelRect wanted, const PixelRect& area, const std::vector<PixelRect>& keepClear)
{
    const int width = std::min(wanted.width, area.width);
    const int height = std::min(wanted.height, area.height);
    Place best{{std::clamp(wanted.x, area.x, area.right() - width), std::clamp(wanted.y, area.y, area.bottom() - height),
                width, height},
               std::numeric_limits<long long>::max()};
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const int x : edges(area.x, area.right(), wanted.x, width, keepClear, true))
        for (const int y : edges(area.y, area.bottom(), wanted.y, height, keepClear, false)) {
            const PixelRect r{x, y, width, height};
            if (!area.contains(r))
                continue;
            const long long covered = coveredArea(r, keepClear);
            const long long dx = x - wanted.x;
            const long long dy = y - wanted.y;
            const long long distance = dx * dx + dy * dy;
            if (covered < best.covered || (covered == best.covered && distance < bestDistance)) {
                best = {r, covered};
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace

std::optional<PixelRect> placeClear(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear)
{
    if (area.contains(wanted) && coveredArea(wanted, keepClear) == 0)
        return wanted;
    const Place best = leastCovering(wanted, area, keepClear);
    if (best.covered != 0 || best.rect.width != wanted.width || best.rect.height != wanted.height)
        return std::nullopt;
    return best.rect;
}

PixelRect placeLeastCovering(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear)
{
    return leastCovering(wanted, area, keepClear).rect;
}

} // namespace tutor
