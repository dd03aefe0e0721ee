// The client list and the results report, at sizes a busy practice reaches: a list of 1,000
// clients read and written, a lesson report built, and one lesson block appended (with its
// flush to disk) to a record that already holds a year of lessons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/ClientListFile.h"
#include "clients/Clients.h"
#include "clients/LessonReport.h"
#include "clients/ProgressRecord.h"

using namespace tutor;

namespace {

// Every message box gets vbNo and every prompt is refused, so no benchmark waits on a person.
class SilentBoxes : public MessageBoxes {
public:
    int show(const std::string&, int, const std::string&) override { return vbNo; }
    bool ask(const std::string&, const std::string&, std::string&) override { return false; }
};

std::vector<ClientEntry> manyClients(int n)
{
    std::vector<ClientEntry> list;
    for (int i = 1; i <= n; ++i)
        list.push_back({"Client, number " + std::to_string(i) + " Jos\xC3\xA9", std::to_string(i)});
    return list;
}

std::string tempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tutor-bench-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX inside the buffer itself and creates the folder, which
    // is why the pattern must be a writable string.
    return ::mkdtemp(pattern.data());
}

void BM_ClientListParse(benchmark::State& state)
{
    // The list is formatted once, outside the loop, so only Parse is timed, for lists of 200 and
    // 1,000 clients.
    const std::string text = ClientListFile::Format(manyClients(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ClientListFile::Parse(text));
}
BENCHMARK(BM_ClientListParse)->Arg(200)->Arg(1000);

void BM_ClientListAtomicWrite(benchmark::State& state)
{
    const std::string dir = tempFolder();
    const auto list = manyClients(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state)
        ClientListFile::Write(dir + "/bclients.txt", list, error);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClientListAtomicWrite)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_BuildLessonReport(benchmark::State& state)
{
    LessonResults r;
    r.ExercisesAnswered = 30;
    r.CorrectAfterTries = {0, 20, 5, 3, 1};
    r.WordsMissed = "cat, dog, hat";
    r.visualHintNames = {"", "Missing Letter(s)", "List of choices", "Answer highlighted in list"};
    r.WrittenHintsOn = true;
    r.gPlus = true;
    r.TimeToDisplayPrompt = 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildLessonReport(r));
}
BENCHMARK(BM_BuildLessonReport);

void BM_SaveLessonBlock(benchmark::State& state)
{
    const std::string root = tempFolder();
    // One temporary folder serves as both roots, and the windows folder is created because the
    // settings store works under it.
    const PlatformPaths paths = PlatformPaths::underRoot(root, root + "/bin");
    std::filesystem::create_directories(paths.windowsDir);
    SilentBoxes boxes;
    SystemClock clock;
    SystemMessages messages(boxes, clock);
    AppState app;
    app.gProductTitle = "Lexavo Tutor 1 :Words";
    SettingsStore settings(app, paths, messages);
    Clients clients(app, settings, messages, boxes);
    // Sets the current client's name and number, which decide whose record receives the blocks.
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record(clients, clock);
    LessonResults results;
    results.ExercisesAnswered = 30;
    results.CorrectAfterTries = {0, 20, 5, 3, 1};
    const std::string report = BuildLessonReport(results).StatsText;
    for (auto _ : state) {
        // A fresh copy of the report text each iteration means every save starts from the same
        // block. The client's record grows by one block per iteration.
        std::string text = report;
        record.WriteStatsToUserRecord(text, "Everyday Objects");
    }
    std::filesystem::remove_all(root);
}
// A fixed 200 iterations, each with its disk flush, reported in milliseconds.
BENCHMARK(BM_SaveLessonBlock)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
