/*
 * Checks the colour-scheme helpers: contrastRatio on known pairs, that every text pair of the two
 * high-contrast schemes clears kHighContrastMinimum, each scheme's fixed background and text
 * brightness, how schemePairFor sorts the colours a screen asks for into a scheme's four pairs,
 * and how a scheme's setting text parses back. The Standard scheme has no colour set, so only the
 * two high-contrast schemes go through the colour checks.
 */
#include "layout/ColourSchemes.h"

#include <gtest/gtest.h>

using namespace tutor;

namespace {

// Both ends of the channel range; the dark scheme's background must equal white exactly and the
// light scheme's must equal black exactly.
constexpr Colour kBlackC{0, 0, 0};
constexpr Colour kWhiteC{255, 255, 255};

} // namespace

// Known ratios: the ends of the range, the grey that just misses 4.5:1 on white, and a pure
// hue (each channel weighs differently, so a swapped weight fails one of these).
TEST(ColourSchemes, contrast_ratios_of_known_pairs)
{
    struct Case {
        Colour a, b;
        double ratio;
    };
    const Case cases[] = {
        {kBlackC, kWhiteC, 21.0},
        {kWhiteC, kBlackC, 21.0},
        {kWhiteC, kWhiteC, 1.0},
        {{0x77, 0x77, 0x77}, kWhiteC, 4.48},
        {{0xFF, 0x00, 0x00}, kWhiteC, 4.00},
        {{0x00, 0x00, 0xFF}, kWhiteC, 8.59},
        {{0x00, 0xFF, 0x00}, kBlackC, 15.30},
        {{0x80, 0x80, 0x80}, kBlackC, 5.32},
    };
    // Each ratio must match within 0.01, and the swapped black and white give the same 21, so the
    // order of the two colours does not matter. Channels are cast to int so a failure prints them
    // as numbers.
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01)
            << int(c.a.r) << "," << int(c.a.g) << "," << int(c.a.b) << " against " << int(c.b.r) << ","
            << int(c.b.g) << "," << int(c.b.b);
}

// Every text the screens draw in a high-contrast scheme reads at 7:1 or better.
TEST(ColourSchemes, every_text_pair_of_both_high_contrast_schemes_reaches_seven_to_one)
{
    for (ColourScheme scheme : {ColourScheme::DarkOnWhite, ColourScheme::LightOnBlack}) {
        const auto colours = schemeColours(scheme);
        // Stops before the dereference below if a scheme has no colours.
        ASSERT_TRUE(colours.has_value());
        const auto pairs = textPairs(*colours);
        // At least six pairs, so a shortened or empty list cannot pass the loop below without
        // checking anything.
        EXPECT_GE(pairs.size(), 6u);
        for (const TextPair& p : pairs)
            EXPECT_GE(contrastRatio(p.text, p.background), kHighContrastMinimum)
                << settingOfColourScheme(scheme) << ": " << p.name;
    }
}

TEST(ColourSchemes, the_two_schemes_are_dark_on_light_and_light_on_dark)
{
    const auto dark = *schemeColours(ColourScheme::DarkOnWhite);
    EXPECT_EQ(dark.background, kWhiteC);
    EXPECT_LT(relativeLuminance(dark.text), 0.05);
    const auto light = *schemeColours(ColourScheme::LightOnBlack);
    EXPECT_EQ(light.background, kBlackC);
    EXPECT_GT(relativeLuminance(light.text), 0.9);
    EXPECT_FALSE(schemeColours(ColourScheme::Standard).has_value());
}

// The colours the exercise screen is asked for, and what each high-contrast scheme draws.
TEST(ColourSchemes, lesson_colours_map_to_the_pair_of_their_meaning)
{
    const auto s = *schemeColours(ColourScheme::LightOnBlack);
    const ColourPair plain{s.text, s.background};
    const ColourPair emphasis{s.emphasis, s.background};
    const ColourPair marked{s.selectionText, s.selectionBackground};
    const ColourPair outOfPlay{s.dimText, s.dimBackground};
    struct Case {
        const char* what;
        Colour text, background;
        ColourPair expected;
    };
    // Near-white backgrounds (light grey 224, cream) fall back to plain text, coloured text on
    // white goes to emphasis, strong backgrounds such as yellow or dark blue go to the selection
    // pair, and silver 192 goes to the dimmed pair.
    const Case cases[] = {
        {"a choice as first shown", kBlackC, kWhiteC, plain},
        {"the right answer in blue", {0, 0, 200}, kWhiteC, emphasis},
        {"a choice highlighted in yellow", kBlackC, {255, 255, 0}, marked},
        {"a choice taken out of play", kBlackC, {192, 192, 192}, outOfPlay},
        {"the clue on light grey", kBlackC, {224, 224, 224}, plain},
        {"a tip card's cream", kBlackC, {255, 250, 224}, plain},
        {"white on a dark blue mark", kWhiteC, {0, 0, 139}, marked},
        {"a red warning on white", {160, 0, 0}, kWhiteC, emphasis},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schemePairFor(s, c.text, c.background), c.expected) << c.what;
}

TEST(ColourSchemes, the_setting_reads_back_and_anything_else_is_the_standard_look)
{
    for (ColourScheme scheme : {ColourScheme::Standard, ColourScheme::DarkOnWhite, ColourScheme::LightOnBlack})
        EXPECT_EQ(colourSchemeFromSetting(settingOfColourScheme(scheme)), scheme);
    struct Case {
        const char* text;
        ColourScheme expected;
    };
    // Case and surrounding spaces are ignored, while an empty, unknown or cut-off text such as
    // "Dark on" gives Standard.
    const Case cases[] = {
        {"dark on WHITE", ColourScheme::DarkOnWhite},
        {" Light on black ", ColourScheme::LightOnBlack},
        {"", ColourScheme::Standard},
        {"High", ColourScheme::Standard},
        {"Dark on", ColourScheme::Standard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourSchemeFromSetting(c.text), c.expected) << '"' << c.text << '"';
}
