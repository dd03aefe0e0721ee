// What kind of error a typed answer is.
//
// The cases follow published ways of scoring written naming and spelling to dictation:
// - letter errors of the graphemic buffer (substitution, omission, addition, transposition,
//   and errors on double letters): Caramazza & Miceli (1990), "The structure of graphemic
//   representations", Cognition 37, 243-297;
// - sound-alike spellings of lexical (surface) agraphia: Beauvois & Derouesne (1981),
//   "Lexical or orthographic agraphia", Brain 104, 21-49;
// - perseveration of earlier responses: Fischer-Baum & Rapp (2012), "Underlying cause(s) of
//   letter perseveration errors", Neuropsychologia 50, 305-318;
// - word and non-word (neologism) responses and fragments: Buchwald & Rapp (2009),
//   "Distinctions between orthographic long-term memory and working memory", Cognitive
//   Neuropsychology 26, 724-751.
// The words are our own, made to fit each scheme's definitions.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "diagnosis/ErrorDiagnosis.h"
#include "diagnosis/Pronunciation.h"
#include "diagnosis/WordSources.h"

using namespace tutor;

namespace {

// How the test words are said, as the offline voice's lexicon says them (stress left out).
class TablePronunciation : public Pronunciation {
public:
    std::vector<std::string> phones(std::string_view word) const override
    {
        static const std::map<std::string, std::vector<std::string>, std::less<>> said{
            {"night", {"n", "ay", "t"}},       {"nite", {"n", "ay", "t"}},       {"knight", {"n", "ay", "t"}},
            {"yacht", {"y", "aa", "t"}},       {"yot", {"y", "aa", "t"}},        {"phone", {"f", "ow", "n"}},
            {"fone", {"f", "ow", "n"}},        {"table", {"t", "ey", "b", "ax", "l"}},
            {"taybel", {"t", "ey", "b", "ax", "l"}}, {"cat", {"k", "ae", "t"}}, {"kat", {"k", "ae", "t"}},
            {"circle", {"s", "er", "k", "ax", "l"}}, {"sirkul", {"s", "er", "k", "ax", "l"}},
            {"cap", {"k", "ae", "p"}},         {"tabel", {"t", "ae", "b", "ax", "l"}},
        };
        auto it = said.find(word);
        return it == said.end() ? std::vector<std::string>{} : it->second;
    }
};

class TableWords : public WordList {
public:
    bool contains(std::string_view word) const override
    {
        static const std::vector<std::string> words{"cap", "cot", "cut", "dog", "chair", "tab", "able",
                                                    "night", "knight", "bottle", "battle", "house",
                                                    "horse", "spoon", "table", "cat", "bread", "brad"};
        for (const std::string& w : words)
            if (w == word)
                return true;
        return false;
    }
};

struct Case {
    const char* answer;
    const char* response;
    std::vector<std::string> earlier;
    ErrorKind kind;
};

} // namespace

