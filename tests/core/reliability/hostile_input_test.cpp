// Faults that hostile input found: each test here failed before its fix.

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include "ReliabilitySupport.h"
#include "app/IniFile.h"
#include "app/Startup.h"
#include "base/SafeFile.h"
#include "clients/ClientListFile.h"
#include "clients/ClientsPresenter.h"
#include "clients/ProgressRecord.h"
#include "../clients/ClientsFixture.h"
#include "content/LessonFiles.h"
#include "engine/StoryPages.h"
#include "history/HistoryStore.h"
#include "app/RegularFile.h"

#include <climits>
#include <cmath>
#include "sound/WaveFile.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Fifty-nine full stops, the run the tests treat as a record block's end line; the "end line cut
// short" case keeps only the first 30, and the tricky comments embed whole copies to pose as an
// end line.
const std::string kDots(59, '.');

// Builds the text of a client list file: each entry is its name and number, both in double quotes,
// joined by a comma and ended by CR LF, so {"Ann","3"} gives "\"Ann\",\"3\"\r\n"; quotes inside a
// name are not escaped.
std::string listText(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text;
    for (const auto& [name, number] : entries)
        text += "\"" + name + "\",\"" + number + "\"\r\n";
    return text;
}

} // namespace

using Hostile = ClientsFixture;

