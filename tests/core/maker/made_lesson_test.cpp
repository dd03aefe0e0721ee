/*
 * Tests the lesson maker's model and the client lesson folders. It covers writing each lesson kind
 * as lines and reading them back, naming every fault, saving without harming an older lesson,
 * copying media in, choosing wrong answers, gathering library words, and making, listing and
 * deleting folders for one client. The format suite saves each lesson both plain and enciphered
 * and reads it through the program's lesson reader as well as readMadeLesson, so the two must
 * agree. Save failures are forced through the SafeFile fault hook, and distractor order is made
 * visible by a draw that always returns its lower bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "base/CdvFields.h"
#include "base/SafeFile.h"
#include "content/LessonFiles.h"
#include "fakes/Fakes.h"
#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"

using namespace tutor;
using tutor::testing::readFile;
using tutor::testing::TempDir;

namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Keeps only the permission bits, so results compare with 0600 or 0700 whatever the file type.
    return st.st_mode & 0777;
}

// Builds a MadeItem; wrong becomes the distractors, and sentence stays empty for kinds without
// one.
MadeItem item(std::string word, std::string picture, std::string recording, std::vector<std::string> wrong,
              std::string sentence = {})
{
    MadeItem i;
    i.word = std::move(word);
    i.picture = std::move(picture);
    i.recording = std::move(recording);
    i.distractors = std::move(wrong);
    i.sentence = std::move(sentence);
    return i;
}

// The lines each kind writes, exactly as the library's lessons of that kind are written.
struct FormatCase {
    MadeLessonKind kind;
    std::vector<MadeItem> items;
    std::string lines;
};

class MadeLessonFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MadeLessonFormat, writes_library_lines_and_reads_back_the_same_lesson)
{
    MadeLesson lesson;
    lesson.title = "Family";
    lesson.kind = GetParam().kind;
    lesson.items = GetParam().items;
    ASSERT_EQ(lessonProblems(lesson), std::vector<std::string>());
    EXPECT_EQ(lessonLinesText(lesson), GetParam().lines);

    TempDir dir;
    // Every named picture and recording gets a file, since a save refuses a lesson that names a
    // file not in its folder.
    for (const auto& i : lesson.items)
        for (const auto& n : {i.picture, i.recording})
            if (!n.empty())
                writeFile(dir.file(n), "media");
    for (const bool enciphered : {false, true}) {
        lesson.enciphered = enciphered;
        MakerError error;
        ASSERT_TRUE(saveMadeLesson(dir.path(), lesson, kDefaultCipherKey, &error)) << error.text;
        const std::string bytes = readFile(dir.file(kLessonFileName));
        // An enciphered lesson.txt begins with '?'; a plain one never does.
        EXPECT_EQ(bytes.front() == '?', enciphered);
        // What the program's reader keeps is every line, as written.
        LessonLines lines;
        splitCipheredText(lessonText(bytes, kDefaultCipherKey), lines);
        // The reader keeps one line per item, no more and no fewer.
        EXPECT_EQ(lines.Count, static_cast<int>(lesson.items.size()));

        const auto back = readMadeLesson(dir.path(), kDefaultCipherKey, &error);
        ASSERT_TRUE(back) << error.text;
        EXPECT_EQ(back->title, "Family");
        EXPECT_EQ(back->kind, lesson.kind);
        EXPECT_EQ(back->enciphered, enciphered);
        // The title, kind and enciphered flag come back along with the lines, so the note beside
        // lesson.txt is read back too.
        EXPECT_EQ(lessonLinesText(*back), GetParam().lines);
    }
}

// Yes/no words are written in lower case, with the other answer as the one wrong choice, and text
// holding a comma is quoted. Picture and sentence lines put the recording in the twelfth field and
// yes/no lines in the eleventh; a line without a recording ends at its last value.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MadeLessonFormat,
    ::testing::Values(
        FormatCase{MadeLessonKind::PictureMatching,
                   {item("Tom", "tom.jpg", "tom.wav", {"Tim", "Tara", "Ted"}), item("Anna", "anna.png", "", {"Alan"})},
                   "p:tom.jpg,Tom,Tim,Tara,Ted,,,,,,,tom.wav\r\np:anna.png,Anna,Alan\r\n"},
        FormatCase{MadeLessonKind::Naming,
                   {item("dog", "rex.bmp", "", {}), item("Elm Road, 5", "street.jpg", "street.wav", {"Oak Lane"})},
                   "p:rex.bmp,dog\r\np:street.jpg,\"Elm Road, 5\",Oak Lane,,,,,,,,,street.wav\r\n"},
        FormatCase{MadeLessonKind::Sentence,
                   {item("aspirin", "", "pill.wav", {"apple", "anchor"}, "I take an ____ for my head.")},
                   "I take an ____ for my head.,aspirin,apple,anchor,,,,,,,,pill.wav\r\n"},
        FormatCase{MadeLessonKind::YesNo,
                   {item("Yes", "", "q1.wav", {}, "Is your grandson called Tom?"),
                    item("no", "", "", {}, "Do you live in Paris, France?")},
                   "Is your grandson called Tom?,yes,no,,,,,,,,q1.wav\r\n\"Do you live in Paris, France?\",no,yes\r\n"}));

TEST(MadeLessonProblems, each_fault_is_named_for_the_therapist)
{
    struct Case {
        MadeLessonKind kind;
        MadeItem item;
        std::string expected; // part of the first problem
    };
    // Each item holds a single fault, so the first problem must name it. A naming word like
    // notes.txt, or a sentence like f:story.txt, is refused because the line would read it as a
    // file name.
    const std::vector<Case> cases = {
        {MadeLessonKind::PictureMatching, item("", "a.bmp", "", {"b"}), "the word is empty"},
        {MadeLessonKind::PictureMatching, item("cat", "", "", {"b"}), "a picture is needed"},
        {MadeLessonKind::PictureMatching, item("cat", "../cat.bmp", "", {"b"}), "is not a picture file name"},
        {MadeLessonKind::PictureMatching, item("cat", "/etc/cat.bmp", "", {"b"}), "is not a picture file name"},
        {MadeLessonKind::PictureMatching, item("cat", "cat.bmp", "sub/x.wav", {"b"}), "is not a recording file name"},
        {MadeLessonKind::PictureMatching, item("cat", "cat.bmp", "", {}), "at least one wrong choice"},
        {MadeLessonKind::PictureMatching, item("ca\"t", "cat.bmp", "", {"b"}), "double quote"},
        {MadeLessonKind::PictureMatching, item("cat", "cat.bmp", "", {"Cat"}), "is the word or another"},
        {MadeLessonKind::PictureMatching, item("cat", "cat.bmp", "", {"a", "b", "c", "d"}), "at most three"},
        {MadeLessonKind::Naming, item("notes.txt", "cat.bmp", "", {}), "would be read as a file name"},
        {MadeLessonKind::Sentence, item("tea", "", "", {"cup"}, "A cup of tea."), "has no gap"},
        {MadeLessonKind::Sentence, item("tea", "cup.bmp", "", {"cup"}, "A cup of ____."), "shows no pictures"},
        {MadeLessonKind::Sentence, item("tea", "", "", {"cup"}, "f:story.txt"), "would be read as a file name"},
        {MadeLessonKind::YesNo, item("maybe", "", "", {}, "Is it Monday?"), "\"yes\" or \"no\""},
        {MadeLessonKind::YesNo, item("yes", "", "", {}, "  "), "the question is empty"},
    };
    for (const Case& c : cases) {
        MadeLesson lesson;
        lesson.title = "T";
        lesson.kind = c.kind;
        lesson.items = {c.item};
        const auto problems = lessonProblems(lesson);
        ASSERT_FALSE(problems.empty()) << c.expected;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
        // Each problem starts with the item's number, counted from 1.
        EXPECT_EQ(problems.front().rfind("Item 1: ", 0), 0u) << problems.front();
    }

    MadeLesson big;
    big.title = "Many";
    big.kind = MadeLessonKind::Naming;
    // One item over kMaxMadeItems is refused and exactly kMaxMadeItems passes, so the limit is
    // inclusive.
    big.items.assign(kMaxMadeItems + 1, item("cat", "cat.bmp", "", {}));
    ASSERT_FALSE(lessonProblems(big).empty());
    EXPECT_NE(lessonProblems(big).front().find("at most 200"), std::string::npos);
    big.items.resize(kMaxMadeItems);
    EXPECT_TRUE(lessonProblems(big).empty());
    // A line break in the title is a problem too, since the note keeps the title on one title=
    // line.
    big.title = "Line\nbreak";
    EXPECT_FALSE(lessonProblems(big).empty());
}

TEST(MadeLessonSave, a_failed_save_leaves_the_old_lesson_whole_and_files_are_owner_only)
{
    TempDir dir;
    const std::string folder = dir.file("lesson");
    MadeLesson lesson;
    lesson.title = "Old";
    lesson.kind = MadeLessonKind::Naming;
    lesson.items = {item("cat", "cat.bmp", "", {})};
    fs::create_directory(folder);
    // The named picture must be in the folder for the first save to succeed.
    writeFile(folder + "/cat.bmp", "BM");
    MakerError error;
    ASSERT_TRUE(saveMadeLesson(folder, lesson, kDefaultCipherKey, &error)) << error.text;
    const std::string before = readFile(folder + "/" + kLessonFileName);
    // Both written files are owner read-write only.
    EXPECT_EQ(modeOf(folder + "/" + kLessonFileName), 0600u);
    EXPECT_EQ(modeOf(folder + "/" + kLessonNoteName), 0600u);

    lesson.title = "New";
    lesson.items.push_back(item("dog", "cat.bmp", "", {}));
    for (const auto step : {SafeFile::Step::Write, SafeFile::Step::Flush, SafeFile::Step::Rename}) {
        // The hook fails only the step under test; it is cleared right after the save so the reads
        // below run normally.
        SafeFile::setFaultHook([&](SafeFile::Step s, int) { return s == step; });
        EXPECT_FALSE(saveMadeLesson(folder, lesson, kDefaultCipherKey, &error));
        SafeFile::setFaultHook({});
        EXPECT_NE(error.text.find("could not be saved"), std::string::npos) << error.text;
        // A failure at write, flush or rename leaves the old lesson.txt byte for byte, and the
        // note too, since the title read back is still Old.
        EXPECT_EQ(readFile(folder + "/" + kLessonFileName), before);
        const auto back = readMadeLesson(folder, kDefaultCipherKey, &error);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->title, "Old");
        EXPECT_EQ(back->items.size(), 1u);
    }
    // A lesson naming a file that is not in its folder is not saved at all.
    lesson.items.push_back(item("cow", "cow.bmp", "", {}));
    // Refused before anything is written: the error names the missing file and the old lesson
    // stays.
    EXPECT_FALSE(saveMadeLesson(folder, lesson, kDefaultCipherKey, &error));
    EXPECT_NE(error.text.find("cow.bmp"), std::string::npos);
    EXPECT_EQ(readFile(folder + "/" + kLessonFileName), before);
}

TEST(MadeLessonMedia, copies_under_a_safe_name_and_never_overwrites_a_different_file)
{
    TempDir dir;
    fs::create_directory(dir.file("from"));
    writeFile(dir.file("from/Tom at the sea.JPG"), "one");
    writeFile(dir.file("from/other.txt"), "x");
    MakerError error;
    const std::string into = dir.file("lesson");
    // Spaces become underscores and the extension keeps its case.
    EXPECT_EQ(copyMediaInto(into, dir.file("from/Tom at the sea.JPG"), &error), "Tom_at_the_sea.JPG");
    EXPECT_EQ(modeOf(into + "/Tom_at_the_sea.JPG"), 0600u);
    // The same file again is the same copy; another file of that name gets a name of its own.
    EXPECT_EQ(copyMediaInto(into, dir.file("from/Tom at the sea.JPG"), &error), "Tom_at_the_sea.JPG");
    writeFile(dir.file("from/Tom at the sea.JPG"), "two");
    // Same name but new content: the copy gets -2 before the extension, and the first copy keeps
    // its bytes.
    EXPECT_EQ(copyMediaInto(into, dir.file("from/Tom at the sea.JPG"), &error), "Tom_at_the_sea-2.JPG");
    EXPECT_EQ(readFile(into + "/Tom_at_the_sea.JPG"), "one");
    // A file of a kind lessons do not use, and a missing file, both give no name.
    EXPECT_FALSE(copyMediaInto(into, dir.file("from/other.txt"), &error));
    EXPECT_FALSE(copyMediaInto(into, dir.file("from/missing.wav"), &error));
}

TEST(MadeLessonDistractors, prefer_same_first_letter_and_length_then_lesson_words_then_library)
{
    // A scripted draw that always takes the first candidate shows the order of the tiers.
    const RandomDraw first = [](int low, int) { return low; };
    const std::vector<std::string> lesson = {"Tom", "Anna", "garden", "Tim"};
    const std::vector<std::string> library = {"tea", "television", "cat", "top", "Tom", "a\"b", "notes.txt"};
    // Tier one for Tom is words with its first letter, in either case, and its length: Tim from
    // the lesson, then tea and top from the library. Tom itself and the longer television are
    // passed over.
    EXPECT_EQ(chooseDistractors("Tom", lesson, library, 3, first), (std::vector<std::string>{"Tim", "tea", "top"}));
    // Too few of the first tier: the lesson's other words come next, then library words of
    // similar length; the word itself, repeats and unusable values never.
    EXPECT_EQ(chooseDistractors("Anna", lesson, library, 3, first),
              (std::vector<std::string>{"Tom", "garden", "Tim"}));
    // With dog as the only lesson word, library words of about its length follow: tea, cat, top.
    // Neither a"b nor notes.txt is offered.
    EXPECT_EQ(chooseDistractors("dog", {"dog"}, library, 3, first), (std::vector<std::string>{"tea", "cat", "top"}));
    EXPECT_TRUE(chooseDistractors("x", {}, {}, 3, first).empty());

    // Random draws stay inside what was offered, with no repeats.
    RandomNumbers random;
    random.seed(7);
    for (int n = 0; n < 50; ++n) {
        // drawsFrom adapts the seeded RandomNumbers to a RandomDraw; seed 7 makes the 50 runs
        // repeatable.
        const auto chosen = chooseDistractors("Tom", lesson, library, 3, drawsFrom(random));
        ASSERT_EQ(chosen.size(), 3u);
        EXPECT_EQ(std::set<std::string>(chosen.begin(), chosen.end()).size(), 3u);
        for (const auto& w : chosen)
            EXPECT_NE(w, "Tom");
    }

    MadeLesson yesNo;
    yesNo.kind = MadeLessonKind::YesNo;
    yesNo.items = {item("Yes", "", "", {}, "Q?"), item("no", "", "", {}, "Q?")};
    // For yes/no, each item's single wrong choice is the other answer in lower case, and the
    // library is not used.
    fillDistractors(yesNo, library, first);
    EXPECT_EQ(yesNo.items[0].distractors, std::vector<std::string>{"no"});
    EXPECT_EQ(yesNo.items[1].distractors, std::vector<std::string>{"yes"});
}

TEST(MadeLessonDistractors, library_words_come_from_the_word_and_sentence_lessons)
{
    TempDir dir;
    writeFile(dir.file("tutor6.txt"), "p:dog.bmp,dog,cat,horse,cow,puppy,,,,,,t6_01a.wav\r\n");
    writeFile(dir.file("tutor1.txt"), "A,A,H,R,V\r\n");
    writeFile(dir.file("funct1.txt"), "bus1.bmp,6:45,timetable,7:30,x\r\n");
    tutor::testing::FakeMessageBoxes boxes;
    tutor::testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    // Only words from the picture line's second to fifth fields are expected; puppy, in the sixth
    // field, is not, and the other two files give no words.
    auto words = libraryWords(messages, dir.path(), kDefaultCipherKey);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"cat", "cow", "dog", "horse"}));
}

TEST(ClientLessonFolders, names_from_titles_stay_inside_the_client_folder)
{
    // Runs of anything but ASCII letters and digits become one dash, and names are lower-cased and
    // trimmed at the ends. ".." and the empty title become lesson, and long titles are cut to 40
    // characters.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Grandchildren's names", "grandchildren-s-names"},
        {"../../etc/passwd", "etc-passwd"},
        {"/root", "root"},
        {"..", "lesson"},
        {"Café & Tea", "caf-tea"},
        {"", "lesson"},
        {std::string(100, 'a'), std::string(40, 'a')},
    };
    for (const auto& [title, name] : names)
        EXPECT_EQ(folderNameForTitle(title), name) << title;

    TempDir dir;
    EXPECT_EQ(clientLessonsFolder(dir.path(), "12"), dir.path() + "/lessons/12/");
    // A client number like ../1, or an empty one, gives an empty path.
    EXPECT_EQ(clientLessonsFolder(dir.path(), "../1"), "");
    EXPECT_EQ(clientLessonsFolder(dir.path(), ""), "");

    MakerError error;
    const auto first = createLessonFolder(dir.path(), "12", "My street", &error);
    const auto second = createLessonFolder(dir.path(), "12", "My street!", &error);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, dir.path() + "/lessons/12/my-street/");
    // My street! makes the same name, so the second folder gets -2.
    EXPECT_EQ(*second, dir.path() + "/lessons/12/my-street-2/");
    EXPECT_EQ(modeOf(*first), 0700u);
    // Both the lesson folder and the lessons folder above it are owner-only, 0700.
    EXPECT_EQ(modeOf(dir.path() + "/lessons"), 0700u);
    EXPECT_FALSE(createLessonFolder(dir.path(), "1/../2", "x", &error));
}

TEST(ClientLessonFolders, lists_and_deletes_only_the_clients_own_lessons)
{
    TempDir dir;
    MakerError error;
    auto make = [&](const std::string& number, const std::string& title, MadeLessonKind kind) {
        const auto folder = createLessonFolder(dir.path(), number, title, &error);
        MadeLesson lesson;
        lesson.title = title;
        lesson.kind = kind;
        lesson.items = {item("yes", "", "", {}, "Is it sunny?")};
        EXPECT_TRUE(saveMadeLesson(*folder, lesson, kDefaultCipherKey, &error)) << error.text;
        return *folder;
    };
    const std::string zoo = make("3", "zoo questions", MadeLessonKind::YesNo);
    const std::string apple = make("3", "Apple questions", MadeLessonKind::YesNo);
    make("4", "Another client's", MadeLessonKind::YesNo);
    fs::create_directories(dir.file("lessons/3/empty-folder"));
    // Neither of these folders holds a lesson, so the list must skip both.
    fs::create_directories(dir.file("lessons/3/.import-abc123"));

    auto list = listClientLessons(dir.path(), "3");
    // Only client 3's two lessons appear, with Apple questions before zoo questions.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "Apple questions");
    EXPECT_EQ(list[0].folder, apple);
    EXPECT_EQ(list[0].kind, MadeLessonKind::YesNo);
    EXPECT_EQ(list[1].title, "zoo questions");

    // Anything but a lesson folder directly inside the client's own lessons folder is refused.
    fs::create_directories(dir.file("outside"));
    fs::create_directory_symlink(dir.file("outside"), dir.file("lessons/3/link"));
    // Each path is refused: another client's lesson, the client's own lessons folder, a .. path
    // reaching client 4, a link to a folder outside, the outside folder itself, and /.
    for (const std::string& bad : {dir.file("lessons/4/another-client-s"), dir.file("lessons/3"),
                                   dir.file("lessons/3/../4/another-client-s"), dir.file("lessons/3/link"),
                                   dir.file("outside"), std::string("/")}) {
        EXPECT_FALSE(deleteClientLesson(dir.path(), "3", bad, &error)) << bad;
    }
    // The refusals deleted nothing: neither the other client's lesson nor the link's target is
    // gone.
    EXPECT_TRUE(fs::exists(dir.file("lessons/4/another-client-s/lesson.txt")));
    EXPECT_TRUE(fs::exists(dir.file("outside")));
    EXPECT_TRUE(deleteClientLesson(dir.path(), "3", zoo, &error)) << error.text;
    EXPECT_FALSE(fs::exists(zoo));
    list = listClientLessons(dir.path(), "3");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].folder, apple);
}

} // namespace
