#pragma once

#include <string>

namespace tutor {

// Where the response box hands its sound event (RIGHT, WRONG, TRYAGAIN, ATTENTION, ...).
// Sound playback answers it; with nothing behind it the box is simply silent.
class FeedbackSound {
public:
    virtual ~FeedbackSound() = default;
    virtual void MakeSound(const std::string& soundEvent) = 0;
};

} // namespace tutor