// The shared settings file is made unreadable in two ways: a folder stands in its place, or it is
// one byte over IniFile::kMaxFileBytes.
TEST_F(Hostile, an_unreadable_shared_settings_file_is_reported_once_and_not_written_over)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p); }},
        {"too large", [](const std::string& p) { writeFile(p, std::string(IniFile::kMaxFileBytes + 1, ';')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case, so the folder made by the first case is not still there when
        // the oversized file is written.
        TempDir root;
        FakeMessageBoxes shownBoxes;
        SystemMessages msgs{shownBoxes, clock};
        PlatformPaths p = PlatformPaths::underRoot(root.path(), root.file("bin"));
        AppState a;
        SettingsStore store{a, p, msgs};
        // The shared file lives in windowsDir, which must exist before c.make can put anything
        // there.
        std::filesystem::create_directories(p.windowsDir);
        const std::string shared = p.windowsDir + "/carvetta.ini";
        c.make(shared);
        Clients cl{a, store, msgs, shownBoxes};
        cl.GetClientDirectory();
        cl.GetClientDirectory();
        // GetClientDirectory runs twice above, so exactly one box proves the problem is reported
        // once rather than on every lookup.
        ASSERT_EQ(shownBoxes.shown.size(), 1u);
        EXPECT_NE(shownBoxes.shown[0].text.find("shared settings file cannot be read"), std::string::npos);
        EXPECT_NE(shownBoxes.shown[0].text.find("carvetta.ini"), std::string::npos) << shownBoxes.shown[0].text;
    }
}

// A record named c1.txt in the client folder and a settings file named C2.ini in the write folder
// claim numbers 1 and 2 though no list entry holds them, so the new client must skip both and get
// 3.
TEST_F(Hostile, a_new_client_never_gets_a_number_whose_files_exist)
{
    // An earlier client's record and settings file, with no list entry left for them.
    const std::string record1 = clientDir() + "c1.txt";
    writeFile(record1, "SPEECH THERAPY TREATMENT STATISTICS FOR ---Old---\r\n");
    writeFile(paths.appWriteDir + "/C2.ini", "[Options]\r\nSpeed=3\r\n");
    ClientsPresenter presenter{clients};
    presenter.load();
    boxes.typedAnswers.push_back("New Person");
    presenter.addNewClient();
    ASSERT_EQ(clients.state().ClientName, "New Person");
    EXPECT_EQ(clients.state().ClientNumber, "3");
    // The old client's record must come through byte for byte; taking number 1 would have meant
    // writing into it.
    EXPECT_EQ(slurp(record1), "SPEECH THERAPY TREATMENT STATISTICS FOR ---Old---\r\n");
    EXPECT_TRUE(std::filesystem::exists(paths.appWriteDir + "/C2.ini"));
}

// Each case appends a torn tail after one whole block; the next save must drop the tail and append
// its own block after the whole part.
TEST_F(Hostile, a_record_torn_by_a_crash_is_cut_back_to_whole_blocks_at_the_next_save)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    std::string first = "~FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string whole = slurp(clients.ClientRecordPath());
    struct Case {
        const char* name;
        std::string tail;
    } cases[] = {
        {"half a header", "\r\n______________"},
        {"results without their end line", "\r\n" + std::string(59, '_') + "\r\nMarch 07\r\nRESULTS HALF"},
        {"end line cut short", "\r\n" + std::string(59, '_') + "\r\nMarch 07\r\nRESULTS\r\n" + kDots.substr(0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged file is rebuilt from the saved whole text in every case, so the cases do not
        // build on one another.
        writeFile(clients.ClientRecordPath(), whole + c.tail);
        std::string next = "~SECOND";
        ASSERT_TRUE(record.WriteStatsToUserRecord(next, "L"));
        const std::string after = slurp(clients.ClientRecordPath());
        // The new block must follow the whole part directly; next is passed as a variable and
        // compared after the call, so the text the call leaves in it is what must appear there.
        EXPECT_EQ(after, whole + next + "\r\n");
        // Two blocks and a whole length equal to the file size together show that no part of the
        // torn tail survived.
        EXPECT_EQ(ProgressRecord::blocks(after).size(), 2u);
        EXPECT_EQ(ProgressRecord::wholeLength(after), after.size());
    }
    // A record with no end line that is not ours is kept; the block starts on a line of its own.
    writeFile(clients.ClientRecordPath(), "notes typed by hand");
    // A file with no end line that the record code did not write is kept, and the check with rfind
    // at 0 demands that it still opens with the notes followed by CR LF.
    std::string third = "~THIRD";
    ASSERT_TRUE(record.WriteStatsToUserRecord(third, "L"));
    EXPECT_EQ(slurp(clients.ClientRecordPath()).rfind("notes typed by hand\r\n", 0), 0u);
    // A comment that looks like an end line cannot end a block early.
    std::string tricky = "~comment:~" + kDots + "~more";
    // The comment carries a full run of full stops; the last block must still hold "more", so the
    // dots inside it did not close the block early.
    ASSERT_TRUE(record.WriteStatsToUserRecord(tricky, "L"));
    const std::string all = slurp(clients.ClientRecordPath());
    EXPECT_NE(ProgressRecord::blocks(all).back().find("more"), std::string_view::npos);
}

TEST_F(Hostile, a_block_torn_anywhere_before_its_end_line_is_cut_back_even_with_dots_in_its_comment)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    std::string first = "~FIRST";
    ASSERT_TRUE(record.WriteStatsToUserRecord(first, "L"));
    const std::string whole = slurp(clients.ClientRecordPath());
    // A comment typed as lines of full stops, as long as the end line and longer.
    std::string tricky = "~comment:~" + kDots + "~" + kDots + "....~more";
    ASSERT_TRUE(record.WriteStatsToUserRecord(tricky, "L"));
    const std::string block = slurp(clients.ClientRecordPath()).substr(whole.size());
    // rfind finds the block's real end line, because that is the last run in the block; the
    // embedded runs come before it.
    const std::size_t endLine = block.rfind(kDots);
    ASSERT_NE(endLine, std::string::npos);
    // Cut after the end line's last full stop the block is complete and stays; any cut before
    // that leaves part of a block, which the next save removes.
    for (std::size_t cut = 1; cut < endLine + kDots.size(); ++cut) {
        // If the end line started at 200, cuts 1 through 258 are tried, each one removing at least
        // the final full stop.
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(block.size()));
        writeFile(clients.ClientRecordPath(), whole + block.substr(0, cut));
        std::string next = "~NEXT";
        ASSERT_TRUE(record.WriteStatsToUserRecord(next, "L"));
        const std::string after = slurp(clients.ClientRecordPath());
        // Whatever the cut, the earlier whole block must stay untouched at the front of the file.
        EXPECT_EQ(after.compare(0, whole.size(), whole), 0);
        ASSERT_EQ(ProgressRecord::blocks(after).size(), 2u);
        EXPECT_NE(ProgressRecord::blocks(after).back().find("NEXT"), std::string_view::npos);
        // No trace of the torn block may remain, its comment text included.
        EXPECT_EQ(after.find("comment"), std::string::npos);
        EXPECT_EQ(ProgressRecord::wholeLength(after), after.size());
    }
}

