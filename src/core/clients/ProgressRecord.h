#pragma once

#include <functional>
#include <string>

namespace tutor {

class Clients;
class Clock;

// The selected client's progress record: a text file that only ever grows by whole lesson
// blocks (or is erased as a whole when the therapist agrees).
class ProgressRecord {
public:
    static constexpr long long kLargeFileBytes = 1000000;
    static const std::string kRule;    // 59 underscores
    static const std::string kEndRule; // 59 full stops

    ProgressRecord(Clients& clients, const Clock& clock);

    // Builds the lesson block around results, turns every "~" into CR LF, and appends it to
    // the record. On success results holds the block as written; on failure results is
    // unchanged, the record is left as it was, and the user has been told.
    bool WriteStatsToUserRecord(std::string& results, const std::string& lessonTitle);

    // Appends text + CR LF in one write, then flushes it to disk. A failed write is taken
    // back, so the file keeps exactly its earlier content. Created owner-only.
    bool AppendToFile(const std::string& path, const std::string& text);

    enum class Shown { Record, NoName, NoRecord };
    // Shows the selected client's record through showFile (after asking for a client through
    // selectClient when none is set), or tells why there is nothing to show.
    Shown ShowProgressData(const std::function<void()>& selectClient,
                           const std::function<void(const std::string& path)>& showFile);

private:
    Clients& m_clients;
    const Clock& m_clock;
};

} // namespace tutor
