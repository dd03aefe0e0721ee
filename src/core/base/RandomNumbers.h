#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace tutor {

// The program's one source of random draws: the program makes one and hands it to every
// part that draws (lesson order, WH questions, feedback sounds and pictures, start-up tips).
// Seeded from the clock on first use unless seed() came first, so tests can repeat a sequence.
class RandomNumbers {
public:
    void seed(std::uint32_t value);

    // Uniform in [low, high]; when high < low the result is high.
    std::int16_t fRandom(std::int16_t low, std::int16_t high);

private:
    std::mt19937 m_engine;
    bool m_seeded = false;
};

// A whole number in [low, high], bounds included: how parts that only draw take the source,
// so a test can hand them a fixed script of draws instead.
using RandomDraw = std::function<int(int low, int high)>;

// Draws from random, which must outlive what it is handed to.
RandomDraw drawsFrom(RandomNumbers& random);

} // namespace tutor
