/*
 * Exercises the client progress record, which saves lessons as blocks appended to c<number>.txt.
 * The tests cover the dates those blocks print, file permissions, the size-based erase question,
 * failures that must leave earlier blocks intact, and the repair of a torn tail before the next
 * block. RecordTest selects client Ann Lee, number 4, at 2:05 pm before each test, and header()
 * rebuilds the block heading the record is expected to write. WriteStatsToUserRecord takes the
 * results text by reference and, on success, rewrites it into the block it stored, turning '~'
 * into CR LF. The last tests call blocks() and wholeLength() directly to check how a record is
 * split and how much of it is kept.
 */
#include "clients/ProgressRecord.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ClientsFixture.h"
#include "base/SafeFile.h"
#include "clients/DateTexts.h"
#include "clients/StatisticsPresenter.h"

using namespace tutor;
using namespace tutor::testing;
namespace fs = std::filesystem;

namespace {

// A rule of 59 underscores frames each block heading, and a line of 59 dots closes each block.
const std::string kRule(59, '_');
const std::string kDots(59, '.');

struct RecordTest : ClientsFixture {
    ProgressRecord record{clients, clock};
    void SetUp() override
    {
        // The base SetUp runs first, so its state is in place before the client and time are set
        // over it.
        ClientsFixture::SetUp();
        clients.state() = {"Ann Lee", "4"};
        clock.now.tm_hour = 14;
        clock.now.tm_min = 5;
    }
    // The record file name is 'c' plus the client number, inside the client directory.
    std::string path() { return clients.GetClientDirectory() + "c4.txt"; }
    // A block heading is a blank line, the rule, the date with the client name, the program line,
    // the lesson and the rule again. The date itself comes from the fixture's clock.
    std::string header(const std::string& lesson)
    {
        return "\r\n" + kRule + "\r\nMarch 07, 2026  2:05 pm       Ann Lee\r\nLEXAVO TUTOR 1 :WORDS\r\nLESSON: " + lesson
            + "\r\n" + kRule + "\r\n";
    }
};

} // namespace

TEST(DateTexts, record_and_screen_dates_in_their_formats)
{
    std::tm t{};
    // tm counts years from 1900 and months from 0, so this is March 7, 2026. tm_wday is left at 0,
    // so screenDate must work out 'Saturday' itself.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 7;
    struct Case {
        int hour, minute;
        // The record date uses a 12-hour clock and a two-digit day: hour 0 reads 12 am, hour 12
        // reads 12 pm and hour 23 reads 11 pm.
        const char* expected;
    } cases[] = {
        {0, 5, "March 07, 2026  12:05 am"},
        {9, 30, "March 07, 2026  9:30 am"},
        {12, 0, "March 07, 2026  12:00 pm"},
        {23, 59, "March 07, 2026  11:59 pm"},
    };
    for (const auto& c : cases) {
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(DateTexts::recordDate(t), c.expected);
    }
    // The screen date abbreviates the month and puts two spaces before the unpadded day.
    EXPECT_EQ(DateTexts::screenDate(t), "Saturday, Mar  7, 2026");
    t.tm_year = 124;
    t.tm_mon = 1;
    t.tm_mday = 29;
    // 29 February 2024 checks a leap day.
    EXPECT_EQ(DateTexts::screenDate(t), "Thursday, Feb  29, 2024");
    t.tm_mon = 11;
    t.tm_mday = 31;
    EXPECT_EQ(DateTexts::screenDate(t), "Tuesday, Dec  31, 2024");
}

