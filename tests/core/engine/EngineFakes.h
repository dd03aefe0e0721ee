#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ExerciseView.h"
#include "engine/FeedbackPort.h"
#include "engine/LessonSettings.h"
#include "sound/SoundSink.h"

namespace tutor::testing {

// Records what the session draws. Text is measured as 10 pixels a character (20 at the
// large size), 20 pixels high.
class FakeExerciseView : public ExerciseView {
public:
    // message holds only the latest text, while messages keeps every text in order, so a test can
    // check a message that a later call replaced.
    std::string message;
    std::vector<std::string> messages;
    CueLayout cue;
    bool cueCleared = false;
    // Returned as is by cueBoxSize; a test changes it to steer how the cue is laid out.
    TextSize cueBox{300, 100};
    // pictureSize finds only paths listed here; any other path yields no size.
    std::map<std::string, TextSize> pictures; // path -> size
    TextSize panel{408, 308};
    std::string picture;
    int pictureWidth = 0, pictureHeight = 0;
    std::string clue;
    bool clueVisible = false;
    bool multipleChoice = true;
    int choiceCount = 0;
    // The three choice vectors have four slots. setChoiceCaption and setChoiceColors use at(), so
    // an index of four or more throws std::out_of_range instead of growing them.
    std::vector<std::string> captions = std::vector<std::string>(4);
    std::vector<Rgb> backgrounds = std::vector<Rgb>(4, kWhite);
    std::vector<Rgb> texts = std::vector<Rgb>(4, kBlack);
    std::string fillin;
    Rgb fillinBackground = kWhite;
    bool nextVisible = false;
    bool hintVisible = false;
    bool speakCueVisible = false, speakAnswerVisible = false;
    std::string missingLetters;
    bool missingVisible = false;
    std::vector<ListHintEntry> listHint;
    bool listVisible = false;
    std::vector<std::pair<std::string, int>> questionList;
    // Stays -1 until selectQuestion is called.
    int selectedQuestion = -1;
    std::string story;
    // Stays {-1, 0} until selectStoryText is called.
    std::pair<int, int> storySelection{-1, 0};
    // Maps a timer to its delay in ms. Restarting a timer overwrites its one entry, stopTimer
    // removes it, and started keeps every start, restarts included.
    std::map<EngineTimer, int> runningTimers;
    std::vector<EngineTimer> started;
    bool closed = false;
    bool wide = false;
    // Stays -1 until setZoomMenu reports the checked entry.
    int zoomChecked = -1;

