/*
 * Drives the client-selection screen frmClients through Qt Test, using a Clients object built over
 * fakes in a temporary home. Each test checks what the list shows and what is left behind: the
 * chosen name and number in Clients::state(), the settings file name on AppState, and the exact
 * bytes of the client list file. Every test builds a fresh World, so nothing carries over between
 * tests. Answers to name prompts are queued on FakeMessageBoxes::typedAnswers before the click
 * that asks, and every box shown is recorded in shown. Tests that click on list rows first wait
 * for the window to be exposed, because visualItemRect only gives usable positions once the list
 * is laid out.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "core/fakes/Fakes.h"
#include "ui/screens/frmClients.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// One program-wide setting under a temporary home.
struct World {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    // C++ builds members in declaration order, and each member from here on is built from earlier
    // ones, starting with paths reading dir. Moving a field above one it uses would hand it an
    // object that is not built yet.
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore settings{app, paths, messages};
    Clients clients{app, settings, messages, boxes};
    World()
    {
        // The starting settings file name matches none of the P<number>.ini names, so any change
        // in gIniFileName shows that confirming a client switched it.
        app.useModule(3);
        app.gIniFileName = "Tutor3.ini";
        // Only windowsDir is made here. Tests that need a client list before the screen opens
        // create the client directory themselves.
        std::filesystem::create_directories(paths.windowsDir);
    }
};

} // namespace

class TestClients : public QObject {
    Q_OBJECT
private slots:
    // With no list file the screen offers only GENERAL CLIENT, numbered "0". OK hides the screen,
    // stores that client, switches to P0.ini and writes the list as one quoted, comma-separated
    // line ending in CR LF.
    void a_first_run_lists_the_general_client_and_OK_uses_it()
    {
        World w;
        ui::frmClients screen(w.clients);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Select a client"));
        QCOMPARE(screen.lstClients()->count(), 1);
        QCOMPARE(screen.lstClients()->item(0)->text(), QStringLiteral("GENERAL CLIENT"));
        // The client number is carried as text in Qt::UserRole, and the visible text is the name
        // alone.
        QCOMPARE(screen.lstClients()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("0"));
        screen.show();
        // The highlight is checked only after show(), so it is present once the screen is showing.
        QCOMPARE(screen.lstClients()->selectedItems().size(), 1);
        QTest::mouseClick(screen.cmdOK(), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QCOMPARE(w.clients.state().ClientName, std::string("GENERAL CLIENT"));
        QCOMPARE(w.app.gIniFileName, std::string("P0.ini"));
        // The list file is written even when the client chosen is the one the screen offered by
        // default.
        QCOMPARE(readFile(w.clients.clientListPath()), std::string("\"GENERAL CLIENT\",\"0\"\r\n"));
    }

    // All three rows expect the same result: OK, Escape, and OK after the highlight was removed by
    // Ctrl+click.
    void OK_or_Escape_without_a_click_uses_the_highlighted_general_client_not_the_first_patient_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("clearSelection");
        QTest::newRow("OK") << false << false;
        QTest::newRow("Escape") << true << false;
        QTest::newRow("OK after Ctrl+click clears the highlight") << false << true;
    }
    // The file lists Ann (number 4) first and GENERAL CLIENT second. Confirming without a click
    // must pick row 1, and must still pick it when nothing is selected, never row 0.
    void OK_or_Escape_without_a_click_uses_the_highlighted_general_client_not_the_first_patient()
    {
        QFETCH(bool, escape);
        QFETCH(bool, clearSelection);
        World w;
        std::filesystem::create_directories(w.clients.GetClientDirectory());
        std::ofstream(w.clients.clientListPath()) << "\"Ann Patient\",\"4\"\r\n\"GENERAL CLIENT\",\"0\"\r\n";
        ui::frmClients screen(w.clients);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* list = screen.lstClients();
        list->setFocus(); // a list that takes the focus with nothing current would make its first row current
        // Delivers the focus change before the selection is read.
        QCoreApplication::processEvents();
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().front()->text(), QStringLiteral("GENERAL CLIENT"));
        if (clearSelection) {
            // Row 1 holds GENERAL CLIENT, the highlighted row. A Ctrl+click on it removes the
            // highlight, and the check that follows confirms nothing is left selected.
            const QRect row = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
            QVERIFY(list->selectedItems().isEmpty());
        }
        // Escape is not a cancel here. Both branches must hide the screen and store the general
        // client.
        if (escape)
            QTest::keyClick(&screen, Qt::Key_Escape);
        else
            QTest::mouseClick(screen.cmdOK(), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
        QCOMPARE(w.clients.state().ClientName, std::string("GENERAL CLIENT"));
        QCOMPARE(w.clients.state().ClientNumber, std::string("0"));
        QCOMPARE(w.app.gIniFileName, std::string("P0.ini"));
    }

    // The typed name holds a non-ASCII letter, double quotes, an apostrophe, a comma and a
    // newline. The quotes come back as apostrophes and the newline as a space, so the name fits
    // inside one quoted line of the file, with its comma intact.
    void adding_an_awkward_name_selects_it_and_keeps_the_file_one_line_per_client()
    {
        World w;
        ui::frmClients screen(w.clients);
        screen.show();
        // The queued answer is consumed by the name prompt that the Add button opens.
        w.boxes.typedAnswers.push_back("Zo\xC3\xAB \"Z\" O'Neil, Jr.\nx");
        QTest::mouseClick(screen.cmdAddNewClient(), Qt::LeftButton);
        QCOMPARE(screen.lstClients()->count(), 2);
        // The new client is appended after the general client and becomes the current row.
        QCOMPARE(screen.lstClients()->currentRow(), 1);
        QCOMPARE(screen.lstClients()->currentItem()->text(), QString::fromUtf8("Zoë 'Z' O'Neil, Jr. x"));
        // The therapist is told that the quotes became apostrophes.
        QCOMPARE(w.boxes.shown.back().title, std::string("Name changed"));
        QVERIFY(w.boxes.shown.back().text.find("Zo\xC3\xAB 'Z' O'Neil, Jr. x") != std::string::npos);
        QTest::mouseClick(screen.cmdOK(), Qt::LeftButton);
        // With only 0 in use, the new client is numbered 1, so its settings file is P1.ini.
        QCOMPARE(w.clients.state().ClientNumber, std::string("1"));
        QCOMPARE(w.app.gIniFileName, std::string("P1.ini"));
        QCOMPARE(readFile(w.clients.clientListPath()),
                 std::string("\"GENERAL CLIENT\",\"0\"\r\n\"Zo\xC3\xAB 'Z' O'Neil, Jr. x\",\"1\"\r\n"));
    }

    // Adding saves at once. The screen is destroyed at the closing brace without OK, yet the file
    // already holds both lines, and a fresh Clients reads both back.
    void a_new_client_is_kept_when_the_program_ends_before_OK()
    {
        World w;
        {
            ui::frmClients screen(w.clients);
            screen.show();
            w.boxes.typedAnswers.push_back("Bea Lee");
            QTest::mouseClick(screen.cmdAddNewClient(), Qt::LeftButton);
            QCOMPARE(screen.lstClients()->currentItem()->text(), QStringLiteral("Bea Lee"));
        } // no OK: the program ended
        QCOMPARE(readFile(w.clients.clientListPath()), std::string("\"GENERAL CLIENT\",\"0\"\r\n\"Bea Lee\",\"1\"\r\n"));
        // A second Clients over the same app, settings, messages and boxes plays the part of the
        // next run of the program.
        Clients nextRun{w.app, w.settings, w.messages, w.boxes};
        ui::frmClients screen(nextRun);
        QCOMPARE(screen.lstClients()->count(), 2);
        QCOMPARE(screen.lstClients()->item(1)->text(), QStringLiteral("Bea Lee"));
    }

    // This file has no GENERAL CLIENT line. A single click on Ben sets the state at once, before
    // any confirmation. A double click on Ann then both chooses her and closes the screen.
    void a_click_follows_the_list_and_a_double_click_confirms()
    {
        World w;
        std::filesystem::create_directories(w.clients.GetClientDirectory());
        std::ofstream(w.clients.clientListPath()) << "\"Ann\",\"4\"\r\n\"Ben\",\"5\"\r\n";
        ui::frmClients screen(w.clients);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* list = screen.lstClients();
        const QRect ben = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ben.center());
        QCOMPARE(w.clients.state().ClientName, std::string("Ben"));
        QCOMPARE(w.clients.state().ClientNumber, std::string("5"));
        const QRect ann = list->visualItemRect(list->item(0));
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, ann.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, ann.center());
        QVERIFY(!screen.isVisible());
        QCOMPARE(w.clients.state().ClientName, std::string("Ann"));
        // The settings file is named from the client number, so Ann's 4 gives P4.ini.
        QCOMPARE(w.app.gIniFileName, std::string("P4.ini"));
    }

    // Ben (row 1, number 5) is deleted after the confirmation box. His line and his c5.txt record
    // file go, and the general client is added back to the list. Escape then confirms the general
    // client.
    void deleting_asks_and_removes_and_escape_still_confirms()
    {
        World w;
        std::filesystem::create_directories(w.clients.GetClientDirectory());
        std::ofstream(w.clients.clientListPath()) << "\"Ann\",\"4\"\r\n\"Ben\",\"5\"\r\n";
        // A record file named from Ben's number. Its removal shows that deleting reaches the
        // client's files as well as the list.
        std::ofstream(w.clients.GetClientDirectory() + "c5.txt") << "Ben's lessons";
        ui::frmClients screen(w.clients);
        screen.show();
        screen.lstClients()->setCurrentRow(1);
        QTest::mouseClick(screen.cmdDelete(), Qt::LeftButton);
        QCOMPARE(w.boxes.shown.back().title, std::string("Are you sure you want to erase all records of this client?"));
        QCOMPARE(screen.lstClients()->count(), 2); // Ann and GENERAL CLIENT
        // As at start, the general client is highlighted, not Ann, who is listed first.
        QCOMPARE(screen.lstClients()->currentRow(), 1);
        QCOMPARE(screen.lstClients()->selectedItems().size(), 1);
        QCOMPARE(screen.lstClients()->selectedItems().front()->text(), QStringLiteral("GENERAL CLIENT"));
        QVERIFY(!std::filesystem::exists(w.clients.GetClientDirectory() + "c5.txt"));
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QCOMPARE(w.clients.state().ClientName, std::string("GENERAL CLIENT"));
        QCOMPARE(w.app.gIniFileName, std::string("P0.ini"));
        // After the delete, Ben's line is gone and the general client is written after Ann.
        QCOMPARE(readFile(w.clients.clientListPath()), std::string("\"Ann\",\"4\"\r\n\"GENERAL CLIENT\",\"0\"\r\n"));
    }

    // A named pipe stands at the list path. Opening the screen reports it once, with the path and
    // "not a plain file", and lists only the general client. OK reports that the list was not
    // saved and leaves the pipe in place.
    void an_unreadable_client_list_is_named_when_the_screen_opens_and_left_alone_at_OK()
    {
        World w;
        const std::string list = w.clients.clientListPath();
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(list.c_str(), 0600), 0);
        ui::frmClients screen(w.clients);
        screen.show();
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QCOMPARE(w.boxes.shown[0].title, std::string("Client list not read"));
        QVERIFY(w.boxes.shown[0].text.find(list) != std::string::npos);
        QVERIFY(w.boxes.shown[0].text.find("not a plain file") != std::string::npos);
        QCOMPARE(screen.lstClients()->count(), 1); // the general client only
        QTest::mouseClick(screen.cmdOK(), Qt::LeftButton);
        QCOMPARE(w.boxes.shown.size(), std::size_t(2));
        QCOMPARE(w.boxes.shown[1].title, std::string("Client list not saved"));
        // rfind with a start position of 0 can only match at the start, so this checks that the
        // text begins with the phrase.
        QVERIFY(w.boxes.shown[1].text.rfind("The client list was not saved", 0) == 0);
        // The general client is still chosen even though the list could not be saved.
        QCOMPARE(w.clients.state().ClientNumber, std::string("0"));
        struct stat st {};
        QCOMPARE(::lstat(list.c_str(), &st), 0);
        // lstat does not follow links, so this sees the pipe itself, not a file written over it.
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // A 300-character answer is refused before it reaches the list, and the prompt is asked again.
    // The second queued answer is the one that is used.
    void a_name_over_60_characters_is_refused_at_entry_and_asked_again()
    {
        World w;
        ui::frmClients screen(w.clients);
        screen.show();
        w.boxes.typedAnswers.push_back(std::string(300, 'a'));
        w.boxes.typedAnswers.push_back("Ann Lee");
        QTest::mouseClick(screen.cmdAddNewClient(), Qt::LeftButton);
        // Three boxes: the first prompt, the "Name too long" refusal, and the second prompt.
        QCOMPARE(w.boxes.shown.size(), std::size_t(3)); // asked, refused, asked again
        QCOMPARE(w.boxes.shown[1].title, std::string("Name too long"));
        QCOMPARE(screen.lstClients()->count(), 2);
        QCOMPARE(screen.lstClients()->currentItem()->text(), QStringLiteral("Ann Lee"));
    }

    // The stored name is 300 characters: "Anna " plus 295 x. The row shows its first 60 characters
    // plus "...", while the tooltip and the accessible text carry the whole name. A short name
    // gets no tooltip but still has an accessible text.
    void a_very_long_name_from_an_older_list_is_shortened_on_screen_and_whole_in_its_tooltip()
    {
        World w;
        std::filesystem::create_directories(w.clients.GetClientDirectory());
        const std::string longName = "Anna " + std::string(295, 'x');
        std::ofstream(w.clients.clientListPath()) << "\"" << longName << "\",\"4\"\r\n\"Bo\",\"5\"\r\n";
        ui::frmClients screen(w.clients);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* item = screen.lstClients()->item(0);
        QCOMPARE(item->text(), QString::fromStdString(longName.substr(0, 60) + "..."));
        QCOMPARE(item->toolTip(), QString::fromStdString(longName));
        QCOMPARE(item->data(Qt::AccessibleTextRole).toString(), QString::fromStdString(longName));
        QVERIFY(screen.lstClients()->item(1)->toolTip().isEmpty());
        QCOMPARE(screen.lstClients()->item(1)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Bo"));
        // The long name must not widen the screen beyond 1366 pixels. The message prints the
        // actual width if it does.
        QVERIFY2(screen.width() <= 1366, qPrintable(QString::number(screen.width())));
        // Chosen, the client keeps the whole name.
        screen.lstClients()->setCurrentRow(0);
        QCOMPARE(w.clients.state().ClientName, longName);
    }

    // Clicking the instructions label opens the instructions as one message box.
    void the_instructions_open_from_their_label()
    {
        World w;
        ui::frmClients screen(w.clients);
        screen.show();
        QTest::mouseClick(screen.lblInstructions(), Qt::LeftButton);
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QVERIFY(w.boxes.shown[0].text.rfind("INSTRUCTIONS\nAll settings", 0) == 0);
        QVERIFY(w.boxes.shown[0].text.find("\n\nQUICK START - Just click [OK]") != std::string::npos);
    }

    // SelectClient shows the screen and returns only after a client is confirmed. The single-shot
    // timer queues the OK click for when the modal wait is running, and activeModalWidget finds
    // the screen inside that wait.
    void SelectClient_returns_once_a_client_is_confirmed()
    {
        World w;
        QTimer::singleShot(0, [] {
            auto* screen = qobject_cast<ui::frmClients*>(QApplication::activeModalWidget());
            QVERIFY(screen);
            QTest::mouseClick(screen->cmdOK(), Qt::LeftButton);
        });
        ui::SelectClient(w.clients);
        QCOMPARE(w.clients.state().ClientNumber, std::string("0"));
        QCOMPARE(w.app.gIniFileName, std::string("P0.ini"));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestClients)
#include "tst_clients.moc"