TEST_F(RecordTest, the_first_save_writes_the_title_and_a_later_save_the_gap)
{
    // The leading '~' becomes the CR LF before the results.
    std::string first = "~RESULTS ONE";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "Animals"));
    const std::string block1 = "SPEECH THERAPY TREATMENT STATISTICS FOR ---Ann Lee---\r\n" + header("Animals")
        + "\r\nRESULTS ONE\r\n" + kDots + "\r\n";
    // On success the passed text is replaced by the block as stored: title line, heading, results
    // and dot line. The file adds one more CR LF as a blank line after it.
    EXPECT_EQ(first, block1);
    EXPECT_EQ(readFile(path()), block1 + "\r\n");

    std::string second = "~RESULTS TWO";
    ASSERT_TRUE(record.WriteStatsToUserRecord(second, "Food"));
    // A later save writes no title. Its results come after four extra line breaks, and the new
    // block follows the earlier blank line.
    const std::string block2 = header("Food") + "\r\n\r\n\r\n\r\n\r\nRESULTS TWO\r\n" + kDots + "\r\n";
    EXPECT_EQ(readFile(path()), block1 + "\r\n" + block2 + "\r\n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecordTest, an_empty_record_file_counts_as_new)
{
    // A zero-byte file gets the title line as if the file did not exist.
    writeFile(path(), "");
    std::string text = "x";
    ASSERT_TRUE(record.WriteStatsToUserRecord(text, "L"));
    EXPECT_EQ(readFile(path()).rfind("SPEECH THERAPY TREATMENT STATISTICS FOR ---Ann Lee---", 0), 0u);
}

TEST_F(RecordTest, the_record_is_owner_only_whatever_the_umask)
{
    // A umask of 0 removes nothing from creation modes, yet the file must still be 0600 and the
    // directory 0700. The old mask is restored before any assertion could return early.
    const mode_t old = ::umask(0);
    std::string text = "x";
    const bool ok = record.WriteStatsToUserRecord(text, "L");
    ::umask(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(modeOf(clients.GetClientDirectory()), 0700u);
}

TEST_F(RecordTest, only_a_record_over_1000000_bytes_brings_the_erase_question)
{
    // A record of exactly 1000000 bytes asks nothing. At 1000001 bytes the question is asked and
    // the queued answer decides what happens.
    struct Case {
        std::size_t size;
        std::deque<int> answers;
        bool asked;
        bool oldKept;
    } cases[] = {
        {1000000, {}, false, true},
        {1000001, {vbNo}, true, true},
        {1000001, {vbYes}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.oldKept ? " keep" : " erase"));
        // The old record is all 'o', so any 'o' left after erasing would show that old bytes
        // survived.
        const std::string old(c.size, 'o');
        writeFile(path(), old);
        boxes.shown.clear();
        boxes.answers = c.answers;
        std::string text = "NEW";
        ASSERT_TRUE(record.WriteStatsToUserRecord(text, "L"));
        const std::string now = readFile(path());
        EXPECT_EQ(boxes.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.shown[0].title, "Erase old data?");
            // The style makes the second button, No, the default.
            EXPECT_EQ(boxes.shown[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
        }
        if (c.oldKept) {
            EXPECT_EQ(now.substr(0, c.size), old);
            EXPECT_EQ(now.substr(c.size, 2), "\r\n"); // the gap's header, no title
        } else {
            EXPECT_EQ(now.rfind("SPEECH THERAPY TREATMENT STATISTICS FOR ---Ann Lee---", 0), 0u);
            EXPECT_EQ(now.find('o'), std::string::npos);
        }
    }
}

TEST_F(RecordTest, a_write_that_fails_halfway_leaves_every_earlier_block_whole)
{
    std::string first = "FIRST LESSON";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string before = readFile(path());

    // A file-size limit just above the record makes the next block stop part way, as a
    // full disk would.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // A limit 40 bytes over the current size lets the new heading begin but stops the
    // 500-character block part way.
    small.rlim_cur = before.size() + 40;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string second = "SECOND LESSON " + std::string(500, 'x');
    const std::string secondBefore = second;
    const bool ok = record.WriteStatsToUserRecord(second, "L");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    // On failure the passed text is left as it was, and the file holds exactly its earlier bytes,
    // so the partial append was undone.
    EXPECT_EQ(second, secondBefore);
    EXPECT_EQ(readFile(path()), before);
    ASSERT_FALSE(boxes.shown.empty()); // the therapist is told
    EXPECT_EQ(boxes.shown.back().title, "Results not saved");
    EXPECT_EQ(boxes.shown.back().text.rfind("The results could not be saved to " + path() + ": it is too large.", 0), 0u)
        << boxes.shown.back().text;
}

TEST_F(RecordTest, a_full_disk_is_told_in_plain_words_and_logged_in_technical_ones)
{
    std::string first = "FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    // The log files go into the test directory so the logged line can be read back.
    messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log"));
    // The record's write fails; the log's, after it, goes through.
    SafeFile::setFaultHook([writes = 0](SafeFile::Step step, int) mutable {
        // The counter makes the hook fail only the first Write step it sees.
        return step == SafeFile::Step::Write && ++writes == 1;
    });
    std::string second = "SECOND";
    const bool saved = record.WriteStatsToUserRecord(second, "L");
    // Clearing the hook keeps it from reaching later tests.
    SafeFile::setFaultHook({});
    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Results not saved");
    EXPECT_EQ(boxes.shown[0].text,
              "The disk is full: the results could not be saved to " + path() + ".\n\nFree some space and press Save again.");
    // The log line carries the error number, the path and the system's message, while the box
    // speaks only of a full disk.
    EXPECT_NE(readFile(dir.file("Tutor.log")).find("Error in AppendToFile : 28 - " + path() + ": No space left on device"),
              std::string::npos)
        << readFile(dir.file("Tutor.log"));
}

TEST_F(RecordTest, a_read_only_record_and_folder_refuse_the_save_and_keep_the_record)
{
    std::string first = "FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string before = readFile(path());
    const std::string folder = clients.GetClientDirectory();
    // The file becomes read-only for everyone. A non-root run also limits the folder to read and
    // enter.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        std::string second = "SECOND";
        EXPECT_FALSE(record.WriteStatsToUserRecord(second, "L"));
        // Owner rights come back before the shared check below.
        fs::permissions(folder, fs::perms::owner_all);
    } else {
        // Permissions do not bind root: save as an unprivileged user instead, who may pass
        // through the folders but not write.
        for (const std::string& d : {dir.path(), paths.home, folder})
            ::chmod(d.c_str(), 0755);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // setgid must come before setuid, because it would no longer be permitted afterwards.
            // The exit code reports 0 for refused, 1 for saved and 2 for privileges not dropped.
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            std::string second = "SECOND";
            ::_exit(dropped ? (record.WriteStatsToUserRecord(second, "L") ? 1 : 0) : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded, 2: could not drop privileges";
    }
    // In both branches the record keeps its earlier bytes.
    EXPECT_EQ(readFile(path()), before);
}

TEST_F(RecordTest, a_number_that_names_no_file_is_refused)
{
    // A number containing a path step is refused with one message, and no file appears in the home
    // folder.
    clients.state().ClientNumber = "../4";
    std::string text = "x";
    EXPECT_FALSE(record.WriteStatsToUserRecord(text, "L"));
    EXPECT_FALSE(fs::exists(paths.home + "/4.txt"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(RecordTest, comments_are_added_only_when_given_and_keep_their_lines)
{
    StatisticsPresenter screen(clients, record);
    LessonResults r;
    r.ExercisesAnswered = 1;
    r.CorrectAfterTries[1] = 1;
    r.lessonTitle = "Colours";
    ASSERT_TRUE(screen.ShowLessonResults(r));
    // An empty comment still saves the block but adds no THERAPIST COMMENTS section.
    ASSERT_TRUE(screen.save(""));
    EXPECT_EQ(readFile(path()).find("THERAPIST COMMENTS"), std::string::npos);
    EXPECT_NE(readFile(path()).find("LESSON: Colours"), std::string::npos);

    ASSERT_TRUE(screen.ShowLessonResults(r));
    // The comment follows a blank line and five spaces, its LF becomes CR LF, and the dot line
    // closes it. No bare pair of LFs may remain anywhere in the file.
    ASSERT_TRUE(screen.save("Tired today.\nBetter after a break."));
    const std::string now = readFile(path());
    EXPECT_NE(now.find("\r\n\r\n     THERAPIST COMMENTS: Tired today.\r\nBetter after a break.\r\n" + kDots),
              std::string::npos);
    EXPECT_EQ(now.find("\n\n"), std::string::npos); // every line ends in CR LF
}

TEST_F(RecordTest, showing_the_record)
{
    std::vector<std::string> shownFiles;
    int asked = 0;
    auto show = [&](const std::string& p) { shownFiles.push_back(p); };

    clients.state() = {};
    // With no client selected, ShowProgressData calls the chooser once. If that still leaves no
    // name, it returns NoName after a message.
    EXPECT_EQ(record.ShowProgressData([&] { ++asked; }, show), ProgressRecord::Shown::NoName);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boxes.shown.back().title, "You did not specify a client name");
    EXPECT_EQ(boxes.shown.back().text, "No name selected.  No file to display");

    auto choose = [&] { clients.state() = {"Bo", "9"}; };
    // A chooser that picks a client with no file yields NoRecord and a question-style box.
    EXPECT_EQ(record.ShowProgressData(choose, show), ProgressRecord::Shown::NoRecord);
    EXPECT_EQ(boxes.shown.back().title, "No data recorded for 'Bo'");
    EXPECT_EQ(boxes.shown.back().text,
              "No records (progess notes) have been saved (with a Carvetta Software therapy program) for  'Bo' .");
    EXPECT_EQ(boxes.shown.back().style, vbQuestion);

    // History on a client without a record: the save comes first, so the new record shows.
    StatisticsPresenter screen(clients, record);
    LessonResults r;
    r.ExercisesAnswered = 1;
    r.CorrectAfterTries[1] = 1;
    ASSERT_TRUE(screen.ShowLessonResults(r));
    // history with empty comments saves the lesson first, so c9.txt exists by the time it is
    // shown; show receives its full path.
    EXPECT_TRUE(screen.history("", {}, show));
    ASSERT_EQ(shownFiles.size(), 1u);
    EXPECT_EQ(shownFiles[0], clients.GetClientDirectory() + "c9.txt");
}

TEST_F(RecordTest, a_name_from_an_older_list_cannot_break_the_records_lines)
{
    // The name holds a '~', which the record text reads as a line break, and a trailing CR. The
    // title must still come out as 'Ann Lee' on one line.
    clients.state().ClientName = "Ann~Lee\r";
    std::string text = "x";
    ASSERT_TRUE(record.WriteStatsToUserRecord(text, "L"));
    EXPECT_EQ(readFile(path()).rfind("SPEECH THERAPY TREATMENT STATISTICS FOR ---Ann Lee---\r\n", 0), 0u);
}

TEST_F(RecordTest, a_note_typed_after_the_last_block_is_kept_and_the_next_block_starts_on_a_line_of_its_own)
{
    std::string first = "~FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string whole = readFile(path()); // the block, its end line and the blank line
    // The start of a second block as a crash might leave it: CR LF, the rule and part of the date
    // line.
    const std::string tornBlock = "\r\n" + kRule + "\r\nMarch 07, 2026  2:05 pm       Ann";
    struct Case {
        const char* name;
        std::string before; // the record as the therapist left it
        std::string kept;   // what of it stays in front of the next block
    } cases[] = {
        {"a note on a line of its own", whole + "Seen again on Tuesday.\r\n", whole + "Seen again on Tuesday.\r\n"},
        {"a note without a line break at its end", whole + "Seen again", whole + "Seen again\r\n"},
        {"a note right under the end line", whole.substr(0, whole.size() - 2) + "Tired.\r\n",
         whole.substr(0, whole.size() - 2) + "Tired.\r\n"},
        {"a note after blank lines", whole + "\r\n\r\nTired.\r\n", whole + "\r\n\r\nTired.\r\n"},
        {"a note written with line feeds only", whole + "Tired.\nBetter later.\n", whole + "Tired.\nBetter later.\n"},
        {"a note, then a block a crash cut short", whole + "Tired.\r\n" + tornBlock, whole + "Tired.\r\n"},
        {"a note, then the first byte of a block", whole + "Tired.\r\n\r", whole + "Tired.\r\n"},
    };
    // A note after the last block is kept, gaining a CR LF if it has no line end. A torn block, or
    // a lone CR after a note, is cut before the next block is written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(), c.before);
        std::string next = "~NEXT";
        ASSERT_TRUE(record.WriteStatsToUserRecord(next, "L"));
        const std::string after = readFile(path());
        // The passed text was rewritten into the stored block, so the file is what was kept, then
        // that block and its blank line.
        EXPECT_EQ(after, c.kept + next + "\r\n");
        // blocks() must find exactly two blocks, so a kept note never forms a block of its own.
        // wholeLength covering the whole file shows nothing torn is left.
        ASSERT_EQ(ProgressRecord::blocks(after).size(), 2u);
        EXPECT_NE(ProgressRecord::blocks(after).back().find("NEXT"), std::string_view::npos);
        EXPECT_EQ(ProgressRecord::wholeLength(after), after.size());
    }
}

TEST_F(RecordTest, a_record_cut_inside_the_line_break_of_its_last_end_line_keeps_its_blocks_apart)
{
    std::string first = "~FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string whole = readFile(path());
    // A saved record ends in the dot line, its CR LF and the CR LF of the blank line.
    ASSERT_EQ(whole.substr(whole.size() - 4 - kDots.size()), kDots + "\r\n\r\n");
    // Cut after the end line's CR, after its dots, after its line break, inside the blank line.
    for (const std::size_t lost : {3u, 4u, 2u, 1u}) {
        SCOPED_TRACE("the last " + std::to_string(lost) + " bytes lost");
        writeFile(path(), whole.substr(0, whole.size() - lost));
        std::string next = "~NEXT";
        ASSERT_TRUE(record.WriteStatsToUserRecord(next, "L"));
        const std::string after = readFile(path());
        // Each cut end is made whole again, so the file reads as if nothing was lost before the
        // new block.
        EXPECT_EQ(after, whole + next + "\r\n");
        const auto blocks = ProgressRecord::blocks(after);
        ASSERT_EQ(blocks.size(), 2u);
        // The first block ends with its dot line's CR LF; the blank line after it is not part of
        // the block.
        EXPECT_EQ(blocks[0], std::string_view(whole).substr(0, whole.size() - 2));
    }
}

TEST(ProgressRecordTail, only_a_tail_that_begins_as_a_block_begins_is_cut)
{
    const std::string rule(59, '_');
    // A minimal whole record: title, blank line, rule, one result line, dot line and the trailing
    // blank line.
    const std::string block = "SPEECH THERAPY TREATMENT STATISTICS FOR ---A---\r\n\r\n" + rule + "\r\nX\r\n" + kDots + "\r\n\r\n";
    struct Case {
        std::string record;
        std::size_t whole;
    } cases[] = {
        {block, block.size()},
        {block + "\r", block.size()},
        {block + "\r\n" + rule.substr(0, 10), block.size()},
        {block + "Note", block.size() + 4},
        {block + "Note\r\n\r\n" + rule, block.size() + 6},
        {block + "__ not ours", block.size() + 11},
        // A first block cut short, even inside its title; a file of the therapist's own is kept.
        {"SPEECH THERAPY TREATMENT STATISTICS FOR ---A---\r\n\r\n" + rule, 0},
        {"SPEECH THERA", 0},
        {"Session notes", 13},
        // The blank lines before a cut-short block go with it, so what is kept is whole.
        {"Notes\r\n\r\n\r\n" + rule + "\r\nMarch", 7},
        {block + "\r\n\r\n" + rule, block.size()},
        {block + "Note\r\n\r\n\r\n" + rule, block.size() + 6},
    };
    // wholeLength gives the length of the prefix to keep. A tail that starts like a block (CR, CR
    // LF and rule, or part of the title) is cut along with the blank lines before it. Text that
    // does not, such as a note or underscores followed by other words, is kept. For example,
    // 'Notes' and three CR LFs before a torn block keep 7 bytes: the note and one line end.
    for (const auto& c : cases) {
        // The trace shows what follows the first whole block, or the whole record when it is no
        // longer than one block.
        SCOPED_TRACE(c.record.substr(block.size() < c.record.size() ? block.size() : 0));
        EXPECT_EQ(ProgressRecord::wholeLength(c.record), c.whole);
        // Looking again at what is kept cuts nothing more.
        EXPECT_EQ(ProgressRecord::wholeLength(c.record.substr(0, c.whole)), c.whole);
    }
}
