#pragma once

#include <string>

namespace tutor {

// The stored sound type: section "Sound", key "SoundType" of the shared settings file.
class SoundTypeSetting {
public:
    virtual ~SoundTypeSetting() = default;
    // Upper-cased; empty when nothing has been stored.
    virtual std::string load() = 0;
    // False when the settings file could not be written.
    virtual bool store(const std::string& soundType) = 0;
};

} // namespace tutor
