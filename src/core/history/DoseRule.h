#pragma once

#include <vector>

namespace tutor {

// Practice dose: time on task is counted from activity, not from the clock on the wall.
// Between two consecutive activity moments of a run (an exercise shown, an answer, a hint, a
// cue or answer heard, a reveal, a skip) the time counts in full when the pause is at most
// kLongestPauseMs; a longer pause counts nothing at all (the patient had stopped: a phone
// call, a coffee), rather than two minutes of it.
constexpr long long kLongestPauseMs = 2 * 60 * 1000;

// The part of a pause that counts.
inline long long countedPauseMs(long long pauseMs)
{
    return pauseMs > 0 && pauseMs <= kLongestPauseMs ? pauseMs : 0;
}

// Time on task over activity moments in time order (milliseconds on one clock).
inline long long activeMs(const std::vector<long long>& moments)
{
    long long total = 0;
    for (std::size_t i = 1; i < moments.size(); ++i)
        total += countedPauseMs(moments[i] - moments[i - 1]);
    return total;
}

} // namespace tutor
