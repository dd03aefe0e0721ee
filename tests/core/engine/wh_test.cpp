/*
 * Tests WH question lessons, which are module 15. WhQuestions names each type, draws a type from
 * the chosen ones, builds hint text and checks a choice of types. WhHint shows hint lines by
 * level. Whole exercises are played through MemoryStoryWhHarness. Type numbers 1 to 6 stand for
 * Who, What, Where, Why, When and How, and TypeFlags hold one flag per type at that index, with
 * index 0 always 0 here. A lesson line holds six question fields and then six answer fields.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/SystemMessages.h"
#include "base/RandomNumbers.h"
#include "engine/MemoryStoryWhHarness.h"
#include "engine/WhHint.h"
#include "engine/WhQuestions.h"

namespace tutor {
namespace {

using testing::FakeWhHintView;
using testing::MemoryStoryWhHarness;

TEST(WhQuestions, question_and_meaning_words_by_type)
{
    const std::map<int, std::pair<std::string, std::string>> table = {
        {1, {"Who", "Person"}}, {2, {"What", "Thing"}}, {3, {"Where", "Place"}},
        {4, {"Why", "Reason"}}, {5, {"When", "Time"}},  {6, {"How", "Manner"}},
    };
    for (const auto& [type, words] : table) {
        EXPECT_EQ(WhQuestions::whQuestionWord(type).question, words.first);
        EXPECT_EQ(WhQuestions::whQuestionWord(type).meaning, words.second);
    }
    // An out-of-range type gives this fixed text as its question word.
    for (const int bad : {0, 7, -1})
        EXPECT_EQ(WhQuestions::whQuestionWord(bad).question, "Invalid  WH question type number passed to whQuestionWord");
}

TEST(WhQuestions, draws_only_chosen_types_and_reaches_each_of_them)
{
    const std::vector<std::string> fields = {"", "q1", "q2", "q3", "q4", "q5", "q6"};
    // For each flag set, 1200 draws seeded with 3 must reach every chosen type and no other. Each
    // chosen type must get over half its even share: with two types, more than 300 draws each.
    const std::vector<WhQuestions::TypeFlags> choices = {
        {0, 0, 1, 0, 0, 1, 0}, // two
        {0, 1, 0, 1, 1, 0, 1}, // four
        {0, 1, 1, 1, 1, 1, 1}, // six
    };
    for (const auto& types : choices) {
        RandomNumbers random;
        random.seed(3);
        std::map<int, int> seen;
        for (int i = 0; i < 1200; ++i)
            ++seen[WhQuestions::PickWhType(random, types, fields)];
        std::set<int> chosen;
        for (int t = 1; t <= 6; ++t)
            if (types[static_cast<std::size_t>(t)] == 1)
                chosen.insert(t);
        std::set<int> drawn;
        for (const auto& [t, n] : seen) {
            drawn.insert(t);
            // Roughly even: each type within half of its fair share.
            EXPECT_GT(n, 1200 / static_cast<int>(chosen.size()) / 2) << "type " << t;
        }
        EXPECT_EQ(drawn, chosen);
    }
}

TEST(WhQuestions, an_empty_question_gives_way_to_a_chosen_type_that_has_one)
{
    const WhQuestions::TypeFlags types = {0, 1, 1, 1, 0, 0, 0};
    // Among the chosen types only Who has a question. What is blank and Where is empty, so every
    // draw must end on type 1, with the substitution flag set whenever What or Where was drawn.
    const std::vector<std::string> fields = {"", "Who ran", "  ", "", "Why", "When", "How"};
    RandomNumbers random;
    random.seed(5);
    int substitutions = 0;
    for (int i = 0; i < 300; ++i) {
        bool substituted = false;
        EXPECT_EQ(WhQuestions::PickWhType(random, types, fields, &substituted), 1);
        substitutions += substituted;
    }
    EXPECT_GT(substitutions, 0);
    // No chosen type has a question: the draw stands.
    const std::vector<std::string> none = {"", "", "", "", "Why", "", ""};
    bool substituted = true;
    const int t = WhQuestions::PickWhType(random, types, none, &substituted);
    EXPECT_TRUE(t >= 1 && t <= 3);
    EXPECT_FALSE(substituted);
}

TEST(WhQuestions, hint_lines_split_into_alternating_pieces)
{
    // "~" splits a hint into pieces. hintB lowercases the answer, so "In Her KITCHEN" becomes "in
    // her kitchen".
    EXPECT_EQ(WhQuestions::hintA(1), "who ~means a ~person");
    EXPECT_EQ(WhQuestions::hintB(3, "In Her KITCHEN"), "place~ is ~in her kitchen");
    const std::vector<WhSegment> expected = {{"", false}, {"who ", true}, {"means a ", false}, {"person", true}};
    // Segments start with an empty plain piece and then alternate. Text without "~" gives that
    // empty piece and one highlighted piece.
    EXPECT_EQ(WhQuestions::displaySegments("who ~means a ~person"), expected);
    const std::vector<WhSegment> plain = {{"", false}, {"plain", true}};
    EXPECT_EQ(WhQuestions::displaySegments("plain"), plain);
}

TEST(WhHint, level_1_explains_the_word_level_3_adds_the_answer_level_0_hides)
{
    FakeWhHintView view;
    testing::FakeMessageBoxes boxes;
    testing::FakeClock clock;
    SystemMessages messages(boxes, clock);
    WhHint hint(view, messages);
    // Level 1 shows one line, lowercased and without tildes. Level 3 adds the answer line, and
    // level 0 hides the hint and clears its lines.
    hint.wh_Hint(1, 2, "A Cup");
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.texts(), (std::vector<std::string>{"what means a thing"}));
    hint.wh_Hint(3, 2, "A Cup");
    EXPECT_EQ(view.texts(), (std::vector<std::string>{"what means a thing", "thing is a cup"}));
    hint.wh_Hint(0, 2, "A Cup");
    EXPECT_FALSE(view.visible);
    EXPECT_TRUE(view.lines.empty());
}

// In each line the Why, When and How questions are bare words, and the six answers follow them.
const char* const kWh = "Who ran,What fell,Where did he go,Why,When,How,Ann,a cup,home,late,today,fast\n"
                        "Who sang,What broke,Where did she go,Why,When,How,Bob,a plate,school,bored,noon,loudly\n"
                        "Who slept,What rang,Where did they go,Why,When,How,Cy,a bell,town,tired,night,softly\n";

TEST(WhExercises, texts_come_from_the_picked_type_and_wrong_answers_from_the_others)
{
    MemoryStoryWhHarness h(15, kWh, true);
    h.options.gWhTypes = {0, 1, 0, 1, 0, 0, 1}; // Who, Where, How
    LessonSession& s = h.start();
    for (int n = 0; n < 3 && !s.snapshot().ended; ++n) {
        const int t = s.snapshot().texts.whType;
        ASSERT_TRUE(t == 1 || t == 3 || t == 6) << t;
        const std::string word = WhQuestions::whQuestionWord(t).question;
        // The cue starts with the type's question word and always ends with "?".
        EXPECT_EQ(s.snapshot().texts.cue.rfind(word, 0), 0u) << s.snapshot().texts.cue;
        EXPECT_EQ(s.snapshot().texts.cue.back(), '?');
        EXPECT_EQ(h.view.choiceCount, 3);
        // The story number is the line's place in the file.
        const std::string story = s.snapshot().lines.line(s.snapshot().exercise).substr(s.snapshot().lines.line(s.snapshot().exercise).rfind(',') + 1);
        EXPECT_EQ(s.snapshot().texts.cueSound, word + story + ".wav");
        h.choose(s.snapshot().texts.answer);
    }
    EXPECT_TRUE(s.snapshot().ended);
}

TEST(WhExercises, wrong_answers_show_the_hint_and_the_next_exercise_hides_it)
{
    MemoryStoryWhHarness h(15, kWh, true);
    h.options.gWhTypes = {0, 1, 1, 0, 0, 0, 0};
    LessonSession& s = h.start();
    EXPECT_FALSE(h.view.whHint.visible);
    const WhWords words = WhQuestions::whQuestionWord(s.snapshot().texts.whType);
    const std::string answer = s.snapshot().texts.answer;
    auto lower = [](std::string x) {
        for (char& c : x)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return x;
    };
    // The first wrong choice shows the level-1 line and the second adds the answer line. Both
    // lines are lowercase, e.g. "who means a person" and then "person is ann".
    h.choose(h.wrongChoice());
    EXPECT_TRUE(h.view.whHint.visible);
    EXPECT_EQ(h.view.whHint.texts(), (std::vector<std::string>{lower(words.question + " means a " + words.meaning)}));
    h.choose(h.wrongChoice());
    EXPECT_EQ(h.view.whHint.texts(), (std::vector<std::string>{lower(words.question + " means a " + words.meaning),
                                                                lower(words.meaning + " is " + answer)}));
    h.key(EngineKey::Enter);
    EXPECT_EQ(s.snapshot().exercise, 2);
    EXPECT_FALSE(h.view.whHint.visible);
}

TEST(WhExercises, an_exercise_without_the_drawn_question_asks_another_type)
{
    // The only line has an empty What question. For every seed from 1 to 12 the exercise must ask
    // Who, with "?" added to "Who ran".
    MemoryStoryWhHarness h(15, "Who ran,,Where did he go,,,,Ann,a cup,home,,,\n", true);
    h.options.gWhTypes = {0, 1, 1, 0, 0, 0, 0}; // Who and What; What is empty
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        h.random.seed(seed);
        LessonSession& s = h.start();
        EXPECT_EQ(s.snapshot().texts.whType, 1) << seed;
        EXPECT_EQ(s.snapshot().texts.cue, "Who ran?");
    }
}

TEST(WhQuestions, a_lesson_needs_two_checked_types_and_fewer_leave_the_chosen_ones_alone)
{
    using Flags = WhQuestions::TypeFlags;
    struct Row {
        Flags checked;
        std::optional<std::string> title;
    };
    // At least two checked types give a title of their question words, each followed by a space,
    // and replace the chosen flags. Fewer give no title and leave the flags as they were.
    const Row rows[] = {
        {{0, 1, 0, 1, 0, 0, 0}, "Who Where "},
        {{0, 1, 1, 1, 1, 1, 1}, "Who What Where Why When How "},
        {{0, 0, 0, 0, 0, 0, 1}, std::nullopt},
        {{0, 0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const auto& r : rows) {
        const Flags before{0, 0, 1, 0, 0, 1, 0};
        Flags chosen = before;
        EXPECT_EQ(WhQuestions::chooseTypes(r.checked, chosen), r.title);
        EXPECT_EQ(chosen, r.title ? r.checked : before);
    }
}

// Question lessons are always shuffled, so the report never says they came in sequence.
TEST(WhExercises, are_shuffled_whatever_the_order_option_says)
{
    MemoryStoryWhHarness h(15, kWh, true);
    h.options.gWhTypes = {0, 1, 1, 1, 1, 1, 1};
    // Turning the order option off must not stop a question lesson from being shuffled.
    h.options.randomQuestionOrder = false;
    h.start();
    EXPECT_TRUE(h.session->snapshot().summary.shuffled);
}

} // namespace
} // namespace tutor
