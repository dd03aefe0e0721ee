// The program's start and end, driven in-process on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/IniFile.h"
#include "history/HistoryStore.h"
#include "ui/app/TutorProgram.h"
#include "ui/screens/frmClients.h"
#include "ui/screens/frmSplash.h"

using namespace tutor;
using namespace tutor::ui;


class TestProgram : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_exeDir;

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + "/.local/share").toUtf8());
        m_exeDir = m_home.path() + "/bin";
        QDir().mkpath(m_exeDir + "/data");
    }

    void every_module_starts_with_its_names_and_exits_saving_the_options_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("productTitle");
        QTest::addColumn<QString>("iniFile");
        QTest::newRow("1") << "1" << "Lexavo Tutor 1 :Words" << "Tutor1.ini";
        QTest::newRow("2") << "2" << "Lexavo Tutor 2 :Sentences" << "Tutor2.ini";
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

        TutorProgram program(m_exeDir.toStdString(), commandLine.toStdString());
        int ended = 0;
        program.setEndProcess([&] { ++ended; });
        program.setAskForClient(false);
        program.start();
        QCOMPARE(QString::fromStdString(program.context().app.gProductTitle), productTitle);
        QVERIFY(program.mainMenu() && program.mainMenu()->isVisible());
        QVERIFY(program.splash() && program.splash()->isVisible());
        QCOMPARE(program.splash()->statusLabel()->text(), QStringLiteral("Loading..."));
        QCOMPARE(program.splash()->statusLabel()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(QString::fromStdString(program.context().app.gDataDir), m_exeDir + "/data/");

        // The splash unloads itself about two seconds after the menu shows.
        QTRY_VERIFY_WITH_TIMEOUT(program.splash() == nullptr, 4000);
        QVERIFY(program.mainMenu()->isVisible());

        program.context().options.gPreviousLesson = 3;
        program.ExitProgram();
        QCOMPARE(ended, 1);
        const std::string saved = IniFile::read(
            (m_home.path() + "/.config/lexavo-tutor/" + iniFile).toStdString(), "General",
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
        for (const int client : {7, 8}) {
            RunStart run;
            run.clientNumber = client;
            run.lessonFile = "fruit";
            run.startedAt = "2026-03-02 10:00:00";
            QVERIFY(c.history().beginRun(run) > 0);
        }
        c.clients.DeleteClientData("7");
        QVERIFY(c.history().sessions({7, 0, ""}).empty());
        QCOMPARE(c.history().sessions({8, 0, ""}).size(), std::size_t(1));
        program.ExitProgram();
    }

    void a_history_that_cannot_be_kept_is_told_once_per_run()
    {
        QStringList shown;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown << box->windowTitle() + "|" + box->text();
                    box->accept();
                }
        });
        TutorProgram program(m_exeDir.toStdString(), "1");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        QTRY_VERIFY_WITH_TIMEOUT(program.splash() == nullptr, 4000);
        poll.start();
        ProgramContext& c = program.context();
        const QString file = QString::fromStdString(c.clients.GetClientDirectory() + HistoryStore::kFileName);
        QFile::remove(file);
        QVERIFY(QDir().mkpath(file)); // a folder where the file should be
        RunStart run;
        run.clientNumber = 4;
        run.startedAt = "2026-03-02 10:00:00";
        for (int lesson = 0; lesson < 3; ++lesson)
            QCOMPARE(c.history().beginRun(run), 0LL);
        QTest::qWait(300);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Exercise history not kept|The exercise history in "), qPrintable(shown[0]));
        program.ExitProgram();
        QDir(file).removeRecursively();
    }

    void a_bad_module_number_says_so_and_runs_module_1()
    {
        QString shown;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    shown = box->text() + "|" + box->windowTitle();
                    box->accept();
                }
        });
        poll.start();
        TutorProgram program(m_exeDir.toStdString(), "16");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        QCOMPARE(shown, QStringLiteral("Command Line Parameter missing or invalid.  Proper format: tutor.exe 1|"
                                       "Defaulting to LexavoTutor 1"));
        QCOMPARE(program.context().app.gModule, 1);
        QCOMPARE(QString::fromStdString(program.context().app.gIniFileName), QStringLiteral("Tutor1.ini"));
        program.ExitProgram();
    }

    void the_client_is_chosen_over_the_splash_before_the_main_menu_shows()
    {
        TutorProgram program(m_exeDir.toStdString(), "2");
        program.setEndProcess([] {});
        bool sawDialog = false;
        bool menuShownDuringDialog = true;
        bool splashShownDuringDialog = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<frmClients*>(w); dialog && dialog->isVisible()) {
                    sawDialog = true;
                    menuShownDuringDialog = program.mainMenu() != nullptr;
                    splashShownDuringDialog = program.splash() && program.splash()->isVisible();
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

    void closing_the_splash_by_hand_ends_the_program_but_its_own_unload_does_not()
    {
        frmSplash splash(QStringLiteral("Lexavo Tutor 1 :Words"));
        int userCloses = 0;
        splash.setOnUserClose([&] { ++userCloses; });
        splash.show();
        splash.startUnloadTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 4000);
        QCOMPARE(userCloses, 0);

        frmSplash second(QStringLiteral("Lexavo Tutor 1 :Words"));
        second.setOnUserClose([&] { ++userCloses; });
        second.show();
        second.close();
        QCOMPARE(userCloses, 1);
    }
};

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
