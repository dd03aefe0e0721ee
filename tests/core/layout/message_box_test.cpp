/*
 * Tests how MessageBoxOptions::read turns a message and its option string into buttons, captions,
 * placement, expiry, modality, font and picture, along with the response-box rules: font size by
 * message length, the picture and OK button for each sound event, and the steps a picture grows
 * through. placeMessageBox and the font and height helpers are driven with the options read here.
 */
#include "layout/MessageBoxOptions.h"
#include "layout/ResponseBoxRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tutor;

namespace {

// A 1280 x 1024 pixel screen at 15 twips per pixel, so 19200 x 15360.
constexpr double kScreenW = 1280 * 15.0;
constexpr double kScreenH = 1024 * 15.0;
constexpr double kFormW = 6000;
constexpr double kFormH = 3000;

MessageBoxOptions read(const char* options, bool imageExists = true)
{
    // The image check is a lambda that answers imageExists for any path.
    return MessageBoxOptions::read("Hello", options, kScreenW, kScreenH,
                                   [imageExists](const std::string&) { return imageExists; });
}

TEST(MessageBox, empty_options_give_a_centred_box_with_both_design_buttons_and_no_expiry)
{
    const MessageBoxOptions o = read("");
    EXPECT_TRUE(o.okVisible);
    EXPECT_TRUE(o.cancelVisible);
    EXPECT_EQ(o.okCaption, "OK");
    EXPECT_EQ(o.cancelCaption, "Cancel");
    EXPECT_EQ(o.okWidth, 975);
    EXPECT_EQ(o.expirationSeconds, 0);
    EXPECT_FALSE(o.modal);
    EXPECT_FALSE(o.veryLargeFont);
    // With no Top or Left the box is centred: (19200 - 6000) / 2 = 6600 across and (15360 - 3000)
    // / 2 = 6180 down.
    const BoxPosition p = placeMessageBox(o.top, o.left, kFormW, kFormH, kScreenW, kScreenH);
    EXPECT_DOUBLE_EQ(p.left, (kScreenW - kFormW) / 2);
    EXPECT_DOUBLE_EQ(p.top, (kScreenH - kFormH) / 2);
}

struct ButtonCase {
    const char* options;
    bool okVisible;
    const char* okCaption;
    double okWidth;
    bool cancelVisible;
    const char* cancelCaption;
};

TEST(MessageBox, buttons_follow_their_options)
{
    // A value of 0 hides a button and any other value becomes its caption; option names ignore
    // case, a long caption widens OK from 975 to 2250, and options for other things leave the
    // buttons alone.
    const ButtonCase cases[] = {
        {"cancel=0", true, "OK", 975, false, "Cancel"},
        {"ok=0", false, "OK", 975, true, "Cancel"},
        {"OK=YES;cancel=NO", true, "YES", 975, true, "NO"},
        {"ok=Continue please", true, "Continue please", 15 * 150, true, "Cancel"},
        {"ok=0;cancel=0", false, "OK", 975, false, "Cancel"},
        {"expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", true, "OK", 975, false, "Cancel"},
    };
    for (const ButtonCase& c : cases) {
        const MessageBoxOptions o = read(c.options);
        EXPECT_EQ(o.okVisible, c.okVisible) << c.options;
        EXPECT_EQ(o.okCaption, c.okCaption) << c.options;
        EXPECT_DOUBLE_EQ(o.okWidth, c.okWidth) << c.options;
        EXPECT_EQ(o.cancelVisible, c.cancelVisible) << c.options;
        EXPECT_EQ(o.cancelCaption, c.cancelCaption) << c.options;
    }
}

struct PlaceCase {
    const char* options;
    double left;
    double top;
};

TEST(MessageBox, placement_follows_top_and_left)
{
    // Fractions are shares of the screen and larger numbers are absolute; Top alone leaves left at
    // 0, while Left=-1 centres that axis.
    const PlaceCase cases[] = {
        {"Top=.5;Left=.25", kScreenW * 0.25, kScreenH * 0.5},
        {"Top=300", 0, 300},
        {"Left=-1;Top=.2", (kScreenW - kFormW) / 2, kScreenH * 0.2},
        {"Left=-1", (kScreenW - kFormW) / 2, (kScreenH - kFormH) / 2}, // neither position given
        {"Left=2000;Top=1000", 2000, 1000},
        {"Left=.5", kScreenW * 0.5, 0},
    };
    for (const PlaceCase& c : cases) {
        const MessageBoxOptions o = read(c.options);
        const BoxPosition p = placeMessageBox(o.top, o.left, kFormW, kFormH, kScreenW, kScreenH);
        EXPECT_DOUBLE_EQ(p.left, c.left) << c.options;
        EXPECT_DOUBLE_EQ(p.top, c.top) << c.options;
    }
}

TEST(MessageBox, reads_modality_expiry_font_and_message)
{
    // No image option is given, so a null check function is passed. Each tilde in the message
    // becomes CR LF, so a doubled tilde leaves a blank line.
    const MessageBoxOptions o = MessageBoxOptions::read("one~two~~three", "modal=1;expiration=10;fontsize=very large",
                                                        kScreenW, kScreenH, nullptr);
    EXPECT_TRUE(o.modal);
    EXPECT_EQ(o.expirationSeconds, 10);
    EXPECT_TRUE(o.veryLargeFont);
    EXPECT_EQ(o.message, "one\r\ntwo\r\n\r\nthree");
    // Expiry is capped at kMaxExpirationSeconds, and a negative value becomes 0.
    EXPECT_EQ(read("expiration=99999999").expirationSeconds, MessageBoxOptions::kMaxExpirationSeconds);
    EXPECT_EQ(read("expiration=-4").expirationSeconds, 0);
    EXPECT_FALSE(read("modal=0").modal);
}

TEST(MessageBox, a_missing_picture_is_reported_and_not_shown)
{
    const MessageBoxOptions missing = read("image=/nowhere/x.bmp", false);
    EXPECT_TRUE(missing.image.empty());
    EXPECT_TRUE(missing.imageMissing);
    // The asked path is kept for the report although nothing is shown.
    EXPECT_EQ(missing.imageAsked, "/nowhere/x.bmp");
    const MessageBoxOptions present = read("image=/here/x.bmp", true);
    EXPECT_EQ(present.image, "/here/x.bmp");
    EXPECT_FALSE(present.imageMissing);
}

TEST(MessageBox, long_messages_get_smaller_fonts_on_small_screens)
{
    // Height grows with the font: 200 twips a point.
    const auto measure = [](double points) { return points * 200; };
    struct Case {
        double design;
        int screenPx;
        double font;
    };
    const Case cases[] = {
        {8.25, 1024, 8.25}, // 1650 high, large screen: kept
        {8.25, 480, 9.75},  // small screen
        {8.25, 600, 12},
        {18, 1024, 12},     // 3600 > 3000: 12 points
        {18, 480, 9.75},
        {4, 480, 4},        // 800 high: short enough
    };
    for (const Case& c : cases) {
        double h = 0;
        // h is an output: it must be the measured height of the font returned, not of the design
        // font.
        EXPECT_DOUBLE_EQ(fitMessageFont(c.design, c.screenPx, measure, h), c.font) << c.design << "/" << c.screenPx;
        EXPECT_DOUBLE_EQ(h, c.font * 200);
    }
}

TEST(MessageBox, form_height_and_button_band)
{
    // 1000 of content gives a form 3400 high; a second argument of 5000 gives 5000.
    EXPECT_DOUBLE_EQ(messageBoxFormHeight(1000, 0), 3400);
    EXPECT_DOUBLE_EQ(messageBoxFormHeight(1000, 5000), 5000);
    EXPECT_DOUBLE_EQ(messageBoxButtonTop(1000, 3400, 400), 2000);
}

TEST(ResponseBox, font_size_by_message_length)
{
    // Up to 10 characters gives 36 points, 11 to 15 gives 26, 16 to 40 gives 22, and longer gives
    // 13.5; each boundary is tried on both sides.
    const std::pair<std::size_t, double> cases[] = {{0, 36}, {10, 36}, {11, 26}, {15, 26}, {16, 22}, {40, 22}, {41, 13.5}, {500, 13.5}};
    for (const auto& [n, points] : cases)
        EXPECT_DOUBLE_EQ(responseFontSize(n), points) << n;
}

TEST(ResponseBox, sound_event_chooses_the_picture_and_the_ok_button)
{
    EXPECT_EQ(responsePicture(SoundEvent::Right, 2).file, "right2.gif");
    EXPECT_EQ(responsePicture(SoundEvent::Right, 3).ok, OkButton::Hide);
    // Right at 7 falls back to right1.gif, while at 2 it takes right2.gif.
    EXPECT_EQ(responsePicture(SoundEvent::Right, 7).file, "right1.gif");
    EXPECT_EQ(responsePicture(SoundEvent::Wrong, 1).file, "wrong.ico");
    EXPECT_EQ(responsePicture(SoundEvent::TryAgain, 1).file, "wrong.ico");
    EXPECT_EQ(responsePicture(SoundEvent::TryAgain, 1).ok, OkButton::Hide);
    EXPECT_EQ(responsePicture(SoundEvent::Attention, 1).file, "");
    EXPECT_EQ(responsePicture(SoundEvent::Attention, 1).ok, OkButton::Show);
    EXPECT_EQ(responsePicture(SoundEvent::AnswerDisplayed, 1).ok, OkButton::Unchanged);
    EXPECT_EQ(responsePicture(std::nullopt, 1).ok, OkButton::Unchanged);
    EXPECT_EQ(responsePicture(std::nullopt, 1).file, "");
}

TEST(ResponseBox, the_picture_grows_around_its_centre_to_full_size)
{
    // The rectangle is left, top, width, height. There are seven steps: the first is a quarter
    // size centred on the full one, 100 + (80 - 20) / 2 = 130 and 50 + (40 - 10) / 2 = 65, and the
    // last is the full rectangle.
    const std::vector<PictureRect> steps = pictureGrowSteps({100, 50, 80, 40});
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps.front().width, 20);
    EXPECT_EQ(steps.front().height, 10);
    EXPECT_EQ(steps.front().left, 130);
    EXPECT_EQ(steps.front().top, 65);
    EXPECT_EQ(steps.back().left, 100);
    EXPECT_EQ(steps.back().top, 50);
    EXPECT_EQ(steps.back().width, 80);
    EXPECT_EQ(steps.back().height, 40);
}

} // namespace
