#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "clients/Clients.h"
#include "clients/ProgressRecord.h"
#include "clients/StatisticsPresenter.h"
#include "engine/WordLists.h"
#include "ui/platform/QtEventWaiter.h"
#include "ui/platform/QtMessageBoxes.h"
#include "ui/screens/frmSplash.h"

namespace tutor {

class HistoryRecorder;
class HistoryStore;
class HistoryWriter;
struct RunSlot;
class WavPlayer;
class SettingsTipSettings;
class Speaker;
class SpokenHelp;

} // namespace tutor

namespace tutor::ui {

class CueCards;
class HelpViewer;
class Tooltips;
struct EngineServices;

} // namespace tutor::ui

namespace tutor::ui {

class SoundServicesQt;

} // namespace tutor::ui

namespace tutor::ui {

class Reading;
class ResultsExtensions;
class Statistics;

// The parts of the machine that tests may put in place of the real ones.
struct ProgramDevices {
    const Clock* clock = nullptr;                              // null: the system clock
    std::function<std::unique_ptr<WavPlayer>()> soundDevice;   // null: the Qt Multimedia player
    std::function<std::unique_ptr<Speaker>()> speechDevice;    // null: Qt TextToSpeech (flite)
    int splashLingerMs = 2000; // how long the splash stays in front of the menu
    // Whether a folder is on a network drive; null: the filesystem is asked.
    std::function<bool(const std::string&)> folderOnNetwork;
};

// Everything that lives for the whole run: program-wide state, options, settings,
// messages, clients and the Qt adapters. Screens get it by reference.
struct ProgramContext {
    explicit ProgramContext(const Clock* clockInUse = nullptr);
    ~ProgramContext();

    PlatformPaths paths;
    AppState app;
    SystemClock systemClock;
    const Clock& clock;
    QtMessageBoxes boxes;
    QtEventWaiter waiter;
    SystemMessages messages{boxes, clock};
    SettingsStore settings{app, paths, messages};
    UserOptions options;
    RandomNumbers random;
    Clients clients{app, settings, messages, boxes};
    ProgressRecord record{clients, clock};
    StatisticsPresenter statistics{clients, record};
    WordLists words;
    std::string commandLine;
    std::string cipherKey;
    char decimalSeparator = '.';

    // Made after the first window shows: they load plugins and open devices.
    std::unique_ptr<SoundServicesQt> sound;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<SpokenHelp> speech;
    std::unique_ptr<Tooltips> hoverHints;
    std::unique_ptr<SettingsTipSettings> tipSettings;
    std::unique_ptr<CueCards> cueCards;
    std::unique_ptr<HelpViewer> help;
    QPointer<Statistics> statisticsWindow;
    std::unique_ptr<ResultsExtensions> extensions;
    std::unique_ptr<EngineServices> engine;

    // Ends the run: unloads the screens, saves the options, stops the process.
    std::function<void()> exitProgram;

    // Every client's exercise history, in the clients' folder: opened on first use, and its
    // one failure message of the run shown then. The lesson on screen records into it.
    HistoryStore& history();
    // The lessons' writes into the same file, run in order on a thread of their own, so a
    // lesson never waits for the file (another program may hold it).
    HistoryWriter& historyWrites();
    std::unique_ptr<HistoryStore> historyStore;
    std::unique_ptr<HistoryWriter> historyWriter;    // after the store: it goes first
    std::unique_ptr<HistoryRecorder> lessonRecorder; // after the writer: it goes first
    bool historyTold = false;                        // the history's one message of the run
    bool historyKeptLocallyTold = false;             // said once: the clients' folder is on a share
    std::function<bool(const std::string&)> folderOnNetwork; // null: asks the filesystem
    // The history file of the clients' folder in use: inside it, or in the user's own data
    // folder when the clients' folder is on a network drive (said once).
    std::string historyFile();
    // The run whose results the statistics screen shows: marked with the therapist's answer.
    std::shared_ptr<RunSlot> resultsRun;
    // Held while the context lives, for messages posted to the event loop.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

// The program's start and end: the start-up sequence, the splash window, the client
// selection, the main menu and ExitProgram.
class TutorProgram : public QObject {
    Q_OBJECT
public:
    TutorProgram(const std::string& executableDir, const std::string& commandLine, ProgramDevices devices = {});
    ~TutorProgram() override;

    // Main: start-up, splash, client selection, APP_START.
    void start();
    void ExitProgram();
    // How the run ends once the options are saved; tests replace it.
    void setEndProcess(std::function<void()> endProcess) { m_endProcess = std::move(endProcess); }
    // Whether start-up asks for the client (tests of start-up alone turn it off).
    void setAskForClient(bool ask) { m_askForClient = ask; }

    ProgramContext& context() { return *m_context; }
    QWidget* mainMenu() const { return m_mainMenu; }
    frmSplash* splash() const { return m_splash; }

    void showAbout(QWidget* parent);
    void selectClient(QWidget* parent);

private:
    // In the program's own settings file: the colours of whoever used it last.
    static constexpr const char* kLastColourScheme = "Last Colour Scheme";
    std::string m_programIniFileName; // the program's settings file, before a client's replaces it
    void APP_START();
    void showLog();
    void createServices();
    QWidget* createMainMenu();
    void wireClientsToHistory();
    // Records the lesson on the exercise screen into the selected client's history.
    void recordLesson(Reading* reading);

    ProgramDevices m_devices;
    std::unique_ptr<ProgramContext> m_context;
    QPointer<frmSplash> m_splash;
    QPointer<QWidget> m_mainMenu;
    QPointer<Reading> m_recordedReading; // the exercise screen whose lesson is being recorded
    std::function<void()> m_endProcess;
    bool m_appStarted = false;
    bool m_exiting = false;
    bool m_askForClient = true;
};

} // namespace tutor::ui
