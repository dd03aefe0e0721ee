/*
 * Tests for building a review lesson out of items drawn from several lessons, and for the session
 * that plays it. Library keeps lessons in memory and gives buildReviewLesson its two callbacks:
 * one finds a lesson by stem and one reads its lines. The result's composed lines and per-line
 * sources are then compared item by item. Later tests hand a ComposedLesson straight to a
 * LessonSession, and the last test checks the labels and count line shown for review items.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/SessionHarness.h"
#include "reviewlesson/ReviewLesson.h"

namespace tutor {
namespace {

using testing::SessionHarness;

// Lessons in memory, by file stem: their catalogue rows and lines.
struct Library {
    std::map<std::string, std::pair<LessonInfo, std::vector<std::string>>> lessons;

    // Builds the catalogue row. The title falls back to "Lesson " plus the stem when none is
    // given, and the prompt names the stem, so a test can tell which lesson a review took its
    // prompt from.
    void add(const std::string& stem, std::vector<std::string> lines, int multipleChoice = 1, int graphic = 1,
             const std::string& title = "")
    {
        LessonInfo info;
        info.FileStem = stem;
        info.Title = title.empty() ? "Lesson " + stem : title;
        info.IsMultipleChoice = static_cast<std::int16_t>(multipleChoice);
        info.IsGraphic = static_cast<std::int16_t>(graphic);
        info.Prompt = "the prompt of " + stem;
        lessons[stem] = {info, std::move(lines)};
    }
    // The returned callback captures this, so the Library must outlive every call made through it.
    // A stem not in the map gives nullopt, which is how tests make an item whose lesson is gone. A
    // found stem gets a path and media folder built from it: "farm" gives "/lib/farm.txt" and
    // "/lib/farm/".
    FindReviewLesson finder() const
    {
        return [this](const std::string& stem) -> std::optional<ReviewSourceLesson> {
            auto it = lessons.find(stem);
            if (it == lessons.end())
                return std::nullopt;
            return ReviewSourceLesson{it->second.first, "/lib/" + stem + ".txt", "/lib/" + stem + "/"};
        };
    }
    // Copies the stored lines in order and counts them. lessons.at throws for an unknown stem, so
    // this reader expects sources that finder produced.
    ReadReviewLesson reader() const
    {
        return [this](const ReviewSourceLesson& source) -> std::optional<LessonLines> {
            LessonLines lines;
            for (const std::string& l : lessons.at(source.info.FileStem).second) {
                lines.Lines.push_back(l);
                ++lines.Count;
            }
            return lines;
        };
    }
};

ReviewItem item(const std::string& lesson, const std::string& cue, const std::string& answer)
{
    ReviewItem i;
    i.lessonFile = lesson;
    i.cue = cue;
    i.answer = answer;
    return i;
}

// Element 0 is skipped. The tests treat entry n of the lines, and sources[n], as belonging to the
// n-th played item, so index 0 comes before the first item.
std::vector<std::string> linesOf(const ReviewLesson& r)
{
    return {r.composed.lines.Lines.begin() + 1, r.composed.lines.Lines.end()};
}

// Same offset as linesOf: sources[0] is not an item's source.
std::vector<std::string> lessonsOf(const ReviewLesson& r)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < r.composed.sources.size(); ++i)
        out.push_back(r.composed.sources[i].lessonFile);
    return out;
}

TEST(ReviewLesson, each_item_is_its_own_line_from_its_own_lesson_in_the_order_given)
{
    Library lib;
    lib.add("cats", {"p:cat.bmp,cat,dog,cow,pig", "p:cow.bmp,cow,cat,dog,pig"});
    lib.add("farm", {"p:hen.bmp,hen,cat,dog,pig", "p:cat.bmp,cat,hen,ram,ewe"});
    // The same cue and answer in two lessons are two items, each from its own lesson.
    const ReviewLesson r = buildReviewLesson(
        1, {item("farm", "p:cat.bmp", "cat"), item("cats", "p:cow.bmp", "cow"), item("cats", "p:cat.bmp", "cat")},
        lib.finder(), lib.reader());
    // Lines follow the order of the items, not grouped by lesson. Farm's cat line comes first,
    // then cats' cow line and cat line, even though cow is second in the cats file.
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"p:cat.bmp,cat,hen,ram,ewe", "p:cow.bmp,cow,cat,dog,pig",
                                                    "p:cat.bmp,cat,dog,cow,pig"}));
    EXPECT_EQ(lessonsOf(r), (std::vector<std::string>{"farm", "cats", "cats"}));
    ASSERT_EQ(r.composed.sources.size(), 4u);
    EXPECT_EQ(r.composed.sources[1].mediaFolder, "/lib/farm/");
    EXPECT_EQ(r.composed.sources[2].mediaFolder, "/lib/cats/");
    EXPECT_EQ(r.composed.sources[1].lessonTitle, "Lesson farm");
    EXPECT_EQ(r.itemsPlayed, 3);
    EXPECT_TRUE(r.leftOut.empty());
    // The review's own row is titled Review. Its answer type and prompt come from the first item,
    // which here is from farm.
    EXPECT_EQ(r.lesson.Title, "Review");
    EXPECT_EQ(r.lesson.IsMultipleChoice, 1);
    EXPECT_EQ(r.lesson.IsGraphic, 1);
    EXPECT_EQ(r.lesson.Prompt, "the prompt of farm");
}

TEST(ReviewLesson, finds_the_line_of_an_item_by_module)
{
    struct Row {
        const char* what;
        int module;
        std::vector<std::string> lessonLines;
        std::string lessonTitle;
        ReviewItem wanted;
        std::vector<std::string> lines; // played
        int whType;
    };
    // Each row finds one item in a one-lesson library. Cues match whatever the letter case: "THE
    // DOG" finds "the dog". Under module 2 an empty cue field takes the cue from the line above,
    // quoted when it holds a comma. Under module 3 an item brings the following lines whose first
    // field is empty, stopping at the next story. Under module 15 "What fell?" is the second
    // question field, so the played line gains a last field 2 and its source keeps whType 2.
    const std::vector<Row> rows = {
        {"played in capitals", 2, {"cat,cat,dog", "the dog,dog,cat"}, "", item("x", "THE DOG", "DOG"), {"the dog,dog,cat"}, 0},
        {"an empty cue field shows the cue above it, which the line then carries",
         2, {"Fill in:,cat,dog", ",cow,pig"}, "", item("x", "Fill in:", "cow"), {"Fill in:,cow,pig"}, 0},
        {"a carried cue with a comma is quoted",
         2, {"\"big, red\",bus,car", ",van,car"}, "", item("x", "big, red", "van"), {"\"big, red\",van,car"}, 0},
        {"functional reading: the picture is the cue",
         4, {"menu.bmp,soup,tea", "sign.bmp,stop,go"}, "", item("x", "sign.bmp", "stop"), {"sign.bmp,stop,go"}, 0},
        {"word relations that ask with is____,",
         11, {"hot,cold,warm", "up,down,top"}, "13", item("x", "up is____,", "down"), {"up,down,top"}, 0},
        {"a story brings all its questions, up to the next story",
         3, {"Ann has a cat.,cat,dog,,,,,,What has Ann?", ",Ann,Bob,,,,,,Who?", "Bob runs.,runs,sits,,,,,,What?",
             ",Bob,Ann,,,,,,Who runs?"},
         "", item("x", "Bob runs.", ""), {"Bob runs.,runs,sits,,,,,,What?", ",Bob,Ann,,,,,,Who runs?"}, 0},
        {"the first story ends where the second begins",
         3, {"Ann has a cat.,cat,dog", ",Ann,Bob", "Bob runs.,runs,sits"}, "", item("x", "ann has a cat.", ""),
         {"Ann has a cat.,cat,dog", ",Ann,Bob"}, 0},
        {"a WH question keeps its line number and its question type",
         15, {"Who?,What?,,,,,Ann,a cat,,,,", "Who came,What fell,Where,,,,Bob,a cup,home,,,"}, "",
         item("wh", "What fell?", "a cup"), {"Who came,What fell,Where,,,,Bob,a cup,home,,,,2"}, 2},
    };
    for (const Row& row : rows) {
        Library lib;
        lib.add(row.wanted.lessonFile, row.lessonLines, 1, 0, row.lessonTitle);
        const ReviewLesson r = buildReviewLesson(row.module, {row.wanted}, lib.finder(), lib.reader());
        EXPECT_EQ(linesOf(r), row.lines) << row.what;
        // A row whose item is not found has only the slot at sources[0], so whType is read only
        // past it.
        if (r.composed.sources.size() > 1) {
            EXPECT_EQ(r.composed.sources[1].whType, row.whType) << row.what;
        }
        EXPECT_EQ(r.itemsPlayed, 1) << row.what;
    }
}

TEST(ReviewLesson, an_item_that_cannot_be_found_is_left_out_and_named)
{
    Library lib;
    lib.add("cats", {"p:cat.bmp,cat,dog,cow,pig"});
    lib.add("typed", {"p:dog.bmp,dog"}, 0);
    // The four items cover four outcomes. The first lesson is missing, and the second item is
    // found. The third has a cue that is found, but no line has the answer kitten. The fourth
    // comes from typed, whose multipleChoice is 0 while cats, the first found, has 1.
    const ReviewLesson r = buildReviewLesson(1,
                                             {item("gone", "p:x.bmp", "x"), item("cats", "p:cat.bmp", "cat"),
                                              item("cats", "p:cat.bmp", "kitten"), item("typed", "p:dog.bmp", "dog")},
                                             lib.finder(), lib.reader());
    EXPECT_EQ(linesOf(r), (std::vector<std::string>{"p:cat.bmp,cat,dog,cow,pig"}));
    EXPECT_EQ(r.itemsPlayed, 1);
    ASSERT_EQ(r.leftOut.size(), 3u);
    EXPECT_NE(r.leftOut[0].find("lesson not found: gone"), std::string::npos);
    EXPECT_NE(r.leftOut[1].find("line not found: cats"), std::string::npos);
    // One answer type per review: the most overdue item's; the typed one waits for the next.
    EXPECT_NE(r.leftOut[2].find("next review: typed"), std::string::npos);

    const ReviewLesson none = buildReviewLesson(1, {item("gone", "a", "b")}, lib.finder(), lib.reader());
    EXPECT_TRUE(none.empty());
}

TEST(ReviewLesson, the_answer_type_is_the_first_found_items)
{
    Library lib;
    lib.add("typed", {"p:dog.bmp,dog"}, 0, 0);
    lib.add("cats", {"p:cat.bmp,cat,dog,cow,pig"}, 1, 1);
    // The first item's lesson is missing, so it sets nothing. Typed is the first found, so the
    // review is typed and not graphic, and the multiple-choice cats item is not played.
    const ReviewLesson r =
        buildReviewLesson(2, {item("gone", "a", "b"), item("typed", "p:dog.bmp", "dog"), item("cats", "p:cat.bmp", "cat")},
                          lib.finder(), lib.reader());
    EXPECT_EQ(lessonsOf(r), (std::vector<std::string>{"typed"}));
    EXPECT_EQ(r.lesson.IsMultipleChoice, 0);
    EXPECT_EQ(r.lesson.IsGraphic, 0);
}

TEST(ReviewLesson, reads_lesson_files_from_disk_without_a_message)
{
    testing::TempDir dir;
    // Written in binary mode so the \r\n stays in the file. The reader must drop the \r for
    // line(2) to equal "second line,two".
    std::ofstream(dir.file("a.txt"), std::ios::binary) << "first line,one\r\nsecond line,two\r\n";
    // This file mixes a bare \n ending with a \r\n ending, and both end a line.
    std::ofstream(dir.file("story.txt"), std::ios::binary) << "Ann ran.,ran\n,Ann\r\n";
    ReviewSourceLesson a;
    a.path = dir.file("a.txt");
    // lessonFileReader takes a module and a string and returns a reader of source.path. line()
    // counts from 1, so line(2) is the second line.
    const auto lines = lessonFileReader(1, "mvkdhtrwpz")(a);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->Count, 2);
    EXPECT_EQ(lines->line(2), "second line,two");
    ReviewSourceLesson story;
    story.path = dir.file("story.txt");
    const auto storyLines = lessonFileReader(3, "")(story);
    ASSERT_TRUE(storyLines);
    EXPECT_EQ(storyLines->Count, 2);
    EXPECT_EQ(storyLines->line(2), ",Ann");
    ReviewSourceLesson gone;
    gone.path = dir.file("gone.txt");
    // A file that does not exist gives an empty optional rather than lines.
    EXPECT_FALSE(lessonFileReader(1, "mvkdhtrwpz")(gone));
}

struct RecordingSink : TrialEventSink {
    std::vector<TrialEvent> events;
    void record(const TrialEvent& e) override { events.push_back(e); }
};

// A composed lesson plays each line with its own lesson's pictures and records it under that
// lesson.
TEST(ReviewLesson, a_composed_lesson_shows_each_line_from_its_own_folder_and_records_its_own_lesson)
{
    SessionHarness h(1, "", true, true);
    const std::string cats = h.dir.path() + "/cats/";
    const std::string farm = h.dir.path() + "/farm/";
    std::filesystem::create_directories(cats);
    std::filesystem::create_directories(farm);
    // Each folder has its own cat.bmp entry in the view, so the picture shown tells which folder a
    // line was played from.
    h.view.pictures[cats + "cat.bmp"] = {100, 100};
    h.view.pictures[farm + "cat.bmp"] = {100, 100};
    h.view.pictures[farm + "hen.bmp"] = {100, 100};
    ComposedLesson composed;
    composed.sources.resize(1);
    for (const auto& [line, source] : std::vector<std::pair<std::string, LineSource>>{
             {"p:cat.bmp,cat,dog,cow,pig", {"cats", "Cats", cats}},
             {"p:cat.bmp,cat,hen,ram,ewe", {"farm", "Farm", farm}},
             {"p:hen.bmp,hen,cat,dog,pig", {"farm", "Farm", farm}}}) {
        composed.lines.Lines.push_back(line);
        ++composed.lines.Count;
        composed.sources.push_back(source);
    }
    h.options.randomQuestionOrder = true; // a review keeps its own order all the same
    h.lesson.Title = "Review";
    h.lesson.FileStem = "review";
    RecordingSink sink;
    h.session = std::make_unique<LessonSession>(
        EngineContext{h.app, h.options, h.messages, h.settings, h.feedback, h.sound, h.waiter, h.clock, h.random,
                      h.words, SessionPorts{}, std::string(SessionHarness::kDefaultCipherKeyForTests), true, h.speech,
                      h.rules},
        h.view, h.lesson);
    h.session->setTrialEventSink(&sink);
    // The sink and the composed lesson are both set before StartLesson, which then plays the
    // composed lines.
    h.session->useComposedLesson(composed);
    h.session->StartLesson();

    std::vector<std::string> pictures;
    std::vector<std::string> lessons;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_EQ(h.session->snapshot().exercise, n);
        pictures.push_back(h.view.picture);
        h.choose(h.session->snapshot().texts.answer);
    }
    // Only Shown events are kept, one per line, each giving the stem and title of the lesson it
    // was recorded under.
    for (const TrialEvent& e : sink.events)
        if (e.kind == TrialEventKind::Shown)
            lessons.push_back(e.lessonFile + "/" + e.lessonTitle);
    EXPECT_EQ(pictures, (std::vector<std::string>{cats + "cat.bmp", farm + "cat.bmp", farm + "hen.bmp"}));
    EXPECT_EQ(lessons, (std::vector<std::string>{"cats/Cats", "farm/Farm", "farm/Farm"}));
    EXPECT_EQ(h.session->snapshot().summary.lessonTitle, "Review");
}

// A WH line of a review asks the question it was reviewed for, never a drawn one.
TEST(ReviewLesson, a_composed_wh_line_asks_its_own_question_type)
{
    SessionHarness h(15, "", true, false);
    // All six WH question types are switched on, so a drawn type could be any of them; every line
    // must still ask type 2.
    for (int t = 1; t <= 6; ++t)
        h.options.gWhTypes[static_cast<std::size_t>(t)] = 1;
    ComposedLesson composed;
    composed.sources.resize(1);
    for (int n = 0; n < 6; ++n) {
        composed.lines.Lines.push_back("Who came,What fell,Where,Why,When,How,Bob,a cup,home,late,now,fast,2");
        ++composed.lines.Count;
        composed.sources.push_back({"wh", "Who What", h.app.gDataDir, 0, 2});
    }
    h.session = std::make_unique<LessonSession>(
        EngineContext{h.app, h.options, h.messages, h.settings, h.feedback, h.sound, h.waiter, h.clock, h.random,
                      h.words, SessionPorts{}, std::string(SessionHarness::kDefaultCipherKeyForTests), true, h.speech,
                      h.rules},
        h.view, h.lesson);
    h.session->useComposedLesson(composed);
    h.session->StartLesson();
    for (int n = 1; n <= 6; ++n) {
        ASSERT_EQ(h.session->snapshot().exercise, n);
        // Six times over, every exercise asks What fell? with answer a cup, so no line takes a
        // drawn type.
        EXPECT_EQ(h.session->snapshot().texts.cue, "What fell?") << n;
        EXPECT_EQ(h.session->snapshot().texts.answer, "a cup") << n;
        h.choose("a cup");
    }
}

} // namespace
} // namespace tutor

namespace tutor {
namespace {

TEST(ReviewLesson, items_and_counts_read_as_words)
{
    struct Row {
        int module;
        std::string cue, answer, label;
    };
    // Module 1 turns p:cat.bmp into "picture of cat", and module 4 does the same for a .bmp name
    // without a space. Module 2 shows the cue as it is. Module 3 labels a story with "story:" and
    // no answer, and cuts a long one at a word break after its first 57 characters, then adds
    // "...".
    const std::vector<Row> rows = {
        {1, "p:cat.bmp", "cat", "picture of cat, answer: cat"},
        {4, "bus stop.bmp", "stop", "bus stop.bmp, answer: stop"}, // a name with a space is shown as it is
        {4, "menu.bmp", "soup", "picture of menu, answer: soup"},
        {2, "The cat sat on the ___", "mat", "The cat sat on the ___, answer: mat"},
        {3, "Ann has a cat.", "", "story: Ann has a cat."},
        {3, "Ann has a big black cat that sleeps all day on the mat by the door of the old house.", "",
         "story: Ann has a big black cat that sleeps all day on the mat by..."},
    };
    for (const Row& row : rows) {
        ReviewItem i;
        i.module = row.module;
        i.cue = row.cue;
        i.answer = row.answer;
        EXPECT_EQ(reviewItemLabel(i), row.label) << row.cue;
    }
    ReviewCounts c;
    c.due = 3;
    c.inPractice = 5;
    c.learned = 2;
    c.stubborn = 1;
    // The four counts are joined with two spaces after each full stop.
    EXPECT_EQ(reviewCountsLine(c), "Due today: 3.  In practice: 5.  Learned: 2.  Stubborn: 1.");
}

} // namespace
} // namespace tutor
