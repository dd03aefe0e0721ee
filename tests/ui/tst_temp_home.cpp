// The temporary home every screen test stands on: the program finds the same folders in it
// that the test was given, and the real home comes back when it goes.
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "app/PlatformPaths.h"
#include "support/TempHome.h"

using tutor::PlatformPaths;
using tutor::testing::TempHome;

class TestTempHome : public QObject {
    Q_OBJECT
private slots:
    // The paths the program derives from the environment and the program folder must match, field
    // by field, the ones TempHome set up; settingsFile joins a name onto appWriteDir with a slash,
    // so "Tutor1.ini" becomes appWriteDir + "/Tutor1.ini".
    void the_program_finds_the_folders_the_test_was_given()
    {
        TempHome home;
        QVERIFY(home.isValid());
        const PlatformPaths found = PlatformPaths::fromEnvironment(home.programDir().toStdString());
        const PlatformPaths given = home.paths();
        QCOMPARE(found.home, given.home);
        QCOMPARE(found.windowsDir, given.windowsDir);
        QCOMPARE(found.userDataDir, given.userDataDir);
        QCOMPARE(found.appReadDir, given.appReadDir);
        QCOMPARE(found.appWriteDir, given.appWriteDir);
        QCOMPARE(QString::fromStdString(found.appWriteDir), home.programSettingsDir());
        QCOMPARE(home.settingsFile("Tutor1.ini"), QString::fromStdString(found.appWriteDir) + "/Tutor1.ini");
        // The home must lie strictly inside root, so removing root when the home goes takes the
        // home with it.
        QVERIFY(home.path().startsWith(home.root() + "/"));
        QVERIFY(QFileInfo(home.path()).isDir());
        QVERIFY(QFileInfo(home.libraryDir()).isDir());
        // The program makes its own folders (and their permissions): the home does not.
        QVERIFY(!QFileInfo::exists(home.configDir()));
        QVERIFY(!QFileInfo::exists(home.clientsDir()));
    }

    void the_environment_comes_back_when_the_home_goes_data()
    {
        // Each row starts from a different state: the three variables set to "/nowhere/<name>", or
        // not set at all; both must be put back as they were.
        QTest::addColumn<bool>("wasSet");
        QTest::newRow("set before") << true;
        QTest::newRow("unset before") << false;
    }
    void the_environment_comes_back_when_the_home_goes()
    {
        QFETCH(bool, wasSet);
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (const char* name : names) {
            if (wasSet)
                qputenv(name, QByteArray("/nowhere/") + name);
            else
                qunsetenv(name);
        }
        // Kept outside the scope so the root can still be checked after the outer home is
        // destroyed.
        QString root;
        {
            TempHome outer;
            root = outer.root();
            QCOMPARE(qgetenv("HOME"), outer.path().toUtf8());
            {
                // A home made while another exists must, when it goes, restore the outer home's
                // values rather than the ones from before the test.
                TempHome inner;
                QCOMPARE(qgetenv("XDG_CONFIG_HOME"), inner.configDir().toUtf8());
                // The CRLF bytes written must read back unchanged.
                QVERIFY(TempHome::write(inner.settingsFile("x.ini"), "[a]\r\n"));
                QCOMPARE(TempHome::read(inner.settingsFile("x.ini")), QByteArray("[a]\r\n"));
            }
            QCOMPARE(qgetenv("HOME"), outer.path().toUtf8());
            QCOMPARE(qgetenv("XDG_CONFIG_HOME"), outer.configDir().toUtf8());
            QCOMPARE(qgetenv("XDG_DATA_HOME"), outer.dataHome().toUtf8());
        }
        // Once both homes are gone, each variable is set exactly when it was before, and with its
        // earlier value.
        for (const char* name : names) {
            QCOMPARE(qEnvironmentVariableIsSet(name), wasSet);
            if (wasSet)
                QCOMPARE(qgetenv(name), QByteArray("/nowhere/") + name);
        }
        QVERIFY(!QFileInfo::exists(root));
    }
};

QTEST_GUILESS_MAIN(TestTempHome)
#include "tst_temp_home.moc"
