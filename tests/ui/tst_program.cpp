// The program's start and end, driven in-process on the offscreen platform.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QListWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <optional>

#include "app/IniFile.h"
#include "engine/LessonSession.h"
#include "clients/ClientListFile.h"
#include "history/HistoryStore.h"
#include "history/HistoryWriter.h"
#include "history/SqliteDb.h"
#include "sound/SoundType.h"
#include "sound/Speaker.h"
#include "sound/WavPlayer.h"
#include "ui/app/TutorProgram.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/ProgressScreen.h"
#include "ui/screens/Reading.h"
#include "ui/screens/Statistics.h"
#include "ui/screens/frmStartUp.h"
#include "ui/screens/frmClients.h"
#include "ui/screens/frmSplash.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::TempHome;

namespace {

// Tests that run the whole tutor program inside the test process, from start-up and the client
// screen to exit. Each test builds a TutorProgram on a program folder inside its own TempHome, and
// swaps the process end for a callback so ExitProgram returns to the test. It then calls start,
// drives the windows, and checks the context, the settings file and the SQLite history file.
// Start-up, lessons and deletions open modal dialogs that run their own event loops, so the tests
// answer them from 20 ms QTimer polls over the top-level widgets. A silent device pair, a lesson
// player and a history reader are shared by the tests that use the real lesson library.
bool libraryBuilt()
{
    // True only when the data folder fixed at build time holds tutor1.txt; the tests that play
    // real lessons skip themselves otherwise.
    return QFile::exists(QStringLiteral(TUTOR_DATA_DIR "/tutor1.txt"));
}

// A sound device and a voice that play nothing and never wait.
class Silence final : public WavPlayer, public Speaker {
public:
    // Reports success at once, so a lesson never stalls waiting for audio.
    bool playBlocking(const std::string&) override { return true; }
    bool playAsync(const std::string&) override { return true; }
    void stop() override {}
    void beep() override {}
    std::string lastError() const override { return {}; }
    bool ready() const override { return true; }
    void say(const std::string&, const SpeechVoice&) override {}
    void sayAndWait(const std::string&, const SpeechVoice&) override {}
    void waitUntilQuiet() override {}
};

// The program on the bundled lesson library, silent.
std::unique_ptr<TutorProgram> programOnTheLibrary()
{
    // Each factory call makes a new Silence, so the sound device and the voice are separate
    // objects.
    ProgramDevices devices;
    devices.soundDevice = [] { return std::make_unique<Silence>(); };
    devices.speechDevice = [] { return std::make_unique<Silence>(); };
    // absolutePath of the data folder is its parent folder, which the program treats as its own
    // folder; it finds its data under that folder's "data" subfolder, as the first test checks.
    auto program = std::make_unique<TutorProgram>(QFileInfo(QStringLiteral(TUTOR_DATA_DIR)).absolutePath().toStdString(),
                                                  "1", devices);
    // A no-op end, so ExitProgram does not stop the test runner.
    program->setEndProcess([] {});
    // With no client screen, start returns without waiting on a dialog.
    program->setAskForClient(false);
    program->start();
    return program;
}

// Starts the menu's selected lesson and double-clicks the right choice of every exercise to the
// end; the answers given, in order.
QStringList playALesson(TutorProgram& program)
{
    QStringList given;
    auto* menu = qobject_cast<frmStartUp*>(program.mainMenu());
    // Returns no answers when the main menu is not a frmStartUp.
    if (!menu)
        return given;
    program.context().app.soundType = kSoundCard2; // the sound was tested before
    // With this limit a played lesson gives four answers, which the held-history test counts.
    program.context().options.giExcerciseLimit = 4;  // a short lesson
    menu->startLesson();
    Reading* reading = menu->reading();
    if (!reading)
        return given;
    // The guard caps the loop at 200 exercises in case the session never reports that it has
    // ended; each pass answers one exercise.
    for (int guard = 0; guard < 200 && !reading->session().snapshot().ended; ++guard) {
        ChoiceLabel* right = nullptr;
        // The right choice is the visible label whose text equals the session's current answer; if
        // several match, the last one found is used.
        for (ChoiceLabel* l : reading->lblChoices)
            if (l->isVisible() && l->text().toStdString() == reading->session().snapshot().texts.answer)
                right = l;
        // With no matching label the loop stops early and returns the answers given so far.
        if (!right)
            break;
        given << right->text();
        // The double-click is handled before it returns, so the next pass reads the session's next
        // exercise.
        QTest::mouseDClick(right, Qt::LeftButton);
    }
    return given;
}

// The exercises of the history file as "cue=response", oldest first.
QStringList exercisesInFile(const std::string& path)
{
    QStringList rows;
    history::Database db;
    std::string error;
    // On failure the list holds only the error text, so a comparison fails and shows why.
    if (!db.open(path, false, error))
        return {QString::fromStdString(error)};
    // Keeps only correct answers, ordered by exercise id and then answer id, and returns just
    // their response text.
    history::Statement s = db.prepare("SELECT a.response FROM exercises e JOIN answers a ON a.exercise = e.id"
                                      " WHERE a.correct <> 0 ORDER BY e.id, a.id");
    while (s.step())
        rows << QString::fromStdString(s.text(0));
    return rows;
}

// Reads and accepts every message box the program shows, as a user pressing OK would; what
// each said, as `note` puts it, is kept in order.
class BoxReader : public QObject {
public:
    // `note` turns each box into the string that is recorded.
    explicit BoxReader(std::function<QString(const QMessageBox&)> note)
        : m_note(std::move(note))
    {
        // The timer also fires inside a modal box's own event loop, so boxes are read while they
        // block the code that opened them.
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown << m_note(*box);
                    box->accept();
                }
        });
    }
    // Boxes shown before start are not recorded, so a test can let the start-up boxes go by
    // unseen.
    void start() { m_poll.start(); }

    // Public, so tests keep a reference to it and read it after the polls.
    QStringList shown;

