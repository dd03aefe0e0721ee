/*
 * Runs the lesson tool's make command on a CSV of items plus media in a source folder, then runs
 * its check command on what was written. The fixture writes three media files before each test,
 * and each make writes lesson.txt, about.txt and the copied media into the --into folder. A bad
 * row must exit with status 1, name the CSV line and leave no output folder; usage errors exit
 * with status 2.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "fakes/Fakes.h"
#include "fakes/LessonToolRun.h"
#include "maker/MadeLesson.h"
#include "sound/WaveFile.h"

using tutor::testing::readFile;
using tutor::testing::TempDir;
using tutor::testing::ToolRun;
using tutor::testing::runLessonTool;
using tutor::testing::writeFile;

namespace {

namespace fs = std::filesystem;

class LessonToolMake : public ::testing::Test {
protected:
    TempDir dir;
    std::string src() const { return dir.file("src"); }
    std::string into() const { return dir.file("made"); }

    void SetUp() override
    {
        fs::create_directory(src());
        writeFile(src() + "/tom.jpg", "\xFF\xD8\xFF\xE0 photo");
        writeFile(src() + "/anna.bmp", "BM" + std::string(40, '\0'));
        // Three samples at 8000 Hz, mono: enough for the tool to take the file as a recording.
        writeFile(src() + "/tom.wav", tutor::pcmWaveBytes({0, 100, -100}, 8000, 1));
    }

    ToolRun run(const std::vector<std::string>& args) { return runLessonTool(dir, args); }
};

TEST_F(LessonToolMake, writes_a_lesson_that_check_passes_for_every_kind)
{
    struct Case {
        std::string kind;
        std::string csv;
        std::string firstLine;
    };
    // In picture and sentence lines the recording sits in the twelfth field after empty ones; the
    // yes/no line puts it eleventh. The quoted "Anna, Lee" keeps its comma, and a naming line with
    // no recording ends at its last wrong choice.
    const std::vector<Case> cases = {
        {"picture-matching", "word,picture,recording\nTom,tom.jpg,tom.wav\n\"Anna, Lee\",anna.bmp,\n",
         "p:tom.jpg,Tom,\"Anna, Lee\",,,,,,,,,tom.wav\r\n"},
        {"naming", "word,picture,recording\nTom,tom.jpg,\nAnna,anna.bmp,tom.wav\n", "p:tom.jpg,Tom,Anna\r\n"},
        {"sentence", "word,picture,recording,sentence\naspirin,,tom.wav,I take an ____ at night.\ntea,,,A cup of ____.\n",
         "I take an ____ at night.,aspirin,tea,,,,,,,,,tom.wav\r\n"},
        {"yes-no", "word,picture,recording,sentence\nyes,,tom.wav,Is Tom your grandson?\n", "Is Tom your grandson?,yes,no,,,,,,,,tom.wav\r\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(into());
        writeFile(src() + "/items.csv", c.csv);
        // No library: the wrong choices come from the lesson's own words, so the lines are known.
        ToolRun r = run({"make", src(), "--into", into(), "--kind", c.kind, "--title", "Family", "--library",
                         dir.file("nolibrary")});
        ASSERT_EQ(r.status, 0) << c.kind << ": " << r.err;
        EXPECT_NE(r.out.find("wrote " + into() + "/lesson.txt"), std::string::npos) << r.out;
        const std::string lesson = readFile(into() + "/lesson.txt");
        // Only the first line is compared, up to and including its \r\n.
        EXPECT_EQ(lesson.substr(0, lesson.find('\n') + 1), c.firstLine) << c.kind;
        EXPECT_EQ(readFile(into() + "/about.txt"), "title=Family\nkind=" + c.kind + "\nenciphered=no\n");
        r = run({"check", into(), "lesson.txt"});
        EXPECT_EQ(r.status, 0) << c.kind << ": " << r.out << r.err;
        // check prints nothing for a lesson it passes.
        EXPECT_EQ(r.out, "");
    }

    // Enciphered, the same lesson still passes the check, and its media were copied.
    writeFile(src() + "/items.csv", "word,picture,recording\nTom,tom.jpg,tom.wav\nAnna,anna.bmp,\n");
    fs::remove_all(into());
    // Even with a trailing slash on --into, the tool's output shows single-slash paths.
    ToolRun r = run({"make", src(), "--into", into() + "/", "--enciphered"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("wrote " + into() + "/tom.wav\n"), std::string::npos) << r.out;
    // An enciphered lesson.txt begins with '?'.
    EXPECT_EQ(readFile(into() + "/lesson.txt").front(), '?');
    EXPECT_EQ(readFile(into() + "/tom.wav"), readFile(src() + "/tom.wav"));
    // With no --title, the title is the source folder's name, src.
    EXPECT_NE(readFile(into() + "/about.txt").find("title=src\n"), std::string::npos);
    r = run({"check", into(), "lesson.txt"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(LessonToolMake, a_bad_row_fails_with_its_line_and_writes_nothing)
{
    fs::create_directory(dir.file("outside"));
    writeFile(dir.file("outside/secret.jpg"), "\xFF\xD8");
    fs::create_symlink(dir.file("outside/secret.jpg"), src() + "/link.jpg");
    std::string many = "word,picture,recording\n";
    // i runs from 0 to kMaxMadeItems inclusive, which makes one row over the limit.
    for (int i = 0; i <= static_cast<int>(tutor::kMaxMadeItems); ++i)
        many += "w" + std::to_string(i) + ",tom.jpg,\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"word,picture,recording\nTom,missing.jpg,\n", "items.csv:2: missing.jpg is not in"},
        {"word,picture,recording\nTom,../outside/secret.jpg,\n", "items.csv:2: \"../outside/secret.jpg\" is not a file name inside"},
        {"word,picture,recording\nTom," + dir.file("outside/secret.jpg") + ",\n", "is not a file name inside"},
        {"word,picture,recording\nTom,link.jpg,\n", "items.csv:2: link.jpg is a link"},
        {"word,picture,recording\nTom,tom.jpg,tom.jpg\n", "is not a recording (.wav)"},
        {"word,picture,recording\nTom,tom.jpg,\n\n,tom.jpg,\n", "items.csv:4: the word is empty"},
        {"word,picture,recording\nTom,tom.jpg,,extra\n", "items.csv:2: 4 values"},
        {"word,picture\nTom,tom.jpg\n", "items.csv:1: the first row must be the header"},
        {"word,picture,recording\nTom,tom.jpg,\n", "at least one wrong choice"},
        {many, "a lesson holds at most 200"},
    };
    for (const auto& [csv, expected] : cases) {
        writeFile(src() + "/items.csv", csv);
        const ToolRun r = run({"make", src(), "--into", into(), "--library", dir.file("nolibrary")});
        EXPECT_EQ(r.status, 1) << expected;
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        // A failed make creates no output folder at all.
        EXPECT_FALSE(fs::exists(into())) << expected;
    }
    // Exit status 2 marks usage errors: an unknown kind, or no --into.
    EXPECT_EQ(run({"make", src(), "--into", into(), "--kind", "story"}).status, 2);
    EXPECT_EQ(run({"make", src()}).status, 2);
}

} // namespace
