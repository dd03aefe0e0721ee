// Time from MakeSound("RIGHT") to the sound starting on the device (the device has taken
// its first samples), and how long a blocking play overruns its sound. Needs a sound
// device: scripts/with-virtual-audio.sh build/bin/ui_bench_sound
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundPlayback.h"
#include "sound/WaveFile.h"
#include "ui/platform/WavPlayerQt.h"

using namespace tutor;
using namespace tutor::ui;

namespace {

// Times two paths of the WAV player against a real output device: how long MakeSound for a right
// answer takes until the player reports that its sound has started, and how far a blocking play of
// a 200 ms tone runs past those 200 ms. Each benchmark builds a Rig whose feedback and playback
// objects sit on dialogs that answer at once, a waiter that never waits, and a temporary folder of
// generated tones. Each benchmark skips with an error when Qt finds no default audio output.
class NoBoxes : public MessageBoxes {
public:
    int show(const std::string&, int, const std::string&) override { return vbOK; }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

class NoWait : public EventWaiter {
public:
    void waitMs(int) override {}
};

// Writes ms milliseconds of a sine at 22050 Hz, 16-bit mono, amplitude 6000, so 700 ms gives 15435
// samples.
void writeTone(const std::string& path, int ms)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(22050 * ms / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<double>(i) * 0.12));
    std::ofstream(path, std::ios::binary) << pcmWaveBytes(samples, 22050, 1);
}

// Members are built in declaration order, so messages, feedback and playback must stay below
// everything they take by reference.
struct Rig {
    QTemporaryDir dir;
    NoBoxes boxes;
    SystemClock clock;
    SystemMessages messages{boxes, clock};
    NoWait waiter;
    AppState app;
    UserOptions options;
    WavPlayerQt player;
    RandomNumbers random;
    FeedbackSounds feedback{app, messages, drawsFrom(random)};
    SoundPlayback playback{app, options, player, waiter, messages, feedback};
    Rig()
    {
        // The trailing slash lets the file names below be appended to the folder directly.
        app.gDataDir = dir.path().toStdString() + "/";
        messages.setLogFiles(app.gDataDir + "bench.log", app.gDataDir + "old.log");
        // Four 700 ms tones named correct1 to correct4, and the 200 ms blip that the overrun
        // benchmark plays.
        for (int i = 1; i <= 4; ++i)
            writeTone(app.gDataDir + "correct" + std::to_string(i) + ".wav", 700);
        writeTone(app.gDataDir + "blip.wav", 200);
    }
};

void BM_MakeSoundRightUntilTheDeviceStarts(benchmark::State& state)
{
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        state.SkipWithError("no sound device");
        return;
    }
    Rig rig;
    rig.app.soundType = "SOUNDCARD2";
    double returned = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rig.playback.MakeSound(SoundEvent::Right);
        returned += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        // Polls the event loop in 1 ms slices. If the device never starts, the loop gives up at 2
        // s, and that iteration still counts about 2 s.
        while (!rig.player.soundStarted() && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Stopped so that the next call's start is its own.
        rig.player.stop();
    }
    // How much of it is spent before MakeSound returns (reading the file, opening the stream).
    state.counters["returned_ms"] = benchmark::Counter(returned, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MakeSoundRightUntilTheDeviceStarts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_BlockingPlayOverrun(benchmark::State& state)
{
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        state.SkipWithError("no sound device");
        return;
    }
    Rig rig;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rig.player.playBlocking(rig.app.gDataDir + "blip.wav");
        // Subtracts the 0.2 s length of blip.wav, so a call that returns after 230 ms records 30
        // ms of overrun.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9 - 0.2);
    }
}
BENCHMARK(BM_BlockingPlayOverrun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // The polling above calls QCoreApplication::processEvents, which needs this application object
    // to exist.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
