// From START LESSON to the first exercise painted, from an answer to its feedback box
// painted, and the processor time used while the screen waits for an answer.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "engine/FeedbackPort.h"
#include "engine/LessonSession.h"
#include "engine/WordLists.h"
#include "sound/NullSoundSink.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/Reading.h"

using namespace tutor;
using namespace tutor::ui;
using Steady = std::chrono::steady_clock;

namespace {

// Every box returns vbOK at once, so no dialog stops a timed span.
class SilentBoxes : public MessageBoxes {
public:
    int show(const std::string&, int, const std::string&) override { return vbOK; }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

// Returns immediately, so any wait the engine asks for adds nothing to the measured times.
class NoWait : public EventWaiter {
public:
    void waitMs(int) override {}
};

// The real response box; it is closed as soon as it has been painted, and the moment is kept.
class PaintedFeedback : public FeedbackPort {
public:
    explicit PaintedFeedback(SystemMessages& messages)
        : m_messages(messages)
    {
    }
    // Time of the latest forced paint of the box. BM_AnswerToFeedbackPainted reads it as the end
    // of its span.
    Steady::time_point painted;
    void ShowFeedback(const std::string& text, int ms, const std::string& kind, bool) override
    {
        // One box is made on the first feedback and reused afterwards.
        if (!m_box)
            m_box = new frmMsg(m_messages, nullptr, "", nullptr);
        // Queued before showResponse, this runs the next time the event loop processes events. It
        // forces a synchronous repaint, keeps the time and hides the box, so the next exercise is
        // not held up.
        QTimer::singleShot(0, m_box, [this] {
            m_box->repaint();
            painted = Steady::now();
            m_box->hide();
        });
        m_box->showResponse(text, ms, soundEventNamed(kind));
    }
    int Bmsg_Display(const std::string&, const std::string&, const std::string&) override { return 0; }

private:
    SystemMessages& m_messages;
    frmMsg* m_box = nullptr;
};

// Holds everything the screens need. Members are initialized in declaration order, so messages,
// paths, settings and services must stay after the members they are built from.
struct Bench {
    std::string root = QDir::tempPath().toStdString() + "/tutor-engine-bench";
    SilentBoxes boxes;
    SystemClock clock;
    NoWait waiter;
    SystemMessages messages{boxes, clock};
    AppState app;
    PlatformPaths paths = PlatformPaths::underRoot(root, root);
    SettingsStore settings{app, paths, messages};
    UserOptions options;
    RandomNumbers random;
    NullSoundSink sound;
    WordLists words;
    std::string client = "Bench";
    PaintedFeedback feedback{messages};
    EngineServices services{app, settings, messages, options, boxes, waiter, clock, random, sound, words, client};

    // Creates the data and write folders, sets module 1 with random question order, routes
    // feedback to the painted box, and writes the two lesson files and the picture they use.
    Bench()
    {
        QDir().mkpath(QString::fromStdString(root + "/data"));
        QDir().mkpath(QString::fromStdString(paths.appWriteDir));
        app.gModule = 1;
        app.gDataDir = root + "/data/";
        app.gAppBaseName = "Tutor";
        app.gIniFileName = "Tutor1.ini";
        options.randomQuestionOrder = true;
        services.feedback = &feedback;
        // A lesson of 1,000 exercises, the most a lesson file may hold: bigger than any
        // bundled lesson. Text cues, and a picture variant.
        std::ofstream text(app.gDataDir + "big.txt");
        std::ofstream pictures(app.gDataDir + "bigpic.txt");
        for (int i = 1; i <= 1000; ++i) {
            // Cue and answer are the same word, followed by three wrong choices and empty trailing
            // fields. For i=3: "word3,word3,wrong3a,wrong3b,wrong3c,,,,,,,".
            text << "word" << i << ",word" << i << ",wrong" << i << "a,wrong" << i << "b,wrong" << i
                 << "c,,,,,,,\n";
            // Every picture line cues "p:pic.bmp", the image saved below.
            pictures << "p:pic.bmp,word" << i << ",wrong" << i << "a,wrong" << i << "b,wrong" << i << "c,,,,,,,\n";
        }
        // A 640x480 solid image, so the picture lesson has a real bitmap to load and scale.
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(QString::fromStdString(app.gDataDir + "pic.bmp"), "BMP");
    }

