/*
 * Finds a position for a rectangle of a given size inside an area so that it overlaps none of a
 * set of rectangles to keep clear, or overlaps them as little as it can. Both public functions
 * build candidate left and top edges with edges(), add the wanted position, and try every pairing
 * of a candidate x with a candidate y. placeClear keeps the wanted place when it is already clear
 * and otherwise takes the nearest clear candidate, or nullopt. placeLeastCovering always returns a
 * rectangle: the one covering the fewest keep-clear pixels, with the nearer one winning a tie.
 */
#include "ui/ClearPlacement.h"

#include <algorithm>
#include <limits>

namespace tutor {

namespace {

// True only when r lies inside the area and meets none of the rectangles to keep clear; an empty
// keepClear list leaves only the area test.
bool isClear(const PixelRect& r, const PixelRect& area, const std::vector<PixelRect>& keepClear)
{
    if (!area.contains(r))
        return false;
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const PixelRect& k) { return r.intersects(k); });
}

// Candidate left edges (or top edges): the area's edges and the edges of every rectangle to
// keep clear, from either side. A clear place, if any, can be slid against one of them.
std::vector<int> edges(int areaStart, int areaEnd, int size, const std::vector<PixelRect>& keepClear, bool horizontal)
{
    // An example: area edges at 0 and 800 with size 200 give 0 and 600; a keep-clear rectangle
    // starting at 300 with right() at 400 adds 400 (just after it) and 100 (ending where it
    // starts).
    std::vector<int> out{areaStart, areaEnd - size};
    for (const PixelRect& k : keepClear) {
        const int start = horizontal ? k.x : k.y;
        const int end = horizontal ? k.right() : k.bottom();
        out.push_back(end);
        out.push_back(start - size);
    }
    return out;
}

// Every x is paired with every y, so the work grows with the square of the keep-clear count, times
// that count again for each clear test. Returns nullopt when no pairing is clear.
std::optional<PixelRect> nearestClear(PixelRect wanted, int width, int height, const PixelRect& area,
                                      const std::vector<PixelRect>& keepClear)
{
    std::vector<int> xs = edges(area.x, area.right(), width, keepClear, true);
    std::vector<int> ys = edges(area.y, area.bottom(), height, keepClear, false);
    // The wanted coordinate is a candidate too, so a place that only needs moving along one axis
    // can keep the other coordinate unchanged.
    xs.push_back(wanted.x);
    ys.push_back(wanted.y);
    std::optional<PixelRect> best;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const int x : xs)
        for (const int y : ys) {
            const PixelRect r{x, y, width, height};
            if (!isClear(r, area, keepClear))
                continue;
            const long long dx = x - wanted.x;
            const long long dy = y - wanted.y;
            // The squared distance ranks candidates the same way the true distance would; long
            // long keeps the squares of int differences from overflowing.
            const long long distance = dx * dx + dy * dy;
            // The comparison is strict, so among equally near candidates the first one tried is
            // kept.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = r;
            }
        }
    return best;
}

} // namespace

// A wanted rectangle larger than the area fits nowhere, so this returns nullopt.
std::optional<PixelRect> placeClear(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear)
{
    if (isClear(wanted, area, keepClear))
        return wanted;
    return nearestClear(wanted, wanted.width, wanted.height, area, keepClear);
}

PixelRect placeLeastCovering(PixelRect wanted, PixelRect area, const std::vector<PixelRect>& keepClear)
{
    // The size is cut to the area's size so that rectangles placed at the area's own edges can fit
    // inside it.
    const int width = std::min(wanted.width, area.width);
    const int height = std::min(wanted.height, area.height);
    std::vector<int> xs = edges(area.x, area.right(), width, keepClear, true);
    std::vector<int> ys = edges(area.y, area.bottom(), height, keepClear, false);
    xs.push_back(wanted.x);
    ys.push_back(wanted.y);
    // The starting answer is the wanted place clamped into the area; any candidate inside the area
    // replaces it, because bestCovered starts at the maximum.
    PixelRect best{std::clamp(wanted.x, area.x, area.right() - width), std::clamp(wanted.y, area.y, area.bottom() - height),
                   width, height};
    long long bestCovered = std::numeric_limits<long long>::max();
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const int x : xs)
        for (const int y : ys) {
            const PixelRect r{x, y, width, height};
            if (!area.contains(r))
                continue;
            long long covered = 0;
            for (const PixelRect& k : keepClear) {
                // The width and height of the overlap; a zero or negative value means the two
                // rectangles do not meet. Where keep-clear rectangles overlap each other, a pixel
                // is counted once for each of them.
                const long long w = std::min(r.right(), k.right()) - std::max(r.x, k.x);
                const long long h = std::min(r.bottom(), k.bottom()) - std::max(r.y, k.y);
                if (w > 0 && h > 0)
                    covered += w * h;
            }
            const long long dx = x - wanted.x;
            const long long dy = y - wanted.y;
            const long long distance = dx * dx + dy * dy;
            // Fewest covered pixels decides first; distance only decides between candidates that
            // cover the same amount.
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                bestCovered = covered;
                bestDistance = distance;
                best = r;
            }
        }
    return best;
}

} // namespace tutor
