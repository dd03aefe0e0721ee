/*
 * Classifies a typed answer against the expected one. diagnoseTypedAnswer normalises both texts
 * and computes a similarity from letterEditDistance and a letters-in-place percentage from
 * alignedMatches. It then tries the kinds in a fixed order and returns at the first that fits.
 * Along the way it uses the optional Pronunciation and WordList, and oneLetterKind for
 * single-letter errors. The kKinds table gives each kind its stored name and report text, and the
 * lookups search it in both directions.
 */
#include "diagnosis/ErrorDiagnosis.h"

#include <algorithm>
#include <array>
#include <vector>

#include "diagnosis/Pronunciation.h"

namespace tutor {

namespace {

struct KindText {
    ErrorKind kind;
    std::string_view name;
    std::string_view description;
};

// One entry per enumerator. A kind missing here would get an empty name and description, and
// errorKindFromName matches names exactly, letter case included.
constexpr std::array<KindText, 13> kKinds{{
    {ErrorKind::NoResponse, "no-response", "nothing typed"},
    {ErrorKind::Correct, "correct", "correct"},
    {ErrorKind::Perseveration, "perseveration", "an earlier word again"},
    {ErrorKind::PhonologicallyPlausible, "phonologically-plausible", "spelled as it sounds"},
    {ErrorKind::Fragment, "fragment", "only the beginning"},
    {ErrorKind::RealWord, "real-word", "another word"},
    {ErrorKind::Transposition, "transposition", "letters swapped"},
    {ErrorKind::Doubling, "doubling", "a double letter wrong"},
    {ErrorKind::Omission, "omission", "a letter left out"},
    {ErrorKind::Addition, "addition", "a letter added"},
    {ErrorKind::Substitution, "substitution", "a wrong letter"},
    {ErrorKind::Multiple, "multiple", "several letters wrong"},
    {ErrorKind::Neologism, "neologism", "not like the word"},
}};

// Lower-cases only ASCII A–Z; other bytes, including those of UTF-8 letters, are kept as they are.
std::string normalised(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Letters of the answer that a cheapest plain alignment (insert, delete, replace) pairs with
// the same letter; of several cheapest alignments, the one pairing the most.
std::size_t alignedMatches(std::string_view a, std::string_view b)
{
    struct Step {
        std::size_t cost = 0;
        std::size_t matches = 0;
    };
    // Lower cost wins, and on equal cost more matched letters wins. This decides between equally
    // cheap alignments, such as replacing two letters or inserting one and deleting another.
    auto better = [](Step x, Step y) { return x.cost != y.cost ? x.cost < y.cost : x.matches > y.matches; };
    const std::size_t n = a.size(), m = b.size();
    std::vector<Step> best((n + 1) * (m + 1));
    auto at = [&](std::size_t i, std::size_t j) -> Step& { return best[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i)
        at(i, 0) = {i, 0};
    for (std::size_t j = 0; j <= m; ++j)
        at(0, j) = {j, 0};
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const bool same = a[i - 1] == b[j - 1];
            Step pick{at(i - 1, j - 1).cost + (same ? 0 : 1), at(i - 1, j - 1).matches + (same ? 1 : 0)};
            const Step dropped{at(i - 1, j).cost + 1, at(i - 1, j).matches};
            const Step added{at(i, j - 1).cost + 1, at(i, j - 1).matches};
            if (better(dropped, pick))
                pick = dropped;
            if (better(added, pick))
                pick = added;
            at(i, j) = pick;
        }
    // Example: for answer "table" and response "tabel", both kinds of alignment cost 2. Inserting
    // e and deleting the final e pairs t, a, b and l, so 4 is returned rather than the 3 of two
    // replacements.
    return at(n, m).matches;
}

// The kind of a single-letter error (distance 1).
ErrorKind oneLetterKind(const std::string& answer, const std::string& response)
{
    // Precondition: the words are one edit apart. i ends at the first position where they differ.
    const std::size_t shorter = std::min(answer.size(), response.size());
    std::size_t i = 0;
    while (i < shorter && answer[i] == response[i])
        ++i;
    // A letter beside an equal letter is one of a double, so dropping or adding it counts as
    // Doubling rather than Omission or Addition. Example: "buble" for "bubble" differs at 3, where
    // the answer has b b; "tablle" for "table" has l l at 3 and 4 in the response.
    auto hasTwin = [](const std::string& word, std::size_t at) {
        return (at > 0 && word[at - 1] == word[at]) || (at + 1 < word.size() && word[at + 1] == word[at]);
    };
    if (response.size() == answer.size()) {
        // With equal lengths and one edit, either two neighbours are swapped and the rest is
        // equal, or one letter is replaced.
        if (i + 1 < answer.size() && answer[i] == response[i + 1] && answer[i + 1] == response[i] &&
            answer.compare(i + 2, std::string::npos, response, i + 2, std::string::npos) == 0)
            return ErrorKind::Transposition;
        return ErrorKind::Substitution;
    }
    if (response.size() < answer.size())
        return hasTwin(answer, i) ? ErrorKind::Doubling : ErrorKind::Omission;
    return hasTwin(response, i) ? ErrorKind::Doubling : ErrorKind::Addition;
}

} // namespace

// Linear search of kKinds; an unknown kind gives an empty view.
std::string_view errorKindName(ErrorKind kind)
{
    for (const KindText& k : kKinds)
        if (k.kind == kind)
            return k.name;
    return {};
}

std::string_view errorKindDescription(ErrorKind kind)
{
    for (const KindText& k : kKinds)
        if (k.kind == kind)
            return k.description;
    return {};
}

bool errorKindFromName(std::string_view text, ErrorKind& kind)
{
    for (const KindText& k : kKinds)
        if (k.name == text) {
            kind = k.kind;
            return true;
        }
    return false;
}

// Optimal string alignment: a swap of neighbours costs 1, but no letter is edited twice, so "ca"
// to "abc" costs 3, not 2. Letters are compared as bytes, so a multi-byte UTF-8 letter counts as
// several.
std::size_t letterEditDistance(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::size_t> d((n + 1) * (m + 1));
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i)
        at(i, 0) = i;
    for (std::size_t j = 0; j <= m; ++j)
        at(0, j) = j;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            std::size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1,
                                         at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Compares the last two letters crosswise; "tabel" against "table" reaches distance 1
            // through this step.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, at(i - 2, j - 2) + 1);
            at(i, j) = best;
        }
    return at(n, m);
}

