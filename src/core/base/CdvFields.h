#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tutor {

// One line split into comma-delimited values: fields 1..Count (slot 0 unused). Count may
// exceed kCapacity; only the first kCapacity fields are kept. Slots past Count stay empty:
// write fields only within 1..Count (the parser clears no more than that).
struct CDVFields {
    static constexpr int kCapacity = 100;
    std::array<std::string, kCapacity + 1> Fields;
    std::int16_t Count = 0;

    // Field i, or empty text when i is outside 1..kCapacity.
    const std::string& field(int i) const;
};

// Splits a line at unquoted commas; double quotes protect commas and are dropped. Returns
// true when the field count fits CDVFields.
bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields);
// The same, keeping the double quotes in the fields.
bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields);

} // namespace tutor
