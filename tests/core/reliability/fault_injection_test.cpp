// The one safe-write path fails on purpose at its k-th step (creating the temporary file,
// each write, the flush, the close, the rename), for every k of a save: the old file stays
// whole byte for byte, no temporary file is left, and the user is told.

#include <gtest/gtest.h>

#include "ReliabilitySupport.h"
#include "app/IniFile.h"
#include "base/SafeFile.h"
#include "clients/ClientListFile.h"
#include "clients/ProgressRecord.h"
#include "../clients/ClientsFixture.h"
#include "sound/WaveFile.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// The hook is cleared after every test, so an assertion that stops a test inside the loop cannot
// leave faults on for later tests.
struct FaultTest : ClientsFixture {
    void TearDown() override { SafeFile::setFaultHook({}); }

    // Runs save with the k-th step failing, for k = 1, 2, ... until a save meets no failure.
    // Returns how many failing saves were tried.
    int everyStepFails(const std::string& path, const std::function<bool()>& save,
                       const std::function<void(int k)>& toldCheck)
    {
        // Read once, before any failing save; after each failure the file must still match this
        // byte for byte.
        const std::string before = slurp(path);
        const std::string folder = SafeFile::folderOf(path);
        // The bound stops a save with unending steps from looping forever; ADD_FAILURE below
        // reports that case.
        for (int k = 1; k < 100; ++k) {
            bool fired = false;
            // The hook gets each step's running number and fails only step k. fired records
            // whether the save got that far. When a save has fewer than k steps nothing fails, so
            // it must succeed and k - 1 is its step count; e.g. a five-step save stops at k = 6
            // and returns 5.
            SafeFile::setFaultHook([&](SafeFile::Step, int number) {
                fired = fired || number == k;
                return number == k;
            });
            const bool saved = save();
            // Cleared right after the save, so toldCheck and the next round run with no faults.
            SafeFile::setFaultHook({});
            if (!fired) {
                EXPECT_TRUE(saved) << "a save without a failure failed";
                return k - 1;
            }
            EXPECT_FALSE(saved) << "step " << k << " failed but the save reported success";
            EXPECT_EQ(slurp(path), before) << "step " << k << " damaged the old file";
            EXPECT_TRUE(filesHolding(folder, SafeFile::kTempMarker).empty()) << "step " << k;
            toldCheck(k);
        }
        ADD_FAILURE() << "the save never got through";
        return 0;
    }
};

} // namespace

TEST_F(FaultTest, a_settings_save_failing_at_any_step_keeps_the_old_file_and_says_so)
{
    const std::string path = paths.appWriteDir + "/Tutor1.ini";
    // A first save with no faults makes the file exist with known contents to compare against.
    ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", "3", "Tutor1.ini"));
    messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
    const int faults = everyStepFails(
        path, [&] { return settings.WritePrivateProfileString("Options", "Speed", "4", "Tutor1.ini"); },
        [&](int k) {
            // One box a run; every failure is in the log.
            ASSERT_EQ(boxes.shown.size(), 1u) << k;
            EXPECT_NE(boxes.shown[0].text.find("could not be saved"), std::string::npos);
            EXPECT_NE(slurp(dir.file("Tutor.log")).find("Tutor1.ini"), std::string::npos);
        });
    EXPECT_GE(faults, 5); // create, write, flush, close, rename
    // The last, fault-free round wrote "4", so the value is readable after all the failed
    // attempts.
    EXPECT_EQ(settings.GetPrivateProfileString("Options", "Speed", "", "Tutor1.ini"), "4");
    std::cout << "[ faults ] settings save: " << faults << " injected faults\n";
}

