/*
 * Runs history writes as queued jobs against a single store. With an owned store, a worker thread
 * takes jobs in the order they were posted, runs each one outside the lock, and puts a job that
 * reports busy back at the front so it runs again before anything later. With a borrowed store
 * there is no thread: post runs the job at once and ignores its result. flush and flushFor wait on
 * m_drained until the queue is empty and no job is running. finish sets m_stopping, which lets the
 * worker drain the queue and then exit.
 */
#include "history/HistoryWriter.h"

namespace tutor {

HistoryWriter::HistoryWriter(std::unique_ptr<HistoryStore> store)
    : m_ownStore(std::move(store))
    , m_store(*m_ownStore)
{
    // Busy is waited out here, job by job, never by the lesson.
    m_store.setRetriesBusy(true);
    // The thread starts last, once every member it reads has been built.
    m_worker = std::thread([this] { work(); });
}

HistoryWriter::HistoryWriter(HistoryStore& store)
    : m_store(store)
{
}

HistoryWriter::~HistoryWriter()
{
    finish();
}

void HistoryWriter::finish()
{
    // Not joinable covers both the inline writer and a writer that has already finished, so finish
    // may be called again, for example by the destructor after an explicit call.
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        // Setting the flag under the lock means the worker cannot check its wait condition between
        // the flag changing and the notify, so the wake-up is never lost.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

std::string HistoryWriter::busyText(const std::string& path)
{
    return "The exercise history in " + path + " is in use by another program. Lessons go on; their exercises"
           " are saved into the history as soon as the file is free again.";
}

void HistoryWriter::post(Job job)
{
    if (!m_worker.joinable()) {
        // Inline mode runs each job once; a busy result is not retried here.
        job(m_store);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void HistoryWriter::flush()
{
    if (!m_worker.joinable())
        return;
    std::unique_lock lock(m_mutex);
    // m_running is needed because a job leaves m_jobs before it runs, so an empty queue alone
    // would let flush return while the last job is still writing.
    m_drained.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

bool HistoryWriter::flushFor(std::chrono::milliseconds limit)
{
    if (!m_worker.joinable())
        return true;
    std::unique_lock lock(m_mutex);
    return m_drained.wait_for(lock, limit, [this] { return m_jobs.empty() && !m_running; });
}

void HistoryWriter::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // When stopping, this returns only once the queue is empty, so jobs posted before finish
        // still run.
        if (m_jobs.empty()) {
            if (m_stopping)
                return;
            continue;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();
        // The lock is released while the job runs, so post and flushFor do not block on a slow or
        // busy file.
        const bool done = job(m_store);
        lock.lock();
        m_running = false;
        if (!done) {
            if (!m_toldBusy) {
                m_toldBusy = true;
                // The lock is dropped around tellOnce so the store's reporter never runs while the
                // mutex is held.
                lock.unlock();
                m_store.tellOnce(busyText(m_store.path()));
                lock.lock();
            }
            if (m_stopping) {
                // The program is ending and the file stayed busy through one more wait: what
                // is left cannot be kept.
                m_jobs.clear();
            } else {
                // Putting the job back at the front keeps later writes behind it. Each retry goes
                // through the store's busy wait again, and that wait is what spaces the attempts.
                m_jobs.push_front(std::move(job));
            }
        }
        // Also reached after a job is given up, so flush returns once the queue is empty, whether
        // the jobs succeeded or not.
        if (m_jobs.empty())
            m_drained.notify_all();
    }
}

void HistoryWriter::deleteClient(const std::string& clientNumber)
{
    // The job counts as done unless the failure was a busy file; any other failure drops it.
    post([clientNumber](HistoryStore& store) { return store.deleteClient(clientNumber) || !store.lastWasBusy(); });
}

void HistoryWriter::setResultsSaved(const std::shared_ptr<RunSlot>& run, bool saved)
{
    if (!run)
        return;
    post([run, saved](HistoryStore& store) {
        // An id of 0 when this job runs means the run was never begun in the file, so there is no
        // row to mark and the job is treated as done.
        return run->id == 0 || store.setResultsSaved(run->id, saved) || !store.lastWasBusy();
    });
}

} // namespace tutor
