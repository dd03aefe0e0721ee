#include "engine/StoryPages.h"

#include <algorithm>
#include <cmath>

namespace tutor {

int StoryPages::linesPerPage(double boxHeight, double lineHeight)
{
    if (!(lineHeight > 0))
        return 1;
    return std::max(1, static_cast<int>(std::lround(boxHeight / lineHeight)));
}

int StoryPages::linesToScroll(int linesPerPage, int pages)
{
    if (pages == 0)
        return 0;
    const int sign = pages > 0 ? 1 : -1;
    const int lines = linesPerPage * pages - sign;
    return lines == 0 ? sign : lines;
}

} // namespace tutor
