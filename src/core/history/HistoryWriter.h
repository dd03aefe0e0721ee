#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "history/HistoryStore.h"

namespace tutor {

// One lesson run as the writes know it: its row once the run is begun in the file (0 before,
// and for good when it could not be begun). Only the writer's jobs touch it.
struct RunSlot {
    long long id = 0;
};

// The history's writes, in the order they were posted, off the thread that posts them: a
// lesson never waits for the file (another program holding it, a slow disk). Each job runs
// against the writer's own store (a connection of its own to the file). A job the file was too
// busy for is run again until it goes through, so every exercise is kept, and the user is told
// once that the history waits; a job that fails otherwise is dropped (the store has told the
// user once).
class HistoryWriter {
public:
    // true: done (or failed for good); false: the file was busy, run it again.
    using Job = std::function<bool(HistoryStore& store)>;

    // The jobs run on a worker thread against `store`, used by no one else from now on.
    explicit HistoryWriter(std::unique_ptr<HistoryStore> store);
    // The jobs run at once on the caller's thread, each once (tests and tools).
    explicit HistoryWriter(HistoryStore& store);
    ~HistoryWriter(); // runs what was posted, giving up on a file that stays busy
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    void post(Job job);
    // Runs what was posted and ends the thread, giving up on a file that stays busy through one
    // more wait (the program's end). Later jobs run at once on the caller's thread.
    void finish();
    // Returns once every job posted before it has run (or been given up).
    void flush();
    // The same, waiting at most `limit`: false when jobs are still waiting (another program
    // holds the file), so a screen that wants the latest figures never freezes for them.
    bool flushFor(std::chrono::milliseconds limit);
    bool threaded() const { return m_worker.joinable(); }

    // The writes of a client being deleted go first; then everything kept of the client.
    void deleteClient(const std::string& clientNumber);
    // Whether the therapist kept the run's results (the answer to "Save these results?"),
    // after the run's own writes.
    void setResultsSaved(const std::shared_ptr<RunSlot>& run, bool saved);

    // The sentence told once when writes have to wait for another program.
    static std::string busyText(const std::string& path);

private:
    void work();

    std::unique_ptr<HistoryStore> m_ownStore;
    HistoryStore& m_store;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<Job> m_jobs;
    bool m_running = false;
    bool m_stopping = false;
    bool m_toldBusy = false;
    std::thread m_worker;
};

} // namespace tutor
