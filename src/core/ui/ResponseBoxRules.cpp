/*
 * Holds the response box's presentation rules. They are the font size for a message of a given
 * length, the picture and OK-button state for a sound event, and the frames of the picture's grow
 * animation. All three are pure functions of their inputs.
 */
#include "ui/ResponseBoxRules.h"

#include <cmath>

#include "ui/OptionString.h"

namespace tutor {

double responseFontSize(std::size_t messageLength)
{
    // Thresholds by character count: 10 gives 36 points, 11 to 15 give 26, 16 to 40 give 22, and
    // 41 or more give 13.5.
    if (messageLength < 11)
        return 36;
    if (messageLength <= 15)
        return 26;
    if (messageLength <= 40)
        return 22;
    return 13.5;
}

ResponsePicture responsePicture(std::string_view soundEvent, int rightVariant)
{
    // Event names are compared after upper-casing, so "right" and "Right" match too.
    const std::string event = upperAscii(soundEvent);
    if (event == "RIGHT") {
        // A variant outside 1–3 becomes 1, so the file name is always right1.gif, right2.gif or
        // right3.gif.
        if (rightVariant < 1 || rightVariant > 3)
            rightVariant = 1;
        return {"right" + std::to_string(rightVariant) + ".gif", OkButton::Hide};
    }
    if (event == "WRONG" || event == "TRYAGAIN")
        return {"wrong.ico", OkButton::Hide};
    if (event == "ATTENTION")
        return {"", OkButton::Show};
    return {"", OkButton::Unchanged};
}

std::vector<PictureRect> pictureGrowSteps(const PictureRect& full)
{
    const double centreX = full.left + full.width / 2.0;
    const double centreY = full.top + full.height / 2.0;
    const double eighthW = full.width / 8.0;
    const double eighthH = full.height / 8.0;
    std::vector<PictureRect> steps;
    // Seven frames, from 2/8 to 8/8 of the full size, each centred on the full picture. For an
    // 80×40 picture at 0,0 the first frame is 20×10 at 30,15, and the last is the full picture.
    for (int k = 2; k <= 8; ++k) {
        const double w = eighthW * k;
        const double h = eighthH * k;
        steps.push_back({static_cast<int>(std::floor(centreX - w / 2)), static_cast<int>(std::floor(centreY - h / 2)),
                         static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))});
    }
    return steps;
}

} // namespace tutor
