#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tutor {

// How a word is said, as phones without stress ("n ay t"); empty when it cannot say.
class Pronunciation {
public:
    virtual ~Pronunciation() = default;
    virtual std::vector<std::string> phones(std::string_view word) const = 0;
};

// The words of the language a response may be.
class WordList {
public:
    virtual ~WordList() = default;
    virtual bool contains(std::string_view word) const = 0;
};

} // namespace tutor
