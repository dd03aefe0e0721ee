/*
 * Checks client numbers and picks a free one in 1..999: numbers already in the list are marked in
 * a table, and the search goes round from just after the last number given.
 */
#include "clients/ClientNumbers.h"

#include <array>
#include <cstdlib>

namespace tutor::ClientNumbers {

bool IsValidClientNumber(std::string_view number)
{
    if (number.empty() || number.size() > 9)
        return false;
    for (const char c : number)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int NextClientNumber(int lastGiven, const std::vector<ClientEntry>& entries)
{
    return NextClientNumber(lastGiven, entries, {});
}

int NextClientNumber(int lastGiven, const std::vector<ClientEntry>& entries,
                     const std::function<bool(int number)>& hasFiles)
{
    // Index 0 is never set; listed numbers outside 1..999 are ignored.
    std::array<bool, kLast + 1> used{};
    for (const auto& e : entries) {
        if (!IsValidClientNumber(e.number))
            continue;
        const long n = std::strtol(e.number.c_str(), nullptr, 10);
        if (n >= kFirst && n <= kLast)
            used[static_cast<std::size_t>(n)] = true;
    }
    int candidate = lastGiven + 1;
    if (candidate > kLast || candidate < kFirst)
        candidate = kFirst;
    // Each of the 999 numbers is tried once; e.g. with lastGiven 998 and 999 taken, 999 is passed
    // over and the search wraps round to 1.
    for (int tries = 0; tries < kLast; ++tries) {
        if (!used[static_cast<std::size_t>(candidate)] && !(hasFiles && hasFiles(candidate)))
            return candidate;
        candidate = candidate >= kLast ? kFirst : candidate + 1;
    }
    return 0;
}

} // namespace tutor::ClientNumbers