TEST(ErrorDiagnosis, eachResponseIsNamedByTheFirstKindThatApplies)
{
    const TablePronunciation pronunciation;
    const TableWords words;
    const std::vector<Case> cases{
        // nothing typed
        {"table", "", {}, ErrorKind::NoResponse},
        {"table", "   ", {}, ErrorKind::NoResponse},
        // correct, whatever the case and the blanks around it
        {"table", "table", {}, ErrorKind::Correct},
        {"Table", " TABLE ", {}, ErrorKind::Correct},
        // an earlier response or answer of the lesson, again
        {"spoon", "table", {"table"}, ErrorKind::Perseveration},
        {"chair", "Horse", {"house", "horse"}, ErrorKind::Perseveration},
        {"bread", "tabel", {"tabel"}, ErrorKind::Perseveration},
        // perseveration is tested before a sound-alike spelling
        {"night", "nite", {"nite"}, ErrorKind::Perseveration},
        // said the same, spelled otherwise
        {"night", "nite", {}, ErrorKind::PhonologicallyPlausible},
        {"yacht", "yot", {}, ErrorKind::PhonologicallyPlausible},
        {"phone", "fone", {}, ErrorKind::PhonologicallyPlausible},
        {"table", "taybel", {}, ErrorKind::PhonologicallyPlausible},
        {"cat", "kat", {}, ErrorKind::PhonologicallyPlausible},
        {"circle", "sirkul", {}, ErrorKind::PhonologicallyPlausible},
        // a homophone that is a word is still a sound-alike spelling: that test comes first
        {"night", "knight", {}, ErrorKind::PhonologicallyPlausible},
        // a proper beginning, shorter than 60 % of the answer
        {"table", "ta", {}, ErrorKind::Fragment},
        {"bottle", "bot", {}, ErrorKind::Fragment},
        {"table", "tab", {}, ErrorKind::RealWord},    // 3 of 5 is 60 %: not a fragment
        {"elephant", "ele", {}, ErrorKind::Fragment},
        // another word
        {"cat", "cap", {}, ErrorKind::RealWord},
        {"cat", "dog", {}, ErrorKind::RealWord},
        {"bottle", "battle", {}, ErrorKind::RealWord},
        {"house", "horse", {}, ErrorKind::RealWord},
        {"bread", "brad", {}, ErrorKind::RealWord},
        // two neighbours swapped
        {"table", "tabel", {}, ErrorKind::Transposition},
        {"chair", "cahir", {}, ErrorKind::Transposition},
        {"spoon", "sopon", {}, ErrorKind::Transposition},
        // a letter doubled, or a double made single
        {"table", "tabble", {}, ErrorKind::Doubling},
        {"table", "tablle", {}, ErrorKind::Doubling},
        {"bubble", "buble", {}, ErrorKind::Doubling},
        {"spoon", "spon", {}, ErrorKind::Doubling},
        // one letter left out
        {"table", "tble", {}, ErrorKind::Omission},
        {"chair", "char", {}, ErrorKind::Omission},
        {"spoon", "spoo", {}, ErrorKind::Omission},
        // one letter added
        {"table", "tablre", {}, ErrorKind::Addition},
        {"chair", "chairs", {}, ErrorKind::Addition},
        {"house", "hounse", {}, ErrorKind::Addition},
        // one letter replaced
        {"table", "tablw", {}, ErrorKind::Substitution},
        {"chair", "chaor", {}, ErrorKind::Substitution},
        {"spoon", "spoan", {}, ErrorKind::Substitution},
        // two or more letter errors, still like the answer
        {"table", "tbael", {"x"}, ErrorKind::Multiple},
        {"elephant", "elefamt", {}, ErrorKind::Multiple},
        {"chair", "chiar", {}, ErrorKind::Transposition},
        {"bottle", "botel", {}, ErrorKind::Multiple},
        // little like the answer
        {"table", "grof", {}, ErrorKind::Neologism},
        {"chair", "blemp", {}, ErrorKind::Neologism},
        {"cat", "zorx", {}, ErrorKind::Neologism},
    };
    for (const Case& c : cases) {
        const Diagnosis d = diagnoseTypedAnswer(c.answer, c.response, c.earlier, &pronunciation, &words);
        EXPECT_EQ(errorKindName(d.kind), errorKindName(c.kind)) << c.answer << " / \"" << c.response << "\"";
    }
}

TEST(ErrorDiagnosis, similarityAndLettersInPlaceDescribeHowCloseTheResponseCame)
{
    struct Close {
        const char* answer;
        const char* response;
        double similarity;
        double inPlace;
    };
    const std::vector<Close> cases{
        {"table", "table", 1.0, 100.0},
        {"table", "tabel", 0.8, 80.0},  // one swap; four letters line up
        {"table", "tble", 0.8, 80.0},   // one letter out: the other four in place
        {"table", "tablre", 5.0 / 6.0, 100.0},
        {"table", "ta", 0.4, 40.0},
        {"cat", "zorx", 0.0, 0.0},
        {"table", "", 0.0, 0.0},
    };
    for (const Close& c : cases) {
        const Diagnosis d = diagnoseTypedAnswer(c.answer, c.response);
        EXPECT_NEAR(d.similarity, c.similarity, 1e-9) << c.answer << " / " << c.response;
        EXPECT_NEAR(d.lettersInPlace, c.inPlace, 1e-9) << c.answer << " / " << c.response;
    }
}

