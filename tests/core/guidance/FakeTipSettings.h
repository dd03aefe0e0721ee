/*
 * Keeps TipSettings values in a map keyed by the lowercased section and key, so any letter case
 * reads back the same value. removeSection drops every key of one section and leaves the others.
 */
#pragma once

#include <map>
#include <string>
#include <utility>

#include "base/OptionString.h"
#include "guidance/TipSettings.h"

namespace tutor::testing {

// Settings sections held in memory; section and key names ignore letter case, as in the files.
class FakeTipSettings : public TipSettings {
public:
    std::map<std::pair<std::string, std::string>, std::string> values;

    std::string read(std::string_view section, std::string_view key, std::string_view def) override
    {
        // A missing key returns the caller's default, not an empty string.
        const auto it = values.find({lowerAscii(section), lowerAscii(key)});
        return it == values.end() ? std::string(def) : it->second;
    }
    void write(std::string_view section, std::string_view key, std::string_view value) override
    {
        values[{lowerAscii(section), lowerAscii(key)}] = std::string(value);
    }
    void removeSection(std::string_view section) override
    {
        const std::string s = lowerAscii(section);
        // erase returns the following element, so the loop advances without reusing an erased
        // iterator.
        for (auto it = values.begin(); it != values.end();)
            it = it->first.first == s ? values.erase(it) : std::next(it);
    }
};

} // namespace tutor::testing
