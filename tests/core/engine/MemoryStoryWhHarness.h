/*
 * Builds a complete lesson session for tests of memory training, story reading and WH hints, with
 * every port faked and files kept in a temporary directory. FakeReadingScreen is one object that
 * serves as the exercise view and holds the story box, memory cover and hint view. It forwards the
 * session's story text calls to that story box, so a test sees one story state whichever interface
 * wrote it. The harness constructor sets up the app state and writes the lesson file. start() must
 * come before key, type, choose, wrongChoice or fire, since all of them use the session it
 * creates.
 */
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "engine/EngineFakes.h"
#include "engine/LessonSession.h"
#include "engine/MemoryCoverView.h"
#include "engine/MemoryStoryWh.h"
#include "engine/MemoryTraining.h"
#include "engine/StoryView.h"
#include "engine/WhHintView.h"
#include "engine/SessionInput.h"
#include "engine/WordLists.h"
#include "fakes/Fakes.h"

namespace tutor::testing {

// The story box: keeps text and selection, scrolls by counting lines.
class FakeStoryView : public StoryView {
public:
    std::string text;
    int start = 0, length = 0;
    // start and length hold only the last selection; selections keeps each one so a test can
    // follow the cursor.
    std::vector<std::pair<int, int>> selections; // every selectStoryText call
    double boxHeight = 200, lineHeight = 20;
    // Counts measureLineHeight calls, so a test can see how often line height is measured.
    int lineMeasures = 0;
    std::vector<int> scrolled;
    // scrollLines records each request and returns this flag; setting it false lets a test check
    // how the session copes when scrolling fails.
    bool scrollWorks = true;
    std::string fontName = "Sans";
    int fontSize = 12;

    void setStoryText(const std::string& t) override { text = t; }
    std::string storyText() const override { return text; }
    int selectionStart() const override { return start; }
    int selectionLength() const override { return length; }
    void selectStoryText(int s, int l) override
    {
        start = s;
        length = l;
        selections.emplace_back(s, l);
    }
    double storyBoxHeight() const override { return boxHeight; }
    double measureLineHeight() override
    {
        ++lineMeasures;
        return lineHeight;
    }
    bool scrollLines(int lines) override
    {
        scrolled.push_back(lines);
        return scrollWorks;
    }
    std::string storyFontName() const override { return fontName; }
    int storyFontSize() const override { return fontSize; }
    void setStoryFont(const std::string& n, int s) override
    {
        // An empty name or a size of zero or less keeps the current value, so one call can change
        // just the font or just the size.
        if (!n.empty())
            fontName = n;
        if (s > 0)
            fontSize = s;
    }
    // Substring of the current selection; substr clips a length past the end and throws
    // std::out_of_range for a start beyond it.
    std::string selected() const { return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)); }
};

// The cover, placed on a screen 640 wide: cue area 40..340, message line at 560.
class FakeMemoryCover : public MemoryCoverView {
public:
    ScreenRect cueArea{10, 40, 600, 300};
    int messageTop = 560;
    bool visible = false;
    ScreenRect where;
    std::string caption, instructions;
    ScreenRect cueAreaRect() const override { return cueArea; }
    void showMemoryCover(MemoryCoverPlace place, const std::string& c, const std::string& i) override
    {
        where = MemoryTraining::coverRect(place, cueArea, messageTop, 640);
        caption = c;
        instructions = i;
        visible = true;
    }
    bool memoryCoverVisible() const override { return visible; }
    int memoryCoverTop() const override { return where.top; }
};

class FakeWhHintView : public WhHintView {
public:
    bool visible = false;
    std::vector<std::vector<WhSegment>> lines;
    // Empties the lines but leaves the visible flag as it was.
    void clearWhHint() override { lines.clear(); }
    void setWhHintVisible(bool v) override { visible = v; }
    void printWhHintLine(const std::vector<WhSegment>& s) override { lines.push_back(s); }
    // The printed lines as plain text.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const auto& line : lines) {
            std::string t;
            for (const auto& s : line)
                t += s.text;
            out.push_back(t);
        }
        return out;
    }
};

