// With no sound server at all every player fails at once, with its log line, and the
// program goes on.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "support/SoundTestSupport.h"
#include "app/AppState.h"
#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundPlayback.h"
#include "ui/dialogs/RecorderWindow.h"
#include "ui/platform/WavPlayerQt.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

// Each test must finish fast and leave a log line or a disabled control behind, with no message
// box; PULSE_SERVER in main points the sound client at a server that does not exist.
class TestSoundNoDevice : public QObject {
    Q_OBJECT
private slots:
    void every_player_fails_at_once_and_says_why()
    {
        QTemporaryDir dir;
        const std::string tone = dir.filePath(QStringLiteral("tone.wav")).toStdString();
        // Both play calls must fail with the same error, and together take under 1000 ms, so
        // neither waits on the missing device.
        writeTone(tone, 2000);
        WavPlayerQt player;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!player.playBlocking(tone));
        QCOMPARE(player.lastError(), std::string("no audio output device"));
        QVERIFY(!player.playAsync(tone));
        QCOMPARE(player.lastError(), std::string("no audio output device"));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void a_lesson_cue_is_logged_and_the_lesson_goes_on()
    {
        QTemporaryDir dir;
        ScriptedBoxes boxes;
        SystemClock systemClock;
        SystemMessages messages(boxes, systemClock);
        const std::string log = dir.filePath(QStringLiteral("Tutor.log")).toStdString();
        messages.setLogFiles(log, dir.filePath(QStringLiteral("old.log")).toStdString());
        InstantWaiter waiter;
        AppState app;
        app.gDataDir = dir.path().toStdString() + "/";
        // SOUNDCARD makes playback go to the player, so the failure reaches the log. The random
        // source returns the low bound, so the feedback choice is fixed.
        app.soundType = "SOUNDCARD";
        UserOptions options;
        WavPlayerQt player;
        FeedbackSounds feedback(app, messages, [](int low, int) { return low; });
        SoundPlayback playback(app, options, player, waiter, messages, feedback);
        writeTone(app.gDataDir + "cue.wav", 3000);

        QElapsedTimer clock;
        clock.start();
        playback.GenericPlayWavFile(app.gDataDir + "cue.wav");
        playback.MakeSound(SoundEvent::Right);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        // The whole expected log line, including its quoting and the ":0" after the error, must
        // appear exactly. An empty boxes.shown shows the failure did not bring up a message box.
        QVERIFY2(text.str().find("Error in PlayWavSound trying to play the sound: " + app.gDataDir +
                                 "cue.wav' Error is: no audio output device:0") != std::string::npos,
                 text.str().c_str());
        QVERIFY(boxes.shown.empty());
    }

    void the_recorder_says_there_is_no_microphone()
    {
        QTemporaryDir dir;
        ScriptedBoxes boxes;
        // With no input device, the recorder disables its Record button and says why in its status
        // text.
        RecorderWindow window(dir.filePath(QStringLiteral("x.wav")), boxes);
        window.show();
        QVERIFY(!window.recordButton()->isEnabled());
        QVERIFY(window.status().contains(QStringLiteral("No microphone")));
    }
};

// A hand-written main instead of QTEST_MAIN, because the variable must be set before QApplication
// starts the sound client.
int main(int argc, char** argv)
{
    // Point the sound client at a server that does not exist, whatever this machine has.
    qputenv("PULSE_SERVER", "unix:/nonexistent/tutor-no-sound-server");
    QApplication app(argc, argv);
    TestSoundNoDevice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_nodevice.moc"
