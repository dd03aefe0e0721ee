#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tutor {

// How long the synthetic voice draws its sounds out for a rate from -10 (slowest) to 10
// (fastest): 1 at 0, 3 at -10, 0.43 at 10, the stretch speech dispatchers use with this
// kind of engine, so a rate sounds as it did through the toolkit's own speech.
double durationStretchForRate(int rate);

// Cuts the silence a synthetic voice puts before its first word (about a fifth of a second),
// so speech starts as soon as the click that asked for it. A short lead-in is kept before the
// first sound, so the word does not begin with a click. Fed the samples in pieces as the
// engine makes them; only what comes before the first sound is ever cut.
class LeadingSilenceTrim {
public:
    // Below this (of 32767) a sample is silence; flite's quiet is under 100.
    static constexpr int kThreshold = 300;
    static constexpr int kLeadInMs = 15;

    explicit LeadingSilenceTrim(int sampleRate);

    // Appends to `play` what of this piece is to be played: nothing before the first sound,
    // then the lead-in (which may reach back into earlier pieces) and everything after it.
    void feed(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& play);
    bool heardSound() const { return m_heard; }

private:
    std::size_t m_leadIn;
    bool m_heard = false;
    std::vector<std::int16_t> m_quiet; // the latest silent samples, at most a lead-in's worth
};

} // namespace tutor
