// Therapist journeys through story reading (module 3) and its spoken-content variant, with
// the mouse and the keyboard alone, at three window sizes.
#include "support/JourneyHarness.h"

using namespace tutor::testing::journey;

class JourneyStories : public QObject {
    Q_OBJECT
private slots:
    void session_data()
    {
        journeyTable({
            // A story lesson, then again with memory practice.
            Plan{QStringLiteral("3"), {LessonPlan{1, false, false}, LessonPlan{1, false, true}}},
            Plan{QStringLiteral("3 plus"), {LessonPlan{2, false, false}, LessonPlan{2, false, true}}},
        });
    }
    void session() { runJourney(); }
};

JOURNEY_MAIN(JourneyStories)
#include "tst_journey_stories.moc"