// The exercise screen with its story box, cover and hint picture in one: the session's own
// story calls land in the same story box the reading cursor uses, as on the real screen.
class FakeReadingScreen : public FakeExerciseView {
public:
    FakeStoryView storyBox;
    FakeMemoryCover cover;
    FakeWhHintView whHint;
    // These record the screen's setStoryFont calls; storyBox's own font changes only through
    // storyBox itself. storyFontSize stays -1 until the first call.
    std::string storyFontName;
    int storyFontSize = -1;

    void setStoryText(const std::string& t) override { storyBox.setStoryText(t); }
    std::string storyText() const override { return storyBox.storyText(); }
    void selectStoryText(int s, int l) override { storyBox.selectStoryText(s, l); }
    void setStoryFont(const std::string& n, int s) override
    {
        storyFontName = n;
        storyFontSize = s;
    }
    // Only clears the flag; the cover's rectangle, caption and instructions stay for inspection.
    void hideMemoryCover() override { cover.visible = false; }
};

// A lesson session with memory training, story reading and WH hints, every port faked.
struct MemoryStoryWhHarness {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    // Members are built in declaration order, so clock comes before waiter and messages, and view,
    // messages and settings come before pieces, which takes references to them.
    FakeWaiter waiter{clock};
    SystemMessages messages{boxes, clock};
    AppState app;
    UserOptions options;
    FakeLessonSettings settings;
    FakeFeedback feedback;
    FakeSound sound;
    RandomNumbers random;
    WordLists words;
    FakeReadingScreen view;
    MemoryStoryWh pieces{{view, view, view}, view.cover, view.storyBox, view.whHint, messages, settings};
    LessonInfo lesson;
    // Null until start() runs.
    std::unique_ptr<LessonSession> session;

    MemoryStoryWhHarness(int module, const std::string& lessonText, bool multipleChoice)
    {
        app.gModule = static_cast<std::int16_t>(module);
        app.gDataDir = dir.path() + "/";
        app.gAppBaseName = "Tutor";
        app.visualHintOrder = {0, 2, 3, 4};
        app.spokenHintOrder = {0, 1, 2, 3};
        options.randomQuestionOrder = false;
        // A fixed seed and lesson order make every run draw the same questions in the same
        // sequence.
        random.seed(11);
        lesson.Title = "Test lesson";
        lesson.FileStem = "lesson";
        lesson.DataDir = app.gDataDir;
        lesson.IsMultipleChoice = multipleChoice ? 1 : 0;
        lesson.Prompt = "the matching word";
        // The file goes into the temporary directory, which is also the data directory set above.
        write("lesson.txt", lessonText);
    }

    void write(const std::string& name, const std::string& text)
    {
        // Binary mode writes the text byte for byte, and each call replaces the whole file.
        std::ofstream(dir.file(name), std::ios::binary) << text;
    }

    SessionPorts ports()
    {
        SessionPorts p;
        p.memory = &pieces;
        p.story = &pieces;
        p.whHint = &pieces;
        return p;
    }

    LessonSession& start()
    {
        // Each call replaces any earlier session. ports() hands pieces to the session as its
        // memory, story and WH hint port.
        session = std::make_unique<LessonSession>(EngineContext{app, options, messages, settings, feedback, sound, waiter,
                                                                clock, random, words, ports(), "mvkdhtrwpz", false},
                                                  view, lesson);
        // The lesson is started at once, so the returned session is already running.
        session->StartLesson();
        return *session;
    }

    // These helpers dereference session, so they need start() first.
    void key(EngineKey k) { pressKey(*session, clock, k); }
    void type(const std::string& text) { typeAnswer(*session, view, text); }
    void choose(const std::string& text) { chooseAnswer(*session, view, text); }
    std::string wrongChoice() const { return wrongChoiceOnScreen(*session, view); }
    // Fires a running timer as the screen would.
    bool fire(EngineTimer t)
    {
        // A timer that is not running is not fired, and the clock is left as it is.
        if (!view.runningTimers.count(t))
            return false;
        // The clock moves forward by the timer's delay, e.g. from 0 to 1500 for a 1500 ms timer.
        // The timer stays in runningTimers unless the session stops it.
        clock.ms += view.runningTimers[t];
        session->onTimer(t);
        return true;
    }
};

} // namespace tutor::testing
