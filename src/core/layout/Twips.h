#pragma once

namespace tutor {

// Dialog arithmetic is kept in twips (1/1440 inch), the unit the option strings and the
// layout constants are written in. Screens convert at the standard 96 dots per inch.
inline constexpr double kTwipsPerPixel = 15.0;

inline constexpr double pixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }
inline constexpr double twipsToPixels(double twips) { return twips / kTwipsPerPixel; }

} // namespace tutor
