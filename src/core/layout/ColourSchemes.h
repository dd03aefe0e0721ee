#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tutor {

// An sRGB colour as the screens draw it.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Relative luminance of an sRGB colour (0 for black, 1 for white), and the contrast ratio of
// two colours, (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double relativeLuminance(Colour c);
double contrastRatio(Colour a, Colour b);

// The look of every screen. Standard is the program's own colours; the two high-contrast
// schemes replace every text and background colour with a few chosen pairs.
enum class ColourScheme { Standard, DarkOnWhite, LightOnBlack };

// Every colour a high-contrast scheme draws with. Each text colour is meant for the background
// of the same line (see textPairs).
struct SchemeColours {
    Colour text, background;                   // windows, dialogs, exercise text, story
    Colour emphasis;                           // marked words, titles, links: on background
    Colour warning;                            // warnings and errors: on background
    Colour disabledText;                       // controls that cannot be used: on background
    Colour selectionText, selectionBackground; // the story cursor, selected items, picked choices
    Colour dimText, dimBackground;             // choices taken out of play
    Colour border;                             // frames and the focus mark
};

// The colours of a high-contrast scheme; nothing for the standard look.
std::optional<SchemeColours> schemeColours(ColourScheme scheme);

// Every pair of text colour and background colour the screens draw in a scheme, named.
struct TextPair {
    const char* name;
    Colour text;
    Colour background;
};
std::vector<TextPair> textPairs(const SchemeColours& colours);

// The lowest contrast any text of a high-contrast scheme may have.
constexpr double kHighContrastMinimum = 7.0;

// A text and background colour chosen by a lesson or a screen (a marked choice, a coloured cue,
// a tip card) as a high-contrast scheme draws them: text on a plain light background keeps
// only whether it was coloured (emphasis) or not (text); a grey background is a choice out of
// play (dim); any other background marks something (selection).
struct ColourPair {
    Colour text;
    Colour background;
    friend bool operator==(const ColourPair&, const ColourPair&) = default;
};
ColourPair schemePairFor(const SchemeColours& colours, Colour text, Colour background);

// The scheme as kept in a client's settings, and back. Unknown text is the standard look, so a
// damaged setting never leaves a client with a screen they did not choose.
ColourScheme colourSchemeFromSetting(std::string_view text);
std::string settingOfColourScheme(ColourScheme scheme);

} // namespace tutor
