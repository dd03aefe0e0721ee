/*
 * Runs the lessontool program as a separate process inside a temporary folder that each test gets
 * fresh, and checks its exit status, standard output and standard error. The commands covered are
 * encipher and decipher, lines and fields as the lesson reader splits them, check over a lesson
 * folder, diagnose of a spelling answer, and the help text and usage errors of every command.
 */
#include <gtest/gtest.h>

#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "fakes/Fakes.h"
#include "fakes/LessonToolRun.h"

using tutor::testing::readFile;
using tutor::testing::TempDir;
using tutor::testing::ToolRun;
using tutor::testing::runLessonTool;
using tutor::testing::writeFile;

namespace {

namespace fs = std::filesystem;

// Lesson fixtures, under the folder the build passes in as TUTOR_TEST_FIXTURES.
const std::string kFixtures = std::string(TUTOR_TEST_FIXTURES) + "/lessons";

// Each test gets its own TempDir, and run starts the tool on the given arguments with that folder.
class LessonTool : public ::testing::Test {
protected:
    TempDir dir;

    ToolRun run(const std::vector<std::string>& args) { return runLessonTool(dir, args); }
};

TEST_F(LessonTool, encipher_writes_the_known_form_and_decipher_gives_the_bytes_back)
{
    writeFile(dir.file("plain.txt"), "The cat sat.");
    ToolRun r = run({"encipher", dir.file("plain.txt"), dir.file("enc.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The exact enciphered text for the default key is pinned, so any change to the format fails
    // here.
    EXPECT_EQ(readFile(dir.file("enc.txt")), "?6C4A66212A7766222269792D");

    std::string bytes = "caf\xE9,\"x,y\",z\r\n\r\nline\rtwo\n";
    // The NUL is appended on its own because a string built from a literal stops at the first NUL.
    // The bytes also carry a non-ASCII letter, quotes, commas and every kind of line end, and "-"
    // sends the output to standard output, which must match byte for byte.
    bytes += std::string(1, '\0');
    writeFile(dir.file("odd.txt"), bytes);
    ASSERT_EQ(run({"encipher", dir.file("odd.txt"), dir.file("odd.enc")}).status, 0);
    r = run({"decipher", dir.file("odd.enc"), "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, bytes);
}

TEST_F(LessonTool, a_key_of_its_own_round_trips_and_differs)
{
    const std::string plain = readFile(kFixtures + "/wh.txt");
    ASSERT_EQ(run({"encipher", "--key", "secret", kFixtures + "/wh.txt", dir.file("a.enc")}).status, 0);
    ASSERT_EQ(run({"encipher", kFixtures + "/wh.txt", dir.file("b.enc")}).status, 0);
    // A key of its own must change the output, and the same key must give the plain text back.
    EXPECT_NE(readFile(dir.file("a.enc")), readFile(dir.file("b.enc")));
    const ToolRun r = run({"decipher", "--key", "secret", dir.file("a.enc"), "-"});
    EXPECT_EQ(r.out, plain);
}

struct BadCipher {
    std::string content;
    std::string complaint;
};

class LessonToolDecipher : public LessonTool, public ::testing::WithParamInterface<BadCipher> {};

// A refused input exits 1, names its complaint on standard error and leaves no output file behind.
TEST_P(LessonToolDecipher, refuses_what_is_not_an_enciphered_lesson)
{
    writeFile(dir.file("in.txt"), GetParam().content);
    const ToolRun r = run({"decipher", dir.file("in.txt"), dir.file("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(GetParam().complaint), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("out.txt")));
}

INSTANTIATE_TEST_SUITE_P(Table, LessonToolDecipher,
                         ::testing::Values(BadCipher{"apple,pear", "not enciphered"},
                                           BadCipher{"?41G2", "not hex digits"},
                                           BadCipher{"?414", "cut short"}));

TEST_F(LessonTool, lines_reads_as_the_program_does)
{
    // Without --story, reading stops at the first blank line; with it, blank lines are kept. CR LF
    // and LF both end a line, and an enciphered copy reads the same as the plain file.
    writeFile(dir.file("l.txt"), "alpha\r\n\r\nbravo\n");
    ToolRun r = run({"lines", dir.file("l.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "alpha\n");
    r = run({"lines", "--story", dir.file("l.txt")});
    EXPECT_EQ(r.out, "alpha\n\nbravo\n");

    ASSERT_EQ(run({"encipher", dir.file("l.txt"), dir.file("l.enc")}).status, 0);
    r = run({"lines", dir.file("l.enc")});
    EXPECT_EQ(r.out, "alpha\n");
}

TEST_F(LessonTool, lines_reports_the_programs_messages_on_standard_error)
{
    ToolRun r = run({"lines", dir.file("missing.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Can not find"), std::string::npos) << r.err;

    // With 1001 lines, the first 1000 still reach standard output, then the limit error fails the
    // run.
    std::string many;
    for (int i = 0; i < 1001; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    writeFile(dir.file("many.txt"), many);
    r = run({"lines", dir.file("many.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("exceed what CipheredFileGet can read"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1000);
}

TEST_F(LessonTool, fields_numbers_each_value)
{
    // Quotes group a comma into one value and are dropped unless --keep-quotes is given; an empty
    // line still has one empty value.
    ToolRun r = run({"fields", "a,\"b,c\",d"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1: a\n2: b,c\n3: d\n");
    r = run({"fields", "--keep-quotes", "a,\"b,c\",d"});
    EXPECT_EQ(r.out, "1: a\n2: \"b,c\"\n3: d\n");
    r = run({"fields", ""});
    EXPECT_EQ(r.out, "1: \n");
}

TEST_F(LessonTool, fields_prints_the_first_100_of_a_longer_line_and_fails)
{
    std::string line = "v1";
    for (int i = 2; i <= 101; ++i)
        line += ",v" + std::to_string(i);
    // With 101 values, the first 100 are printed, the run fails, and standard error names the
    // count.
    const ToolRun r = run({"fields", line});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 100);
    EXPECT_NE(r.out.find("100: v100\n"), std::string::npos);
    EXPECT_NE(r.err.find("101"), std::string::npos);
}

TEST_F(LessonTool, check_reports_each_problem_with_its_file_and_line)
{
    const ToolRun r = run({"check", kFixtures, "tutor6.txt", "tutor2.txt", "wh.txt", "level1.txt"});
    EXPECT_EQ(r.status, 1);
    const std::string at = kFixtures + "/";
    const std::vector<std::string> expected = {
        at + "tutor6.txt:2: missing media dog.bmp",
        at + "tutor6.txt:3: media name \"../secret.bmp\" leaves the lesson folder",
        at + "tutor6.txt:4: missing media Cow.bmp (the folder has cow.bmp; letter case differs)",
        at + "tutor2.txt:3: a line shorter than 5 characters ends the lesson here; the lines after it are never read",
        at + "wh.txt:2: missing media What2.wav",
        at + "wh.txt:2: missing media How2.wav",
        at + "level1.txt:4: 101 values; a line may hold at most 100",
    };
    for (const auto& line : expected)
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n---\n" << r.out;
    // Ten lines in all, so besides the seven pinned above only three more may appear.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10) << r.out;
}

TEST_F(LessonTool, check_refuses_names_outside_the_folder)
{
    const std::string folder = dir.file("lessons");
    fs::create_directory(folder);
    // Four lines whose media names cannot be in the folder: an absolute path, a drive path, a path
    // that climbs out through a subfolder, and an empty name. Each must be reported, and none as
    // missing media.
    writeFile(folder + "/tutor1.txt",
              "p:/etc/hostname.bmp,a,b,c\r\nC:\\pics\\cat.bmp,a,b,c\r\np:sub/../../x.wav,a,b\r\np:,a,b,c,d\r\n");
    const ToolRun r = run({"check", folder, "tutor1.txt"});
    EXPECT_EQ(r.status, 1);
    for (int line = 1; line <= 4; ++line)
        EXPECT_NE(r.out.find("tutor1.txt:" + std::to_string(line) + ": "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("missing media"), std::string::npos) << r.out;
}

class LessonToolFolder : public LessonTool {
protected:
    std::string folder;

    void SetUp() override
    {
        // Builds a folder that passes: each catalogue lesson as a one-line file, the WH lesson
        // enciphered from the fixture's first line, and a short three-sample wave for each
        // question word that line needs.
        folder = dir.file("lessons");
        fs::create_directory(folder);
        for (const char* stem : {"tutor1", "tutor2", "tutor6", "tutor7", "tutor5", "tutor3a", "tutor4a", "tutor8",
                                 "level1", "level2", "level3", "level4", "funct1", "funct2", "funct3", "funct4",
                                 "funct5", "funct6", "ant1", "ant2", "syn1", "syn2", "syn3", "hom1", "hom2", "hom3",
                                 "hom4"})
            writeFile(folder + "/" + stem + ".txt", "apple,pear,plum,peach\r\n");
        // The WH lesson enciphered, as it ships; only its first line, whose recordings exist.
        const std::string wh = readFile(kFixtures + "/wh.txt");
        // The first line is kept with its line end.
        writeFile(dir.file("wh1.txt"), wh.substr(0, wh.find('\n') + 1));
        EXPECT_EQ(run({"encipher", dir.file("wh1.txt"), folder + "/wh.txt"}).status, 0);
        for (const char* word : {"Who", "What", "Where", "Why", "When", "How"})
            writeFile(folder + "/" + word + "1.wav", tutor::pcmWaveBytes({0, 100, -100}, 8000, 1));
    }
};

TEST_F(LessonToolFolder, a_complete_folder_passes)
{
    const ToolRun r = run({"check", folder});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(LessonToolFolder, a_missing_catalogue_file_is_reported_unless_files_are_named)
{
    fs::remove(folder + "/hom3.txt");
    fs::remove(folder + "/Why1.wav");
    ToolRun r = run({"check", folder});
    EXPECT_EQ(r.status, 1);
    // Exactly these two reports, so the rest of the folder must pass.
    EXPECT_EQ(r.out, folder + "/hom3.txt: lesson file missing\n" + folder + "/wh.txt:1: missing media Why1.wav\n");
    // Naming a file checks only that file, so the missing catalogue entries are not reported.
    r = run({"check", folder, "tutor1.txt"});
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(LessonToolFolder, an_oversized_lesson_is_reported)
{
    // 65001 bytes on one long line; the report states the size.
    writeFile(folder + "/tutor5.txt", std::string(65001, 'x'));
    const ToolRun r = run({"check", folder});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("tutor5.txt: 65001 bytes"), std::string::npos) << r.out;
}

class LessonToolHelp : public LessonTool, public ::testing::WithParamInterface<std::string> {};

TEST_P(LessonToolHelp, every_command_explains_itself)
{
    const ToolRun r = run({GetParam(), "--help"});
    EXPECT_EQ(r.status, 0);
    // rfind from position 0 can only match at the start, so this checks that the help text begins
    // with the usage line.
    EXPECT_EQ(r.out.rfind("usage: lessontool " + GetParam(), 0), 0u) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, LessonToolHelp,
                         ::testing::Values("encipher", "decipher", "lines", "fields", "check", "diagnose", "make"));

TEST_F(LessonTool, usage_errors_go_to_standard_error_with_a_failing_status)
{
    // No command, an unknown one, a missing file, an unknown option, check without a folder, an
    // empty key, diagnose with one word, --words without its file, and a word list that cannot be
    // read.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"bogus"}, {"encipher", "onlyone"}, {"lines", "--frobnicate", "x"},
                                               {"check"}, {"encipher", "--key", "", "a", "b"},
                                               {"diagnose", "table"}, {"diagnose", "--words"},
                                               {"diagnose", "--words", "/nonexistent/words", "cat", "cap"}}) {
        const ToolRun r = run(args);
        EXPECT_NE(r.status, 0);
        // Usage errors print nothing on standard output; a bare --help succeeds.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
    EXPECT_EQ(run({"--help"}).status, 0);
}

} // namespace

namespace {

TEST_F(LessonTool, diagnose_names_the_kind_alone_on_the_first_line)
{
    // Words of the therapist's own list count as real words.
    writeFile(dir.file("words"), "zorp\nGrandad\n");
    // Each run prints the kind, a score with two decimals, and the same score as a percentage.
    // Case and outer spaces do not count against the answer, a last answer repeating an earlier
    // one is perseveration, a word on the --words list counts as real, and an empty answer is no
    // response.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"diagnose", "table", "tabel"}, "transposition\n0.80\n80% of the letters in place\n"},
        {{"diagnose", "Table", " table "}, "correct\n1.00\n100% of the letters in place\n"},
        {{"diagnose", "cat", "dog", "bread", "dog"}, "perseveration\n0.00\n0% of the letters in place\n"},
        {{"diagnose", "--words", dir.file("words"), "zora", "zorp"}, "real-word\n0.75\n75% of the letters in place\n"},
        {{"diagnose", "table", ""}, "no-response\n0.00\n0% of the letters in place\n"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1] << " / " << c.args.back();
    }
}

TEST_F(LessonTool, fields_takes_a_line_that_starts_with_a_dash_after_two_dashes)
{
    // Two dashes end the options, so the line may begin with a dash.
    const ToolRun r = run({"fields", "--", "-5,x"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1: -5\n2: x\n");
}

} // namespace

TEST_F(LessonTool, check_fails_on_broken_lessons_with_a_line_per_fault)
{
    const std::string folder = dir.file("broken");
    fs::create_directory(folder);
    writeFile(folder + "/good.wav", tutor::pcmWaveBytes({0, 1, 2}, 8000, 1));
    writeFile(folder + "/fake.wav", "not a wave");
    writeFile(folder + "/fake.bmp", "not a picture");
    // Each case writes one lesson, checks only that file, and expects exit 1 with its fault,
    // prefixed by the folder path, on standard output.
    struct Case {
        const char* file;
        std::string text;
        std::string expected;
    } cases[] = {
        {"tutor1.txt", "cat,,dog,cow,pig\r\n", "tutor1.txt:1: the exercise has no answer"},
        {"tutor2.txt", "cat,\"cat,dog,cow\r\n", "tutor2.txt:1: unbalanced double quote"},
        {"tutor5.txt", "", "tutor5.txt: the file is empty"},
        {"tutor7.txt", " \r\n\r\n", "tutor7.txt: the file is empty"},
        {"tutor8.txt", "apple,pear,plum\rbanana,kiwi,lime\r", "tutor8.txt: lines end in CR alone"},
        {"funct1.txt", "p:fake.wav,cat,dog,cow\r\n", "funct1.txt:1: media fake.wav cannot be decoded"},
        {"funct2.txt", "p:fake.bmp,cat,dog,cow\r\n", "funct2.txt:1: media fake.bmp cannot be decoded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(folder + "/" + c.file, c.text);
        const ToolRun r = run({"check", folder, c.file});
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find(folder + "/" + c.expected), std::string::npos) << r.out;
    }
    // Sound media that decode pass.
    writeFile(folder + "/funct3.txt", "p:good.wav,cat,dog,cow\r\n");
    // A wave that decodes passes, so the faults above come from the fake contents, not from naming
    // media.
    const ToolRun good = run({"check", folder, "funct3.txt"});
    EXPECT_EQ(good.status, 0) << good.out;
}
