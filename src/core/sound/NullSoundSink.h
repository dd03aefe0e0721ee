#pragma once

#include "sound/SoundSink.h"

namespace tutor {

// Makes no sound at all.
class NullSoundSink final : public SoundSink {
public:
    void MakeSound(SoundEvent) override {}
    void GenericPlayWavFile(const std::string&) override {}
};

} // namespace tutor