Diagnosis diagnoseTypedAnswer(std::string_view answerText, std::string_view responseText,
                              std::span<const std::string> earlier, const Pronunciation* pronunciation,
                              const WordList* words)
{
    const std::string answer = normalised(answerText);
    const std::string response = normalised(responseText);
    Diagnosis result;
    // Returns NoResponse with similarity and lettersInPlace at 0. Past this point longer is at
    // least 1, so the division is defined.
    if (response.empty())
        return result; // no response, nothing alike

    const std::size_t distance = letterEditDistance(answer, response);
    const std::size_t longer = std::max(answer.size(), response.size());
    // Example: "table" and "tabel" have distance 1 and a longer length of 5, so similarity is 0.8
    // and lettersInPlace is 4 of 5, that is 80.
    result.similarity = 1.0 - static_cast<double>(distance) / static_cast<double>(longer);
    result.lettersInPlace =
        answer.empty() ? 0.0 : 100.0 * static_cast<double>(alignedMatches(answer, response)) / answer.size();

    auto named = [&](ErrorKind kind) {
        result.kind = kind;
        return result;
    };
    // The order decides between kinds that both fit. An answer also typed earlier counts as
    // Correct, and a real word one letter off counts as RealWord.
    if (response == answer)
        return named(ErrorKind::Correct);
    for (const std::string& before : earlier)
        if (normalised(before) == response)
            return named(ErrorKind::Perseveration);
    if (pronunciation) {
        const std::vector<std::string> said = pronunciation->phones(answer);
        // The answer must have a pronunciation, so two words that cannot be said (both empty) do
        // not match.
        if (!said.empty() && said == pronunciation->phones(response))
            return named(ErrorKind::PhonologicallyPlausible);
    }
    // The response must be a proper prefix under 60 % of the answer. "ta" for "table" is 2 < 3, a
    // Fragment; "tab" is 3, not under 3, so it goes on to the later tests.
    if (response.size() < answer.size() && answer.compare(0, response.size(), response) == 0 &&
        static_cast<double>(response.size()) < 0.6 * static_cast<double>(answer.size()))
        return named(ErrorKind::Fragment);
    if (words && words->contains(response))
        return named(ErrorKind::RealWord);
    if (distance == 1)
        return named(oneLetterKind(answer, response));
    // For two five-letter words, distance 2 gives similarity 0.6 and Multiple, while distance 3
    // gives 0.4 and Neologism.
    return named(result.similarity >= 0.5 ? ErrorKind::Multiple : ErrorKind::Neologism);
}

} // namespace tutor
