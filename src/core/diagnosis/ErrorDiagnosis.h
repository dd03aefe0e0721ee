#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tutor {

class Pronunciation;
class WordList;

// What kind of error a typed answer is. The first kind that applies, in this order, names it.
enum class ErrorKind {
    NoResponse,              // nothing typed
    Correct,                 // the answer
    Perseveration,           // an earlier response or answer of the lesson, again
    PhonologicallyPlausible, // spelled otherwise, said the same (nite for night)
    Fragment,                // a proper beginning, under 60 % of the answer (ta for table)
    RealWord,                // another word of the language (cap for cat)
    Transposition,           // two neighbouring letters swapped (tabel)
    Doubling,                // a letter doubled, or a double made single (tablle, buble)
    Omission,                // one letter left out (tble)
    Addition,                // one letter added (tablre)
    Substitution,            // one letter replaced (tablw)
    Multiple,                // two or more letter errors, still like the answer
    Neologism,               // little like the answer
};

// The kind's name as reports, exports and the history store it ("phonologically-plausible").
std::string_view errorKindName(ErrorKind kind);
// A few words for the therapist's report ("letters swapped").
std::string_view errorKindDescription(ErrorKind kind);
// The kind named by errorKindName, if text is one.
bool errorKindFromName(std::string_view text, ErrorKind& kind);

struct Diagnosis {
    ErrorKind kind = ErrorKind::NoResponse;
    double similarity = 0.0;   // 1 - edit distance / longer length, 0 to 1
    double lettersInPlace = 0; // percentage of the answer's letters matched in the best alignment
};

// Letter case and surrounding blanks do not count. `earlier` holds the lesson's earlier
// responses and answers. Without a pronunciation or a word list, those kinds are not tested.
Diagnosis diagnoseTypedAnswer(std::string_view answer, std::string_view response,
                              std::span<const std::string> earlier = {}, const Pronunciation* pronunciation = nullptr,
                              const WordList* words = nullptr);

// Edit distance counting a swap of neighbours as one edit (optimal string alignment).
std::size_t letterEditDistance(std::string_view a, std::string_view b);

} // namespace tutor