TEST_F(FaultTest, a_client_list_save_failing_at_any_step_keeps_the_old_list_and_says_so)
{
    const std::string path = clients.clientListPath();
    const std::vector<ClientEntry> old{{"Ann Lee", "1"}, {"Bob Ray", "2"}};
    ASSERT_TRUE(clients.SaveListBoxContentsToFile(path, old));
    auto bigger = old;
    bigger.push_back({"Cy Dee", "3"});
    const int faults = everyStepFails(
        path, [&] { return clients.SaveListBoxContentsToFile(path, bigger); },
        [&](int k) {
            ASSERT_FALSE(boxes.shown.empty()) << k;
            EXPECT_NE(boxes.shown.back().text.find("clients"), std::string::npos);
            // Cleared after each check, so each failing save must show its own box.
            boxes.shown.clear();
        });
    EXPECT_GE(faults, 5);
    std::cout << "[ faults ] client list save: " << faults << " injected faults\n";
}

TEST_F(FaultTest, a_recording_save_failing_at_any_step_keeps_the_old_take)
{
    const std::string path = paths.appWriteDir + "/take.wav";
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(path, pcmWaveBytes(std::vector<std::int16_t>(1000, 7), 16000, 1), error));
    const int faults = everyStepFails(
        path,
        [&] {
            error.clear();
            return replaceFileAtomically(path, pcmWaveBytes(std::vector<std::int16_t>(9000, 9), 16000, 1), error);
        },
        [&](int k) { EXPECT_FALSE(error.empty()) << "no reason given at step " << k; });
    EXPECT_GE(faults, 5);
    std::cout << "[ faults ] recording save: " << faults << " injected faults\n";
}

TEST_F(FaultTest, erasing_a_large_record_failing_at_any_step_keeps_the_old_record)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    const std::string path = clients.ClientRecordPath();
    // A record larger than kLargeFileBytes with the end rule, so saving a block first asks whether
    // to erase the old data.
    writeFile(path, std::string(ProgressRecord::kLargeFileBytes + 10, 'o') + "\r\n" + ProgressRecord::kEndRule + "\r\n\r\n");
    const int faults = everyStepFails(
        path,
        [&] {
            // A Yes is queued before every attempt, so each save is answered even after earlier
            // attempts used theirs.
            boxes.answers.push_back(vbYes); // erase the old data
            std::string results = "~NEW";
            return record.WriteStatsToUserRecord(results, "L");
        },
        [&](int k) {
            // At least the erase question and the failure report must have been shown.
            ASSERT_GE(boxes.shown.size(), 2u) << k;
            EXPECT_EQ(boxes.shown.back().title, "Results not saved");
            EXPECT_NE(boxes.shown.back().text.find("could not be saved to " + path), std::string::npos)
                << boxes.shown.back().text;
            boxes.shown.clear();
        });
    EXPECT_GE(faults, 5);
}

TEST_F(FaultTest, a_lesson_block_failing_at_any_step_of_its_append_leaves_the_earlier_blocks_and_says_so)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    std::string first = "~FIRST";
    // One block saved first, so the failing appends have earlier blocks to keep.
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string path = clients.ClientRecordPath();
    const int faults = everyStepFails(
        path,
        [&] {
            std::string results = "~NEXT";
            const bool saved = record.WriteStatsToUserRecord(results, "L");
            EXPECT_EQ(results == "~NEXT", !saved) << "the results change only when the block was saved";
            return saved;
        },
        [&](int k) {
            ASSERT_FALSE(boxes.shown.empty()) << k;
            EXPECT_EQ(boxes.shown.back().title, "Results not saved");
            EXPECT_NE(boxes.shown.back().text.find("could not be saved to " + path), std::string::npos)
                << boxes.shown.back().text;
            EXPECT_EQ(boxes.shown.back().text.find("AppendToFile"), std::string::npos) << boxes.shown.back().text;
            boxes.shown.clear();
        });
    EXPECT_GE(faults, 3); // open, write, flush
    // Only the first block and the block from the final successful append remain, since no failed
    // append added one.
    EXPECT_EQ(ProgressRecord::blocks(slurp(path)).size(), 2u);
}
