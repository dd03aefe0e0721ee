#pragma once

namespace tutor {

// A colour the session asks the screen to use.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kLightGray{224, 224, 224};

} // namespace tutor