// Bob shares 3 with Ann, and Cat shares 0 with GENERAL CLIENT; c4.txt belongs to no listed client,
// yet its file keeps 4 from being handed out.
TEST_F(Hostile, shared_numbers_in_a_hand_edited_list_are_reported_and_given_free_numbers)
{
    writeFile(clientDir() + "bclients.txt",
              listText({{"Ann", "3"}, {"Bob", "3"}, {"Cat", "0"}, {"GENERAL CLIENT", "0"}, {"Dan", "5"}}));
    writeFile(clientDir() + "c3.txt", "Ann's record");
    writeFile(clientDir() + "c4.txt", "an older client's record");
    const auto list = clients.PopulateListBoxWithUsers();
    // A single box reports both clashes.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Bob had number 3"), std::string::npos) << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("Cat had number 0"), std::string::npos);
    std::map<std::string, std::string> numbers;
    for (const auto& e : list)
        numbers[e.name] = e.number;
    // Ann keeps 3 and GENERAL CLIENT keeps 0, even though Cat is listed before GENERAL CLIENT.
    EXPECT_EQ(numbers["Ann"], "3");
    EXPECT_EQ(numbers["GENERAL CLIENT"], "0");
    EXPECT_EQ(numbers["Dan"], "5");
    for (const char* moved : {"Bob", "Cat"}) {
        EXPECT_NE(numbers[moved], "3");
        EXPECT_NE(numbers[moved], "0");
        EXPECT_NE(numbers[moved], "4"); // has files
        EXPECT_NE(numbers[moved], "5");
    }
    EXPECT_NE(numbers["Bob"], numbers["Cat"]);
    // Renumbering must not touch the record of the client who kept the number.
    EXPECT_EQ(slurp(clientDir() + "c3.txt"), "Ann's record");
    // The mended numbers are kept in the file; a second read reports nothing.
    boxes.shown.clear();
    // A second read finds the mended numbers on disk, so there is nothing left to report.
    clients.PopulateListBoxWithUsers();
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Hostile, deleting_a_client_keeps_files_another_listed_client_uses)
{
    // The presenter loads this one-entry list; the list on disk is rewritten only afterwards.
    writeFile(clientDir() + "bclients.txt", listText({{"Ann", "5"}}));
    writeFile(clientDir() + "c5.txt", "shared record");
    ClientsPresenter presenter{clients};
    presenter.load();
    presenter.selectClient(0);
    ASSERT_EQ(clients.state().ClientName, "Ann");
    // Meanwhile the list on disk gained another client of that number (edited by hand).
    writeFile(clientDir() + "bclients.txt", listText({{"Ann", "5"}, {"Eve", "5"}}));
    // The queued vbYes answers the delete confirmation, so the deletion goes ahead and only the
    // file check can save c5.txt.
    boxes.answers.push_back(vbYes);
    presenter.deleteSelectedClient();
    // The record must survive, so the check for other clients of number 5 reads the list as it
    // stands on disk at delete time, not as it was loaded.
    EXPECT_EQ(slurp(clientDir() + "c5.txt"), "shared record");
}

