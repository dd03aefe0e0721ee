// The writer: a lesson's writes run in order on a thread of their own, so a lesson never waits
// for the file, and none is lost while another program holds it.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "HistoryFixture.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryWriter.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct WriterTest : HistoryFixture {
    FakeClock clock;
    // What the writer's store told, from the writer's thread.
    std::mutex toldMutex;
    std::condition_variable toldChanged;
    std::vector<std::string> told;
    // Another program's connection to the file.
    history::Database other;

    std::unique_ptr<HistoryStore> writerStore(int busyWaitMs)
    {
        auto s = std::make_unique<HistoryStore>(path);
        s->setBusyTimeout(busyWaitMs);
        s->setErrorReporter([this](const std::string& m) {
            std::lock_guard lock(toldMutex);
            told.push_back(m);
            toldChanged.notify_all();
        });
        return s;
    }

    // Waits for the writer's first message (the wait is a safety net, not what is tested).
    std::vector<std::string> waitForMessage()
    {
        std::unique_lock lock(toldMutex);
        toldChanged.wait_for(lock, std::chrono::seconds(60), [this] { return !told.empty(); });
        return told;
    }

    void holdTheFile()
    {
        ASSERT_TRUE(store->open()) << store->lastError(); // the file is there and up to date
        std::string error;
        ASSERT_TRUE(other.open(path, false, error)) << error;
        ASSERT_TRUE(other.exec("BEGIN IMMEDIATE")) << other.lastError();
    }

    void play(HistoryRecorder& recorder, const std::vector<std::string>& words)
    {
        int number = 0;
        for (const std::string& word : words) {
            TrialEvent e;
            e.lessonFile = "fruit";
            e.lessonTitle = "Fruit";
            e.module = 1;
            e.exercise = ++number;
            e.cue = word;
            e.answer = word;
            clock.ms = number * 10000LL;
            e.kind = TrialEventKind::Shown;
            recorder.record(e);
            e.kind = TrialEventKind::Answered;
            e.msSinceShown = 2000;
            e.attempt = 1;
            e.response = word;
            e.correct = true;
            recorder.record(e);
        }
        recorder.finish();
    }
};

} // namespace

TEST_F(WriterTest, a_lesson_played_while_another_program_holds_the_file_waits_for_nothing_and_loses_nothing)
{
    holdTheFile();
    if (HasFatalFailure())
        return;
    HistoryWriter writer(writerStore(20));
    HistoryRecorder recorder(writer, clock, "4", {});
    play(recorder, {"pear", "plum", "fig", "kiwi"});

    // Every call of the lesson has returned while the file is still held: the writer has told
    // the user that the history waits, and nothing can be in the file yet.
    const std::vector<std::string> message = waitForMessage();
    ASSERT_EQ(message.size(), 1u);
    EXPECT_NE(message[0].find("in use by another program"), std::string::npos) << message[0];
    EXPECT_EQ(message[0].find(','), std::string::npos) << "the program's messages are comma-delimited";
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 0);

    ASSERT_TRUE(other.exec("COMMIT"));
    writer.flush();
    // Every exercise arrives once the file is free, in the lesson's order, each with its answer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs WHERE client = 4 AND ended_at IS NOT NULL"), 1);
    history::Database db;
    std::string error;
    ASSERT_TRUE(db.open(path, false, error));
    history::Statement s = db.prepare(
        "SELECT e.number, e.cue, a.response, a.correct FROM exercises e JOIN answers a ON a.exercise = e.id ORDER BY e.id");
    std::vector<std::string> rows;
    while (s.step())
        rows.push_back(std::to_string(s.integer(0)) + " " + s.text(1) + " " + s.text(2) + " " + std::to_string(s.integer(3)));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 pear pear 1", "2 plum plum 1", "3 fig fig 1", "4 kiwi kiwi 1"}));
    EXPECT_EQ(recorder.exercisesSaved(), 4);
    std::lock_guard lock(toldMutex);
    EXPECT_EQ(told.size(), 1u) << "told once, however often the writes had to wait";
}

// A screen asking for the latest figures waits a moment for the writes, never for the file.
TEST_F(WriterTest, a_bounded_flush_gives_up_while_the_file_is_held_and_succeeds_once_it_is_free)
{
    holdTheFile();
    if (HasFatalFailure())
        return;
    HistoryWriter writer(writerStore(20));
    HistoryRecorder recorder(writer, clock, "4", {});
    play(recorder, {"pear", "plum"});
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(writer.flushFor(std::chrono::milliseconds(200)));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30)) << "it waited for the file";
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 0);

    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_TRUE(writer.flushFor(std::chrono::seconds(60)));
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises"), 2);
}

TEST_F(WriterTest, a_client_deleted_while_its_writes_wait_keeps_none_of_them)
{
    holdTheFile();
    if (HasFatalFailure())
        return;
    HistoryWriter writer(writerStore(20));
    {
        HistoryRecorder recorder(writer, clock, "4", {});
        play(recorder, {"pear", "plum"});
    }
    writer.deleteClient("4");
    ASSERT_TRUE(other.exec("COMMIT"));
    writer.flush();
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM exercises"), 0);
}

TEST_F(WriterTest, a_program_ending_while_the_file_stays_held_is_not_kept_waiting)
{
    holdTheFile();
    if (HasFatalFailure())
        return;
    {
        HistoryWriter writer(writerStore(20));
        HistoryRecorder recorder(writer, clock, "4", {});
        play(recorder, {"pear", "plum"});
        // The writer goes with the file still held: it gives up rather than wait for ever.
    }
    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM runs"), 0);
}