private:
    std::function<QString(const QMessageBox&)> m_note;
    QTimer m_poll;
};

} // namespace


class TestProgram : public QObject {
    Q_OBJECT
private:
    // Each test (each row of a table) starts on a home of its own, as on a fresh account: what
    // one test leaves in the settings, the client list or the history is never seen by the next.
    std::optional<TempHome> m_home;
    // The program folder inside the current test's home, set in init.
    QString m_exeDir;

private slots:
    void init()
    {
        // A new home for every test and every data row.
        m_home.emplace();
        QVERIFY(m_home->isValid());
        // The settings and client folders must not exist yet, so nothing from an earlier test can
        // be read.
        QVERIFY2(!QFileInfo::exists(m_home->configDir()) && !QFileInfo::exists(m_home->clientsDir()),
                 "the test starts where another test left its settings or clients");
        m_exeDir = m_home->programDir();
    }
    // Removes the home after each test or row, before the next init.
    void cleanup() { m_home.reset(); }

    // Qt Test pairs this with the slot of the same name without "_data": one row per module,
    // giving the command line, the product title and the settings file.
    void every_module_starts_with_its_names_and_exits_saving_the_options_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("productTitle");
        QTest::addColumn<QString>("iniFile");
        QTest::newRow("1") << "1" << "Lexavo Tutor 1 :Words" << "Tutor1.ini";
        QTest::newRow("2") << "2" << "Lexavo Tutor 2 :Sentences" << "Tutor2.ini";
        // A command line of two words; only the first one names the module's key in the settings
        // file.
        QTest::newRow("3 plus") << "3 plus" << "Lexavo Tutor 3 :Story Reading +Vizodud" << "Tutor3.ini";
        QTest::newRow("4") << "4" << "Lexavo Tutor 4 :Functional Reading" << "Tutor4.ini";
        QTest::newRow("11") << "11" << "Synonyms, Antonyms, and Homonyms" << "Synonyms.ini";
        QTest::newRow("15") << "15" << "Understanding Questions" << "questns.ini";
    }
    void every_module_starts_with_its_names_and_exits_saving_the_options()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, productTitle);
        QFETCH(QString, iniFile);

        // No devices are given, so the program's defaults are used.
        TutorProgram program(m_exeDir.toStdString(), commandLine.toStdString());
        int ended = 0;
        // Counts end-process calls; ExitProgram must make exactly one.
        program.setEndProcess([&] { ++ended; });
        program.setAskForClient(false);
        program.start();
        QCOMPARE(QString::fromStdString(program.context().app.gProductTitle), productTitle);
        QVERIFY(program.mainMenu() && program.mainMenu()->isVisible());
        QVERIFY(program.splash() && program.splash()->isVisible());
        QCOMPARE(program.splash()->statusLabel()->text(), QStringLiteral("Loading..."));
        QCOMPARE(program.splash()->statusLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The data folder is the program folder plus "/data/", ending in a slash.
        QCOMPARE(QString::fromStdString(program.context().app.gDataDir), m_exeDir + "/data/");

        // The splash unloads itself about two seconds after the menu shows.
        QTRY_VERIFY_WITH_TIMEOUT(program.splash() == nullptr, 4000);
        QVERIFY(program.mainMenu()->isVisible());

        // Set just before exit, so only the save at exit can put "3" in the file.
        program.context().options.gPreviousLesson = 3;
        program.ExitProgram();
        QCOMPARE(ended, 1);
        // The key is "Previous Lesson " plus the first word of the command line, read from the
        // General section; for row "3 plus" that is "Previous Lesson 3" in Tutor3.ini, and a
        // missing key reads as "".
        const std::string saved =
            IniFile::read(m_home->settingsFile(iniFile).toStdString(), "General",
                          ("Previous Lesson " + commandLine.section(QLatin1Char(' '), 0, 0)).toStdString(), "");
        QCOMPARE(QString::fromStdString(saved), QStringLiteral("3"));
    }

    void deleting_a_client_deletes_its_exercise_history_and_only_its()
    {
        TutorProgram program(m_exeDir.toStdString(), "1");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        ProgramContext& c = program.context();
        // Each client gets one run; beginRun returns a positive id when the run is recorded.
        for (const int client : {7, 8}) {
            RunStart run;
            run.clientNumber = std::to_string(client);
            run.lessonFile = "fruit";
            run.startedAt = "2026-03-02 10:00:00";
            QVERIFY(c.history().beginRun(run) > 0);
        }
        c.clients.DeleteClientData("7");
        // Pending history writes are flushed before each read, so the reads see the deletion.
        c.historyWrites().flush();
        QVERIFY(c.history().sessions({"7", 0, ""}).empty());
        // Client 8's run survives the deletion of 7.
        QCOMPARE(c.history().sessions({"8", 0, ""}).size(), std::size_t(1));
        program.ExitProgram();
    }

    void a_lesson_played_while_another_program_holds_the_history_waits_for_nothing()
    {
        if (!libraryBuilt())
            QSKIP("the lesson library is not built");
        // Started before the program, so any box shown at start-up is counted too.
        BoxReader boxes([](const QMessageBox& b) { return b.text(); });
        QStringList& shown = boxes.shown;
        boxes.start();
        auto program = programOnTheLibrary();
        ProgramContext& c = program->context();
        c.clients.state().ClientNumber = "4";
        c.clients.state().ClientName = "Ann Lee";
        // The history file is opened first, so it exists before the second connection opens it.
        QVERIFY(c.history().open());
        const std::string file = c.clients.GetClientDirectory() + HistoryStore::kFileName;
        history::Database other;
        std::string error;
        QVERIFY2(other.open(file, false, error), error.c_str());
        // BEGIN IMMEDIATE takes SQLite's write lock on the file, so the program's writes cannot
        // commit until the COMMIT below.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));

        const QStringList given = playALesson(*program);
        QCOMPARE(given.size(), 4);
        auto* menu = qobject_cast<frmStartUp*>(program->mainMenu());
        // The reading screen goes away after the last answer, so the test waits for it.
        QTRY_VERIFY(!menu->reading());
        // The whole lesson went by while the file was held, and the writes, waiting, say so once.
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 30000);
        QVERIFY2(shown[0].contains(QStringLiteral("in use by another program")), qPrintable(shown[0]));
        // No answer reaches the file while the lock is held.
        QVERIFY(exercisesInFile(file).isEmpty());

        QVERIFY(other.exec("COMMIT"));
        c.historyWrites().flush();
        // Every exercise arrives once the file is free, each with the answer given to it.
        QCOMPARE(exercisesInFile(file), given);
        // Gives any late box time to show, so the count below proves there was only one.
        QTest::qWait(100);
        QCOMPARE(shown.size(), 1);
        program->ExitProgram();
    }

    void results_the_therapist_chose_not_to_save_leave_the_progress_charts()
    {
        if (!libraryBuilt())
            QSKIP("the lesson library is not built");
        auto program = programOnTheLibrary();
        ProgramContext& c = program->context();
        c.clients.state().ClientNumber = "24";
        c.clients.state().ClientName = "Ann Lee";
        // The answer to "Save these results?", whenever it is asked.
        QMessageBox::StandardButton answer = QMessageBox::No;
        QStringList asked;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    asked << box->text();
                    // A box without that button is rejected instead.
                    if (QAbstractButton* b = box->button(answer))
                        b->click();
                    else
                        box->reject();
                }
        });
        poll.start();
        auto* menu = qobject_cast<frmStartUp*>(program->mainMenu());
        const HistoryFilter everything{"24", 0, ""};
        // The first lesson's results are refused and the second's are kept.
        for (const QMessageBox::StandardButton given : {QMessageBox::No, QMessageBox::Yes}) {
            answer = given;
            QVERIFY(!playALesson(*program).isEmpty());
            QTRY_VERIFY(!menu->reading());
            QTRY_VERIFY(c.statisticsWindow && c.statisticsWindow->isVisible());
            c.statisticsWindow->toolBarButton(0)->click(); // Close
            QTRY_VERIFY(!c.statisticsWindow->isVisible());
            // The question is asked once per lesson, so the total reaches 1 and then 2.
            QCOMPARE(asked.size(), given == QMessageBox::No ? 1 : 2);
            QCOMPARE(asked.last(), QStringLiteral("Save these results?"));
            c.historyWrites().flush();
            // Not saved: in the file, marked, and out of the charts, the minutes and the export.
            // Saved: the one lesson the client has.
            QCOMPARE(c.history().sessions(everything).size(), std::size_t(given == QMessageBox::No ? 0 : 1));
            QCOMPARE(c.history().lessons("24").size(), std::size_t(given == QMessageBox::No ? 0 : 1));
        }
        history::Database db;
        std::string error;
        QVERIFY(db.open(c.clients.GetClientDirectory() + HistoryStore::kFileName, false, error));
        // Both runs stay in the runs table, whatever the answer was; only the refused one carries
        // the flag.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM runs WHERE client = '24'"), 2LL);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM runs WHERE client = '24' AND results_not_saved <> 0"), 1LL);
        program->ExitProgram();
    }

    void a_client_deleted_at_start_up_takes_its_history_and_a_new_client_inherits_none()
    {
        // Old Client (3) has lessons; number 1 has rows but no client (a delete an older program
        // left undone). The clients' folder is the default one in the test's home.
        const std::string folder = m_home->clientsDir().toStdString();
        {
            HistoryStore store(folder + HistoryStore::kFileName);
            for (const int client : {1, 3}) {
                RunStart run;
                run.clientNumber = std::to_string(client);
                run.lessonFile = "fruit";
                run.startedAt = "2026-03-02 10:00:00";
                QVERIFY(store.beginRun(run) > 0);
            }
            std::string error;
            // The client list holds only Old Client (3) and the general client (0), so the history
            // of 1 belongs to no listed client.
            QVERIFY2(ClientListFile::Write(folder + "bclients.txt", {{"Old Client", "3"}, {"GENERAL CLIENT", "0"}}, error),
                     error.c_str());
        }
        // At the client screen shown over the splash: delete Old Client, add New Client, OK.
        int step = 0;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    // Presses Yes when the box has it, confirming the deletion; otherwise it
                    // accepts the box.
                    box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
                    // One dialog per tick, and no client-screen button is pressed while a dialog
                    // is open.
                    return;
                }
                if (auto* ask = qobject_cast<QInputDialog*>(w); ask && ask->isVisible()) {
                    // The name typed into the new client's prompt.
                    ask->setTextValue(QStringLiteral("New Client"));
                    ask->accept();
                    return;
                }
            }
            // Each button is pressed from the event loop, not from inside this timer, so the
            // boxes it opens are answered here too.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* screen = qobject_cast<frmClients*>(w);
                if (!screen || !screen->isVisible())
                    continue;
                QPushButton* press = nullptr;
                if (step == 0) {
                    // MatchFixedString finds the exact name without regard to case.
                    const auto found = screen->lstClients()->findItems(QStringLiteral("Old Client"), Qt::MatchFixedString);
                    // If the name is not listed yet, step stays at 0 and the next tick tries
                    // again.
                    if (!found.isEmpty()) {
                        screen->lstClients()->setCurrentItem(found.first());
                        press = screen->cmdDelete();
                    }
                } else if (step == 1) {
                    press = screen->cmdAddNewClient();
                } else if (step == 2) {
                    press = screen->cmdOK();
                }
                if (press) {
                    // The step moves on before the queued click runs, so a later tick never
                    // presses the same button twice.
                    ++step;
                    // A zero-delay single shot runs the click after this handler returns; the
                    // dialogs it opens then run their own event loops, in which this timer keeps
                    // firing.
                    QTimer::singleShot(0, press, &QPushButton::click);
                }
            }
        });
        poll.start();
        TutorProgram program(m_exeDir.toStdString(), "1");
        program.setEndProcess([] {});
        // The client screen is left on, so start returns only after OK.
        program.start();
        // All three presses were made: delete, add and OK.
        QCOMPARE(step, 3);
        ProgramContext& c = program.context();
        QCOMPARE(QString::fromStdString(c.clients.state().ClientName), QStringLiteral("New Client"));
        c.historyWrites().flush();
        QVERIFY2(!c.history().hasClient("3"), "the client deleted at start-up kept its history");
        // The new client's number is one with no history: the rows of 1 are neither given away
        // nor deleted.
        const std::string number = c.clients.state().ClientNumber;
        // The new client is not given number 1, whose rows have no client.
        QVERIFY2(number != "1", number.c_str());
        QVERIFY(c.history().sessions({number, 0, ""}).empty());
        // The rows of 1 are still in the file.
        QVERIFY(c.history().hasClient("1"));
        program.ExitProgram();
    }

    void clients_whose_numbers_differ_only_in_form_keep_their_own_history()
    {
        // An older, hand-edited client list: Alice is 5, Carol 05, each with a lesson of her own.
        const std::string folder = m_home->clientsDir().toStdString();
        {
            HistoryStore store(folder + HistoryStore::kFileName);
            // Numbers are kept as strings: "5" and "05" are equal as numbers but are two clients
            // here.
            for (const auto& [client, lesson] : {std::pair{"5", "fruit"}, std::pair{"05", "tools"}}) {
                RunStart run;
                run.clientNumber = client;
                run.module = 1;
                run.lessonFile = lesson;
                // The title makes the chart's entry "Lesson tools (module 1)" for module 1.
                run.lessonTitle = std::string("Lesson ") + lesson;
                run.startedAt = "2026-03-02 10:00:00";
                const long long id = store.beginRun(run);
                QVERIFY(id > 0);
                ExerciseRecord e;
                e.number = 1;
                // Cue and answer are both the lesson's name.
                e.cue = e.answer = lesson;
                e.shownAt = run.startedAt;
                // Both times are in milliseconds.
                e.msToFirstAnswer = e.msToCorrect = 1000;
                e.firstTryCorrect = true;
                QVERIFY(store.saveExercise(id, e));
            }
            std::string error;
            // The list has only these two clients, under the numbers the history uses.
            QVERIFY(ClientListFile::Write(folder + "bclients.txt", {{"Alice", "5"}, {"Carol", "05"}}, error));
        }
        TutorProgram program(m_exeDir.toStdString(), "1");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        ProgramContext& c = program.context();
        auto* menu = qobject_cast<frmStartUp*>(program.mainMenu());
        QVERIFY(menu);
        // Carol's "Progress over time" shows Carol's lesson only.
        c.clients.state().ClientNumber = "05";
        c.clients.state().ClientName = "Carol";
        // Opens the progress screen as a child of the menu, for the current client "05".
        menu->showProgressCharts();
        auto* screen = menu->findChild<ProgressScreen*>();
        QVERIFY(screen);
        QCOMPARE(screen->summary()->text(), QStringLiteral("1 lesson."));
        // Two entries in the lesson box; the second is the only lesson of client "05".
        QCOMPARE(screen->lessonBox()->count(), 2);
        QCOMPARE(screen->lessonBox()->itemText(1), QStringLiteral("Lesson tools (module 1)"));
        screen->closeButton()->click();
        // Waits until no progress screen is left among the menu's children.
        QTRY_VERIFY(!menu->findChild<ProgressScreen*>());

        // Deleting Carol leaves every row of Alice's.
        c.clients.DeleteClientData("05");
        c.historyWrites().flush();
        QVERIFY(c.history().sessions({"05", 0, ""}).empty());
        // Client "5" keeps its one run, and it is still the "fruit" lesson.
        const auto alice = c.history().sessions({"5", 0, ""});
        QCOMPARE(alice.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(alice[0].lessonFile), QStringLiteral("fruit"));
        program.ExitProgram();
    }

    void a_history_that_cannot_be_kept_is_told_once_per_run()
    {
        // Each box is kept as "title|text".
        BoxReader boxes([](const QMessageBox& b) { return b.windowTitle() + "|" + b.text(); });
        QStringList& shown = boxes.shown;
        TutorProgram program(m_exeDir.toStdString(), "1");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        QTRY_VERIFY_WITH_TIMEOUT(program.splash() == nullptr, 4000);
        // Started after the splash is gone, so only boxes shown after start-up are counted.
        boxes.start();
        ProgramContext& c = program.context();
        const QString file = QString::fromStdString(c.clients.GetClientDirectory() + HistoryStore::kFileName);
        QFile::remove(file);
        // A folder now stands where the history file belongs, so opening the file fails.
        QVERIFY(QDir().mkpath(file)); // a folder where the file should be
        RunStart run;
        run.clientNumber = "4";
        run.startedAt = "2026-03-02 10:00:00";
        // Three runs are begun and each one fails with id 0.
        for (int lesson = 0; lesson < 3; ++lesson)
            QCOMPARE(c.history().beginRun(run), 0LL);
        // Time for any further boxes to show before the count is checked.
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Exercise history not kept|The exercise history in "), qPrintable(shown[0]));
        program.ExitProgram();
    }

    // SQLite on a network drive can be damaged by two computers at once: the history goes to
    // the user's own data folder, the therapist is told the first time, the records stay.
    void a_clients_folder_on_a_network_drive_keeps_the_history_on_this_computer()
    {
        BoxReader boxes([](const QMessageBox& b) { return b.windowTitle(); });
        QStringList& shown = boxes.shown;
        std::string kept;
        // Two starts of the program on the same home; the box reader, and so its list, lasts
        // across both.
        for (int run = 0; run < 2; ++run) {
            ProgramDevices devices;
            QStringList asked;
            // Calls every folder a network drive and records each folder it is asked about.
            devices.folderOnNetwork = [&asked](const std::string& folder) {
                asked << QString::fromStdString(folder);
                return true;
            };
            TutorProgram program(m_exeDir.toStdString(), "1", devices);
            program.setEndProcess([] {});
            program.setAskForClient(false);
            boxes.start();
            program.start();
            QTRY_VERIFY_WITH_TIMEOUT(program.splash() == nullptr, 4000);
            ProgramContext& c = program.context();
            const std::string clientsFolder = c.clients.GetClientDirectory();
            RunStart start;
            start.clientNumber = "4";
            start.lessonFile = "fruit";
            start.startedAt = "2026-03-02 10:00:00";
            QVERIFY(c.history().beginRun(start) > 0);
            c.historyWrites().flush();
            // The clients folder was one of the folders checked.
            QVERIFY(asked.contains(QString::fromStdString(clientsFolder)));
            QVERIFY2(!QFileInfo::exists(QString::fromStdString(clientsFolder + HistoryStore::kFileName)),
                     "the history was put on the network drive");
            const std::string file = c.historyFile();
            // The history file sits in the history folder under the test home's data folder.
            QVERIFY2(file.starts_with(m_home->dataHome().toStdString() + "/lexavo-tutor/history/"), file.c_str());
            QVERIFY(QFileInfo::exists(QString::fromStdString(file)));
            // Client data: the folder is the user's alone.
            QCOMPARE(int(QFile::permissions(QFileInfo(QString::fromStdString(file)).absolutePath()) & 0x0077), 0);
            // The second start must find the same file as the first.
            if (run == 1)
                QCOMPARE(file, kept);
            kept = file;
            // One session after the first start and two after the second, so the first start's
            // record was kept.
            QCOMPARE(c.history().sessions({"4", 0, ""}).size(), std::size_t(run + 1));
            QTest::qWait(300);
            program.ExitProgram();
        }
        // Across both starts there was one box, so the notice shows only the first time.
        QCOMPARE(shown, QStringList{QStringLiteral("Exercise history kept on this computer")});
    }

    void a_bad_module_number_says_so_and_runs_module_1()
    {
        BoxReader boxes([](const QMessageBox& b) { return b.text() + "|" + b.windowTitle(); });
        QStringList& shown = boxes.shown;
        boxes.start();
        // "16" is not a module the program accepts.
        TutorProgram program(m_exeDir.toStdString(), "16");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        // value returns an empty string when no box was seen, so the comparison fails instead of
        // reading out of range; the last box is kept as "text|title".
        QCOMPARE(shown.value(shown.size() - 1), QStringLiteral("Command Line Parameter missing or invalid.  Proper format: tutor.exe 1|"
                                       "Defaulting to LexavoTutor 1"));
        QCOMPARE(program.context().app.gModule, 1);
        // The fallback also picks module 1's settings file.
        QCOMPARE(QString::fromStdString(program.context().app.gIniFileName), QStringLiteral("Tutor1.ini"));
        program.ExitProgram();
    }

    void the_client_is_chosen_over_the_splash_before_the_main_menu_shows()
    {
        // The client screen is left on, so start shows it and waits.
        TutorProgram program(m_exeDir.toStdString(), "2");
        program.setEndProcess([] {});
        bool sawDialog = false;
        // Starts as true, so the check can only pass if the poll saw no main menu.
        bool menuShownDuringDialog = true;
        bool splashShownDuringDialog = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<frmClients*>(w); dialog && dialog->isVisible()) {
                    sawDialog = true;
                    // A null main menu means the menu has not been built yet.
                    menuShownDuringDialog = program.mainMenu() != nullptr;
                    splashShownDuringDialog = program.splash() && program.splash()->isVisible();
                    // OK with no other choice leaves the general client selected.
                    dialog->cmdOK()->click();
                }
        });
        poll.start();
        program.start();
        QVERIFY(sawDialog);
        QVERIFY(!menuShownDuringDialog);
        QVERIFY(splashShownDuringDialog);
        QVERIFY(program.mainMenu() && program.mainMenu()->isVisible());
        QCOMPARE(QString::fromStdString(program.context().clients.state().ClientName), QStringLiteral("GENERAL CLIENT"));
        program.ExitProgram();
    }

    void the_client_screen_at_start_wears_the_colours_of_whoever_used_the_program_last()
    {
        // Module 3, last used by a client in light on black.
        const QString ini = m_home->settingsFile("Tutor3.ini");
        // Settings written before start, with CRLF line ends, naming the last colour scheme.
        QVERIFY(TempHome::write(ini, "[Display]\r\nLast Colour Scheme=Light on black\r\n"));
        TutorProgram program(m_exeDir.toStdString(), "3");
        program.setEndProcess([] {});
        QColor clientScreenBackground;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<frmClients*>(w); dialog && dialog->isVisible()) {
                    clientScreenBackground = dialog->palette().color(QPalette::Window);
                    dialog->cmdOK()->click();
                }
        });
        poll.start();
        program.start();
        // Stopped before the checks, so no further clicks are made.
        poll.stop();
        // The client screen takes the last used scheme, black here.
        QCOMPARE(clientScreenBackground, QColor(Qt::black));
        // The general client keeps the standard colours, and so the next start opens in them.
        QCOMPARE(QString::fromStdString(IniFile::read(ini.toStdString(), "Display", "Last Colour Scheme", "")),
                 QStringLiteral("Standard"));
        QVERIFY(program.mainMenu()->palette().color(QPalette::Window) != QColor(Qt::black));
        program.ExitProgram();
    }

    void closing_the_splash_by_hand_ends_the_program_but_its_own_unload_does_not()
    {
        frmSplash splash(QStringLiteral("Lexavo Tutor 1 :Words"));
        int userCloses = 0;
        splash.setOnUserClose([&] { ++userCloses; });
        splash.show();
        // The splash hides itself on its own timer, within four seconds.
        splash.startUnloadTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 4000);
        // Hiding itself does not call the user-close callback.
        QCOMPARE(userCloses, 0);

        frmSplash second(QStringLiteral("Lexavo Tutor 1 :Words"));
        second.setOnUserClose([&] { ++userCloses; });
        second.show();
        // A close() call counts as the user closing it, so the callback runs once.
        second.close();
        QCOMPARE(userCloses, 1);
    }
};

// QTEST_MAIN builds the QApplication and runs the private slots; the moc include is needed because
// the Q_OBJECT class is in this .cpp file.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
