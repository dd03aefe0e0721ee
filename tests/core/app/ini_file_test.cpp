/*
 * Exercises IniFile::read and IniFile::write against real files in a temporary folder: lookup
 * without regard to case, the line ends, quotes and byte-order marks other writers leave, the key
 * list a null key returns, and the caps on value, list and file size. Writes are checked byte for
 * byte: they come out with CRLF lines, create folder and file with owner-only permissions, refuse
 * names that would break the format, and on a short write or unwritable folder leave the old file
 * whole. The last test covers SafeFile's removal of stale temporary files.
 */
#include "app/IniFile.h"

#include "base/SafeFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

void writeAll(const std::string& path, const std::string& text)
{
    // Binary mode writes the CR bytes exactly as given, so each test controls its own line ends.
    std::ofstream(path, std::ios::binary) << text;
}

// Mixes CRLF and LF-only lines and ends without a line end, so one file covers both line-end
// kinds, a comment, a blank line and a key with an empty value.
const std::string kSample = "; comment\r\n"
                            "[Options]\r\n"
                            "Hint Placeholder=*\r\n"
                            "Random Question Order = False \r\n"
                            "Empty=\r\n"
                            "\r\n"
                            "[Hints]\n" // LF-only lines read too
                            "VisualHint0=3\n"
                            "SpokenHint0=2";

} // namespace

TEST(IniFile, reads_values_by_section_and_key_without_regard_to_case)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    writeAll(file, kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Options", "Hint Placeholder", "*"},
        {"OPTIONS", "hint placeholder", "*"},
        {"options", "Random Question Order", "False"}, // blanks around the value dropped
        {"Options", "Empty", ""},                      // present but empty: not the default
        {"Options", "Missing", "dflt"},
        {"Nowhere", "Hint Placeholder", "dflt"},
        {"hints", "visualhint0", "3"},
        {"Hints", "SpokenHint0", "2"}, // last line without a line end
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::read(file, c.section, c.key, "dflt"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(IniFile::read(dir.file("none.ini"), "Options", "Hint Placeholder", "dflt"), "dflt");
}

TEST(IniFile, reads_files_as_people_and_other_programs_write_them)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"double quotes", "[directories]\r\nclients=\"/srv/Therapy Clients\"\r\n", "directories", "clients",
         "/srv/Therapy Clients"},
        {"single quotes", "[S]\r\nk= 'a b' \r\n", "S", "k", "a b"},
        {"unmatched quotes kept", "[S]\r\nk=\"a b'\r\n", "S", "k", "\"a b'"},
        {"one quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"inner quotes kept", "[S]\r\nk=say \"hi\"\r\n", "S", "k", "say \"hi\""},
        {"byte-order mark", "\xEF\xBB\xBF[Options]\r\nk=1\r\n", "Options", "k", "1"},
        {"CR-only line ends", "[A]\rk=1\r[B]\rk=2\r", "B", "k", "2"},
        {"mixed line ends", "[A]\r\nk=1\n[B]\rk=2", "B", "k", "2"},
        {"blanks in the names", "[ Options ]\r\n  Hint Placeholder =*\r\n", " options", "hint placeholder ", "*"},
    };
    for (const auto& c : cases) {
        const auto file = dir.file("people.ini");
        writeAll(file, c.text);
        EXPECT_EQ(IniFile::read(file, c.section, c.key, "dflt"), c.expected) << c.name;
    }
}

TEST(IniFile, a_write_keeps_one_section_in_a_file_that_starts_with_a_byte_order_mark_or_ends_lines_in_cr)
{
    TempDir dir;
    // Two starts a rewrite must tidy: a byte-order mark with CRLF lines, and CR-only lines. Either
    // way the result holds one [Options] section with CRLF lines and no mark.
    for (const std::string& text : {std::string("\xEF\xBB\xBF[Options]\r\nk=1\r\n"), std::string("[Options]\rk=1\r")}) {
        const auto file = dir.file("rewrite.ini");
        writeAll(file, text);
        // Blanks around the section and key names are trimmed, so this replaces k rather than
        // adding a second section or key.
        ASSERT_TRUE(IniFile::write(file, " Options ", "k ", "2"));
        ASSERT_TRUE(IniFile::write(file, "Options", "other", "3"));
        EXPECT_EQ(readFile(file), "[Options]\r\nk=2\r\nother=3\r\n");
    }
}

