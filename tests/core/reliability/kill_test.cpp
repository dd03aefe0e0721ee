// Every writer is killed (SIGKILL) at random moments while it writes in a loop. After each
// kill the file reads, holds one of the versions the writer acknowledged (or the one it was
// writing), or every acknowledged append; and the next start leaves no temporary file.
//
// The count per writer is TUTOR_KILL_CYCLES (default 200 here; the reliability bench run
// sets 1000).

#include <gtest/gtest.h>

#include <random>

#include "ReliabilitySupport.h"
#include "app/IniFile.h"
#include "app/Startup.h"
#include "base/SafeFile.h"
#include "clients/ClientListFile.h"
#include "clients/ProgressRecord.h"
#include "../clients/ClientsFixture.h"
#include "sound/WaveFile.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

constexpr int kDefaultCycles = 200;

// Forks a child running write(version) for versions first, first+1, ...; each version it
// finishes is sent to the parent. After a random pause the child is killed. Returns the
// versions acknowledged.
std::vector<int> runAndKill(std::mt19937& random, int first, const std::function<bool(int)>& write)
{
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        for (int v = first;; ++v) {
            if (!write(v))
                ::_exit(3);
            if (::write(fds[1], &v, sizeof v) != sizeof v)
                ::_exit(4);
        }
    }
    ::close(fds[1]);
    std::uniform_int_distribution<int> pause(0, 4000);
    ::usleep(static_cast<useconds_t>(pause(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: status " << status;
    std::vector<int> acked;
    int v = 0;
    while (::read(fds[0], &v, sizeof v) == sizeof v)
        acked.push_back(v);
    ::close(fds[0]);
    return acked;
}

struct KillTest : ClientsFixture {
    std::mt19937 random{20261213};
    int cycles = killCycles(kDefaultCycles);

    // The startup clean-up, as the next start runs it, after the leftovers have aged.
    void nextStart(const std::string& folder)
    {
        ageFolder(folder);
        RemoveLeftoverTempFiles(app, settings);
        SafeFile::removeLeftovers(folder);
        EXPECT_TRUE(filesHolding(folder, SafeFile::kTempMarker).empty()) << folder;
    }
};

// A settings value big enough that a write takes a little while.
std::string settingsValue(int v)
{
    return "v" + std::to_string(v) + std::string(600, 'x');
}

} // namespace

TEST_F(KillTest, settings_rewrite_leaves_one_acknowledged_version)
{
    const std::string path = paths.appWriteDir + "/Tutor1.ini";
    // Many keys, so a rewrite is a real file and not a few bytes.
    for (int k = 0; k < 40; ++k)
        ASSERT_TRUE(IniFile::write(path, "Other", "key" + std::to_string(k), settingsValue(k)));
    ASSERT_TRUE(IniFile::write(path, "Lesson", "Version", "0"));
    int last = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto acked = runAndKill(random, last + 1, [&](int v) {
            return IniFile::write(path, "Lesson", "Version", std::to_string(v))
                && IniFile::write(path, "Other", "key7", settingsValue(v));
        });
        if (!acked.empty())
            last = acked.back();
        IniFile::Error error;
        const int onDisk = std::atoi(IniFile::read(path, "Lesson", "Version", "-1", &error).c_str());
        ASSERT_EQ(error.number, 0) << error.text;
        // The version the child had written but not yet acknowledged may be there too.
        ASSERT_TRUE(onDisk == last || onDisk == last + 1) << "cycle " << cycle << ": " << onDisk << " after " << last;
        ASSERT_EQ(IniFile::read(path, "Other", "key39", ""), settingsValue(39)); // the rest of the file is whole
        last = onDisk;
        if (cycle % 50 == 0)
            nextStart(paths.appWriteDir);
    }
    nextStart(paths.appWriteDir);
    EXPECT_TRUE(filesHolding(paths.appWriteDir, ".lock").size() <= 1); // the folder's one hidden lock
}

TEST_F(KillTest, client_list_rewrite_leaves_one_acknowledged_version)
{
    const std::string dir = clients.GetClientDirectory();
    const std::string path = clients.clientListPath();
    auto listOf = [](int v) {
        std::vector<ClientEntry> list;
        for (int i = 1; i <= 60; ++i)
            list.push_back({"Client " + std::to_string(i) + " of version " + std::to_string(v), std::to_string(i)});
        return list;
    };
    ASSERT_TRUE(clients.SaveListBoxContentsToFile(path, listOf(0)));
    int last = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto acked = runAndKill(random, last + 1, [&](int v) {
            std::string error;
            return ClientListFile::Write(path, listOf(v), error);
        });
        if (!acked.empty())
            last = acked.back();
        std::vector<ClientEntry> read;
        std::string error;
        ASSERT_TRUE(ClientListFile::Read(path, read, error)) << error;
        ASSERT_EQ(read.size(), 60u) << "cycle " << cycle;
        const std::string& first = read.front().name;
        const int onDisk = std::atoi(first.substr(first.rfind(' ') + 1).c_str());
        ASSERT_TRUE(onDisk == last || onDisk == last + 1) << "cycle " << cycle;
        for (const auto& e : read) // one version, not a mix
            ASSERT_EQ(e.name.substr(e.name.rfind(' ') + 1), std::to_string(onDisk));
        last = onDisk;
    }
    ageFolder(dir);
    Clients nextRun{app, settings, messages, boxes};
    nextRun.GetClientDirectory();
    EXPECT_TRUE(filesHolding(dir, SafeFile::kTempMarker).empty());
}

