#include "ui/app/TutorProgram.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <QFile>
#include <QTimer>

#include <filesystem>

#include "app/Startup.h"
#include "clients/ClientNumbers.h"
#include "engine/LessonSession.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistoryWriter.h"
#include "content/Cipher.h"
#include "guidance/SettingsTipSettings.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/dialogs/fAbout.h"
#include "ui/dialogs/SoundServicesQt.h"
#include "ui/platform/SpeechQt.h"
#ifdef TUTOR_HAVE_FLITE
#include "ui/platform/SpeechFlite.h"
#endif
#include "sound/SpokenHelp.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/TextFileViewer.h"
#include "ui/app/ResultsExtensions.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/screens/EngineAdapters.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/Statistics.h"
#include "history/HistoryLocation.h"
#include "ui/screens/frmClients.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmStartUp.h"
#include "ui/screens/frmSplash.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {


ProgramContext::ProgramContext(const Clock* clockInUse)
    : clock(clockInUse ? *clockInUse : systemClock)
{
}
ProgramContext::~ProgramContext()
{
    lessonRecorder.reset(); // ends the run of a lesson still open while the writer is there
    historyWriter.reset();  // runs the writes still waiting
}

namespace {

// The history's one message of the run, shown from the event loop: not from inside the
// lesson's step that hit the failure, nor from the writer's thread.
std::function<void(const std::string&)> historyReporter(ProgramContext& c)
{
    return [&c, alive = std::weak_ptr<int>(c.lifetime)](const std::string& message) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&c, alive, message] {
                if (alive.expired() || c.historyTold)
                    return;
                c.historyTold = true;
                c.messages.SysMsg(message + ",48,Exercise history not kept", kShow | kLog);
            },
            Qt::QueuedConnection);
    };
}

bool historyFileExists(ProgramContext& c)
{
    return std::filesystem::exists(c.historyFile());
}

} // namespace

std::string ProgramContext::historyFile()
{
    const std::string clientsFolder = clients.GetClientDirectory();
    const HistoryLocation where = historyLocation(clientsFolder, paths.userDataDir,
                                                  folderOnNetwork ? folderOnNetwork : folderIsOnNetwork);
    if (where.keptLocally && !historyKeptLocallyTold) {
        historyKeptLocallyTold = true;
        messages.SysMsg("History kept on this computer: the clients' folder is on a network drive", kLog);
        // Said the first time only: once the file is there, the therapist has been told.
        std::error_code error;
        if (std::filesystem::exists(where.file, error))
            return where.file;
        const std::string text =
            "The clients' folder is on a network drive:\n" + clientsFolder +
            "\n\nAn exercise history kept there could be damaged when two computers write to it at once. This "
            "computer keeps its exercise history in its own folder instead:\n" + where.file +
            "\n\nThe clients' progress records stay in the clients' folder.";
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive = std::weak_ptr<int>(lifetime), text] {
                if (!alive.expired())
                    boxes.show(text, vbInformation, "Exercise history kept on this computer");
            },
            Qt::QueuedConnection);
    }
    return where.file;
}

HistoryStore& ProgramContext::history()
{
    if (!historyStore) {
        historyStore = std::make_unique<HistoryStore>(
            historyFile(),
            [this](const std::string& number) { return clients.recordPathFor(number); });
        historyStore->setErrorReporter(historyReporter(*this));
        // Another program holding the file is not the history lost: the screens' own writes
        // say when they failed (the goal, a deleted session), and the import is tried again.
        historyStore->setRetriesBusy(true);
    }
    return *historyStore;
}

HistoryWriter& ProgramContext::historyWrites()
{
    if (!historyWriter) {
        // The worker reads a client's record path from what the clients' folder is now.
        auto store = std::make_unique<HistoryStore>(historyFile(), [this](const std::string& number) {
            return clients.recordPathFor(number);
        });
        store->setErrorReporter(historyReporter(*this));
        historyWriter = std::make_unique<HistoryWriter>(std::move(store));
    }
    return *historyWriter;
}

TutorProgram::TutorProgram(const std::string& executableDir, const std::string& commandLine, ProgramDevices devices)
    : m_devices(std::move(devices))
    , m_context(std::make_unique<ProgramContext>(m_devices.clock))
{
    m_context->paths = PlatformPaths::fromEnvironment(executableDir);
    m_context->folderOnNetwork = m_devices.folderOnNetwork;
    m_context->commandLine = commandLine;
    m_context->exitProgram = [this] { ExitProgram(); };
    m_endProcess = [] { QCoreApplication::exit(0); };
    wireClientsToHistory();
}

