/*
 * Builds a lesson session for tests. The constructor sets the app and lesson fields and writes the
 * lesson text into a temporary folder. start() then builds a LessonSession from an EngineContext
 * over the harness's fakes and starts it. The small input helpers forward to the shared
 * SessionInput functions. Set trialSink and speech before calling start(), because start() passes
 * them in.
 */
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "engine/EngineFakes.h"
#include "engine/LessonSession.h"
#include "engine/SessionInput.h"
#include "engine/WordLists.h"
#include "fakes/Fakes.h"

namespace tutor::testing {

// A session over a lesson written into a temporary media folder, with every port faked.
struct SessionHarness {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    // The waiter and the messages are built from clock and boxes, so those must be declared above
    // them: members are initialised in declaration order.
    FakeWaiter waiter{clock};
    SystemMessages messages{boxes, clock};
    AppState app;
    UserOptions options;
    FakeLessonSettings settings;
    FakeFeedback feedback;
    FakeSound sound;
    RandomNumbers random;
    WordLists words;
    FakeExerciseView view;
    TrialEventSink* trialSink = nullptr; // given to the session before it starts
    SpokenHelp* speech = nullptr;        // recordings or the voice; null: recordings only
    LessonRules rules;                   // the lesson's own: feedback, hints, cue
    LessonInfo lesson;
    std::unique_ptr<LessonSession> session;

    SessionHarness(int module, const std::string& lessonText, bool multipleChoice, bool graphic = false)
    {
        app.gModule = static_cast<std::int16_t>(module);
        // The folder path ends with a slash, and lesson.DataDir is copied from it below, so the
        // app and the lesson point at the same folder.
        app.gDataDir = dir.path() + "/";
        app.gAppBaseName = "Tutor";
        app.visualHintOrder = {0, 2, 3, 4};
        app.spokenHintOrder = {0, 1, 2, 3};
        options.randomQuestionOrder = false;
        // A fixed seed, so any draws from random repeat from run to run.
        random.seed(7);
        lesson.Title = "Test lesson";
        lesson.FileStem = "lesson";
        lesson.DataDir = app.gDataDir;
        lesson.IsMultipleChoice = multipleChoice ? 1 : 0;
        lesson.IsGraphic = graphic ? 1 : 0;
        lesson.Prompt = "the matching word";
        write("lesson.txt", lessonText);
    }

    void write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the text byte for byte with no newline translation. The temporary
        // stream is flushed and closed at the end of the statement.
        std::ofstream(dir.file(name), std::ios::binary) << text;
    }

    LessonSession& start()
    {
        // Each call replaces any earlier session.
        session = std::make_unique<LessonSession>(
            EngineContext{app, options, messages, settings, feedback, sound, waiter, clock, random, words, SessionPorts{},
                          std::string(kDefaultCipherKeyForTests), true, speech, rules},
            view, lesson);
        session->setTrialEventSink(trialSink);
        session->StartLesson();
        return *session;
    }

    void key(EngineKey k) { pressKey(*session, clock, k); }
    void type(const std::string& text) { typeAnswer(*session, view, text); }
    void choose(const std::string& text) { chooseAnswer(*session, view, text); }
    std::string wrongChoice() const { return wrongChoiceOnScreen(*session, view); }

    static constexpr const char* kDefaultCipherKeyForTests = "mvkdhtrwpz";
};

} // namespace tutor::testing
