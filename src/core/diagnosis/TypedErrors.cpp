/*
 * Turns diagnosed typed errors into report text: a line per error, and a one-line count per kind
 * with singular or plural wording from kCounted. SystemTypedAnswerDiagnoser wraps
 * diagnoseTypedAnswer and loads the word list and pronunciation on its first diagnose.
 * programTypedAnswerDiagnoser keeps one shared instance for the program.
 */
#include "diagnosis/TypedErrors.h"

#include <array>

#include "diagnosis/WordSources.h"

namespace tutor {

namespace {

// How the summary counts a kind: one, and more than one.
struct CountedAs {
    ErrorKind kind;
    const char* one;
    const char* many;
};

// The order of entries sets the order in which kinds appear in the summary.
constexpr std::array<CountedAs, 13> kCounted{{
    {ErrorKind::NoResponse, "no response", "no responses"},
    {ErrorKind::Correct, "right but judged wrong", "right but judged wrong"},
    {ErrorKind::Perseveration, "earlier word again", "earlier words again"},
    {ErrorKind::PhonologicallyPlausible, "spelled as it sounds", "spelled as they sound"},
    {ErrorKind::Fragment, "beginning only", "beginnings only"},
    {ErrorKind::RealWord, "real word", "real words"},
    {ErrorKind::Transposition, "letter swap", "letter swaps"},
    {ErrorKind::Doubling, "double letter wrong", "double letters wrong"},
    {ErrorKind::Omission, "letter left out", "letters left out"},
    {ErrorKind::Addition, "letter added", "letters added"},
    {ErrorKind::Substitution, "wrong letter", "wrong letters"},
    {ErrorKind::Multiple, "several letters wrong", "several letters wrong"},
    {ErrorKind::Neologism, "unlike the word", "unlike the word"},
}};

} // namespace

std::string_view errorKindCounted(ErrorKind kind, bool many)
{
    for (const CountedAs& counted : kCounted)
        if (counted.kind == kind)
            return many ? counted.many : counted.one;
    return {};
}

std::string typedErrorLine(const TypedError& error)
{
    if (error.kind == ErrorKind::NoResponse)
        return std::string(errorKindDescription(error.kind));
    std::string response = error.response;
    // Tilde, tab, CR and LF become spaces, so the response cannot break the line or bring these
    // characters into it.
    for (char& c : response)
        if (c == '~' || c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return response + " \xE2\x80\x94 " + std::string(errorKindDescription(error.kind));
}

std::string typedErrorSummary(std::span<const TypedError> errors)
{
    std::string out;
    // Counts each kind and skips kinds with none. Example: two Omission and one Substitution give
    // "Errors: 2 letters left out, 1 wrong letter", whatever order the errors came in. No errors
    // give an empty string.
    for (const CountedAs& counted : kCounted) {
        int n = 0;
        for (const TypedError& e : errors)
            n += e.kind == counted.kind ? 1 : 0;
        if (n == 0)
            continue;
        out += out.empty() ? "Errors: " : ", ";
        out += std::to_string(n) + " " + std::string(errorKindCounted(counted.kind, n != 1));
    }
    return out;
}

SystemTypedAnswerDiagnoser::SystemTypedAnswerDiagnoser(std::string wordListPath)
    : m_wordListPath(std::move(wordListPath))
{
}

SystemTypedAnswerDiagnoser::~SystemTypedAnswerDiagnoser() = default;

Diagnosis SystemTypedAnswerDiagnoser::diagnose(std::string_view answer, std::string_view response,
                                               std::span<const std::string> earlier)
{
    // m_loaded is set before loading, so a failed load is not retried on later calls. The
    // diagnosis then runs without the real-word test, and a null pronunciation likewise skips the
    // sound test.
    if (!m_loaded) {
        m_loaded = true;
        m_words = std::make_unique<DictionaryWords>();
        if (!m_words->load(m_wordListPath))
            m_words.reset(); // no list: no response is taken for a real word
        m_pronunciation = makeFlitePronunciation();
    }
    return diagnoseTypedAnswer(answer, response, earlier, m_pronunciation.get(), m_words.get());
}

TypedAnswerDiagnoser& programTypedAnswerDiagnoser()
{
    // Built on the first call through C++'s one-time initialisation of function statics. Every
    // caller shares it and its loaded state.
    static SystemTypedAnswerDiagnoser diagnoser(kSystemWordList);
    return diagnoser;
}

} // namespace tutor
