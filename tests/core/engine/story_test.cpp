/*
 * Tests how stories are read. StoryCursor finds word breaks, StoryText prepares raw story markup,
 * StoryPages does the scroll arithmetic, and StoryReading moves the cursor, pages and searches
 * against a FakeStoryView. walkForward collects every highlight the cursor gives, so the table
 * tests can state a story and its highlights side by side. The session tests play module 3 lessons
 * through MemoryStoryWhHarness. They check key throttling, passage highlighting after a wrong
 * answer, the story font kept in settings across lessons, and whether the summary reports
 * shuffling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MemoryStoryWhHarness.h"
#include "engine/StoryCursor.h"
#include "engine/StoryPages.h"
#include "engine/StoryReading.h"
#include "engine/StoryText.h"

namespace tutor {
namespace {

using testing::FakeStoryView;
using testing::MemoryStoryWhHarness;

// Every highlight the cursor gives, from the untouched story to the end.
std::vector<std::string> walkForward(const std::string& story)
{
    // The message boxes and clock exist only to build SystemMessages for StoryReading.
    FakeStoryView box;
    testing::FakeMessageBoxes boxes;
    testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    StoryReading reading(box, messages);
    reading.StoryDisplay(story);
    std::vector<std::string> words;
    // CursorNext returns false once the last word is passed. The break after 101 words keeps a
    // cursor that never ends from hanging the test.
    while (reading.CursorNext()) {
        words.push_back(box.selected());
        if (words.size() > 100)
            break;
    }
    return words;
}

TEST(StoryCursor, steps_word_by_word_with_what_follows_each_word)
{
    struct Row {
        const char* story;
        std::vector<std::string> highlights;
    };
    // Non-word characters after a word join its highlight, so "Wait ,  " keeps the comma and both
    // spaces.
    const Row rows[] = {
        {"The cat sat.", {"The ", "cat ", "sat."}},
        {"The cat sat", {"The ", "cat ", "sat"}},                   // no final punctuation
        {"A~B", {"A ", "B"}},                                       // "~" reads as a space
        {"One.<P>Two three", {"One.\r\n", "Two ", "three"}},        // a paragraph ends a word
        {"Wait ,  then go!", {"Wait ,  ", "then ", "go!"}},
        {" Leading space", {" ", "Leading ", "space"}},             // a lone first break does not stall
        {"Hi", {"Hi"}},
        {"", {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(walkForward(r.story), r.highlights) << '"' << r.story << '"';
}

TEST(StoryCursor, next_break_and_word_characters)
{
    // In "The cat sat." the spaces are at 3 and 7 and the period at 11. NextBreak from each word's
    // start gives these, and PreviousBreak(8) goes back to the start of "cat" at 4.
    const StoryCursor c("The cat sat.");
    EXPECT_EQ(c.NextBreak(0), 3);
    EXPECT_EQ(c.NextBreak(4), 7);
    EXPECT_EQ(c.NextBreak(8), 11);
    EXPECT_EQ(c.PreviousBreak(8), 4);
    EXPECT_EQ(c.PreviousBreak(4), 0);
    for (const char ch : std::string("09AZaz["))
        EXPECT_TRUE(StoryCursor::IsWordChar(ch)) << ch;
    for (const char ch : std::string(" .,'\\]`{@/\r\n~\xe9"))
        EXPECT_FALSE(StoryCursor::IsWordChar(ch)) << int(ch);
}

TEST(StoryCursor, back_steps_to_the_word_before_and_stops_at_the_first)
{
    FakeStoryView box;
    testing::FakeMessageBoxes boxes;
    testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    StoryReading reading(box, messages);
    // Five steps forward highlight "The ", "cat ", "sat.\r\n", "A " and "dog ". The steps back
    // retrace them and stay on "The " at the start.
    reading.StoryDisplay("The cat sat.<P>A dog ran.");
    for (int i = 0; i < 5; ++i)
        reading.CursorNext();
    EXPECT_EQ(box.selected(), "dog ");
    const std::vector<std::string> expected = {"A ", "sat.\r\n", "cat ", "The ", "The "};
    for (const auto& word : expected) {
        reading.CursorBack();
        EXPECT_EQ(box.selected(), word);
    }
    // Each forward step first puts the caret at the word's end so the box scrolls to it.
    reading.CursorNext();
    ASSERT_GE(box.selections.size(), 2u);
    const auto caret = box.selections[box.selections.size() - 2];
    EXPECT_EQ(caret, (std::pair<int, int>{7, 0}));
}

TEST(StoryText, long_stories_are_cut_at_their_limit)
{
    struct Row {
        std::string story;
        std::size_t keep;
        bool cut;
    };
    // The rows show two limits. A plain story over 30000 characters is cut to 30000, while a story
    // holding "~" is cut to 10000. A story exactly at its limit is kept whole with no end marker.
    const std::string plain(30001, 'a');
    std::string tilde = plain;
    tilde[20000] = '~';
    std::string shortTilde(10000, 'b');
    shortTilde[5] = '~';
    const Row rows[] = {
        {plain, 30000, true},
        {plain.substr(0, 30000), 30000, false},
        {tilde, 10000, true},
        {shortTilde, 10000, false},
    };
    for (const auto& r : rows) {
        const StoryText t = StoryText::prepare(r.story, false);
        const std::string expected = r.story.substr(0, r.keep) + (r.cut ? "    END_OF_THIS_SECTION" : "");
        std::string walked = expected;
        // The walked text always turns "~" into a space, and outside debugging the shown text does
        // too.
        for (char& c : walked)
            if (c == '~')
                c = ' ';
        EXPECT_EQ(t.walked, walked) << r.story.size();
        EXPECT_EQ(t.shown, walked) << r.story.size();
    }
}

TEST(StoryText, markup_tilde_and_paragraphs)
{
    EXPECT_EQ(StoryText::prepare("A~B", false).shown, "A B");
    EXPECT_EQ(StoryText::prepare("A~B", true).shown, "A~B") << "debugging mode shows the marks";
    EXPECT_EQ(StoryText::prepare("A~B", true).walked, "A B");
    const StoryText p = StoryText::prepare("One.<P>Two.", false);
    EXPECT_EQ(p.shown, "One.\r\nTwo.");
    EXPECT_FALSE(p.paragraphWarning) << "short stories need no warning";
    // The paragraph warning needs both a story over 10000 characters and a "<P>" in it.
    EXPECT_TRUE(StoryText::prepare(std::string(10001, 'x') + "<P>", false).paragraphWarning);
    EXPECT_FALSE(StoryText::prepare(std::string(10001, 'x'), false).paragraphWarning);
}

TEST(StoryPages, a_page_keeps_one_line_of_the_old_page)
{
    struct Row {
        double box, line;
        int pages, lines;
    };
    // A page keeps one line of the old page: a 200-high box with 20-high lines shows 10 lines and
    // scrolls 9. At least one line is scrolled, even for a box shorter than a line or a zero line
    // height.
    const Row rows[] = {
        {200, 20, +1, 9}, {200, 20, -1, -9}, {210, 20, +1, 10}, {190, 20, +1, 9}, {30, 20, +1, 1}, {10, 20, -1, -1},
        {200, 0, +1, 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(StoryPages::linesToScroll(StoryPages::linesPerPage(r.box, r.line), r.pages), r.lines)
            << r.box << "/" << r.line << " x" << r.pages;
}

TEST(StoryReading, page_keys_scroll_measure_once_and_report_a_failed_scroll)
{
    FakeStoryView box;
    testing::FakeMessageBoxes boxes;
    testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    std::vector<std::string> logged;
    StoryReading reading(box, messages);
    reading.StoryDisplay("Some story.");
    EXPECT_TRUE(reading.storyKey(EngineKey::PageDown));
    EXPECT_TRUE(reading.storyKey(EngineKey::PageUp));
    // lineMeasures of 1 shows the line height is measured on the first page key and reused for the
    // second.
    EXPECT_EQ(box.scrolled, (std::vector<int>{9, -9}));
    EXPECT_EQ(box.lineMeasures, 1);
    // Enter is not a story key, so storyKey reports it unhandled.
    EXPECT_FALSE(reading.storyKey(EngineKey::Enter));
}

TEST(StoryReading, search_text_selects_the_first_occurrence_or_keeps_the_selection)
{
    FakeStoryView box;
    testing::FakeMessageBoxes boxes;
    testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    StoryReading reading(box, messages);
    reading.StoryDisplay("Rose gets up. Rose walks to the shop.");
    EXPECT_TRUE(reading.HighlightSearchText("Rose walks"));
    EXPECT_EQ(box.selected(), "Rose walks");
    // A failed search, whether by letter case or an empty text, returns false and leaves the
    // previous selection.
    EXPECT_FALSE(reading.HighlightSearchText("rose walks")) << "the search minds letter case";
    EXPECT_FALSE(reading.HighlightSearchText(""));
    EXPECT_EQ(box.selected(), "Rose walks");
    reading.CursorNext();
    // "Rose walks" spans 14 to 24, so the next highlight starts right after it.
    EXPECT_EQ(box.start, 24) << "the cursor goes on after the passage";
}

// The first line's field "The cat sat" is the passage a wrong answer highlights, and "<P>" becomes
// a line break in the box. The second line's story field is empty.
const char* const kStoryLesson = "The cat sat.<P>It was warm.,yes,no,,,,,,Did the cat sit?,The cat sat,,\n"
                                 ",warm,cold,,,,,,Was it warm?,It was warm,,\n";

TEST(StoryKeys, arrows_move_the_cursor_once_per_half_second)
{
    MemoryStoryWhHarness h(3, kStoryLesson, true);
    h.start();
    EXPECT_EQ(h.view.storyBox.text, "The cat sat.\r\nIt was warm.");
    h.key(EngineKey::Right);
    EXPECT_EQ(h.view.storyBox.selected(), "The ");
    // Calling onKey directly, not through the key helper, tests the throttle: presses 0 ms and 300
    // ms after the last move fall inside the half second and are dropped.
    h.session->onKey(EngineKey::Right); // at once: ignored
    h.clock.ms += 300;
    h.session->onKey(EngineKey::Z); // 0.3 s later: ignored
    EXPECT_EQ(h.view.storyBox.selected(), "The ");
    // F11 and Z move forward like Right, and Left moves back.
    h.key(EngineKey::F11);
    EXPECT_EQ(h.view.storyBox.selected(), "cat ");
    h.key(EngineKey::Z);
    EXPECT_EQ(h.view.storyBox.selected(), "sat.\r\n");
    h.key(EngineKey::Left);
    EXPECT_EQ(h.view.storyBox.selected(), "cat ");
    h.key(EngineKey::PageDown);
    // Scroll arrow 0 pages back, undoing the 9 lines PageDown scrolled.
    h.pieces.onScrollClicked(*h.session, 0);
    EXPECT_EQ(h.view.storyBox.scrolled, (std::vector<int>{9, -9}));
}

TEST(StoryKeys, a_wrong_answer_highlights_the_passage_in_the_same_box)
{
    MemoryStoryWhHarness h(3, kStoryLesson, true);
    h.start();
    h.choose("No");
    // "The cat sat" is 11 characters long, so the cursor's next word starts at 11.
    EXPECT_EQ(h.view.storyBox.selected(), "The cat sat");
    h.key(EngineKey::Right);
    EXPECT_EQ(h.view.storyBox.start, 11) << "the cursor goes on from the end of the passage";
    h.choose("No");
    // After the second wrong choice, Enter moves on to exercise 2.
    h.key(EngineKey::Enter);
    EXPECT_EQ(h.session->snapshot().exercise, 2);
    EXPECT_EQ(h.view.storyBox.start, 0) << "the story is shown afresh, cursor untouched";
    h.key(EngineKey::Right);
    EXPECT_EQ(h.view.storyBox.selected(), "The ");
}

TEST(StoryKeys, story_keys_do_nothing_outside_story_lessons)
{
    // Module 1 is a word lesson, so every story key and scroll click must leave the box untouched.
    MemoryStoryWhHarness h(1, "cat,cat,dog,cow,pig,,,,,,,\n", true);
    h.start();
    h.key(EngineKey::Right);
    h.key(EngineKey::PageDown);
    h.pieces.onScrollClicked(*h.session, 1);
    EXPECT_TRUE(h.view.storyBox.scrolled.empty());
    EXPECT_TRUE(h.view.storyBox.selections.empty());
}

TEST(StoryFont, the_chosen_font_is_saved_and_applied_at_the_next_lesson)
{
    MemoryStoryWhHarness h(3, kStoryLesson, true);
    h.start();
    // The chosen font goes to the box at once and to the settings, and the next start reads it
    // back into the view.
    h.pieces.onStoryFontChosen("Serif", 20);
    EXPECT_EQ(h.view.storyBox.fontName, "Serif");
    EXPECT_EQ(h.view.storyBox.fontSize, 20);
    EXPECT_EQ(h.settings.values["Settings/Fontname"], "Serif");
    EXPECT_EQ(h.settings.values["Settings/Fontsize"], "20");

    h.start(); // the next lesson
    EXPECT_EQ(h.view.storyFontName, "Serif");
    EXPECT_EQ(h.view.storyFontSize, 20);
}

// The report says the exercises came in sequence only when they did: stories are read in
// their order whatever the option says, and the option's random order holds for the rest.
TEST(StoryOrder, the_summary_says_whether_the_exercises_were_shuffled)
{
    // Both option values are tried, so a summary that copies the option or ignores it fails one of
    // the two passes.
    for (bool option : {true, false}) {
        MemoryStoryWhHarness story(3, kStoryLesson, true);
        story.options.randomQuestionOrder = option;
        story.start();
        EXPECT_FALSE(story.session->snapshot().summary.shuffled) << "stories, option " << option;

        MemoryStoryWhHarness words(1, "cat,cat,dog,cow,pig,,,,,,,\nsun,sun,dog,cow,pig,,,,,,,\n", true);
        words.options.randomQuestionOrder = option;
        words.start();
        EXPECT_EQ(words.session->snapshot().summary.shuffled, option) << "words";
    }
}

} // namespace
} // namespace tutor
