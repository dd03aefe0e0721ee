/*
 * Checks SystemMessages, which routes each message by its level bits: kShow puts up a box, kLog
 * writes a log line, kFatal warns the user to close the program, and CodeOutline traces appear
 * only in debugging mode. A message may carry comma-separated style and title fields after its
 * text, and the logged line joins a title as " - title". Every log line starts with the fake
 * clock's stamp and ends in CRLF; the log is cut per line, moved to the old log when full, and a
 * repeated error is logged a few times and then counted. The error-text builders that produce the
 * "text,,title" form are checked as well.
 */
#include "app/SystemMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct Fixture : ::testing::Test {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    // Both log paths sit in the temporary folder, and neither file exists until the first line is
    // written.
    void SetUp() override { messages.setLogFiles(dir.file("Tutor.log"), dir.file("old.log")); }
};

TEST_F(Fixture, level_2_with_a_title_logs_silently_outside_debugging_mode)
{
    // The style field between the commas is empty and the title is "File not found"; kLog alone
    // outside debugging mode puts up no box.
    messages.SysMsg("Error in GetPath : 53,,File not found", kLog);
    EXPECT_TRUE(boxes.shown.empty());
    // The reason is part of the line.
    EXPECT_EQ(readFile(dir.file("Tutor.log")), "03-07  09:05 -Error in GetPath : 53 - File not found: LogMsg\r\n");
}

TEST_F(Fixture, level_1_shows_the_box_and_logs_a_user_line)
{
    // Text, style and title are split at the commas, and the blank before 32 is accepted.
    messages.SysMsg("Command Line Parameter missing or invalid.  Proper format: tutor.exe 1, 32,Defaulting to LexavoTutor 1", kShow);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Command Line Parameter missing or invalid.  Proper format: tutor.exe 1");
    EXPECT_EQ(boxes.shown[0].style, 32);
    EXPECT_EQ(boxes.shown[0].title, "Defaulting to LexavoTutor 1");
    // A shown message logs only its text, marked ":UserMsg", without the style or title.
    EXPECT_EQ(readFile(dir.file("Tutor.log")),
              "03-07  09:05 -Command Line Parameter missing or invalid.  Proper format: tutor.exe 1:UserMsg\r\n");
}

TEST_F(Fixture, level_3_gives_one_box_and_two_log_lines)
{
    // With both bits set, the UserMsg line comes first and the LogMsg line second.
    messages.SysMsg("Debugging is now off", kShow | kLog);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(readFile(dir.file("Tutor.log")),
              "03-07  09:05 -Debugging is now off:UserMsg\r\n03-07  09:05 -Debugging is now off: LogMsg\r\n");
}

TEST_F(Fixture, level_4_without_a_title_warns_and_writes_no_log_line)
{
    // With no title given, kFatal supplies vbExclamation and a fixed title, and no log file is
    // created.
    messages.SysMsg("Disk full", kFatal);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, vbExclamation);
    EXPECT_EQ(boxes.shown[0].title, "Please close this program");
    EXPECT_FALSE(std::filesystem::exists(dir.file("Tutor.log")));
}

TEST_F(Fixture, debugging_mode_shows_traces_until_the_user_answers_no)
{
    messages.setDebugMode(true);
    // The first trace is answered Yes, which keeps debugging on; the second is answered No, which
    // turns it off, so the third shows nothing and only two boxes are recorded.
    boxes.answers = {vbYes, vbNo};
    messages.CodeOutline(1, "Startup");
    messages.CodeOutline(2, "Initializine App");
    messages.CodeOutline(3, "Exiting from App_initialize");
    ASSERT_EQ(boxes.shown.size(), 2u);
    // The box holds the level, a blank, the trace text, an empty line and the question.
    EXPECT_EQ(boxes.shown[0].text, "1 Startup\r\n\r\nWant see more Debug messages?");
    EXPECT_EQ(boxes.shown[0].style, vbYesNo);
    EXPECT_FALSE(messages.gDebugMode());
}

TEST_F(Fixture, traces_are_silent_outside_debugging_mode)
{
    // Trace levels may be fractional.
    messages.CodeOutline(4.5, "Loading Splash Screen");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("Tutor.log")));
}

