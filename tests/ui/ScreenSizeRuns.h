#pragma once

// Runs a screen test once on each of several offscreen screens of known sizes. A process has
// one platform for its whole life, so the test runs itself again for every screen, each run
// with the screen's fixture in QT_QPA_PLATFORM; the output of the runs is passed on and the
// result is a failure when any run failed.
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <functional>

namespace tutor::testing {

inline constexpr const char* kScreenFixtureVariable = "TUTOR_TEST_SCREEN";

// The fixture this run was started on ("offscreen-1280x1024"), empty in the parent run.
inline QString screenFixture()
{
    return qEnvironmentVariable(kScreenFixtureVariable);
}

inline int runOnEachScreen(int argc, char** argv, const QStringList& fixtures, const std::function<int(int, char**)>& run)
{
    const QByteArray chosen = qgetenv(kScreenFixtureVariable);
    if (!chosen.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TUTOR_TEST_FIXTURES "/" + chosen + ".json");
        QApplication app(argc, argv);
        return run(argc, argv);
    }
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    for (const QString& fixture : fixtures) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kScreenFixtureVariable, fixture);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        std::printf("*** On the screen %s\n", qPrintable(fixture));
        std::fflush(stdout);
        child.start(QString::fromLocal8Bit(argv[0]), args);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failed;
    }
    return failed;
}

} // namespace tutor::testing
