// The results report's lines and summary for typed answers judged wrong, and the program's
// diagnoser that loads its word list only when it first has an answer to name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "diagnosis/TypedErrors.h"
#include "fakes/Fakes.h"

using namespace tutor;

namespace {

TypedError error(const char* response, ErrorKind kind)
{
    return {"table", response, kind, 0.5};
}

} // namespace

TEST(TypedErrors, a_line_is_the_response_a_dash_and_the_kind_in_plain_words)
{
    struct Case {
        TypedError error;
        const char* line;
    };
    const Case cases[] = {
        {error("tabel", ErrorKind::Transposition), "tabel \xE2\x80\x94 letters swapped"},
        {error("cable", ErrorKind::RealWord), "cable \xE2\x80\x94 another word"},
        {error("tble", ErrorKind::Omission), "tble \xE2\x80\x94 a letter left out"},
        {error("xqzv", ErrorKind::Neologism), "xqzv \xE2\x80\x94 not like the word"},
        // Nothing typed has nothing to quote.
        {error("", ErrorKind::NoResponse), "nothing typed"},
        // The record breaks its lines at "~": a response never breaks the report.
        {error("ta~b\r\nle", ErrorKind::Multiple), "ta b  le \xE2\x80\x94 several letters wrong"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedErrorLine(c.error), c.line) << c.error.response;
}

TEST(TypedErrors, the_summary_counts_each_kind_once_in_the_order_of_the_kinds)
{
    struct Case {
        std::vector<TypedError> errors;
        const char* summary;
    };
    const Case cases[] = {
        {{}, ""},
        {{error("tabel", ErrorKind::Transposition)}, "Errors: 1 letter swap"},
        // Counted together wherever they fell in the lesson; the kinds in their own order, not
        // the lesson's.
        {{error("cable", ErrorKind::RealWord), error("tabel", ErrorKind::Transposition),
          error("chiar", ErrorKind::Transposition)},
         "Errors: 1 real word, 2 letter swaps"},
        {{error("tble", ErrorKind::Omission), error("tbl", ErrorKind::Multiple), error("tbe", ErrorKind::Multiple),
          error("ta", ErrorKind::Fragment), error("tabl", ErrorKind::Omission), error("", ErrorKind::NoResponse)},
         "Errors: 1 no response, 1 beginning only, 2 letters left out, 2 several letters wrong"},
        {{error("pear", ErrorKind::Perseveration), error("pear", ErrorKind::Perseveration),
          error("tayble", ErrorKind::PhonologicallyPlausible)},
         "Errors: 2 earlier words again, 1 spelled as it sounds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typedErrorSummary(c.errors), c.summary) << c.summary;
}

TEST(TypedErrors, the_program_diagnoser_reads_its_word_list_at_the_first_answer_and_uses_it)
{
    tutor::testing::TempDir dir;
    const std::string list = dir.file("words");
    std::ofstream(list) << "cable\nfable\n";
    SystemTypedAnswerDiagnoser diagnoser(list);
    EXPECT_FALSE(diagnoser.loaded()) << "made without reading anything";
    EXPECT_EQ(diagnoser.diagnose("table", "cable", {}).kind, ErrorKind::RealWord);
    EXPECT_TRUE(diagnoser.loaded());
    // Read once: a change to the file afterwards is not read again.
    std::ofstream(list) << "gable\n";
    EXPECT_EQ(diagnoser.diagnose("table", "gable", {}).kind, ErrorKind::Substitution);
    EXPECT_EQ(diagnoser.diagnose("table", "fable", {}).kind, ErrorKind::RealWord);
    const std::vector<std::string> earlier{"fable"};
    EXPECT_EQ(diagnoser.diagnose("table", "fable", earlier).kind, ErrorKind::Perseveration);
}

TEST(TypedErrors, without_a_word_list_no_response_is_taken_for_a_real_word)
{
    tutor::testing::TempDir dir;
    SystemTypedAnswerDiagnoser diagnoser(dir.file("no-such-list"));
    EXPECT_EQ(diagnoser.diagnose("table", "cable", {}).kind, ErrorKind::Substitution);
    EXPECT_TRUE(diagnoser.loaded());
}
