#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clients/ClientEntry.h"

namespace tutor::ClientNumbers {

constexpr int kFirst = 1;
constexpr int kLast = 999;

// A number that may name files: 1 to 9 decimal digits and nothing else. Anything else (a
// number edited into "../x" by hand) never reaches a path.
bool IsValidClientNumber(std::string_view number);

// The number for a new client: one above lastGiven, wrapping from 999 to 1, and never one
// that an entry of the list already has (whatever the list's order). 0 when 1..999 are all
// taken.
int NextClientNumber(int lastGiven, const std::vector<ClientEntry>& entries);
// The same, also passing over numbers for which hasFiles says files exist already.
int NextClientNumber(int lastGiven, const std::vector<ClientEntry>& entries,
                     const std::function<bool(int number)>& hasFiles);

} // namespace tutor::ClientNumbers