void TutorProgram::wireClientsToHistory()
{
    ProgramContext& c = *m_context;
    // From the first client screen on (the one over the splash too), a deleted client's exercise
    // history goes with the client's other files.
    c.clients.clientDataDeleted = [&c](const std::string& number) {
        // Queued behind the client's writes still waiting, so none of them comes back after it.
        if (c.historyStore || c.historyWriter || historyFileExists(c))
            c.historyWrites().deleteClient(number);
    };
    // A number whose history is still kept (a delete that could not reach it, an older
    // program's) is skipped when numbers are handed out: the rows are left, never given away.
    c.clients.numberHasHistory = [&c](const std::string& number) {
        return historyFileExists(c) && c.history().hasClient(number);
    };
}

TutorProgram::~TutorProgram()
{
    // The windows call back into the context: they go first.
    delete m_splash.data();
    delete m_mainMenu.data();
}

void TutorProgram::showLog()
{
    TextFileViewer::showFile(toQString(m_context->messages.logPath()), tr("Program log"));
}

void TutorProgram::start()
{
    ProgramContext& c = *m_context;
    MainStartup(c.commandLine, c.app, c.settings, c.messages, c.clock, [this] { showLog(); });
    // Where this run reads from, for whoever reads the log when lessons or help go missing.
    c.messages.SysMsg("Lessons from " + c.app.gDataDir + " and help from " + c.app.helpFile, kLog);
    c.boxes.setDefaultTitle(c.app.gProductTitle);
    QApplication::setApplicationName(toQString(c.app.applicationTitle.empty() ? c.app.gProductTitle
                                                                             : c.app.applicationTitle));

    c.messages.CodeOutline(4, "Loading Splash Screen");
    m_splash = new frmSplash(toQString(c.app.gProductTitle));
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->setStatus(tr("Loading..."));
    m_splash->setOnUnload(
        [this] { m_context->messages.CodeOutline(6, "Preparing to unload the Splash Form, tmrUnload"); });
    // Closing the splash before the menu takes over ends the program without saving.
    m_splash->setOnUserClose([this] { m_endProcess(); });
    m_splash->show();
    QCoreApplication::processEvents();

    createServices();
    // Who used the program last chose their colours for a reason (low vision, glare): the
    // client screen already wears them, before anyone's own settings are known.
    m_programIniFileName = c.settings.programSettingsFile(); // the whole path: a client's file replaces the name
    ColourSchemeQt::instance().apply(
        colourSchemeFromSetting(c.settings.GetSetting(m_programIniFileName, "Display", kLastColourScheme, "Standard")));
    if (m_askForClient)
        selectClient(m_splash);
    APP_START();
}

void TutorProgram::createServices()
{
    ProgramContext& c = *m_context;
    const std::string configuredKey =
        c.settings.GetSetting("carvetta", "Lessons", "Cipher Key", std::string(kDefaultCipherKey));
    c.cipherKey = usableCipherKey(configuredKey);
    if (c.cipherKey != configuredKey)
        c.messages.SysMsg("The Cipher Key of the shared settings is empty; the built-in key is used", kLog);
    const std::string separator = c.settings.GetProfileString("intl", "sDecimal", ".");
    c.decimalSeparator = separator.empty() ? '.' : separator.front();
    c.sound = std::make_unique<SoundServicesQt>(c.app, c.options, c.settings, c.boxes, c.waiter, c.messages,
                                                drawsFrom(c.random),
                                                m_devices.soundDevice ? m_devices.soundDevice() : nullptr);
    if (m_devices.speechDevice) {
        c.speaker = m_devices.speechDevice();
        c.sound->setSpeech(c.speaker.get(), {});
    } else {
#ifdef TUTOR_HAVE_FLITE
        std::unique_ptr<SyntheticVoice> voice = std::make_unique<SpeechFlite>(c.messages);
#else
        std::unique_ptr<SyntheticVoice> voice = std::make_unique<SpeechQt>(c.messages);
#endif
        SyntheticVoice* synthetic = voice.get();
        c.sound->setSpeech(synthetic, [synthetic] { return synthetic->voiceNames(); });
        c.speaker = std::move(voice);
    }
    c.speech = std::make_unique<SpokenHelp>(c.sound->sink(), c.speaker.get(), c.options, c.app);
    c.hoverHints = std::make_unique<Tooltips>(&c.messages);
    c.tipSettings = std::make_unique<SettingsTipSettings>(c.settings);
    c.cueCards = std::make_unique<CueCards>(*c.tipSettings, c.messages, c.hoverHints.get());
    c.help = std::make_unique<HelpViewer>(toQString(c.app.helpFile), c.messages);
}

