#pragma once

#include <cstdint>
#include <random>

namespace tutor {

// The program's random draws. Seeded from the clock on first use unless seed() came first,
// so tests can repeat a sequence.
class RandomNumbers {
public:
    void seed(std::uint32_t value);

    // Uniform in [low, high]; when high < low the result is high.
    std::int16_t fRandom(std::int16_t low, std::int16_t high);

private:
    std::mt19937 m_engine;
    bool m_seeded = false;
};

} // namespace tutor
