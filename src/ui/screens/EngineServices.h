#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tutor {

struct AppState;
struct UserOptions;
struct WordLists;
class Clock;
class EventWaiter;
class FeedbackPort;
class HistoryQueries;
class LessonResultsPort;
class MessageBoxes;
class RandomNumbers;
class ReviewQueries;
class SettingsStore;
class SoundSink;
class SpokenHelp;
class SystemMessages;

} // namespace tutor

namespace tutor::ui {

class CueCards;
class HelpViewer;
class Tooltips;

// What the main menu, the exercise screen and the options screen need from the program.
// References must outlive the screens. Pointers and hooks may be left empty: the screens
// then use a plain stand-in (a message box) or do without.
struct EngineServices {
    AppState& app;
    SettingsStore& settings;
    SystemMessages& messages;
    UserOptions& options;
    MessageBoxes& boxes;
    EventWaiter& waiter;
    const Clock& clock;
    RandomNumbers& random;
    SoundSink& sound;
    WordLists& words;
    std::string& clientName; // ClientName of the selected client

    SoundSink* feedbackSound = nullptr;       // the response box's sound; null: silent box
    SpokenHelp* speech = nullptr;             // recordings or the synthetic voice; null: recordings only
    FeedbackPort* feedback = nullptr;         // replaces the response box (tests, benchmarks)
    LessonResultsPort* extensions = nullptr;  // the results report; none: no report
    CueCards* cueCards = nullptr;
    HelpViewer* help = nullptr;
    Tooltips* hoverHints = nullptr;
    std::string cipherKey;                    // "Lessons"/"Cipher Key" of the shared settings
    // The clients' exercise history (the progress charts and the week's practice line on the
    // main menu); null: it could not be opened, and the menu says so when asked for charts.
    HistoryQueries* history = nullptr;
    const std::string* clientNumber = nullptr; // ClientNumber of the selected client
    // The spaced review's schedule (the menu's review button); null: no review offered.
    ReviewQueries* review = nullptr;
    // Waits a moment for the history's writes posted so far (a lesson's last exercises), so
    // what the menu then reads counts them, but never long; empty: the writes are done at once.
    std::function<void()> flushHistory;
    // The clients' folder, where the lessons made for each client live; none: no made lessons.
    std::function<std::string()> clientsFolder;

    // Screens of other parts, opened from the main menu and the exercise screen.
    std::function<void(QWidget*)> runSoundTest;        // sound test
    std::function<void(QWidget*)> changeSoundMethod;   // sound method selection
    std::function<void(QWidget*)> setSoundVolume;      // the desktop's mixer
    std::function<void(QWidget*)> selectClient;        // client selection dialog
    std::function<void(QWidget*)> showProgressData;    // the client's progress notes
    std::function<void(QWidget*)> showInstructions;    // replaces the instructions screen (tests)
    std::function<void(QWidget*)> showAbout;           // about screen
    std::function<void(QWidget*)> changeFeedbackSounds; // feedback-sound screen
    std::function<void()> exitProgram;                 // ExitProgram
};

} // namespace tutor::ui
