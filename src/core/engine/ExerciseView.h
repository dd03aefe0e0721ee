#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTimer.h"
#include "engine/Rgb.h"

namespace tutor {

struct TextSize {
    int width = 0;
    int height = 0;
};

// One piece of text printed into the cue area at a position (pixels from its top-left).
struct PrintedText {
    std::string text;
    int x = 0;
    int y = 0;
};

// How the cue text is printed: the session decides, the screen draws.
struct CueLayout {
    bool large = false;              // the large size (twice the design size)
    std::vector<PrintedText> lines;  // one or two lines
};

// One entry of the choice-list hint printed in picCues.
struct ListHintEntry {
    std::string text;
    bool leftColumn = true;
    int row = 0;
    bool marked = false; // bold blue: the answer
};

// The exercise screen as the lesson session sees it, one small interface per region of the
// screen. Every call sets or draws one thing; rules stay in the core. The measuring calls
// answer with the screen's fonts. A piece of the engine takes only the regions it draws.

// The message line under the answer area.
class MessageLineRegion {
public:
    virtual ~MessageLineRegion() = default;
    virtual void setUserMessage(const std::string& text) = 0;
    virtual std::string userMessage() const = 0;
};

// The cue text.
class CueRegion {
public:
    virtual ~CueRegion() = default;
    virtual void arrangeCueArea(bool pictureLesson) = 0;
    virtual void clearCueText() = 0;
    virtual TextSize cueBoxSize() const = 0;
    virtual TextSize measureCue(const std::string& text, bool large) const = 0;
    virtual void printCue(const CueLayout& layout) = 0;
};

// The picture in the cue area.
class PictureRegion {
public:
    virtual ~PictureRegion() = default;
    // A picture's size in pixels, or nothing when it cannot be loaded.
    virtual std::optional<TextSize> pictureSize(const std::string& path) const = 0;
    virtual TextSize picturePanelSize() const = 0;
    virtual void showPicture(const std::string& path, int width, int height) = 0;
    virtual void clearPicture() = 0;
};

// The clue line and the hint caption.
class ClueRegion {
public:
    virtual ~ClueRegion() = default;
    virtual void setClue(const std::string& text, bool visible) = 0;
    virtual void setClueColors(Rgb text, std::optional<Rgb> background) = 0;
    virtual void setHintCaption(const std::string& text, bool visible) = 0;
};

// The answer area: the choices or the typing box.
class AnswerRegion {
public:
    virtual ~AnswerRegion() = default;
    virtual void setAnswerMode(bool multipleChoice) = 0;
    virtual void setWideChoiceLayout(bool wide, bool module11) = 0;
    virtual void setChoiceCount(int visibleLabels) = 0;
    virtual void setChoiceCaption(int index, const std::string& text) = 0;
    virtual void setChoiceColors(int index, Rgb background, Rgb text) = 0;
    virtual void setFillinText(const std::string& text) = 0;
    virtual std::string fillinText() const = 0;
    virtual void setFillinBackground(Rgb color) = 0;
    virtual void focusAnswer(bool typedAnswer) = 0;
    virtual void moveCursorOntoChoices() = 0;
    // The choice the highlight is on (-1: none). The colours show it on the screen; a screen
    // reader is told which one it is.
    virtual void setCurrentChoice(int /*index*/) {}
    // The answer is shown after the last try: a screen reader says it with the message.
    virtual void answerShown(const std::string& /*answer*/) {}
};

// The buttons beside the answer area.
class ButtonsRegion {
public:
    virtual ~ButtonsRegion() = default;
    virtual void setNextVisible(bool visible) = 0;
    virtual void setHintButtonVisible(bool visible) = 0;
    virtual bool hintButtonVisible() const = 0;
    virtual void setSpeakCueVisible(bool visible) = 0;
    virtual void setSpeakAnswerVisible(bool visible) = 0;
    virtual void setVerbalHintVisible(bool visible) = 0; // "Replay Hint"
};

// Written hints: the letter pattern (picMissingLetters) and the list (picCues).
class WrittenHintRegion {
public:
    virtual ~WrittenHintRegion() = default;
    virtual void showMissingLetters(const std::string& pattern) = 0;
    virtual void hideMissingLetters() = 0;
    virtual TextSize listHintBoxSize() const = 0;
    virtual int measureListText(const std::string& text, double points) const = 0;
    virtual double listHintPoints() const = 0; // picCues' design size
    virtual void showListHint(const std::vector<ListHintEntry>& entries, double points) = 0;
    virtual void hideListHint() = 0;
};

// The exercise selector (cmbQuestionNum): captions with their item data.
class ExerciseSelectorRegion {
public:
    virtual ~ExerciseSelectorRegion() = default;
    virtual void setQuestionList(const std::vector<std::pair<std::string, int>>& entries) = 0;
    virtual int questionListCount() const = 0;
    virtual void selectQuestion(int index) = 0;
};

// The menus the lesson switches.
class MenusRegion {
public:
    virtual ~MenusRegion() = default;
    virtual void setZoomMenu(bool enabled, int checkedIndex) = 0;
    virtual void setHintCharMenuEnabled(bool enabled) = 0;
    virtual void setFontMenuEnabled(bool enabled) = 0;
};

// The story text box (txtDisplay) and its scroll buttons.
class StoryRegion {
public:
    virtual ~StoryRegion() = default;
    virtual void setStoryMode(bool on) = 0;
    virtual void setStoryText(const std::string& text) = 0;
    virtual std::string storyText() const = 0;
    virtual void selectStoryText(int start, int length) = 0;
    virtual void setStoryFont(const std::string& name, int size) = 0;
};

// The screen as a whole: the memory-training cover, the timers, closing.
class ScreenFrameRegion {
public:
    virtual ~ScreenFrameRegion() = default;
    // Memory training cover (pnlHideQuestion).
    virtual void hideMemoryCover() = 0;
    virtual void startTimer(EngineTimer timer, int milliseconds) = 0;
    virtual void stopTimer(EngineTimer timer) = 0;
    // Closes the exercise screen; the main menu is on screen again.
    virtual void closeScreen() = 0;
};

// The whole exercise screen, as the screen implements it.
class ExerciseView : public MessageLineRegion,
                     public CueRegion,
                     public PictureRegion,
                     public ClueRegion,
                     public AnswerRegion,
                     public ButtonsRegion,
                     public WrittenHintRegion,
                     public ExerciseSelectorRegion,
                     public MenusRegion,
                     public StoryRegion,
                     public ScreenFrameRegion {
public:
    ~ExerciseView() override = default;
};

} // namespace tutor