TEST_F(Hostile, a_pipe_or_folder_where_a_file_is_expected_is_refused_at_once)
{
    // A named pipe with no writer: a reader that opened it like a plain file would block in open,
    // which POSIX does until a writer appears.
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        const char* reader;
        std::function<void(const std::string& path)> read;
    } cases[] = {
        {"lesson block", [this](const std::string& p) { LessonLines l; CipheredFileGet(messages, p, l); }},
        {"lesson lines and stories", [this](const std::string& p) { LessonLines l; FileGet(messages, p, l); }},
        {"whole lesson", [this](const std::string& p) { fGetFile(messages, p); }},
        {"settings", [](const std::string& p) { IniFile::read(p, "S", "k", ""); }},
        {"settings write", [](const std::string& p) { IniFile::write(p, "S", "k", "v"); }},
        {"client list", [](const std::string& p) { std::vector<ClientEntry> e; std::string t; ClientListFile::Read(p, e, t); }},
        {"wave header", [](const std::string& p) { readWaveInfo(p); }},
        {"wave samples", [](const std::string& p) { loadPcmWave(p); }},
    };
    for (const auto& c : cases) {
        // Each reader gets three seconds on the pipe and three on a folder; returning at all is
        // the test, whatever the reader's result.
        EXPECT_TRUE(finishesWithin(3, [&] { c.read(pipe); })) << c.reader << " waited on a named pipe";
        EXPECT_TRUE(finishesWithin(3, [&] { c.read(dir.path()); })) << c.reader << " on a folder";
    }
    std::vector<ClientEntry> entries;
    std::string reason;
    // Besides returning quickly, the list reader must fail and say why in plain words.
    EXPECT_FALSE(ClientListFile::Read(pipe, entries, reason));
    EXPECT_NE(reason.find("not a plain file"), std::string::npos) << reason;
    EXPECT_FALSE(readWaveInfo(pipe).has_value());
    // The progress record is never written into a pipe either.
    clients.state() = {"Ann", "6"};
    // A named pipe now takes the place of the record itself, so the save has to open something
    // that is not a plain file.
    ASSERT_EQ(::mkfifo(clients.ClientRecordPath().c_str(), 0600), 0);
    ProgressRecord record{clients, clock};
    bool saved = true;
    // The lambda ends in _exit, and its status carries the result: 0 only when the save reported
    // failure.
    EXPECT_TRUE(finishesWithin(3, [&] {
        std::string r = "~R";
        saved = record.WriteStatsToUserRecord(r, "L");
        ::_exit(saved ? 1 : 0);
    }));
}

