// Therapist journeys through modules 1 and 2, each lesson mode, with the mouse and the
// keyboard alone, at three window sizes.
#include "support/JourneyHarness.h"

using namespace tutor::testing::journey;

class JourneyWords : public QObject {
    Q_OBJECT
private slots:
    void session_data()
    {
        journeyTable({
            // Word Matching (choices), then Picture Naming (typed) with memory practice.
            Plan{QStringLiteral("1"), {LessonPlan{3, false, false}, LessonPlan{6, true, true}}},
            // Phrase Completion, choices, then typed with memory practice.
            Plan{QStringLiteral("2"), {LessonPlan{1, false, false}, LessonPlan{2, true, true}}},
            // The spoken-content variants: Say Hint and Say Answer.
            Plan{QStringLiteral("1 plus"), {LessonPlan{5, false, false}, LessonPlan{6, true, true}}, false},
            Plan{QStringLiteral("2 plus"), {LessonPlan{3, false, false}, LessonPlan{4, true, true}}, false},
            // The same lessons without a single recording, done by ear: the voice says it all.
            Plan{QStringLiteral("2 plus"), {LessonPlan{3, false, false}, LessonPlan{4, true, false}}, false, true},
        });
    }
    void session() { runJourney(); }
};

JOURNEY_MAIN(JourneyWords)
#include "tst_journey_words.moc"
