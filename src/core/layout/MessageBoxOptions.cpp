/*
 * Reads the message box's option string and computes its layout, all in twips. read parses
 * position, font, modality, picture, expiry and button captions; fitMessageFont chooses a font
 * size from the measured message height; placeMessageBox, messageBoxFormHeight and
 * messageBoxButtonTop place the box and its buttons. The functions keep no shared state; the
 * caller passes the results of one to the next.
 */
#include "layout/MessageBoxOptions.h"

#include <algorithm>
#include <cmath>

#include "base/OptionString.h"

namespace tutor {

namespace {

// 0 < v < 1 is a fraction of the screen; anything else is twips.
double screenPosition(double value, double screenSize)
{
    // Exactly 1 or 0 counts as twips: 0.5 on a 9000-twip-high screen gives 4500.
    if (value > 0 && value < 1)
        return value * screenSize;
    return value;
}

} // namespace

MessageBoxOptions MessageBoxOptions::read(std::string_view message, std::string_view options,
                                          double screenWidthTwips, double screenHeightTwips,
                                          const std::function<bool(const std::string&)>& fileExists)
{
    MessageBoxOptions o;
    o.top = screenPosition(tagNumber(options, "Top"), screenHeightTwips);
    o.veryLargeFont = upperAscii(GetTagString(options, "fontsize")) == "VERY LARGE";
    o.left = screenPosition(tagNumber(options, "Left"), screenWidthTwips);
    o.modal = tagNumber(options, "modal") != 0;

    const std::string image = GetTagString(options, "image");
    if (!image.empty()) {
        // With no fileExists callback, any named picture is reported missing.
        if (fileExists && fileExists(image)) {
            o.image = image;
        } else {
            o.imageMissing = true;
            o.imageAsked = image;
        }
    }

    const double expiration = std::trunc(tagNumber(options, "expiration"));
    // Fractions are cut off; zero or negative leaves the box never expiring.
    if (expiration > 0)
        o.expirationSeconds = static_cast<int>(std::min<double>(expiration, kMaxExpirationSeconds));

    const std::string ok = GetTagString(options, "ok");
    const std::string cancel = GetTagString(options, "cancel");
    o.message = expandLineBreaks(message);

    // "Continue" (8 characters) gives 1200 twips; captions of 6 or fewer stay at 975. An empty
    // caption keeps the default and the button stays visible; "0" hides it.
    if (!ok.empty() && ok != "0") {
        o.okCaption = ok;
        o.okWidth = std::max(kButtonMinWidth, kWidthPerCaptionChar * static_cast<double>(ok.size()));
    }
    o.okVisible = ok != "0";
    o.cancelVisible = cancel != "0";
    if (!cancel.empty() && cancel != "0")
        o.cancelCaption = cancel;
    return o;
}

double fitMessageFont(double fontPoints, int screenHeightPixels, const std::function<double(double)>& measureHeight,
                      double& height)
{
    double font = fontPoints;
    height = measureHeight(font);
    // Over 3000 twips the font drops straight to 12 pt before the screen-size check.
    if (height > 3000) {
        font = 12;
        height = measureHeight(font);
    }
    if (height > 1000) {
        // Screens taller than 650 pixels keep the current font here, yet height is still measured
        // again.
        if (screenHeightPixels <= 500)
            font = 9.75;
        else if (screenHeightPixels <= 650)
            font = 12;
        // The form is sized from the height at the size finally used.
        height = measureHeight(font);
    }
    return font;
}

BoxPosition placeMessageBox(double top, double left, double formWidth, double formHeight, double screenWidth,
                            double screenHeight)
{
    // Both top and left at or below zero centre the box; left -1 with a positive top centres only
    // horizontally.
    if (top <= 0 && left <= 0)
        return {(screenWidth - formWidth) / 2, (screenHeight - formHeight) / 2};
    if (left == -1)
        return {(screenWidth - formWidth) / 2, top};
    return {left, top};
}

double messageBoxFormHeight(double messageHeight, double imageHeight)
{
    // 2400 twips below the message leave room for the buttons; a taller picture sets the height
    // instead.
    return std::max(messageHeight + 2400, imageHeight);
}

double messageBoxButtonTop(double messageHeight, double innerHeight, double buttonHeight)
{
    // Half the space left under the message after the button goes above it.
    return messageHeight + (innerHeight - messageHeight - buttonHeight) / 2;
}

} // namespace tutor