    void setUserMessage(const std::string& text) override
    {
        message = text;
        messages.push_back(text);
    }
    std::string userMessage() const override { return message; }
    void arrangeCueArea(bool) override {}
    void clearCueText() override
    {
        cue = {};
        cueCleared = true;
    }
    TextSize cueBoxSize() const override { return cueBox; }
    TextSize measureCue(const std::string& text, bool large) const override
    {
        // Example: "cat" measures 30 by 20, and at the large size 60 by 40.
        return {static_cast<int>(text.size()) * (large ? 20 : 10), large ? 40 : 20};
    }
    void printCue(const CueLayout& layout) override { cue = layout; }
    std::optional<TextSize> pictureSize(const std::string& path) const override
    {
        auto it = pictures.find(path);
        if (it == pictures.end())
            return std::nullopt;
        return it->second;
    }
    TextSize picturePanelSize() const override { return panel; }
    void showPicture(const std::string& path, int w, int h) override
    {
        picture = path;
        pictureWidth = w;
        pictureHeight = h;
    }
    // Only the path is cleared; pictureWidth and pictureHeight keep the last shown size.
    void clearPicture() override { picture.clear(); }
    void setClue(const std::string& text, bool visible) override
    {
        clue = text;
        clueVisible = visible;
    }
    void setClueColors(Rgb, std::optional<Rgb>) override {}
    void setHintCaption(const std::string&, bool) override {}
    void setAnswerMode(bool mc) override { multipleChoice = mc; }
    void setWideChoiceLayout(bool w, bool) override { wide = w; }
    void setChoiceCount(int n) override { choiceCount = n; }
    void setChoiceCaption(int i, const std::string& text) override { captions.at(static_cast<std::size_t>(i)) = text; }
    void setChoiceColors(int i, Rgb bg, Rgb fg) override
    {
        backgrounds.at(static_cast<std::size_t>(i)) = bg;
        texts.at(static_cast<std::size_t>(i)) = fg;
    }
    void setFillinText(const std::string& text) override { fillin = text; }
    std::string fillinText() const override { return fillin; }
    void setFillinBackground(Rgb c) override { fillinBackground = c; }
    void focusAnswer(bool) override {}
    void moveCursorOntoChoices() override {}
    void setNextVisible(bool v) override { nextVisible = v; }
    void setHintButtonVisible(bool v) override { hintVisible = v; }
    bool hintButtonVisible() const override { return hintVisible; }
    void setSpeakCueVisible(bool v) override { speakCueVisible = v; }
    void setSpeakAnswerVisible(bool v) override { speakAnswerVisible = v; }
    void setVerbalHintVisible(bool v) override { verbalHintVisible = v; }
    bool verbalHintVisible = false;
    void showMissingLetters(const std::string& p) override
    {
        missingLetters = p;
        missingVisible = true;
    }
    void hideMissingLetters() override { missingVisible = false; }
    TextSize listHintBoxSize() const override { return {400, 100}; }
    // The width is the character count times the point size, truncated. With the 18 points and the
    // 400-wide box below, 22 characters fit (396) but 23 do not (414).
    int measureListText(const std::string& text, double points) const override
    {
        return static_cast<int>(text.size() * points);
    }
    double listHintPoints() const override { return 18; }
    void showListHint(const std::vector<ListHintEntry>& e, double) override
    {
        listHint = e;
        listVisible = true;
    }
    void hideListHint() override { listVisible = false; }
    void setQuestionList(const std::vector<std::pair<std::string, int>>& e) override { questionList = e; }
    int questionListCount() const override { return static_cast<int>(questionList.size()); }
    void selectQuestion(int i) override { selectedQuestion = i; }
    void setZoomMenu(bool, int checked) override { zoomChecked = checked; }
    void setHintCharMenuEnabled(bool) override {}
    void setFontMenuEnabled(bool) override {}
    void setStoryMode(bool) override {}
    void setStoryText(const std::string& t) override { story = t; }
    std::string storyText() const override { return story; }
    void selectStoryText(int s, int l) override { storySelection = {s, l}; }
    void setStoryFont(const std::string&, int) override {}
    void hideMemoryCover() override {}
    void startTimer(EngineTimer t, int ms) override
    {
        // A second start of a running timer replaces its delay rather than adding an entry.
        runningTimers[t] = ms;
        started.push_back(t);
    }
    // Stopping a timer that is not running leaves the map unchanged.
    void stopTimer(EngineTimer t) override { runningTimers.erase(t); }
    void closeScreen() override { closed = true; }

    // The index of the label showing text, or -1.
    int labelOf(const std::string& text) const
    {
        // Only the first choiceCount captions are searched, so a caption left over from a question
        // with more choices is not found. When two captions match, the first index is returned.
        for (int i = 0; i < choiceCount; ++i)
            if (captions[static_cast<std::size_t>(i)] == text)
                return i;
        return -1;
    }
};

class FakeFeedback : public FeedbackPort {
public:
    struct Shown {
        std::string text;
        int ms;
        std::string kind;
    };
    std::vector<Shown> shown;
    std::vector<std::string> bmsgs;
    // Runs inside ShowFeedback, after the feedback is recorded, so a test can act on the session
    // while that call is still under way.
    std::function<void()> duringFeedback;
    void ShowFeedback(const std::string& text, int ms, const std::string& kind, bool) override
    {
        shown.push_back({text, ms, kind});
        if (duringFeedback)
            duringFeedback();
    }
    // Records "title: text" and always returns 0, whatever the second argument holds.
    int Bmsg_Display(const std::string& text, const std::string&, const std::string& title) override
    {
        bmsgs.push_back(title + ": " + text);
        return 0;
    }
};

class FakeLessonSettings : public LessonSettings {
public:
    // get returns the default for a missing key; save overwrites any earlier value and always
    // reports success.
    std::map<std::string, std::string> values; // "section/key"
    std::string get(const std::string& s, const std::string& k, const std::string& def) override
    {
        auto it = values.find(s + "/" + k);
        return it == values.end() ? def : it->second;
    }
    bool save(const std::string& s, const std::string& k, const std::string& v) override
    {
        values[s + "/" + k] = v;
        return true;
    }
};

class FakeSound : public SoundSink {
public:
    std::vector<std::string> events;
    std::vector<std::string> played;
    // Stores the event's name from soundEventName, so tests compare strings.
    void MakeSound(SoundEvent e) override { events.push_back(soundEventName(e)); }
    void GenericPlayWavFile(const std::string& p) override { played.push_back(p); }
};

} // namespace tutor::testing
