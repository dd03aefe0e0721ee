#pragma once

#include <string>

namespace tutor {

// The program-wide missed-word lists: each lesson clears them when it loads, and the results
// report reads them after it ends.
struct WordLists {
    std::string WordsMissed;         // answers that had to be displayed, ", " between them
    std::string WordsRightAfterMiss; // answers got right after at least one miss

    static void append(std::string& list, const std::string& word)
    {
        if (!list.empty())
            list += ", ";
        list += word;
    }
};

} // namespace tutor
