// Therapist journeys through functional reading (module 4) and WH questions (module 15),
// with the mouse and the keyboard alone, at three window sizes.
#include "support/JourneyHarness.h"

using namespace tutor::testing::journey;

class JourneyFunctional : public QObject {
    Q_OBJECT
private slots:
    void session_data()
    {
        journeyTable({
            // Reading Bills, then again with memory practice.
            Plan{QStringLiteral("4"), {LessonPlan{3, false, false}, LessonPlan{3, false, true}}},
            // Question types Who and What, then again with memory practice.
            Plan{QStringLiteral("15"), {LessonPlan{0, false, false}, LessonPlan{0, false, true}}},
            // The spoken-content variant: Say Hint and Say Answer.
            Plan{QStringLiteral("15 plus"), {LessonPlan{0, false, false}}, false},
        });
    }
    void session() { runJourney(); }
};

JOURNEY_MAIN(JourneyFunctional)
#include "tst_journey_functional.moc"
