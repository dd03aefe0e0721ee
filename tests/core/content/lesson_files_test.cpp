/*
 * Tests the lesson readers against files written to a temporary folder. FileGet splits a story at
 * CR LF, LF or a lone CR and keeps every line. CipheredFileGet reads plain or "?"-prefixed hex
 * text, deciphers it, and ends the lesson at the first line shorter than five characters. Both
 * readers keep at most 1000 lines, show a box for a missing file and only log a failed read. Each
 * test checks the resulting LessonLines, the boxes the fakes recorded and counts of matching text
 * in the log.
 */
#include "content/LessonFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/Cipher.h"

using namespace tutor;
using tutor::testing::MessagesUnderTest;

namespace {

std::vector<std::string> linesOf(const LessonLines& lines)
{
    std::vector<std::string> out;
    for (int i = 1; i <= lines.Count; ++i)
        out.push_back(lines.line(i));
    return out;
}

// An empty hex side makes cipher encipher. The leading "?" is how CipheredFileGet tells enciphered
// text from plain text in these tests.
std::string enciphered(const std::string& plainText)
{
    std::string plain = plainText;
    std::string hex;
    cipher(plain, hex);
    return "?" + hex;
}

struct ReadCase {
    const char* name;
    std::string content;
    std::vector<std::string> byFileGet;
    std::vector<std::string> byCipheredFileGet;
};

class LessonReaders : public ::testing::TestWithParam<ReadCase> {};

// The same bytes are read three ways: as a story, as a plain lesson and as an enciphered lesson.
// The last two must agree line for line.
TEST_P(LessonReaders, keep_the_lines_their_rules_keep)
{
    const ReadCase& c = GetParam();
    MessagesUnderTest t;
    const std::string plainPath = t.write("plain.txt", c.content);

    LessonLines story;
    FileGet(t.messages, plainPath, story);
    EXPECT_EQ(linesOf(story), c.byFileGet);

    LessonLines lesson;
    CipheredFileGet(t.messages, plainPath, lesson);
    EXPECT_EQ(linesOf(lesson), c.byCipheredFileGet);

    // The enciphered form of the same text reads the same.
    LessonLines fromCipher;
    CipheredFileGet(t.messages, t.write("cipher.txt", enciphered(c.content)), fromCipher);
    EXPECT_EQ(linesOf(fromCipher), c.byCipheredFileGet);
    // No case in the table may show a box. Empty files and odd line ends are handled quietly.
    EXPECT_TRUE(t.boxes.shown.empty());
}

// For example, "cr_endings_only_end_story_lines" splits into two lines under FileGet, while
// CipheredFileGet keeps "alpha\rbravo\r" as one line with the CRs inside it. In
// "empty_line_in_the_middle", the empty second line ends the lesson after "line one".
INSTANTIATE_TEST_SUITE_P(
    Table, LessonReaders,
    ::testing::Values(
        ReadCase{"empty_line_in_the_middle", "line one\r\n\r\nline three\r\n", {"line one", "", "line three"}, {"line one"}},
        ReadCase{"four_character_line_ends_the_lesson", "abcde\r\nabcd\r\nabcdef\r\n", {"abcde", "abcd", "abcdef"}, {"abcde"}},
        ReadCase{"five_character_line_is_kept", "abcde\r\nvwxyz\r\n", {"abcde", "vwxyz"}, {"abcde", "vwxyz"}},
        ReadCase{"lf_endings", "alpha\nbravo\n", {"alpha", "bravo"}, {"alpha", "bravo"}},
        ReadCase{"cr_endings_only_end_story_lines", "alpha\rbravo\r", {"alpha", "bravo"}, {"alpha\rbravo\r"}},
        ReadCase{"mixed_endings", "alpha\r\nbravo\ncharlie\r\n", {"alpha", "bravo", "charlie"}, {"alpha", "bravo", "charlie"}},
        ReadCase{"last_line_without_terminator", "alpha\r\nbravo", {"alpha", "bravo"}, {"alpha", "bravo"}},
        ReadCase{"trailing_empty_line", "alpha\r\n\r\n", {"alpha", ""}, {"alpha"}},
        ReadCase{"empty_file", "", {}, {}},
        ReadCase{"nul_bytes_stay", std::string("ab\0cde\r\n", 8), {std::string("ab\0cde", 6)}, {std::string("ab\0cde", 6)}}),
    [](const auto& info) { return std::string(info.param.name); });

std::string bytesOfLines(std::size_t size)
{
    // 65-byte lines (63 + CR LF) of letters, cut or padded to exactly size bytes.
    std::string text;
    while (text.size() < size)
        text += std::string(63, 'x') + "\r\n";
    // The loop always reaches at least size, so resize only ever cuts here. 65000 bytes is exactly
    // 1000 whole lines of 65 bytes.
    text.resize(size, 'y');
    return text;
}

TEST(CipheredFileGet, reads_65000_bytes_and_refuses_65001)
{
    MessagesUnderTest t;
    LessonLines lines;
    CipheredFileGet(t.messages, t.write("ok.txt", bytesOfLines(65000)), lines);
    // Every line holds 63 characters, so none is short enough to end the lesson and all 1000 are
    // kept.
    EXPECT_EQ(lines.Count, 1000);
    EXPECT_TRUE(t.boxes.shown.empty());

    const std::string big = t.write("big.txt", bytesOfLines(65001));
    CipheredFileGet(t.messages, big, lines);
    // A refused file resets the lines to zero rather than leaving the 1000 from the read before.
    EXPECT_EQ(lines.Count, 0);
    ASSERT_EQ(t.boxes.shown.size(), 1u);
    // Plain words on the screen, the technical line in the log.
    EXPECT_EQ(t.boxes.shown[0].title, "Lesson not opened");
    EXPECT_EQ(t.boxes.shown[0].text, "The lesson file " + big
                                         + " is too big to open: a lesson file holds at most 65000 bytes, and this one "
                                           "has 65001.\n\nIt may be damaged, or not be a lesson file. Choose another "
                                           "lesson, or ask whoever made this one for a good copy.");
    // The box carries the plain wording and the log carries the reader's name and the path,
    // counted once.
    EXPECT_EQ(t.logLinesContaining("Error in 'CipheredFileGet '-'" + big + "' is too big"), 1);
}

TEST(fGetFile, reads_65000_bytes_and_refuses_65001)
{
    MessagesUnderTest t;
    const std::string content = bytesOfLines(65000);
    // At the limit fGetFile returns the bytes unchanged. Above it, it returns empty text and shows
    // its own shorter wording.
    EXPECT_EQ(fGetFile(t.messages, t.write("ok.txt", content)), content);
    EXPECT_EQ(fGetFile(t.messages, t.write("big.txt", bytesOfLines(65001))), "");
    ASSERT_EQ(t.boxes.shown.size(), 1u);
    EXPECT_EQ(t.boxes.shown[0].text, "Error, file is greater than 65Kbytes");
}

TEST(fGetFile, a_missing_file_is_logged_and_gives_empty_text)
{
    MessagesUnderTest t;
    // A missing file gives empty text and one log line carrying the path. The test does not look
    // at boxes here.
    EXPECT_EQ(fGetFile(t.messages, t.dir.file("none.txt")), "");
    EXPECT_EQ(t.logLinesContaining("Error reading file : '' in fGetFile() reading file: ' " + t.dir.file("none.txt")
                                   + " '. Error=53"),
              1);
}

struct TooManyCase {
    const char* name;
    bool story;
    const char* readerName;
};

class TooManyLines : public ::testing::TestWithParam<TooManyCase> {};

TEST_P(TooManyLines, keep_the_first_1000_and_log_each_dropped_line)
{
    MessagesUnderTest t;
    std::string text;
    // 1002 lines is two over the cap, so the log must hold exactly two messages, one per dropped
    // line.
    for (int i = 1; i <= 1002; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    const std::string path = t.write("long.txt", text);
    LessonLines lines;
    if (GetParam().story)
        FileGet(t.messages, path, lines);
    else
        CipheredFileGet(t.messages, path, lines);
    EXPECT_EQ(lines.Count, 1000);
    EXPECT_EQ(lines.line(1000), "line 1000");
    // Each reader puts its own name in the message, which is why the case carries readerName.
    EXPECT_EQ(t.logLinesContaining("Error:  Lines in file '" + path + "' exceed what " + GetParam().readerName
                                   + " can read"),
              2);
}

INSTANTIATE_TEST_SUITE_P(Table, TooManyLines,
                         ::testing::Values(TooManyCase{"FileGet", true, "FileGet"},
                                           TooManyCase{"CipheredFileGet", false, "CipheredFileGet"}),
                         [](const auto& info) { return std::string(info.param.name); });

class MissingLessonFile : public ::testing::TestWithParam<bool> {};

TEST_P(MissingLessonFile, is_shown_and_logged_and_leaves_the_lines_unchanged)
{
    MessagesUnderTest t;
    LessonLines lines;
    lines.Lines.push_back("kept");
    lines.Count = 1;
    const std::string path = t.dir.file("nowhere.txt");
    if (GetParam())
        FileGet(t.messages, path, lines);
    else
        CipheredFileGet(t.messages, path, lines);
    // A missing file leaves the earlier contents untouched, unlike the oversize refusal, which
    // empties them.
    EXPECT_EQ(lines.Count, 1);
    EXPECT_EQ(lines.line(1), "kept");
    ASSERT_EQ(t.boxes.shown.size(), 1u);
    EXPECT_EQ(t.boxes.shown[0].text, "Error:  Can not find \r\n " + path + "\n\r ");
    EXPECT_EQ(t.boxes.shown[0].style, 16);
    EXPECT_EQ(t.boxes.shown[0].title, " File Not Found");
    // The box is logged once as a user message and once as a log message.
    EXPECT_EQ(t.logLinesContaining(":UserMsg"), 1);
    EXPECT_EQ(t.logLinesContaining(": LogMsg"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothReaders, MissingLessonFile, ::testing::Bool());

TEST(LessonReaders, a_folder_in_place_of_the_file_counts_as_missing)
{
    MessagesUnderTest t;
    // A folder with a file's name must be treated as not found, so each reader shows its own box:
    // two in total.
    std::filesystem::create_directory(t.dir.file("folder.txt"));
    LessonLines lines;
    CipheredFileGet(t.messages, t.dir.file("folder.txt"), lines);
    FileGet(t.messages, t.dir.file("folder.txt"), lines);
    EXPECT_EQ(t.boxes.shown.size(), 2u);
    EXPECT_EQ(lines.Count, 0);
}

TEST(LessonReaders, a_file_that_fails_to_read_is_logged_not_shown)
{
    // Reading the start of our own memory image fails with an I/O error, for root too.
    const std::string path = "/proc/self/mem";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no /proc on this system";
    MessagesUnderTest t;
    LessonLines lines;
    CipheredFileGet(t.messages, path, lines);
    FileGet(t.messages, path, lines);
    EXPECT_EQ(lines.Count, 0);
    EXPECT_TRUE(t.boxes.shown.empty());
    // Each reader logs its own wording and the error number, which is checked exactly as written.
    EXPECT_EQ(t.logLinesContaining("Error in CipheredFileGet : 57"), 1);
    EXPECT_EQ(t.logLinesContaining("Error in FileGet() reading: '" + path + "'  error=57"), 1);
}

TEST(CipheredFileGet, a_truncated_enciphered_file_keeps_what_survived)
{
    MessagesUnderTest t;
    const std::string whole = enciphered("alpha\r\nbravo charlie\r\n");
    LessonLines lines;
    // Cut after "alpha\r\nbravo": 12 bytes, 24 hex digits after the "?".
    CipheredFileGet(t.messages, t.write("cut.txt", whole.substr(0, 1 + 24)), lines);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"alpha", "bravo"}));
    // An odd cut leaves a half byte; the rest still reads.
    CipheredFileGet(t.messages, t.write("odd.txt", whole.substr(0, 1 + 25)), lines);
    // Only the first line is checked, since the half byte at the end may garble what follows it.
    EXPECT_EQ(lines.line(1), "alpha");
}

TEST(CipheredFileGet, line_breaks_after_the_hex_are_ignored)
{
    MessagesUnderTest t;
    LessonLines lines;
    // The CR LF after the hex must not be read as a broken hex digit.
    CipheredFileGet(t.messages, t.write("nl.txt", enciphered("alpha\r\nbravo") + "\r\n"), lines);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"alpha", "bravo"}));
}

