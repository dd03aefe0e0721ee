/*
 * Checks the two-way mapping between sound event names and SoundEvent values. soundEventNamed
 * accepts each name in any letter case but needs its exact spacing, and gives an empty optional
 * for anything else. The second test sends all six events through soundEventName and back.
 */
#include "base/SoundEvent.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tutor;

TEST(SoundEvent, names_are_read_in_any_letter_case)
{
    struct Case {
        const char* name;
        // An empty optional means no event may match. Spaces count as they stand: "Answer
        // Displayed" needs its inner space, while "TRY AGAIN", "RIGHT " and "ANSWERDISPLAYED" all
        // fail.
        std::optional<SoundEvent> event;
    } cases[] = {
        {"RIGHT", SoundEvent::Right},
        {"right", SoundEvent::Right},
        {"Wrong", SoundEvent::Wrong},
        {"TRYAGAIN", SoundEvent::TryAgain},
        {"tryAgain", SoundEvent::TryAgain},
        {"ATTENTION", SoundEvent::Attention},
        {"Answer Displayed", SoundEvent::AnswerDisplayed},
        {"TEST", SoundEvent::Test},
        {"", std::nullopt},
        {"APPLAUSE", std::nullopt},
        {"TRY AGAIN", std::nullopt},
        {"RIGHT ", std::nullopt},
        {"ANSWERDISPLAYED", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundEventNamed(c.name), c.event) << '"' << c.name << '"';
}

TEST(SoundEvent, every_event_is_found_by_its_own_name)
{
    for (const SoundEvent e : {SoundEvent::Right, SoundEvent::Wrong, SoundEvent::TryAgain, SoundEvent::Attention,
                               SoundEvent::AnswerDisplayed, SoundEvent::Test})
        EXPECT_EQ(soundEventNamed(soundEventName(e)), e) << soundEventName(e);
}
