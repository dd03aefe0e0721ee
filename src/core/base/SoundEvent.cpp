/*
 * Maps SoundEvent values to their upper-case names and back, with one list of every event driving
 * the reverse lookup.
 */
#include "base/SoundEvent.h"

#include "base/Text.h"

namespace tutor {

namespace {

// soundEventNamed searches only this list, so a new event needs an entry here as well as a case in
// the switch.
constexpr SoundEvent kEvents[] = {SoundEvent::Right,     SoundEvent::Wrong,           SoundEvent::TryAgain,
                                  SoundEvent::Attention, SoundEvent::AnswerDisplayed, SoundEvent::Test};

} // namespace

const char* soundEventName(SoundEvent event)
{
    switch (event) {
    case SoundEvent::Right: return "RIGHT";
    case SoundEvent::Wrong: return "WRONG";
    case SoundEvent::TryAgain: return "TRYAGAIN";
    case SoundEvent::Attention: return "ATTENTION";
    case SoundEvent::AnswerDisplayed: return "ANSWER DISPLAYED";
    case SoundEvent::Test: return "TEST";
    }
    return "";
}

std::optional<SoundEvent> soundEventNamed(std::string_view name)
{
    const std::string upper = upperAscii(name);
    for (const SoundEvent event : kEvents)
        if (upper == soundEventName(event))
            return event;
    return std::nullopt;
}

} // namespace tutor