TEST(CipheredFileGet, text_that_is_not_hex_is_logged)
{
    MessagesUnderTest t;
    LessonLines lines;
    CipheredFileGet(t.messages, t.write("bad.txt", "?4142ZZ43"), lines);
    // The decode failure is logged under HexToBinary's name and never shown in a box.
    EXPECT_EQ(t.logLinesContaining("Error in HexToBinary : 13"), 1);
    EXPECT_TRUE(t.boxes.shown.empty());
}

TEST(CipheredFileGet, reads_with_the_key_it_is_given)
{
    MessagesUnderTest t;
    std::string plain = "apple,pear,plum\r\n";
    std::string hex;
    cipher(plain, hex, "another");
    LessonLines lines;
    // The fourth argument is the key, and it must match the one the text was enciphered with.
    CipheredFileGet(t.messages, t.write("k.txt", "?" + hex), lines, "another");
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"apple,pear,plum"}));
}

TEST(splitCipheredText, tells_where_reading_stopped)
{
    LessonLines lines;
    const std::string text = "alpha\r\nab\r\nbravo\r\n";
    // The return value is the offset of the line that stopped reading: 7, just past "alpha\r\n",
    // where the two-character "ab" starts. Only "alpha" is kept.
    EXPECT_EQ(splitCipheredText(text, lines), 7u);
    EXPECT_EQ(lines.Count, 1);
}

} // namespace