TEST(IniFile, null_key_lists_the_key_names_each_followed_by_nul)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    writeAll(file, kSample);
    // The length is given because the expected text holds NULs: 16+1 for Hint Placeholder, 21+1
    // for Random Question Order and 5+1 for Empty make 45. Keys come in file order, and the
    // empty-valued key is listed too.
    EXPECT_EQ(IniFile::read(file, "options", std::nullopt, ""),
              std::string("Hint Placeholder\0Random Question Order\0Empty\0", 45));
}

TEST(IniFile, long_values_and_key_lists_are_cut_to_their_buffers)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    // A 3000-character value and 600 more keys, enough to pass both caps: key0 to key599 with
    // their NULs run far beyond 4095 bytes.
    std::string text = "[S]\r\nlong=" + std::string(3000, 'v') + "\r\n";
    for (int i = 0; i < 600; ++i)
        text += "key" + std::to_string(i) + "=1\r\n";
    writeAll(file, text);
    EXPECT_EQ(IniFile::read(file, "S", "long", ""), std::string(1023, 'v'));
    const auto list = IniFile::read(file, "S", std::nullopt, "");
    EXPECT_EQ(list.size(), 4095u);
    // The list is cut at its end: long, the first key written, still leads it.
    EXPECT_EQ(list.substr(0, 5), std::string("long\0", 5));
}

