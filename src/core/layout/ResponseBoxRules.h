#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/SoundEvent.h"

namespace tutor {

// Rules of the response box (frmMsg), the short feedback shown after an answer.

// Message font size by message length: < 11 characters 36 pt, 11-15 26 pt, 16-40 22 pt,
// 41 or more 13.5 pt.
double responseFontSize(std::size_t messageLength);

// What the sound event shows: the feedback picture (empty: none) and the OK button.
enum class OkButton { Hide, Show, Unchanged };
struct ResponsePicture {
    std::string file; // in the lesson data folder
    OkButton ok = OkButton::Unchanged;
};
// rightVariant (1..3) picks right1.gif .. right3.gif for a right answer. No event: no
// picture, and the OK button stays as it is.
ResponsePicture responsePicture(std::optional<SoundEvent> soundEvent, int rightVariant);

// The picture grows from two eighths to its full size around its centre.
struct PictureRect {
    int left;
    int top;
    int width;
    int height;
};
std::vector<PictureRect> pictureGrowSteps(const PictureRect& full);

// Where the response box goes: wholly inside `area`, touching none of `keepClear` (the cue and
// the answers the feedback is about), as near as can be to the preferred top-left corner.
// Nothing when no such place exists for a box of this size.
std::optional<PictureRect> placeResponseBox(const PictureRect& area, int width, int height,
                                            const std::vector<PictureRect>& keepClear, int preferredLeft,
                                            int preferredTop);

} // namespace tutor