TEST_F(KillTest, progress_record_holds_every_acknowledged_block_and_mends_a_torn_one)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    const std::string path = clients.ClientRecordPath();
    // Blocks of some 40 KB, so a kill can land inside one write.
    auto resultsOf = [](int v) { return "~RESULT " + std::to_string(v) + "~" + std::string(40000, 'r'); };
    int acknowledged = 0;
    int torn = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto acked = runAndKill(random, acknowledged + 1, [&](int v) {
            std::string results = resultsOf(v);
            return record.WriteStatsToUserRecord(results, "Lesson");
        });
        if (!acked.empty())
            acknowledged = acked.back();
        const std::string content = slurp(path);
        const std::size_t whole = ProgressRecord::wholeLength(content);
        torn += whole < content.size();
        const std::string wholePart = content.substr(0, whole);
        const auto blocks = ProgressRecord::blocks(wholePart);
        // Every acknowledged block, in order, and at most the one being written besides.
        ASSERT_TRUE(static_cast<int>(blocks.size()) == acknowledged || static_cast<int>(blocks.size()) == acknowledged + 1)
            << "cycle " << cycle << ": " << blocks.size() << " blocks, " << acknowledged << " acknowledged";
        for (std::size_t i = 0; i < blocks.size(); ++i)
            ASSERT_NE(blocks[i].find("RESULT " + std::to_string(i + 1) + "\r\n"), std::string_view::npos)
                << "block " << i + 1;
        acknowledged = static_cast<int>(blocks.size());
        if (content.size() > 900000) { // below the size that brings the erase question: start anew
            ::unlink(path.c_str());
            acknowledged = 0;
        }
    }
    // The next save mends whatever tail the last kill left.
    std::string results = "~AFTER";
    ASSERT_TRUE(record.WriteStatsToUserRecord(results, "Lesson"));
    const std::string content = slurp(path);
    EXPECT_EQ(ProgressRecord::wholeLength(content), content.size());
    std::cout << "[ kills ] progress record: " << cycles << " kills, " << torn << " left a torn block\n";
}

TEST_F(KillTest, recording_save_leaves_one_acknowledged_recording)
{
    const std::string dir = paths.appWriteDir + "/recordings";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/take.wav";
    auto samplesOf = [](int v) { return std::vector<std::int16_t>(48000, static_cast<std::int16_t>(v)); };
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(path, pcmWaveBytes(samplesOf(0), 16000, 1), error));
    int last = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const auto acked = runAndKill(random, last + 1, [&](int v) {
            std::string e;
            return replaceFileAtomically(path, pcmWaveBytes(samplesOf(v % 30000), 16000, 1), e);
        });
        if (!acked.empty())
            last = acked.back();
        const auto pcm = loadPcmWave(path);
        ASSERT_TRUE(pcm.has_value()) << "cycle " << cycle;
        ASSERT_EQ(pcm->samples.size(), 48000u);
        const int onDisk = pcm->samples.front();
        ASSERT_TRUE(onDisk == last % 30000 || onDisk == (last + 1) % 30000) << "cycle " << cycle;
        ASSERT_EQ(pcm->samples.back(), onDisk); // one take, not two halves
        last = onDisk == last % 30000 ? last : last + 1;
    }
    // The next save of the recording clears what an interrupted one left.
    ageFolder(dir);
    ASSERT_TRUE(replaceFileAtomically(path, pcmWaveBytes(samplesOf(1), 16000, 1), error));
    EXPECT_TRUE(filesHolding(dir, SafeFile::kTempMarker).empty());
    EXPECT_TRUE(filesHolding(dir, "take.wav.").empty());
}

// A writer that dies between writing its temporary file and renaming it leaves the old file
// whole, and the next start removes the temporary file wherever the writer was: beside the
// program's settings, beside the shared settings, and in the lesson folder where a new
// feedback sound is recorded.
TEST_F(KillTest, a_save_that_dies_before_its_rename_leaves_nothing_after_the_next_start)
{
    app.gDataDir = paths.appReadDir + "/data/";
    std::filesystem::create_directories(app.gDataDir);
    ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", "3", "Tutor1.ini"));
    ASSERT_TRUE(settings.WritePrivateProfileString("Global", "Client Number", "3", "carvetta"));
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(app.gDataDir + "correct1.wav", "old take", error)) << error;

    struct Writer {
        std::string folder;
        std::function<void()> save;
    };
    const std::vector<Writer> writers{
        {paths.appWriteDir, [&] { settings.WritePrivateProfileString("Options", "Speed", "4", "Tutor1.ini"); }},
        {paths.windowsDir, [&] { settings.WritePrivateProfileString("Global", "Client Number", "4", "carvetta"); }},
        {app.gDataDir, [&] {
             std::string e;
             replaceFileAtomically(app.gDataDir + "correct1.wav", "new take", e);
         }},
    };
    for (const Writer& w : writers) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SafeFile::setFaultHook([](SafeFile::Step step, int) {
                if (step == SafeFile::Step::Rename)
                    ::_exit(0); // as a crash would, with the temporary file written in full
                return false;
            });
            w.save();
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << w.folder << ": the save never reached its rename";
        ASSERT_EQ(filesHolding(w.folder, SafeFile::kTempMarker).size(), 1u) << w.folder;
        ageFolder(w.folder);
    }

    RemoveLeftoverTempFiles(app, settings);
    for (const Writer& w : writers)
        EXPECT_TRUE(filesHolding(w.folder, SafeFile::kTempMarker).empty()) << w.folder;
    EXPECT_EQ(settings.GetPrivateProfileString("Options", "Speed", "", "Tutor1.ini"), "3");
    EXPECT_EQ(settings.GetPrivateProfileString("Global", "Client Number", "", "carvetta"), "3");
    EXPECT_EQ(slurp(app.gDataDir + "correct1.wav"), "old take");
}
