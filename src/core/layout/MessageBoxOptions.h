#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tutor {

// What an option string asks of the message box (frmBMsg), read once per call.
// Positions are in twips; top and left below 1 are fractions of the screen.
struct MessageBoxOptions {
    double top = 0;           // twips, after converting a screen fraction
    double left = 0;          // twips; -1 centres the box horizontally
    bool veryLargeFont = false;
    bool modal = false;
    std::string image;        // picture path; empty when not given or not found
    bool imageMissing = false; // given, but no such file: the caller logs the warning
    std::string imageAsked;   // the path as given, for that warning
    int expirationSeconds = 0; // 0: never expires
    bool okVisible = true;
    std::string okCaption = "OK";
    double okWidth = 975;     // twips
    bool cancelVisible = true;
    std::string cancelCaption = "Cancel";
    std::string message;      // '~' expanded to line breaks

    static constexpr double kButtonMinWidth = 975;
    static constexpr double kWidthPerCaptionChar = 150;
    static constexpr double kVeryLargeFontPoints = 18;
    // Longest expiry the box honours; longer ones are cut to this (the box still expires).
    static constexpr int kMaxExpirationSeconds = 24 * 60 * 60;

    // fileExists answers whether a picture path names a file.
    static MessageBoxOptions read(std::string_view message, std::string_view options, double screenWidthTwips,
                                  double screenHeightTwips, const std::function<bool(const std::string&)>& fileExists);
};

// Font fitting by message height: measureHeight(fontPoints) gives the height in twips of the
// wrapped message at that font size. Returns the font size to use; height receives the
// message height at that size.
double fitMessageFont(double fontPoints, int screenHeightPixels, const std::function<double(double)>& measureHeight,
                      double& height);

// Where the box goes (top-left corner, twips).
struct BoxPosition {
    double left;
    double top;
};
BoxPosition placeMessageBox(double top, double left, double formWidth, double formHeight, double screenWidth,
                            double screenHeight);

// Form height for a message of height h (twips) and the optional picture's height (0 = none).
double messageBoxFormHeight(double messageHeight, double imageHeight);
// Top of the buttons, centred in the band under the message.
double messageBoxButtonTop(double messageHeight, double innerHeight, double buttonHeight);

} // namespace tutor
