/*
 * Runs a test binary once per offscreen screen fixture by relaunching itself. Each child gets the
 * fixture name in an environment variable, points the offscreen platform at that fixture's JSON
 * file and runs the tests. The parent returns how many children failed.
 */
#include "ScreenSizeRuns.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace tutor::testing {

QString screenFixture()
{
    return qEnvironmentVariable(kScreenFixtureVariable);
}

int runOnEachScreen(int argc, char** argv, const QStringList& fixtures, const std::function<int(int, char**)>& run)
{
    const QByteArray chosen = qgetenv(kScreenFixtureVariable);
    if (!chosen.isEmpty()) {
        // This must be set before the QApplication is built, because the platform plugin reads it
        // then.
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
        // A child that fails to start, crashes or exits nonzero counts as one failure.
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failed;
    }
    return failed;
}

} // namespace tutor::testing
