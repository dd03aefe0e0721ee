#pragma once

#include <vector>

#include "engine/LessonTallies.h"
#include "engine/TrialEvents.h"

namespace tutor {

// Folds a lesson's trial events into the tallies the results report reads.
class TrialTallies final : public TrialEventSink {
public:
    void record(const TrialEvent& event) override;
    const LessonTallies& tallies() const { return m_tallies; }

    static LessonTallies of(const std::vector<TrialEvent>& events);

private:
    LessonTallies m_tallies;
    bool m_cueSpoken = false;   // in the exercise on screen
    bool m_answerSpoken = false;
};

} // namespace tutor