void TutorProgram::selectClient(QWidget* parent)
{
    SelectClient(m_context->clients, parent);
}

void TutorProgram::showAbout(QWidget* parent)
{
    ProgramContext& c = *m_context;
    AboutInfo info;
    info.productTitle = toQString(c.app.gProductTitle);
    info.versionMajor = TUTOR_VERSION_MAJOR;
    info.versionMinor = TUTOR_VERSION_MINOR;
    info.revision = TUTOR_VERSION_PATCH;
    // No contact lines: there is no helpline behind them. The Support page takes their place.
    const std::string shared = c.settings.GetCarvettaIniFile();
    info.sharedSettingsFile = toQString(shared.empty() ? c.settings.GetWindowsDirectory() + "carvetta.ini" : shared);
    info.settingsFolder = toQString(c.settings.paths().appWriteDir + "/");
    info.logFile = toQString(c.messages.logPath());
    info.clientsFolder = toQString(c.clients.GetClientDirectory());
    info.lessonFolder = toQString(c.app.gDataDir);
    if (c.help)
        info.openSupport = [&c] { c.help->ShowSupport(); };
    QFile credits(toQString(c.app.gDataDir) + QStringLiteral("CREDITS.txt"));
    if (credits.open(QIODevice::ReadOnly))
        info.credits = QString::fromUtf8(credits.read(8192)).trimmed();
    fAbout about(info, c.hoverHints.get(), parent);
    about.exec();
}

QWidget* TutorProgram::createMainMenu()
{
    ProgramContext& c = *m_context;
    c.statisticsWindow = new Statistics(c.statistics, c.clients, c.clock);
    c.statisticsWindow->setSelectClient([this] { selectClient(m_mainMenu); });
    c.extensions = std::make_unique<ResultsExtensions>(c.app, c.options, c.words, *c.statisticsWindow);
    // Results the therapist chose not to save leave the history's charts, exports and minutes
    // with them; saved after all, they come back.
    c.extensions->setBeforeResults([&c] { c.resultsRun = c.lessonRecorder ? c.lessonRecorder->run() : nullptr; });
    c.statistics.resultsDecided = [&c](bool saved) {
        if (c.resultsRun)
            c.historyWrites().setResultsSaved(c.resultsRun, saved);
    };

    c.engine.reset(new EngineServices{c.app, c.settings, c.messages, c.options, c.boxes, c.waiter, c.clock, c.random,
                                      c.sound->sink(), c.words, c.clients.state().ClientName});
    EngineServices& e = *c.engine;
    e.feedbackSound = &c.sound->sink();
    e.speech = c.speech.get();
    e.extensions = c.extensions.get();
    e.cueCards = c.cueCards.get();
    e.help = c.help.get();
    e.hoverHints = c.hoverHints.get();
    e.cipherKey = c.cipherKey;
    e.clientNumber = &c.clients.state().ClientNumber;
    e.clientsFolder = [&c] { return c.clients.GetClientDirectory(); };
    e.history = &c.history(); // the progress charts and the week's minutes on the menu
    e.review = &c.history();  // the review button's count and the review's items
    e.flushHistory = [&c] {
        // A moment for the lesson's last writes to land; never longer, so a file another
        // program holds does not freeze the menu (the figures catch up at the next look).
        if (c.historyWriter)
            c.historyWriter->flushFor(std::chrono::milliseconds(500));
    };
    e.runSoundTest = [&c](QWidget* parent) { c.sound->runSoundTest(parent); };
    e.changeSoundMethod = [&c](QWidget* parent) { c.sound->changeSoundType(parent); };
    e.setSoundVolume = [&c](QWidget*) { c.sound->setSoundVolume("play"); };
    e.changeFeedbackSounds = [&c](QWidget* parent) { c.sound->changeFeedbackSounds(parent); };
    e.selectClient = [this](QWidget* parent) { selectClient(parent); };
    e.showProgressData = [&c](QWidget* parent) { ShowProgressData(c.record, c.clients, parent); };
    e.showAbout = [this](QWidget* parent) { showAbout(parent); };
    e.exitProgram = [this] { ExitProgram(); };
    auto* menu = new frmStartUp(e);
    connect(menu, &frmStartUp::lessonStarted, this, [this](Reading* reading) { recordLesson(reading); });
    // The results stay in front of the menu they return to.
    c.statisticsWindow->setParent(menu, c.statisticsWindow->windowFlags() | Qt::Dialog);
    return menu;
}

