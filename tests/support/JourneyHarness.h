#pragma once

// A therapist's session through the whole program: the program object with its real
// services, the bundled lesson library of the build, real files in a temporary home. Only the
// sound device (a recorder of what was played) and the clock (real time that the journey may
// move on, so keys are not taken for key repeats) are replaced.
//
// A journey test names its plans in a table (journeyTable) and runs each row (runJourney);
// JOURNEY_MAIN starts the application as the program's main() does.

#include <QApplication>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTest>

namespace tutor::testing::journey {

enum class Input { Mouse, Keyboard };

// One lesson of a journey: the lesson button (1 upward; 0 for the question-type lessons of
// module 15), whether the patient types the answer, and whether memory practice is on.
struct LessonPlan {
    int button = 1;
    bool typed = false;
    bool memory = false; // memory practice on for the whole lesson
    int myLesson = 0;    // 1 upward: a lesson of the client's own, under "My lessons", instead
};

// The plan of a journey: how the program is started and the lessons of every response mode
// its module has.
struct Plan {
    QString commandLine;
    QList<LessonPlan> lessons;
    bool everySize = true; // else only at 1100x700
    bool byEar = false;    // the library without its recordings: the voice must say it all
};

// The offscreen screen the journeys run on, as large as the largest window they try.
void useLargeOffscreenScreen();
// The application as main() sets it up: its name and its large, plain base font.
void setUpLikeMain();

// The table of journeys for a test binary: each plan with the mouse and with the keyboard
// alone, at the smallest size the windows allow, a laptop's 1100x700 and 1920x1080.
void journeyTable(const QList<Plan>& plans);
// Runs the journey of the current row of that table.
void runJourney();
// The lesson maker's journey: a therapist makes a picture lesson from photos and a recording,
// plays it from "My lessons", and passes it to another client through an exported file.
void runMakerJourney(Input input, const QString& size);

} // namespace tutor::testing::journey

Q_DECLARE_METATYPE(tutor::testing::journey::Plan)
Q_DECLARE_METATYPE(tutor::testing::journey::Input)

#define JOURNEY_MAIN(TestObject)                                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        tutor::testing::journey::useLargeOffscreenScreen();                                                            \
        QApplication app(argc, argv);                                                                                  \
        tutor::testing::journey::setUpLikeMain();                                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