TEST(IniFile, writing_replaces_adds_and_creates_section_and_file_with_crlf_lines)
{
    TempDir dir;
    const auto file = dir.file("sub/new.ini"); // the folder is created too
    ASSERT_TRUE(IniFile::write(file, "Options", "Choices", "3"));
    ASSERT_TRUE(IniFile::write(file, "Options", "Other", "x"));
    // Section and key match without regard to case, so this replaces Choices=3, and the names as
    // first written stay in the file.
    ASSERT_TRUE(IniFile::write(file, "OPTIONS", "choices", "4")); // keeps the first spelling
    ASSERT_TRUE(IniFile::write(file, "Hints", "VisualHint0", "2"));
    EXPECT_EQ(readFile(file), "[Options]\r\nChoices=4\r\nOther=x\r\n[Hints]\r\nVisualHint0=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 0600 for the file and 0700 for the folder: only the owner may read, write or enter them.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.file("sub").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(IniFile, null_value_removes_the_key_and_null_key_removes_the_section)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    writeAll(file, kSample);
    ASSERT_TRUE(IniFile::write(file, "options", "EMPTY", std::nullopt));
    ASSERT_TRUE(IniFile::write(file, "HINTS", std::nullopt, std::nullopt));
    // Untouched lines keep their text, as the blanks around Random Question Order show, and the
    // blank line stays; Empty and the whole [Hints] section with its LF-only lines are gone.
    EXPECT_EQ(readFile(file), "; comment\r\n[Options]\r\nHint Placeholder=*\r\nRandom Question Order = False \r\n\r\n");
    // Removing from a file that does not exist creates nothing.
    ASSERT_TRUE(IniFile::write(dir.file("none.ini"), "S", std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.ini")));
}

TEST(IniFile, new_key_goes_before_the_blank_line_that_separates_sections)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    writeAll(file, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    ASSERT_TRUE(IniFile::write(file, "a", "z", "3"));
    EXPECT_EQ(readFile(file), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
}

TEST(IniFile, a_line_break_in_a_value_cannot_add_lines_and_bad_names_are_refused)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    // The value is cut at its first line break, so the text after it never becomes a section or
    // key of its own.
    ASSERT_TRUE(IniFile::write(file, "S", "k", "safe\r\n[Admin]\r\nDebugging=-1"));
    EXPECT_EQ(readFile(file), "[S]\r\nk=safe\r\n");
    // An equals sign in a key, a closing bracket in a section or a line break in a key is refused
    // with false, and the file stays as it was.
    EXPECT_FALSE(IniFile::write(file, "S", "a=b", "1"));
    EXPECT_FALSE(IniFile::write(file, "S]x", "a", "1"));
    EXPECT_FALSE(IniFile::write(file, "S", "a\nb", "1"));
    EXPECT_EQ(readFile(file), "[S]\r\nk=safe\r\n");
}

TEST(IniFile, binary_truncated_or_huge_files_never_crash_and_huge_ones_give_the_default)
{
    TempDir dir;
    const auto binary = dir.file("bin.ini");
    std::string junk;
    for (int i = 0; i < 70000; ++i)
        junk.push_back(static_cast<char>((i * 131) % 256));
    // The explicit length 14 keeps the NUL inside the value; the section [T is never closed and
    // runs straight into 70000 arbitrary bytes.
    writeAll(binary, std::string("[S]\r\nk=v\0w\r\n[T", 14) + junk);
    // The value is read up to its line end, NUL included, so it comes back as three characters.
    EXPECT_EQ(IniFile::read(binary, "S", "k", "d"), std::string("v\0w", 3));
    EXPECT_EQ(IniFile::read(binary, "Q", "k", "d"), "d");

    const auto huge = dir.file("huge.ini");
    // The leading text is 10 bytes, so the file is kMaxFileBytes plus 10, over the limit.
    writeAll(huge, "[S]\r\nk=v\r\n" + std::string(IniFile::kMaxFileBytes, 'x'));
    IniFile::Error error;
    EXPECT_EQ(IniFile::read(huge, "S", "k", "d", &error), "d");
    EXPECT_NE(error.number, 0);
    // And it is not replaced by a write, which would lose its content.
    EXPECT_FALSE(IniFile::write(huge, "S", "k", "w"));
    EXPECT_EQ(std::filesystem::file_size(huge), 10 + IniFile::kMaxFileBytes);
}

TEST(IniFile, a_short_write_leaves_the_old_file_whole_and_reports_failure)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    const std::string old = "[S]\r\nk=old\r\n";
    writeAll(file, old);
    // A file-size limit makes write() stop short, as a full disk does.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // 64 bytes is too few for a 500-character value, so the new contents cannot be written whole.
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    IniFile::Error error;
    const bool ok = IniFile::write(file, "S", "k", std::string(500, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(readFile(file), old);
    // No file in the folder may still carry the temporary marker once the write has failed.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(SafeFile::kTempMarker), std::string::npos);
}

TEST(IniFile, a_read_only_folder_leaves_the_old_file_whole_and_reports_failure)
{
    TempDir dir;
    const auto file = dir.file("a.ini");
    writeAll(file, "[S]\r\nk=old\r\n");
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        EXPECT_FALSE(IniFile::write(file, "S", "k", "new"));
        ::chmod(dir.path().c_str(), 0700);
    } else {
        // Folder permissions do not bind root: write as an unprivileged user instead. The
        // lock file is open to it, so the failure is the one of the temporary file.
        ::chmod(dir.path().c_str(), 0755);
        writeAll(file + ".lock", "");
        ::chmod((file + ".lock").c_str(), 0666);
        // The privileges are dropped in a forked child, so the test process keeps its own user.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(dropped ? (IniFile::write(file, "S", "k", "new") ? 1 : 0) : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write succeeded, 2: could not drop privileges";
    }
    EXPECT_EQ(readFile(file), "[S]\r\nk=old\r\n");
}

TEST(IniFile, leftover_temporary_files_are_removed_once_old)
{
    TempDir dir;
    const auto stale = dir.file(std::string("a.ini") + SafeFile::kTempMarker + "abc123");
    const auto fresh = dir.file(std::string("b.ini") + SafeFile::kTempMarker + "def456");
    writeAll(stale, "half");
    writeAll(fresh, "half");
    writeAll(dir.file("keep.ini"), "[S]\r\n");
    // Only the stale file is backdated by five minutes; the fresh one keeps its new time and
    // keep.ini has no temporary marker, so exactly one file is removed.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    std::filesystem::last_write_time(stale, past);
    EXPECT_EQ(SafeFile::removeLeftovers(dir.path()), 1);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(std::filesystem::exists(dir.file("keep.ini")));
}
