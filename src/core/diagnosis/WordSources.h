#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "diagnosis/Pronunciation.h"

namespace tutor {

// Where Debian's wamerican package puts its list of English words.
inline constexpr const char* kSystemWordList = "/usr/share/dict/american-english";

// Words of a word-list file (one per line) and whatever else is added, compared in small letters.
class DictionaryWords final : public WordList {
public:
    // False when the file cannot be read (the list then holds only what is added).
    bool load(const std::string& path);
    void add(std::string_view word);
    bool contains(std::string_view word) const override;
    std::size_t size() const { return m_words.size(); }

private:
    std::unordered_set<std::string> m_words;
};

// The flite engine's lexicon and letter-to-sound rules, loaded on first use. Null when the
// library is not installed: the diagnosis then skips the sound-alike test.
std::unique_ptr<Pronunciation> makeFlitePronunciation();

} // namespace tutor
