// Real playback and recording. ctest runs this on a private virtual sound device
// (scripts/with-virtual-audio.sh): a null output and a microphone fed from it.
#include <QApplication>
#include <QMediaDevices>
#include <QProcess>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "support/SoundTestSupport.h"
#include "sound/WaveFile.h"
#include "ui/dialogs/RecorderWindow.h"
#include "ui/platform/WavPlayerQt.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

constexpr auto kVirtualMicrophone = "TutorVirtualMicrophone";

// Playback streams the sound server holds right now.
int playbackStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QByteArray out = pactl.readAllStandardOutput().trimmed();
    return out.isEmpty() ? 0 : int(out.count('\n') + 1);
}

} // namespace

class TestSoundDevice : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::string file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)).toStdString(); }

private slots:
    void initTestCase()
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            QSKIP("no sound device: run through scripts/with-virtual-audio.sh (ctest does)");
        writeTone(file("half.wav"), 500);
        writeTone(file("long.wav"), 3000);
        writeTone(file("short.wav"), 200, 660);
    }

    void blocking_play_lasts_as_long_as_the_sound()
    {
        WavPlayerQt player;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.playBlocking(file("half.wav")));
        const qint64 took = clock.elapsed();
        QVERIFY2(took >= 500, qPrintable(QString::number(took)));
        QVERIFY2(took < 1500, qPrintable(QString::number(took)));
        QCOMPARE(playbackStreams(), 0);
    }

    void non_blocking_play_returns_at_once_and_the_next_sound_cuts_it_off()
    {
        WavPlayerQt player;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.playAsync(file("long.wav")));
        QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(playbackStreams(), 1);
        QTRY_VERIFY(player.soundStarted());

        QVERIFY(player.playAsync(file("long.wav")));
        QTest::qWait(300);
        QCOMPARE(playbackStreams(), 1);
        // A blocking sound cuts it off too, and leaves nothing playing behind it.
        QVERIFY(player.playAsync(file("long.wav")));
        QVERIFY(player.playBlocking(file("short.wav")));
        QTRY_COMPARE(playbackStreams(), 0);
    }

    void non_blocking_sound_ends_by_itself()
    {
        WavPlayerQt player;
        QVERIFY(player.playAsync(file("short.wav")));
        QTRY_COMPARE(playbackStreams(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(playbackStreams(), 0, 5000);
    }

    void a_missing_or_broken_file_fails_with_a_reason()
    {
        WavPlayerQt player;
        QVERIFY(!player.playAsync(file("missing.wav")));
        QVERIFY(!player.lastError().empty());
        QVERIFY(!player.playBlocking(file("missing.wav")));
        QCOMPARE(playbackStreams(), 0);
    }

    void one_second_recorded_is_a_valid_wave_of_about_one_second()
    {
        QAudioDevice microphone;
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.description() == QLatin1String(kVirtualMicrophone))
                microphone = d;
        if (microphone.isNull())
            QSKIP("the virtual microphone is not there");

        ScriptedBoxes boxes;
        const QString target = QString::fromStdString(file("recorded.wav"));
        RecorderWindow window(target, boxes);
        window.setInputDevice(microphone);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Something to hear on the microphone while recording.
        WavPlayerQt player;
        QVERIFY(player.playAsync(file("long.wav")));
        QTest::mouseClick(window.recordButton(), Qt::LeftButton);
        // A second of samples, however the device spaces its deliveries.
        QTRY_VERIFY_WITH_TIMEOUT(window.take().durationMs() >= 1000, 5000);
        QVERIFY(window.level() > 0);
        QTest::mouseClick(window.stopButton(), Qt::LeftButton);
        QVERIFY2(!QFile::exists(target), "nothing is written before Save");
        QTest::mouseClick(window.saveButton(), Qt::LeftButton);
        QVERIFY(boxes.shown.empty());

        const auto info = readWaveInfo(file("recorded.wav"));
        QVERIFY(info);
        QCOMPARE(info->sampleRate, 16000);
        QCOMPARE(info->channels, 1);
        QCOMPARE(info->bitsPerSample, 16);
        const auto wave = loadPcmWave(file("recorded.wav"));
        QVERIFY(wave);
        int peak = 0;
        for (const std::int16_t v : wave->samples)
            peak = std::max(peak, std::abs(int(v)));
        QVERIFY2(peak > 1000, "the tone played meanwhile was recorded");
        // Stop also takes what the device still held: up to a few hundred milliseconds more.
        QVERIFY2(info->durationMs() >= 1000 && info->durationMs() < 1700, qPrintable(QString::number(info->durationMs())));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestSoundDevice test;
    const int failed = QTest::qExec(&test, argc, argv);
    // Leave without tearing down the sound client: libpulse 16 now and then trips its own
    // assertion while Qt disconnects from the server at exit, after every test has run.
    std::fflush(nullptr);
    std::_Exit(failed == 0 ? 0 : 1);
}
#include "tst_sound_device.moc"