TEST(ErrorDiagnosis, withoutAVoiceOrAWordListThoseKindsAreNotGuessed)
{
    // fone is two letter errors from phone ...
    EXPECT_EQ(diagnoseTypedAnswer("phone", "fone").kind, ErrorKind::Multiple);
    // ... and cap one letter from cat.
    EXPECT_EQ(diagnoseTypedAnswer("cat", "cap").kind, ErrorKind::Substitution);
}

TEST(ErrorDiagnosis, kindNamesReadBackAndAreTheReportedOnes)
{
    const std::vector<std::string> expected{"no-response", "correct", "perseveration", "phonologically-plausible",
                                            "fragment", "real-word", "transposition", "doubling", "omission",
                                            "addition", "substitution", "multiple", "neologism"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto kind = static_cast<ErrorKind>(i);
        EXPECT_EQ(errorKindName(kind), expected[i]);
        EXPECT_FALSE(errorKindDescription(kind).empty());
        ErrorKind back = ErrorKind::Correct;
        ASSERT_TRUE(errorKindFromName(expected[i], back)) << expected[i];
        EXPECT_EQ(back, kind);
    }
    ErrorKind unchanged = ErrorKind::Fragment;
    EXPECT_FALSE(errorKindFromName("typo", unchanged));
    EXPECT_EQ(unchanged, ErrorKind::Fragment);
}

TEST(ErrorDiagnosis, theOfflineVoiceHearsSoundAlikeSpellings)
{
    const auto flite = makeFlitePronunciation();
    if (!flite)
        GTEST_SKIP() << "the flite library is not installed";
    for (const auto& [answer, response] : std::vector<std::pair<const char*, const char*>>{
             {"night", "nite"}, {"yacht", "yot"}, {"phone", "fone"}}) {
        EXPECT_EQ(diagnoseTypedAnswer(answer, response, {}, flite.get()).kind, ErrorKind::PhonologicallyPlausible)
            << answer << " / " << response;
    }
    // Said otherwise: the letters decide.
    EXPECT_EQ(diagnoseTypedAnswer("table", "tabel", {}, flite.get()).kind, ErrorKind::Transposition);
    EXPECT_TRUE(flite->phones("").empty());
    EXPECT_TRUE(flite->phones("a1/b").empty());
}

TEST(ErrorDiagnosis, theSystemWordListKnowsEnglishWordsInAnyCase)
{
    DictionaryWords words;
    if (!words.load(kSystemWordList))
        GTEST_SKIP() << "no word list at " << kSystemWordList;
    EXPECT_GT(words.size(), 50000u);
    EXPECT_TRUE(words.contains("cap"));
    EXPECT_TRUE(words.contains("Cap"));
    EXPECT_FALSE(words.contains("tabel"));
    words.add("Zorx");
    EXPECT_TRUE(words.contains("zorx"));
    EXPECT_EQ(diagnoseTypedAnswer("cat", "cap", {}, nullptr, &words).kind, ErrorKind::RealWord);
}

TEST(ErrorDiagnosis, editDistanceCountsASwapOfNeighboursAsOne)
{
    EXPECT_EQ(letterEditDistance("table", "tabel"), 1u);
    EXPECT_EQ(letterEditDistance("table", "tbael"), 2u); // two swaps
    EXPECT_EQ(letterEditDistance("", "cat"), 3u);
    EXPECT_EQ(letterEditDistance("kitten", "sitting"), 3u);
}
