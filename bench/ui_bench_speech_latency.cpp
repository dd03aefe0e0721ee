// From the click on "Say Hint" to the first audible sample of the answer on the sound device
// (louder than about -35 dB of full scale, not merely non-zero): a tone that starts at once, a
// recording of the bundled lesson library as it ships, and the offline synthetic voice where no recording exists (its time to first
// audio), made by the flite library as the program does and, for comparison, through Qt
// TextToSpeech. The sound is caught at the virtual microphone that the private sound server feeds
// from its null output, so the figures include the server's own buffering:
//   scripts/with-virtual-audio.sh build/bin/ui_bench_speech_latency
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextToSpeech>

#include "support/SoundTestSupport.h"
#include "support/VirtualMicrophone.h"
#include "app/AppState.h"
#include "app/Clock.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundPlayback.h"
#include "sound/SpokenHelp.h"
#include "ui/platform/SpeechQt.h"
#ifdef TUTOR_HAVE_FLITE
#include "ui/platform/SpeechFlite.h"
#endif
#include "ui/platform/WavPlayerQt.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

enum class Engine { None, Flite, QtSpeech };

std::unique_ptr<SyntheticVoice> makeVoice(Engine engine, SystemMessages& messages)
{
#ifdef TUTOR_HAVE_FLITE
    if (engine == Engine::Flite)
        return std::make_unique<SpeechFlite>(messages);
#endif
    if (engine == Engine::QtSpeech)
        return std::make_unique<SpeechQt>(messages);
    return nullptr;
}

struct Rig {
    QTemporaryDir dir;
    ScriptedBoxes boxes;
    SystemClock clock;
    SystemMessages messages{boxes, clock};
    InstantWaiter waiter;
    AppState app;
    UserOptions options;
    WavPlayerQt player;
    RandomNumbers random;
    FeedbackSounds feedback{app, messages, drawsFrom(random)};
    SoundPlayback playback{app, options, player, waiter, messages, feedback};
    std::unique_ptr<SyntheticVoice> voice;
    std::unique_ptr<SpokenHelp> help;
    QPushButton button{QStringLiteral("Say Hint")};
    std::string recording;
    explicit Rig(Engine engine)
        : voice(makeVoice(engine, messages))
        , help(std::make_unique<SpokenHelp>(playback, voice.get(), options, app))
    {
        app.gDataDir = dir.path().toStdString() + "/";
        app.soundType = "SOUNDCARD2";
        messages.setLogFiles(app.gDataDir + "bench.log", app.gDataDir + "old.log");
        // A recorded word: a voiced tone that starts at once, as the library's trimmed recordings do.
        writeTone(app.gDataDir + "word.wav", 600, 180);
        button.resize(200, 60);
        button.show();
        QObject::connect(&button, &QPushButton::clicked, [this] {
            help->offer(SpokenItem::Cue, SpeechRequest::Asked, recording, "The cat sat on the mat.", true);
        });
    }
    void click()
    {
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, button.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(&button, &press);
        QApplication::sendEvent(&button, &release);
    }
};

// A recording of the lesson library the build made, when there is one.
std::string bundledRecording()
{
#ifdef TUTOR_DATA_DIR
    const std::string path = std::string(TUTOR_DATA_DIR) + "/t5_01c.wav";
    if (QFile::exists(QString::fromStdString(path)))
        return path;
#endif
    return {};
}

void clickToFirstSample(benchmark::State& state, Engine engine, const std::string& bundled = {})
{
    if (VirtualMicrophone::device().isNull()) {
        state.SkipWithError("no virtual microphone: run through scripts/with-virtual-audio.sh");
        return;
    }
    const bool withRecording = engine == Engine::None;
    Rig rig(engine);
    if (!withRecording && !(rig.voice && rig.voice->ready())) {
        state.SkipWithError("no synthetic voice of this kind");
        return;
    }
    rig.recording = !bundled.empty() ? bundled : withRecording ? rig.app.gDataDir + "word.wav" : std::string();
    QElapsedTimer timer;
    timer.start();
    VirtualMicrophone mic;
    mic.listen(timer);
    QThread::msleep(300); // the microphone's stream settles
    double engineBegan = 0;
    int engineCount = 0;
    qint64 began = -1;
    if (rig.voice)
        QObject::connect(rig.voice.get(), &SyntheticVoice::started, [&] { began = timer.nsecsElapsed(); });
    for (auto _ : state) {
        mic.reset();
        began = -1;
        const qint64 clicked = timer.nsecsElapsed();
        rig.click();
        QElapsedTimer guard;
        guard.start();
        while (mic.heardAtNs() < 0 && guard.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (mic.heardAtNs() < 0) {
            state.SkipWithError("nothing was heard on the device");
            break;
        }
        state.SetIterationTime(static_cast<double>(mic.heardAtNs() - clicked) / 1e9);
        if (began >= 0) {
            engineBegan += static_cast<double>(began - clicked) / 1e6;
            ++engineCount;
        }
        // Silence before the next click, so its first sample is its own.
        if (rig.voice)
            rig.voice->waitUntilQuiet();
        QThread::msleep(400);
        QCoreApplication::processEvents();
    }
    if (engineCount > 0)
        state.counters["engine_began_ms"] = engineBegan / engineCount;
    mic.finish();
}

void BM_ClickToFirstSampleOfARecording(benchmark::State& state)
{
    clickToFirstSample(state, Engine::None);
}
BENCHMARK(BM_ClickToFirstSampleOfARecording)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_ClickToFirstSampleOfABundledRecording(benchmark::State& state)
{
    const std::string path = bundledRecording();
    if (path.empty()) {
        state.SkipWithError("no bundled lesson library: build the content first");
        return;
    }
    clickToFirstSample(state, Engine::None, path);
}
BENCHMARK(BM_ClickToFirstSampleOfABundledRecording)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

#ifdef TUTOR_HAVE_FLITE
void BM_ClickToFirstSampleOfSyntheticSpeech(benchmark::State& state)
{
    clickToFirstSample(state, Engine::Flite);
}
BENCHMARK(BM_ClickToFirstSampleOfSyntheticSpeech)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

#endif

void BM_ClickToFirstSampleOfQtTextToSpeech(benchmark::State& state)
{
    clickToFirstSample(state, Engine::QtSpeech);
}
BENCHMARK(BM_ClickToFirstSampleOfQtTextToSpeech)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
