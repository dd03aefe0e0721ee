#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/ErrorDiagnosis.h"

namespace tutor {

class DictionaryWords;
class Pronunciation;

// A typed answer judged wrong, and what kind of error it is.
struct TypedError {
    std::string answer;
    std::string response;
    ErrorKind kind = ErrorKind::NoResponse;
    double similarity = 0.0;
};

// One line of the results report: the response, a dash, the kind in plain words
// ("tabel — letters swapped"). Line breaks and the report's "~" in the response become blanks.
std::string typedErrorLine(const TypedError& error);

// The lesson's errors counted by kind, in the order of the kinds ("Errors: 2 letter swaps,
// 1 real word"); empty without errors.
std::string typedErrorSummary(std::span<const TypedError> errors);

// How a count of the kind reads: "letter swap", "letter swaps".
std::string_view errorKindCounted(ErrorKind kind, bool many);

// Names the kind of a wrong typed answer.
class TypedAnswerDiagnoser {
public:
    virtual ~TypedAnswerDiagnoser() = default;
    virtual Diagnosis diagnose(std::string_view answer, std::string_view response,
                               std::span<const std::string> earlier) = 0;
};

// The system's word list and the flite pronunciation, loaded at the first answer it names,
// not before: most lessons end without a wrong typed answer, and the program starts without
// them. Without either, the kinds that need it are not named.
class SystemTypedAnswerDiagnoser final : public TypedAnswerDiagnoser {
public:
    explicit SystemTypedAnswerDiagnoser(std::string wordListPath);
    ~SystemTypedAnswerDiagnoser() override;
    Diagnosis diagnose(std::string_view answer, std::string_view response,
                       std::span<const std::string> earlier) override;
    bool loaded() const { return m_loaded; }

private:
    std::string m_wordListPath;
    bool m_loaded = false;
    std::unique_ptr<DictionaryWords> m_words;
    std::unique_ptr<Pronunciation> m_pronunciation;
};

// The program's one diagnoser (the system word list), made at the first call.
TypedAnswerDiagnoser& programTypedAnswerDiagnoser();

} // namespace tutor
