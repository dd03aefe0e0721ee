/*
 * Reads a number out of free text, and clamps an integer into a range.
 */
#include "content/Numbers.h"

#include <charconv>
#include <string>

namespace tutor {

double dec(std::string_view text, char decimalSeparator)
{
    std::string kept;
    kept.reserve(text.size());
    bool anyDigit = false;
    bool separatorSeen = false;
    // Example with '.': "-1.2.3 kg" keeps "1.23" and gives 1.23, since the sign, the letters and
    // the second separator are dropped. Any separator is written as '.' because from_chars expects
    // it.
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            kept += c;
            anyDigit = true;
        } else if (c == decimalSeparator && !separatorSeen) {
            kept += '.';
            separatorSeen = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
    (void)end;
    // Only hundreds of digits overflow a double; such text holds no usable number.
    return ec == std::errc() ? value : 0.0;
}

bool fTrim(int& value, int low, int high)
{
    bool changed = false;
    // With low above high both tests fire, and value ends at high.
    if (value < low) {
        value = low;
        changed = true;
    }
    if (value > high) {
        value = high;
        changed = true;
    }
    return changed;
}

} // namespace tutor
