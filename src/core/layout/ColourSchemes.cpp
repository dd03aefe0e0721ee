/*
 * Turns a chosen colour scheme into concrete colours and checks them. relativeLuminance and
 * contrastRatio measure sRGB colours, schemeColours gives the fixed palette of each high-contrast
 * scheme, and textPairs lists which of its colours meet on screen so each pair can be tested
 * against kHighContrastMinimum. schemePairFor maps any text and background a screen asks for onto
 * one of three scheme pairs, by how grey and how light the background is. colourSchemeFromSetting
 * and settingOfColourScheme convert to and from the stored setting text; the written names differ
 * from the read ones only by case and spaces, so a saved setting reads back as the same scheme.
 */
#include "layout/ColourSchemes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tutor {

namespace {

double linear(std::uint8_t channel)
{
    // Scales the byte to 0..1, then undoes the sRGB curve: a straight segment near black, a 2.4
    // power above it; 0 gives 0 and 255 gives 1.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How far a colour is from grey: 0 for black, white and every grey.
int chroma(Colour c)
{
    // Spread between the largest and smallest channel: (200, 180, 160) gives 40.
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// Drops every whitespace character and lowercases the rest, so " Dark On  White" becomes
// "darkonwhite".
std::string folded(std::string_view text)
{
    std::string out;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Takes the low three bytes as red, green, blue; the 8-bit casts discard the higher bits.
constexpr Colour rgb(std::uint32_t hex)
{
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex)};
}

} // namespace

double relativeLuminance(Colour c)
{
    // The weights add up to 1, so white gives exactly 1 and black 0.
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrastRatio(Colour a, Colour b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The 0.05 keeps black from dividing by zero: black on white is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<SchemeColours> schemeColours(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::Standard:
        // Standard has no palette: callers keep the program's own colours.
        return std::nullopt;
    case ColourScheme::DarkOnWhite:
        return SchemeColours{
            .text = rgb(0x000000),
            .background = rgb(0xFFFFFF),
            .emphasis = rgb(0x00007A),
            .warning = rgb(0x8B0000),
            .disabledText = rgb(0x555555),
            .selectionText = rgb(0xFFFFFF),
            .selectionBackground = rgb(0x00007A),
            .dimText = rgb(0x000000),
            .dimBackground = rgb(0xD0D0D0),
            .border = rgb(0x000000),
        };
    case ColourScheme::LightOnBlack:
        return SchemeColours{
            .text = rgb(0xFFFFFF),
            .background = rgb(0x000000),
            .emphasis = rgb(0x00FFFF),
            .warning = rgb(0xFF9999),
            .disabledText = rgb(0xAAAAAA),
            .selectionText = rgb(0x000000),
            .selectionBackground = rgb(0xFFFF00),
            .dimText = rgb(0xFFFFFF),
            .dimBackground = rgb(0x303030),
            .border = rgb(0xFFFFFF),
        };
    }
    // Reached only for a value outside the three named schemes.
    return std::nullopt;
}

std::vector<TextPair> textPairs(const SchemeColours& c)
{
    return {
        {"text", c.text, c.background},
        {"emphasis", c.emphasis, c.background},
        {"warning", c.warning, c.background},
        {"disabled text", c.disabledText, c.background},
        {"selection", c.selectionText, c.selectionBackground},
        {"choice out of play", c.dimText, c.dimBackground},
        {"frame against the background", c.border, c.background},
    };
}

ColourPair schemePairFor(const SchemeColours& colours, Colour text, Colour background)
{
    // Near-white tints (a tip card's cream) count as plain; any stronger colour marks something.
    const bool nearGrey = chroma(background) < 40;
    const double light = relativeLuminance(background);
    // Worked cases: a cream (255, 250, 230) has chroma 25 and high luminance, so it becomes the
    // plain background; mid grey (128, 128, 128) has luminance about 0.22 and becomes the dim
    // pair; dark grey or any strong colour falls through to selection.
    if (nearGrey && light >= 0.7)
        return {chroma(text) >= 48 ? colours.emphasis : colours.text, colours.background};
    if (nearGrey && light >= 0.2)
        return {colours.dimText, colours.dimBackground};
    return {colours.selectionText, colours.selectionBackground};
}

ColourScheme colourSchemeFromSetting(std::string_view text)
{
    const std::string f = folded(text);
    if (f == "darkonwhite")
        return ColourScheme::DarkOnWhite;
    if (f == "lightonblack")
        return ColourScheme::LightOnBlack;
    return ColourScheme::Standard;
}

std::string settingOfColourScheme(ColourScheme scheme)
{
    switch (scheme) {
    case ColourScheme::DarkOnWhite:
        return "Dark on white";
    case ColourScheme::LightOnBlack:
        return "Light on black";
    case ColourScheme::Standard:
        break;
    }
    return "Standard";
}

} // namespace tutor
