/*
 * Runs the main menu. The constructor builds the lesson buttons from the module's catalogue rows;
 * the WH-question module gets no buttons and has question-type checkboxes instead. load and
 * showOptions push the client's saved options to the view. Clicks update the shared UserOptions
 * and the view's next-step prompt, and lessonToStart turns the current choice into the LessonInfo
 * the exercise screen plays. Around a client switch, clientChanging saves the options before it
 * and clientChanged reloads and re-shows them after it.
 */
#include "menu/MainMenuPresenter.h"

#include <algorithm>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/Text.h"
#include "content/Numbers.h"
#include "menu/MainMenuView.h"

namespace tutor {

namespace {


// Where the client's settings keep the exercise screen's size.
constexpr const char* kExerciseWindow = "Exercise Window";
constexpr const char* kWindowSize = "Size";

// The fill-in hints level (0 to 2): load reads it and hintsSettingChosen writes it as soon as it
// is chosen.
constexpr const char* kHintsSection = "Options";
constexpr const char* kHintsKey = "Hints for Fillin";

// Next-step prompts. kChooseLesson is shown when a lesson starts, so the menu asks for a lesson
// again afterwards; the other two follow a choice.
constexpr const char* kChooseLesson = "Select a Lesson...";
constexpr const char* kPressStart = "Now click the START LESSON button";
constexpr const char* kPressStartForWh = "Click the [Start Lesson] button to begin the lesson";

} // namespace

// Button n (counting from 1) is m_lessons[n-1]. Its column is 0 when the module has one column or
// the row is multiple choice, else 1 (fill-in). In the WH module m_lessons stays empty.
MainMenuPresenter::MainMenuPresenter(AppState& app, UserOptions& options, SettingsStore& settings,
                                     MessageBoxes& boxes, SystemMessages& messages, const std::string& clientName,
                                     MainMenuView& view)
    : m_app(app)
    , m_options(options)
    , m_settings(settings)
    , m_boxes(boxes)
    , m_messages(messages)
    , m_clientName(clientName)
    , m_view(view)
    , m_module(app.profile)
    , m_catalogue(messages)
{
    if (!asksWhTypes()) {
        const bool single = m_module.oneLessonColumn();
        for (const int row : m_module.catalogueRows()) {
            const LessonInfo& info = m_catalogue.lesson(row);
            m_lessons.push_back({row, LessonCatalogue::buttonCaption(info.Title), info.Title,
                                 (single || info.IsMultipleChoice == 1) ? 0 : 1});
        }
    }
    // Checkbox clicks change this copy; the saved types are passed to chooseTypes beside it only
    // in lessonToStart.
    m_whChecked = m_options.gWhTypes;
}

std::string MainMenuPresenter::clientLine(const std::string& clientName)
{
    // A name that is blank after trimming counts as no client: " \t" gives "No client selected",
    // and " x " gives "Client: x".
    const std::string name(trimSpacesAndTabs(clientName));
    return name.empty() ? std::string("No client selected") : "Client: " + name;
}

std::string MainMenuPresenter::groupHeading() const
{
    return m_module.lessonGroupHeading();
}

std::string MainMenuPresenter::columnHeading(int column) const
{
    // With one column only column 0 has a heading; any other column gets an empty one.
    if (m_module.oneLessonColumn())
        return column == 0 ? LessonCatalogue::kParagraphColumn : "";
    return column == 0 ? LessonCatalogue::kMultipleChoiceColumn : LessonCatalogue::kFillInColumn;
}

std::string MainMenuPresenter::whTypeName(int type)
{
    return WhQuestions::whQuestionWord(type).question;
}

int MainMenuPresenter::lessonRowOfButton(int button) const
{
    // Buttons outside 1..size map to row 0, which callers take as "no lesson". With three lessons,
    // button 2 gives m_lessons[1].row and button 4 gives 0.
    return button >= 1 && button <= static_cast<int>(m_lessons.size())
               ? m_lessons[static_cast<std::size_t>(button - 1)].row
               : 0;
}

void MainMenuPresenter::load()
{
    // The hint level is read only in modules with fill-in lessons, defaulting to "1" when nothing
    // is saved.
    if (m_module.hasFillInLessons()) {
        const std::string saved = m_settings.GetSetting("", kHintsSection, kHintsKey, "1");
        m_options.gHintsForFillin = static_cast<std::int16_t>(dec(saved));
    }
    showOptions();
}

void MainMenuPresenter::showOptions()
{
    const int buttons = static_cast<int>(m_lessons.size());
    // With no buttons (WH module), the lesson selection is left alone.
    if (buttons > 0) {
        // The settings file is shared by the modules: a lesson saved by another module may
        // lie beyond this one's buttons.
        if (m_options.gPreviousLesson < 1 || m_options.gPreviousLesson > buttons)
            m_options.gPreviousLesson = 1;
        m_selected = m_options.gPreviousLesson;
        m_view.selectLesson(m_selected);
    }
    m_whChecked = m_options.gWhTypes;
    if (asksWhTypes())
        m_view.checkWhTypes(m_whChecked);
    m_view.checkRandomOrder(m_options.randomQuestionOrder);
    // Modules without hint options force the level to 0; whatever is stored, the view is shown a
    // value clamped to 0..2.
    if (!offersHintOptions())
        m_options.gHintsForFillin = 0;
    m_view.checkHintsSetting(std::clamp<int>(m_options.gHintsForFillin, 0, 2));
}

void MainMenuPresenter::lessonClicked(int button)
{
    // Clicks outside the buttons are ignored. A valid click also becomes the previous lesson, so
    // it is preselected next time.
    if (button < 1 || button > static_cast<int>(m_lessons.size()))
        return;
    m_selected = button;
    m_options.gPreviousLesson = static_cast<std::int16_t>(button);
    m_view.showNextStep(kPressStart);
    m_view.emphasiseStart(true);
}

void MainMenuPresenter::madeLessonClicked()
{
    m_view.showNextStep(kPressStart);
    m_view.emphasiseStart(true);
}

void MainMenuPresenter::whTypeChecked(int type, bool on)
{
    // Types are numbered 1 to 6, so index 0 of m_whChecked is never set here. The prompt appears
    // from the second checked type, the minimum lessonToStart accepts.
    if (type < 1 || type > 6)
        return;
    m_whChecked[static_cast<std::size_t>(type)] = on ? 1 : 0;
    if (WhQuestions::chosenCount(m_whChecked) >= 2) {
        m_view.showNextStep(kPressStartForWh);
        m_view.emphasiseStart(true);
    }
}

void MainMenuPresenter::randomOrderChecked(bool on)
{
    m_options.randomQuestionOrder = on;
}

void MainMenuPresenter::hintsSettingChosen(int item)
{
    // Out-of-range items are clamped, so 5 is stored as 2. Unlike the other options, this one is
    // saved at once rather than at clientChanging.
    item = std::clamp(item, 0, 2);
    m_options.gHintsForFillin = static_cast<std::int16_t>(item);
    m_view.checkHintsSetting(item);
    m_settings.SaveSetting("", kHintsSection, kHintsKey, std::to_string(item));
}

void MainMenuPresenter::clientChanging()
{
    SaveOptions(m_options, m_app, m_settings);
}

void MainMenuPresenter::clientChanged()
{
    LoadOptions(m_options, m_app, m_settings);
    showOptions();
}

std::optional<LessonInfo> MainMenuPresenter::lessonToStart()
{
    // The prompt is reset first, even when no lesson is returned.
    m_view.showNextStep(kChooseLesson);
    LessonInfo lesson;
    int row = 0;
    if (!asksWhTypes()) {
        // The lesson shown selected is the one started.
        if (m_selected == 0 && !m_lessons.empty()) {
            m_selected = 1;
            m_view.selectLesson(1);
        }
        row = lessonRowOfButton(m_selected);
        if (row == 0)
            return std::nullopt;
        m_options.gPreviousLesson = static_cast<std::int16_t>(m_selected);
        lesson = m_catalogue.lesson(row);
    } else {
        // chooseTypes yields a title only when enough types are checked; otherwise the user is
        // told and nothing starts.
        const auto title = WhQuestions::chooseTypes(m_whChecked, m_options.gWhTypes);
        if (!title) {
            m_boxes.show("You must select at least 2 question types to contrast", vbExclamation,
                         "Select 2 or more types");
            return std::nullopt;
        }
        // The WH module's one catalogue row.
        lesson = m_catalogue.lesson(m_module.catalogueRows().front());
        lesson.Title = *title;
        // Each type marked in gWhTypes is recorded under its question word in "Wh Types Last
        // Used".
        for (int type = 1; type <= 6; ++type)
            if (m_options.gWhTypes[static_cast<std::size_t>(type)] == 1)
                m_settings.SaveSetting("", "Wh Types Last Used", whTypeName(type), "1");
        // The WH lesson reuses the module's one row but always plays as a non-graphic
        // multiple-choice lesson with file stem "wh".
        lesson.FileStem = "wh";
        lesson.IsGraphic = 0;
        lesson.IsMultipleChoice = 1;
    }
    // Wide layout applies from firstWideLayoutRow on, and 0 turns it off. With wideFrom 5, row 4
    // gives 0 and row 5 gives 1. WH lessons keep row 0.
    const int wideFrom = m_module.firstWideLayoutRow();
    lesson.WideLayout = (wideFrom != 0 && row >= wideFrom) ? 1 : 0;
    lesson.DataDir = m_app.gDataDir;
    return lesson;
}

bool MainMenuPresenter::soundTestFirst() const
{
    // A sound test comes first while no sound type has been set.
    return m_app.soundType.empty();
}

bool MainMenuPresenter::clientChoiceFirst() const
{
    return m_clientName.empty();
}

std::string MainMenuPresenter::lessonWindowTitle(const LessonInfo& lesson) const
{
    return m_app.gProductTitle + " : " + lesson.Title;
}

bool MainMenuPresenter::wantsLessonStartTip(const LessonInfo& lesson) const
{
    // The tip is offered for multiple-choice lessons until lessonStartTipShown(true) records it.
    return lesson.IsMultipleChoice == 1 && !m_lessonTipShown;
}

std::vector<MenuCueCard> MainMenuPresenter::lessonStartTips() const
{
    std::vector<MenuCueCard> tips;
    // One or two cards: the reading-cursor card only in modules with a reading cursor, then the
    // keyboard card.
    if (m_module.hasReadingCursor())
        tips.push_back({"top=.5;left=.7 ;width=.3;height=.5;expire=25;modal=1", "Reading Cursor helps you read",
                        "The READING CURSOR highlights one word at a time.~~USE the Reading "
                        "Cursor by pressing the left or right ARROW KEY on your keyboard."});
    tips.push_back({"top=.6;left=.7 ;width=.3;height=.4;expire=13", "You can use the keyboard",
                    "You can use the <Space bar> and <Enter> keys on the keyboard to choose an answer"
                    "~~For more help, click  'Quick Instructions' in the menu at the top of the screen"});
    return tips;
}

void MainMenuPresenter::lessonStartTipShown(bool shown)
{
    m_lessonTipShown = shown;
}

std::optional<WindowSize> MainMenuPresenter::savedExerciseSize(WindowSize available)
{
    return savedWindowSize(m_settings.GetSetting("", kExerciseWindow, kWindowSize, ""), available);
}

void MainMenuPresenter::rememberExerciseSize(WindowSize size, bool whole, WindowSize available)
{
    m_settings.SaveSetting("", kExerciseWindow, kWindowSize, windowSizeToStore(size, whole, available));
}

void MainMenuPresenter::showInstructions()
{
    std::string text;
    if (!asksWhTypes()) {
        text = "Select one lesson from the list to the left.\n"
               "Click on the <Start Lesson> button\n"
               "For more help: click <OK> then press <F1> or choose Help > Help with this program from the menu";
    } else {
        text = "This program will ask 'Who, What, etc. ' questions.\n"
               "Example:  What is he hitting?\n"
               "   CHOICES:\n"
               "     -Tomorrow\n"
               "     -In the park\n"
               "     -The ball      <<<<< Correct Answer\n"
               "SELECT all of the WH Question Types that you would like the program to display.  Select them by "
               "clicking them.  Selected items will have a check mark to thier left.\n"
               "\n"
               "HOW TO CHANGE THE DIFFICULTY\n"
               "The more 'WH' Question Types you choose, the more choices are displayed, making the lesson more "
               "difficult.";
    }
    m_boxes.show(text, vbOKOnly, "Instructions");
}

MenuCueCard MainMenuPresenter::hintExplanation()
{
    return {"top=.2;left=.2;width=.4;height=.4;always show=-1", "What are Hints?",
            "Hints help with typed answers (Fill in the Blank).  A hint shows part of the answer, such as its first "
            "letter."
            "~~Example:~If the picture is an apple, the hint would be 'A----'"
            "~~To choose which hints are given, and whether the Hint button is shown, click MORE OPTIONS."};
}

void MainMenuPresenter::showAllQuickTips()
{
    // A null key and value delete the whole section from the ini file, so any previously dismissed
    // cue cards and "Did You Know" tips show again.
    m_settings.WritePrivateProfileString("CueCards", std::nullopt, std::nullopt, m_app.gIniFileName);
    m_settings.WritePrivateProfileString("Did You Know", std::nullopt, std::nullopt, m_app.gIniFileName);
    m_messages.SysMsg("All QuickTips now enabled.,,QuickTips Enabled", kShow);
}

bool MainMenuPresenter::confirmSoundMethodChange()
{
    // True only when the answer is Yes; any other answer keeps the current sound method.
    return m_boxes.show("Do you want to change how sound is played?", vbYesNo | vbQuestion,
                        "Change how sound is played") == vbYes;
}

void MainMenuPresenter::showAboutText()
{
    m_boxes.show(m_app.gProductTitle + "\n" + m_app.gVersion, vbInformation, "About");
}

} // namespace tutor
