// Therapist journeys through synonyms, antonyms and homonyms (module 11), choices and typed,
// with the mouse and the keyboard alone, at three window sizes.
#include "support/JourneyHarness.h"

using namespace tutor::testing::journey;

class JourneySynonyms : public QObject {
    Q_OBJECT
private slots:
    void session_data()
    {
        journeyTable({
            // 1. Opposites (choices), then 2. Opposites (typed) with memory practice.
            Plan{QStringLiteral("11"), {LessonPlan{1, false, false}, LessonPlan{2, true, true}}},
            // The spoken-content variant: Say Hint and Say Answer.
            Plan{QStringLiteral("11 plus"), {LessonPlan{3, false, false}, LessonPlan{4, true, true}}, false},
        });
    }
    void session() { runJourney(); }
};

JOURNEY_MAIN(JourneySynonyms)
#include "tst_journey_synonyms.moc"
