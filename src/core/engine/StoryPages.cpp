#include "engine/StoryPages.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tutor {

namespace {

// More lines than any screen shows; keeps the arithmetic below far from overflow.
constexpr double kMostLines = 100000;

} // namespace

int StoryPages::linesPerPage(double boxHeight, double lineHeight)
{
    if (!(lineHeight > 0))
        return 1;
    const double ratio = boxHeight / lineHeight;
    if (!(ratio < kMostLines)) // also a ratio that is not a number
        return static_cast<int>(kMostLines);
    return std::max(1, static_cast<int>(std::lround(ratio)));
}

int StoryPages::linesToScroll(int linesPerPage, int pages)
{
    if (pages == 0)
        return 0;
    const int sign = pages > 0 ? 1 : -1;
    const long long lines = static_cast<long long>(linesPerPage) * pages - sign;
    if (lines == 0)
        return sign;
    return static_cast<int>(std::clamp<long long>(lines, INT_MIN + 1LL, INT_MAX));
}

} // namespace tutor
