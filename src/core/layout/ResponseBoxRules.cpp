/*
 * Rules for the response box: the message's font size by length, the picture and OK-button state a
 * sound event brings, the frames of the picture's grow animation, and a place for the box clear of
 * what it must not cover. Each function works only from its arguments. placeResponseBox builds
 * candidate left and top edges, clamps each into the area, and keeps the clear box nearest the
 * preferred corner.
 */
#include "layout/ResponseBoxRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/OptionString.h"

namespace tutor {

double responseFontSize(std::size_t messageLength)
{
    // Ten characters give 36 pt; eleven give 26.
    if (messageLength < 11)
        return 36;
    if (messageLength <= 15)
        return 26;
    if (messageLength <= 40)
        return 22;
    return 13.5;
}

ResponsePicture responsePicture(std::optional<SoundEvent> soundEvent, int rightVariant)
{
    if (soundEvent == SoundEvent::Right) {
        // Out-of-range variants fall back to 1: 0 and 4 both give right1.gif.
        if (rightVariant < 1 || rightVariant > 3)
            rightVariant = 1;
        return {"right" + std::to_string(rightVariant) + ".gif", OkButton::Hide};
    }
    if (soundEvent == SoundEvent::Wrong || soundEvent == SoundEvent::TryAgain)
        return {"wrong.ico", OkButton::Hide};
    if (soundEvent == SoundEvent::Attention)
        return {"", OkButton::Show};
    // No event, or any event not handled above, leaves the OK button as it is.
    return {"", OkButton::Unchanged};
}

std::vector<PictureRect> pictureGrowSteps(const PictureRect& full)
{
    const double centreX = full.left + full.width / 2.0;
    const double centreY = full.top + full.height / 2.0;
    const double eighthW = full.width / 8.0;
    const double eighthH = full.height / 8.0;
    std::vector<PictureRect> steps;
    // Seven frames, k from 2 to 8 eighths, each centred on the full frame's centre: a width of 80
    // gives 20, 30 ... 80, and the last frame matches the full one.
    for (int k = 2; k <= 8; ++k) {
        const double w = eighthW * k;
        const double h = eighthH * k;
        steps.push_back({static_cast<int>(std::floor(centreX - w / 2)), static_cast<int>(std::floor(centreY - h / 2)),
                         static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))});
    }
    return steps;
}

namespace {

bool overlaps(const PictureRect& a, const PictureRect& b)
{
    // Strict comparisons: boxes that only share an edge do not overlap.
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

} // namespace

std::optional<PictureRect> placeResponseBox(const PictureRect& area, int width, int height,
                                            const std::vector<PictureRect>& keepClear, int preferredLeft,
                                            int preferredTop)
{
    // A box larger than the area in either direction can never fit.
    if (width > area.width || height > area.height)
        return std::nullopt;
    constexpr int kGap = 8; // from what it keeps clear of
    const int minLeft = area.left;
    const int maxLeft = area.left + area.width - width;
    const int minTop = area.top;
    const int maxTop = area.top + area.height - height;
    // Worth trying: the preferred place, the edges of the area, hard against each rectangle to
    // keep clear of, and a coarse grid between.
    std::vector<int> lefts{preferredLeft, minLeft, maxLeft};
    std::vector<int> tops{preferredTop, minTop, maxTop};
    for (const PictureRect& r : keepClear) {
        // Candidates 8 pixels past each side of a rectangle to keep clear of.
        lefts.push_back(r.left + r.width + kGap);
        lefts.push_back(r.left - width - kGap);
        tops.push_back(r.top + r.height + kGap);
        tops.push_back(r.top - height - kGap);
    }
    // Grid candidates every 32 pixels from the area's left and top.
    for (int x = minLeft; x <= maxLeft; x += 32)
        lefts.push_back(x);
    for (int y = minTop; y <= maxTop; y += 32)
        tops.push_back(y);

    std::optional<PictureRect> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (int x : lefts) {
        // Clamping turns any candidate outside the area into one on its edge, so every box tried
        // lies inside.
        x = std::clamp(x, minLeft, maxLeft);
        for (int y : tops) {
            y = std::clamp(y, minTop, maxTop);
            const PictureRect box{x, y, width, height};
            // The 8-pixel gap is only in the candidate edges; this test rejects only a real
            // overlap.
            if (std::any_of(keepClear.begin(), keepClear.end(),
                            [&](const PictureRect& r) { return overlaps(box, r); }))
                continue;
            const double distance = std::hypot(x - preferredLeft, y - preferredTop);
            // Strict less-than keeps the first found on a tie, and the preferred corner is tried
            // first.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = box;
            }
        }
    }
    // Empty when every candidate tried overlaps something to keep clear of.
    return best;
}

} // namespace tutor