TEST_F(Fixture, a_long_line_is_cut_at_1000_characters)
{
    // The 3000-character line is cut so that exactly 1000 characters come before its CRLF.
    messages.WriteLog(std::string(3000, 'x'));
    const std::string log = readFile(dir.file("Tutor.log"));
    EXPECT_EQ(log.size(), 1000u + 2u);
}

TEST_F(Fixture, a_full_log_moves_to_old_log_replacing_the_older_one)
{
    std::ofstream(dir.file("old.log")) << "ancient";
    // The 19990-byte log plus one more line is full, so the whole file replaces old.log (the
    // "ancient" text is lost) and the new line starts a fresh Tutor.log.
    std::ofstream(dir.file("Tutor.log")) << std::string(19990, 'a');
    messages.WriteLog("next");
    EXPECT_EQ(readFile(dir.file("old.log")).size(), 19990u);
    EXPECT_EQ(readFile(dir.file("Tutor.log")), "03-07  09:05 -next\r\n");
}

TEST_F(Fixture, a_log_that_cannot_be_written_fails_silently)
{
    // A plain file where the log folder should be makes every log write fail; the box still
    // appears and nothing is thrown.
    std::ofstream(dir.file("afile")) << "not a folder";
    messages.setLogFiles(dir.file("afile/Tutor.log"), dir.file("afile/old.log"));
    messages.SysMsg("still shown", kShow | kLog);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(Fixture, the_first_line_creates_the_program_folder_owner_only)
{
    // The folder does not exist yet; the first line creates it with owner-only access (0700) and
    // the file with owner read and write (0600).
    messages.setLogFiles(dir.file("lexavo-tutor/Tutor.log"), dir.file("lexavo-tutor/old.log"));
    messages.WriteLog("first");
    EXPECT_EQ(readFile(dir.file("lexavo-tutor/Tutor.log")), "03-07  09:05 -first\r\n");
    const auto perms = std::filesystem::status(dir.file("lexavo-tutor")).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    const auto filePerms = std::filesystem::status(dir.file("lexavo-tutor/Tutor.log")).permissions();
    EXPECT_EQ(filePerms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ErrorReports, the_three_forms)
{
    // errorIn builds the "text,,title" form, which SysMsg splits into a message and a reason;
    // errorInProcedure puts the description both in parentheses and after the ",,"; errorT has no
    // title part.
    EXPECT_EQ(errorIn("FetchApplicationPath", 53, "File not found"), "Error in FetchApplicationPath : 53,,File not found");
    EXPECT_EQ(errorInProcedure(5, "Invalid procedure call or argument", "OSVersion", false, "COMMON"),
              "Error 5 (Invalid procedure call or argument) in procedure OSVersion of Module COMMON,,Invalid procedure call or argument");
    EXPECT_EQ(errorT(10, 13, "Type mismatch"), "Error T10:V13-Type mismatch");
}

} // namespace

TEST_F(Fixture, an_error_repeated_many_times_is_logged_a_few_times_then_counted)
{
    // One thousand identical messages followed by a different one leave four copies, one count
    // line and the new message; 4 logged plus 996 counted make the 1000.
    for (int i = 0; i < 1000; ++i)
        messages.SysMsg("Error in CipheredFileGet : 75,,/lessons/big.txt: It is a folder, not a file", kLog);
    messages.SysMsg("Lesson over", kLog);
    const std::string log = readFile(dir.file("Tutor.log"));
    std::size_t lines = 0;
    for (const char c : log)
        lines += c == '\n';
    EXPECT_EQ(lines, 4u + 1u + 1u) << log; // four, the count, the next message
    EXPECT_NE(log.find("/lessons/big.txt: It is a folder, not a file"), std::string::npos) << log;
    EXPECT_NE(log.find("repeated 996 more times"), std::string::npos) << log;
}

TEST_F(Fixture, an_error_box_says_what_went_wrong)
{
    messages.SysMsg("Error in AppendToFile : 28,,/home/a/bClients/c4.txt: No space left on device", kShow);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The box text starts with the error part and still carries the reason from the title field.
    EXPECT_EQ(boxes.shown[0].text.rfind("Error in AppendToFile : 28", 0), 0u);
    EXPECT_NE(boxes.shown[0].text.find("No space left on device"), std::string::npos);
}
