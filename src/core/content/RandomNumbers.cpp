/*
 * Gives random integers, both ends included, from an engine that seeds itself from the clock on
 * first use unless seed was called before.
 */
#include "content/RandomNumbers.h"

#include <chrono>

#include "content/Numbers.h"

namespace tutor {

void RandomNumbers::seed(std::uint32_t value)
{
    m_engine.seed(value);
    m_seeded = true;
}

std::int16_t RandomNumbers::fRandom(std::int16_t low, std::int16_t high)
{
    if (!m_seeded) {
        // The shift folds the upper 32 bits of the tick count into the lower ones before the cast
        // drops them.
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
    }
    int r = high;
    // If high < low no draw happens, and fTrim leaves high.
    if (high >= low)
        r = std::uniform_int_distribution<int>(low, high)(m_engine);
    fTrim(r, low, high);
    return static_cast<std::int16_t>(r);
}

} // namespace tutor