void TutorProgram::recordLesson(Reading* reading)
{
    ProgramContext& c = *m_context;
    // The lesson before, if its window has not gone yet: it reports nowhere from now on.
    if (m_recordedReading)
        m_recordedReading->session().setTrialEventSink(nullptr);
    c.lessonRecorder.reset();
    m_recordedReading = reading;
    const std::string& number = c.clients.state().ClientNumber;
    if (!ClientNumbers::IsValidClientNumber(number))
        return;
    LessonSession& session = reading->session();
    c.lessonRecorder = std::make_unique<HistoryRecorder>(c.historyWrites(), c.clock, number, [&c, &session] {
        RunOptions o;
        const SessionSnapshot now = session.snapshot();
        o.choicesShown = now.mode != ResponseMode::Typed ? now.choiceCount : 0;
        o.writtenHints = now.writtenHintsOn;
        o.spokenHints = now.spokenHintsOn;
        o.memoryDelay = c.options.timeToDisplayPrompt;
        o.hiddenPicture = c.options.gHideVisualCue;
        o.randomOrder = c.options.randomQuestionOrder;
        return o;
    });
    // A review is one run of its own; each exercise is kept under the lesson it comes from.
    if (session.playsComposedLesson()) {
        const LessonInfo& lesson = session.snapshot().lesson;
        c.lessonRecorder->setRunLesson(lesson.FileStem, lesson.Title);
    }
    session.setTrialEventSink(c.lessonRecorder.get());
    HistoryRecorder* recorder = c.lessonRecorder.get();
    // The run ends with the lesson; the session may still report (it does nothing then) until
    // its window goes, and the recorder goes with it.
    connect(reading, &Reading::lessonClosed, this, [&c, recorder] {
        if (c.lessonRecorder.get() == recorder)
            recorder->finish();
    });
    connect(reading, &QObject::destroyed, this, [&c, recorder] {
        if (c.lessonRecorder.get() == recorder)
            c.lessonRecorder.reset();
    });
}

void TutorProgram::APP_START()
{
    ProgramContext& c = *m_context;
    if (!AppStart(c.options, c.app, c.settings, m_appStarted))
        return;
    // The client's own look, before the first screen that is theirs; the next start opens in it.
    const ColourScheme scheme = colourSchemeFromSetting(c.options.colourScheme);
    ColourSchemeQt::instance().apply(scheme);
    if (!m_programIniFileName.empty()) {
        const std::string setting = settingOfColourScheme(scheme);
        if (c.settings.GetSetting(m_programIniFileName, "Display", kLastColourScheme, "Standard") != setting)
            c.settings.SaveSetting(m_programIniFileName, "Display", kLastColourScheme, setting);
    }
    m_mainMenu = createMainMenu();
    m_mainMenu->show();
    QCoreApplication::processEvents();
    if (m_splash) {
        // The splash stays in front of the menu for its last two seconds.
        m_splash->raise();
        m_splash->startUnloadTimer(m_devices.splashLingerMs);
    }
    c.cueCards->ShowATip(m_mainMenu, c.app.profile, c.app.gPlus, drawsFrom(c.random));
}

void TutorProgram::ExitProgram()
{
    if (m_exiting)
        return;
    m_exiting = true;
    ProgramContext& c = *m_context;
    if (c.statisticsWindow)
        c.statisticsWindow->hide();
    if (m_mainMenu)
        m_mainMenu->hide();
    // Nothing plays while the program ends.
    c.sound.reset();
    // The lesson still open ends its run, and the history's writes still waiting are run.
    if (c.lessonRecorder)
        c.lessonRecorder->finish();
    if (c.historyWriter)
        c.historyWriter->finish();
    if (!SaveOptions(c.options, c.app, c.settings))
        c.messages.SysMsg("Your settings could not be saved.,48,Settings not saved", kShow | kLog);
    m_endProcess();
}

} // namespace tutor::ui