    // A multiple-choice lesson in the bench data folder. The graphic flag selects the picture
    // variant.
    LessonInfo lesson(const char* stem, bool graphic) const
    {
        LessonInfo l;
        l.Title = "Bench";
        l.FileStem = stem;
        l.IsGraphic = graphic ? 1 : 0;
        l.IsMultipleChoice = 1;
        l.Prompt = "the matching word";
        l.DataDir = app.gDataDir;
        return l;
    }
};

// Set in main before any benchmark runs. It points at a fixture on main's stack, valid until
// RunSpecifiedBenchmarks returns.
Bench* g_bench = nullptr;

void startToFirstExercise(benchmark::State& state, const char* stem, bool graphic)
{
    for (auto _ : state) {
        const auto start = Steady::now();
        // A new screen every iteration, so construction, loading the 1,000-line lesson and the
        // first exercise all fall inside the span.
        auto* reading = new Reading(g_bench->services, g_bench->lesson(stem, graphic));
        reading->show();
        reading->StartLesson();
        // Forces a synchronous paint, so the end time follows the first exercise being drawn.
        reading->repaint();
        const auto end = Steady::now();
        // Manual time: only start to end counts, not the hide, delete and event processing that
        // follow.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        reading->hide();
        delete reading;
        // Handles events this screen queued before the next iteration starts timing.
        QCoreApplication::processEvents();
    }
}

void BM_StartLessonToFirstExercisePainted(benchmark::State& state)
{
    startToFirstExercise(state, "big", false);
}

void BM_StartPictureLessonToFirstExercisePainted(benchmark::State& state)
{
    startToFirstExercise(state, "bigpic", true);
}

void BM_AnswerToFeedbackPainted(benchmark::State& state)
{
    Reading reading(g_bench->services, g_bench->lesson("big", false));
    reading.show();
    reading.StartLesson();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The current exercise's answer text is matched against the visible choice labels. If
        // several match, the last one is used.
        const std::string answer = reading.session().snapshot().texts.answer;
        ChoiceLabel* right = nullptr;
        for (ChoiceLabel* l : reading.lblChoices)
            if (l->isVisible() && l->text().toStdString() == answer)
                right = l;
        if (!right) {
            state.SkipWithError("answer not on screen");
            break;
        }
        // The first click on the right choice is not part of the measure.
        reading.session().onChoiceClick(right->index());
        const auto start = Steady::now();
        reading.session().onChoiceClick(right->index()); // submits: feedback box, then the next exercise
        // The span ends at the paint time PaintedFeedback kept, so it covers the submit,
        // showResponse and the forced repaint.
        state.SetIterationTime(std::chrono::duration<double>(g_bench->feedback.painted - start).count());
    }
}

// Processor time of the whole program over two seconds of waiting for an answer.
void BM_IdleWhileWaitingForAnAnswer(benchmark::State& state)
{
    Reading reading(g_bench->services, g_bench->lesson("big", false));
    reading.show();
    reading.StartLesson();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // RUSAGE_SELF counts user and system time of every thread in the process.
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        getrusage(RUSAGE_SELF, &after);
        // Converts timeval differences to milliseconds. From 3 s 900,000 µs to 4 s 100,000 µs
        // gives 1000 - 800 = 200 ms.
        auto ms = [](const timeval& a, const timeval& b) {
            return (b.tv_sec - a.tv_sec) * 1000.0 + (b.tv_usec - a.tv_usec) / 1000.0;
        };
        state.counters["cpu_ms_per_2s"] = ms(before.ru_utime, after.ru_utime) + ms(before.ru_stime, after.ru_stime);
    }
}

} // namespace

BENCHMARK(BM_StartLessonToFirstExercisePainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartPictureLessonToFirstExercisePainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_AnswerToFeedbackPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
// One iteration suffices: the counter reports the processor time of that single two-second wait.
BENCHMARK(BM_IdleWhileWaitingForAnAnswer)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the benchmarks run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString root = QDir::tempPath() + "/tutor-engine-bench";
    // Points home and the XDG folders into the bench folder, so files written there are removed
    // with it at the end.
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + "/data-home").toLocal8Bit());
    QApplication app(argc, argv);
    Bench bench;
    g_bench = &bench;
    // QApplication reads the arguments first, then Initialize takes the benchmark flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(root).removeRecursively();
    return 0;
}
