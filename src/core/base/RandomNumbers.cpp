/*
 * Wraps one Mersenne Twister engine, seeded from the clock on the first draw unless seed() ran
 * first, and adapts it to the RandomDraw callable form.
 */
#include "base/RandomNumbers.h"

#include <algorithm>
#include <chrono>

namespace tutor {

void RandomNumbers::seed(std::uint32_t value)
{
    m_engine.seed(value);
    m_seeded = true;
}

std::int16_t RandomNumbers::fRandom(std::int16_t low, std::int16_t high)
{
    if (!m_seeded) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // Folds the tick count's upper 32 bits into the lower ones so that they still vary the
        // seed.
        seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
    }
    if (high < low)
        return high;
    return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(m_engine));
}

RandomDraw drawsFrom(RandomNumbers& random)
{
    return [&random](int low, int high) {
        return static_cast<int>(random.fRandom(static_cast<std::int16_t>(low), static_cast<std::int16_t>(high)));
    };
}

} // namespace tutor
