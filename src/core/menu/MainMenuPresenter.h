#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ModuleProfile.h"
#include "catalogue/LessonCatalogue.h"
#include "catalogue/LessonInfo.h"
#include "engine/WhQuestions.h"
#include "layout/WindowPlacement.h"

namespace tutor {

struct AppState;
struct UserOptions;
class MainMenuView;
class MessageBoxes;
class SettingsStore;
class SystemMessages;

// One lesson button of the main menu.
struct MenuLesson {
    int row = 0;         // catalogue row it starts
    std::string caption; // button text: the title up to its colon
    std::string title;   // the whole title, for screen readers
    int column = 0;      // 0: first column, 1: second column
};

// A card the screen shows: where (cue-card placement options), its heading and its text
// ('~' marks line breaks).
struct MenuCueCard {
    std::string options;
    std::string heading;
    std::string content;
};

// The rules of the main menu: which lessons it offers and how they are laid out, the lesson
// and question types chosen, what START LESSON opens, the options it keeps in the client's
// settings, and what it tells the user. The screen draws what this says and forwards every
// click here; what changes while the menu is open reaches it through MainMenuView.
class MainMenuPresenter {
public:
    MainMenuPresenter(AppState& app, UserOptions& options, SettingsStore& settings, MessageBoxes& boxes,
                      SystemMessages& messages, const std::string& clientName, MainMenuView& view);

    // ---- How the screen is laid out (fixed for the module) ----
    // The lesson buttons, button 1 first; none for the WH lesson.
    const std::vector<MenuLesson>& lessons() const { return m_lessons; }
    std::string groupHeading() const;
    // The headings over the button columns; the second is empty when there is one column.
    std::string columnHeading(int column) const;
    // Long captions in two columns: drawn a little smaller, so none is cut off.
    bool compactCaptions() const { return m_module.compactCaptions(); }
    // The WH lesson asks for question types instead of offering lesson buttons.
    bool asksWhTypes() const { return m_module.asksWhTypes(); }
    static std::string whTypeName(int type);
    // The menu's line naming whose lessons these are: "Client: Ann Lee".
    static std::string clientLine(const std::string& clientName);
    bool offersRandomOrder() const { return m_module.offersRandomOrder(); }
    // Story and functional reading are all multiple choice: no typed-answer hints or cues.
    bool offersHintOptions() const { return m_module.offersHintOptions(); }

    // ---- Events ----
    // The menu opens: reads the hint setting it keeps itself, then shows the client's options.
    void load();
    // Shows the options of the client in use: the lesson chosen last, the WH types, random
    // order and the hint setting.
    void showOptions();
    // The user selected lesson button (1 upward).
    void lessonClicked(int button);
    // The user selected one of the client's own lessons (the screen starts it; the lesson
    // chosen last is left as it was).
    void madeLessonClicked();
    void whTypeChecked(int type, bool on);
    void randomOrderChecked(bool on);
    void hintsSettingChosen(int item);
    // Around choosing another client: the options are saved for the one leaving and read for
    // the one arriving, and the menu then shows the new client's choices.
    void clientChanging();
    void clientChanged();

    // START LESSON: the lesson to open, or none. None when the module has no lessons, or when
    // fewer than two question types are checked (the user is told so in a box).
    std::optional<LessonInfo> lessonToStart();
    // Before the first lesson: the sound test when no way of playing sound is chosen yet, and
    // the client list when no client is chosen.
    bool soundTestFirst() const;
    bool clientChoiceFirst() const;
    std::string lessonWindowTitle(const LessonInfo& lesson) const;

    // The keyboard tip at lesson start, once per run and only for multiple-choice lessons;
    // the candidates in the order to try them (the first the screen manages to show counts).
    bool wantsLessonStartTip(const LessonInfo& lesson) const;
    std::vector<MenuCueCard> lessonStartTips() const;
    void lessonStartTipShown(bool shown);

    // The exercise screen's size: the one saved for this client, or none for the whole screen.
    std::optional<WindowSize> savedExerciseSize(WindowSize available);
    void rememberExerciseSize(WindowSize size, bool whole, WindowSize available);

    // ---- Messages ----
    void showInstructions();
    static MenuCueCard hintExplanation();
    void showAllQuickTips();
    // Asks before changing how sound is played. True for Yes.
    bool confirmSoundMethodChange();
    // The plain about box when the program has no about screen.
    void showAboutText();

    // ---- State ----
    int selectedButton() const { return m_selected; } // 0 when none
    // The catalogue row of a lesson button (1 upward); 0 for any other number.
    int lessonRowOfButton(int button) const;
    const WhQuestions::TypeFlags& whTypesChecked() const { return m_whChecked; }

private:
    AppState& m_app;
    UserOptions& m_options;
    SettingsStore& m_settings;
    MessageBoxes& m_boxes;
    SystemMessages& m_messages;
    const std::string& m_clientName;
    MainMenuView& m_view;
    const ModuleProfile m_module;
    LessonCatalogue m_catalogue;
    std::vector<MenuLesson> m_lessons;
    int m_selected = 0;
    WhQuestions::TypeFlags m_whChecked{};
    bool m_lessonTipShown = false; // this run
};

} // namespace tutor