TEST_F(Hostile, a_pipe_or_a_device_in_a_records_place_is_refused_at_once_and_named_to_the_therapist)
{
    clients.state() = {"Ann Lee", "6"};
    const std::string recordPath = clients.ClientRecordPath();
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(recordPath.c_str(), 0600), 0); }},
        {"a link to an endless device", [&] { ASSERT_EQ(::symlink("/dev/zero", recordPath.c_str()), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(recordPath.c_str());
        c.make();
        ProgressRecord record{clients, clock};
        // "Show progress data": no viewer is opened; the box says which file and why.
        EXPECT_TRUE(finishesWithin(5, [&] {
            bool viewerOpened = false;
            // The viewer callback only sets a flag; the run passes when the result is Unreadable
            // and the flag is still false.
            const auto shown = record.ShowProgressData({}, [&](const std::string&) { viewerOpened = true; });
            ::_exit(shown == ProgressRecord::Shown::Unreadable && !viewerOpened ? 0 : 1);
        }));
        boxes.shown.clear();
        // The call is repeated here in the test process, so that the box it shows is recorded in
        // boxes.shown.
        record.ShowProgressData({}, {});
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_NE(boxes.shown[0].text.find(recordPath), std::string::npos) << boxes.shown[0].text;
        EXPECT_NE(boxes.shown[0].text.find("not a plain file"), std::string::npos) << boxes.shown[0].text;
        // The box names the file and the reason, and must do so without the word "Error".
        EXPECT_EQ(boxes.shown[0].text.find("Error"), std::string::npos) << boxes.shown[0].text;
        // The import of earlier lessons into the history, as the progress screen starts it.
        EXPECT_TRUE(finishesWithin(5, [&] {
            // The store is handed a function that gives the record path, so its import of earlier
            // lessons reads the pipe or device.
            HistoryStore store(dir.file("history.sqlite"), [&](const std::string&) { return recordPath; });
            if (!store.open())
                ::_exit(2);
            store.sessions({"6", 0, ""});
        })) << "the history's import waited on the record or read it without end";
        std::string content;
        int error = 0;
        EXPECT_FALSE(ProgressRecord::readRecord(recordPath, content, &error));
        // Both the pipe and the device link are refused with ENODEV.
        EXPECT_EQ(error, ENODEV);
    }
}

TEST(RegularFileTail, a_viewer_reads_at_most_its_share_from_the_end_and_nothing_from_a_device)
{
    TempDir dir;
    const std::string small = dir.file("small.txt");
    writeFile(small, "one\ntwo\n");
    std::string out;
    bool cut = true;
    // An eight-byte file under the 100-byte limit is read whole, and cut is set to false.
    ASSERT_TRUE(readRegularFileTail(small, 100, out, &cut));
    EXPECT_EQ(out, "one\ntwo\n");
    EXPECT_FALSE(cut);
    const std::string big = dir.file("big.txt");
    writeFile(big, std::string(1000, 'a') + std::string(100, 'z'));
    // 1000 'a' followed by 100 'z' with a limit of 100: only the last 100 bytes, all 'z', come
    // back, and cut is set to true.
    ASSERT_TRUE(readRegularFileTail(big, 100, out, &cut));
    EXPECT_EQ(out, std::string(100, 'z'));
    EXPECT_TRUE(cut);
    const std::string device = dir.file("zero.txt");
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    int error = 0;
    // A one-megabyte limit on a link to /dev/zero must still fail at once; the child exits with 0
    // only when the read was refused.
    EXPECT_TRUE(finishesWithin(5, [&] { ::_exit(readRegularFileTail(device, 1u << 20, out, &cut, &error) ? 1 : 0); }));
    EXPECT_FALSE(readRegularFileTail(device, 1u << 20, out, &cut, &error));
    EXPECT_EQ(error, ENODEV);
}

TEST_F(Hostile, an_unreadable_client_list_is_named_at_once_and_in_plain_words_at_OK)
{
    ClientsPresenter presenter{clients};
    const std::string list = clients.clientListPath();
    // A named pipe in place of the client list; loading must not block on it.
    ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    presenter.load();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Client list not read");
    EXPECT_NE(boxes.shown[0].text.find("The client list could not be read"), std::string::npos);
    EXPECT_NE(boxes.shown[0].text.find(list), std::string::npos);
    EXPECT_NE(boxes.shown[0].text.find("not a plain file"), std::string::npos);
    // Confirming a client would save the list; since it was never read, a second box explains that
    // it was not saved.
    presenter.confirmSelectedClient();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].title, "Client list not saved");
    EXPECT_EQ(boxes.shown[1].text.find("Error"), std::string::npos) << boxes.shown[1].text;
    EXPECT_NE(boxes.shown[1].text.find("could not be read"), std::string::npos) << boxes.shown[1].text;
    // lstat looks at the path itself, so S_ISFIFO shows the pipe is still there and was not
    // replaced by a new file.
    struct stat st {};
    ASSERT_EQ(::lstat(list.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)); // left as it was
}