TEST(CipherKey, an_empty_or_blank_setting_gives_the_built_in_key)
{
    // A setting of only spaces and tabs counts as blank. Any other text is used as it stands.
    EXPECT_EQ(usableCipherKey(""), kDefaultCipherKey);
    EXPECT_EQ(usableCipherKey("  \t"), kDefaultCipherKey);
    EXPECT_EQ(usableCipherKey("clinic key"), "clinic key");
}

namespace {

// A lesson of a usual size: a key that does not fit garbles a few bytes in every hundred.
std::string lessonText()
{
    std::string text;
    // Twelve rounds of three lines make the 36 lines the key tests below expect.
    for (int i = 0; i < 12; ++i)
        text += "cat,dog,cow,pig,hen\r\nsun,moon,star,sky,cloud\r\nred,blue,green,white,black\r\n";
    return text;
}

std::string encipheredWith(const std::string& key)
{
    std::string plain = lessonText();
    std::string hex;
    cipher(plain, hex, key);
    return "?" + hex;
}

} // namespace

TEST(CipheredFileGet, a_key_that_does_not_fit_opens_the_library_with_the_built_in_key_and_says_so_in_the_log)
{
    MessagesUnderTest t;
    LessonLines lines;
    // The file is enciphered with the built-in key but opened with another. The reader must fall
    // back to the built-in key, read all 36 lines, and note this once in the log without a box.
    CipheredFileGet(t.messages, t.write("lib.txt", encipheredWith(std::string(kDefaultCipherKey))), lines,
                    "not the key");
    ASSERT_EQ(lines.Count, 36);
    EXPECT_EQ(lines.line(1), "cat,dog,cow,pig,hen");
    EXPECT_EQ(lines.line(36), "red,blue,green,white,black");
    EXPECT_EQ(t.logLinesContaining("the built-in key was used"), 1);
    EXPECT_TRUE(t.boxes.shown.empty());
}

TEST(CipheredFileGet, a_lesson_that_no_key_opens_is_reported_never_read_as_an_empty_lesson)
{
    MessagesUnderTest t;
    LessonLines lines;
    const std::string path = t.write("other.txt", encipheredWith("someone else's key"));
    // Neither the given key nor the built-in one opens this file. The reader must show a box and
    // leave Count at 0, rather than return a garbled or empty lesson.
    CipheredFileGet(t.messages, path, lines, "not the key");
    EXPECT_EQ(lines.Count, 0);
    ASSERT_EQ(t.boxes.shown.size(), 1u);
    EXPECT_NE(t.boxes.shown[0].text.find("'" + path + "' could not be deciphered"), std::string::npos);
    EXPECT_EQ(t.boxes.shown[0].title, "Lesson cannot be read");
    // The key it was enciphered with still opens it.
    CipheredFileGet(t.messages, path, lines, "someone else's key");
    // The same file with its own key reads in full, so the failure above came from the key alone.
    EXPECT_EQ(lines.Count, 36);
}
