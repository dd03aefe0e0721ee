#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // back, so the file keeps exactly its earlier content. Created owner-only. A torn block
    // that a crash left at the end is cut back first (see wholeLength).
    bool AppendToFile(const std::string& path, const std::string& text);

    // How many leading bytes of a record to keep before the next block. Every block ends with
    // its line of full stops (kEndRule) and one blank line. After the last one, a block a crash
    // cut short begins at the start of a line as a block begins (a blank line and kRule), and
    // is cut back by the next append; any other text there (a note the therapist typed) is
    // kept. A record with no end line at all is a torn first block when it starts as our title
    // starts, and is otherwise kept whole (a file we did not write).
    static std::size_t wholeLength(std::string_view record);

    // What goes between the kept part of a record and the next block: the end of a last line
    // left without its line break, and the blank line a block's end line lacks.
    static std::string separatorAfter(std::string_view kept);

    // The record's whole blocks, each from the text after the previous block's end line (or
    // the record's start) to its own end line inclusive.
    static std::vector<std::string_view> blocks(std::string_view record);

    // A line of the results that starts as an end line would end the block early for every
    // later reader (or, cut short by a crash, pass for a whole block); it gets a leading blank.
    static std::string guardEndLines(const std::string& results);

    // Reads a whole record for those that take it apart (the history's import of earlier
    // lessons): only a plain file, without waiting on a pipe, and never more than a record
    // can hold. False (with *error as openRegularFile gives it) otherwise.
    static bool readRecord(const std::string& path, std::string& out, int* error = nullptr);

    enum class Shown { Record, NoName, NoRecord, Unreadable };
    // Shows the selected client's record through showFile (after asking for a client through
    // selectClient when none is set), or tells why there is nothing to show (also when
    // something other than a plain file is in the record's place).
    Shown ShowProgressData(const std::function<void()>& selectClient,
                           const std::function<void(const std::string& path)>& showFile);

private:
    // Opens the record under its lock, cuts a torn tail, and appends what makeText gives for
    // the record as it then is (true: no whole block yet).
    bool appendBlock(const std::string& path, const std::function<std::string(bool empty)>& makeText);
    // Tells the therapist, in plain words, that the results were not saved and what to do.
    void tellNotSaved(const std::string& path, int error);

    Clients& m_clients;
    const Clock& m_clock;
};

} // namespace tutor