TEST_F(Hostile, lock_files_do_not_litter_the_folders)
{
    clients.state() = {"Ann Lee", "4"};
    clients.confirmClient();
    ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", "3", app.gIniFileName));
    ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", "3", "Tutor1.ini"));
    ASSERT_TRUE(settings.WritePrivateProfileString("Global", "Client Number", "4", "carvetta"));
    ASSERT_TRUE(clients.SaveListBoxContentsToFile(clients.clientListPath(), {{"Ann Lee", "4"}}));
    // Every settings and list write above has run, yet each folder holds at most one lock file,
    // and it is the .tutor.lock.
    for (const std::string& folder : {paths.appWriteDir, clients.GetClientDirectory(), paths.windowsDir}) {
        const auto locks = filesHolding(folder, "lock");
        EXPECT_LE(locks.size(), 1u) << folder;
        for (const auto& l : locks)
            EXPECT_EQ(l, ".tutor.lock") << folder;
    }
    // Lock files older versions left beside each settings file go at the next start.
    writeFile(paths.appWriteDir + "/P4.ini.lock", "");
    writeFile(paths.appWriteDir + "/notes.lock", "kept: not ours");
    RemoveLeftoverTempFiles(app, settings);
    EXPECT_FALSE(std::filesystem::exists(paths.appWriteDir + "/P4.ini.lock"));
    EXPECT_TRUE(std::filesystem::exists(paths.appWriteDir + "/notes.lock"));
}

TEST_F(Hostile, a_settings_file_starting_with_two_byte_order_marks_reads_the_same_after_a_rewrite)
{
    // Found by fuzzing: a rewrite dropped the first mark, and the second then turned the
    // first line into a section of its own.
    const std::string file = dir.file("bom.ini");
    // The two marks sit before the first section header; the first read must already skip both.
    writeFile(file, "\xEF\xBB\xBF\xEF\xBB\xBF[Programming]\r\nTutor Module 1=/data/\r\n");
    EXPECT_EQ(IniFile::read(file, "Programming", "Tutor Module 1", ""), "/data/");
    // Writing a different section forces a full rewrite, and the first key must still read the
    // same afterwards.
    ASSERT_TRUE(IniFile::write(file, "Other", "k", "v"));
    EXPECT_EQ(IniFile::read(file, "Programming", "Tutor Module 1", ""), "/data/");
}

TEST_F(Hostile, the_recording_save_uses_the_common_temporary_name_that_start_up_clears)
{
    const std::string take = paths.appWriteDir + "/take.wav";
    std::vector<std::string> seen;
    // The hook returns false at every step, and the save must still succeed; at the rename step it
    // records every name in the folder holding take.wav.
    SafeFile::setFaultHook([&](SafeFile::Step step, int) {
        if (step == SafeFile::Step::Rename)
            seen = filesHolding(paths.appWriteDir, "take.wav");
        return false;
    });
    std::string error;
    const bool saved = replaceFileAtomically(take, pcmWaveBytes({1, 2, 3}, 8000, 1), error);
    SafeFile::setFaultHook({});
    ASSERT_TRUE(saved) << error;
    // At rename time only the temporary file exists, and its name must start with take.wav and
    // then SafeFile::kTempMarker.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind(std::string("take.wav") + SafeFile::kTempMarker, 0), 0u) << seen[0];
}

TEST(StoryPagesHostile, page_arithmetic_stays_in_range_for_any_box)
{
    // Found by fuzzing: a huge page times a page count overflowed.
    EXPECT_EQ(StoryPages::linesPerPage(1e300, 1e-300), 100000);
    EXPECT_EQ(StoryPages::linesPerPage(std::nan(""), 12), 100000);
    EXPECT_EQ(StoryPages::linesPerPage(600, 20), 30);
    // From the finite cases, 30 lines by 2 pages gives 59 and by -1 page gives -29, one less than
    // the product in size; INT_MAX times 999 saturates at INT_MAX, and the negative side stops at
    // INT_MIN + 1.
    EXPECT_EQ(StoryPages::linesToScroll(INT_MAX, 999), INT_MAX);
    EXPECT_EQ(StoryPages::linesToScroll(INT_MAX, -999), INT_MIN + 1);
    EXPECT_EQ(StoryPages::linesToScroll(30, 2), 59);
    EXPECT_EQ(StoryPages::linesToScroll(30, -1), -29);
}
