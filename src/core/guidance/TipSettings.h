#pragma once

#include <string>
#include <string_view>

namespace tutor {

// The program settings file as the quick tips see it: read and write one key, remove a
// whole section. The program answers through the settings store; tests use a map.
class TipSettings {
public:
    virtual ~TipSettings() = default;
    virtual std::string read(std::string_view section, std::string_view key, std::string_view def) = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void removeSection(std::string_view section) = 0;
};

} // namespace tutor
