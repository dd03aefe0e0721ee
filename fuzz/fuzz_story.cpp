// Story text and paging: any story is cut and prepared so that the shown and walked texts
// stay the same length, and the reading cursor walks forward and back within the text.

#include <cstring>

#include "FuzzSupport.h"
#include "engine/StoryCursor.h"
#include "engine/StoryPages.h"
#include "engine/StoryText.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    double numbers[2] = {0, 0};
    int pages = 0;
    if (size >= 20) {
        std::memcpy(numbers, data, 16);
        std::memcpy(&pages, data + 16, 4);
    }
    const std::string story(reinterpret_cast<const char*>(data), size);
    for (const bool debug : {false, true}) {
        const StoryText t = StoryText::prepare(story, debug);
        FUZZ_CHECK(t.shown.size() == t.walked.size());
        FUZZ_CHECK(t.walked.find('~') == std::string::npos);
        FUZZ_CHECK(t.walked.size() <= StoryText::kLimit + std::strlen(StoryText::kEndOfSection));
    }
    const int perPage = StoryPages::linesPerPage(numbers[0], numbers[1]);
    FUZZ_CHECK(perPage >= 1);
    (void)StoryPages::linesToScroll(perPage, pages % 1000);

    const StoryText prepared = StoryText::prepare(story, false);
    const StoryCursor cursor(prepared.walked);
    StorySelection at;
    int steps = 0;
    while (auto next = cursor.CursorNext(at)) {
        FUZZ_CHECK(next->start >= 0 && next->length >= 0 && next->start + next->length <= cursor.length(),
                   "selection outside the story");
        FUZZ_CHECK(next->start + next->length > at.start + at.length || next->start > at.start,
                   "cursor did not move forward");
        at = *next;
        if (++steps > cursor.length() + 1)
            fuzz::failed("cursor loops");
    }
    steps = 0;
    while (auto back = cursor.CursorBack(at)) {
        FUZZ_CHECK(back->start >= 0 && back->length >= 0 && back->start + back->length <= cursor.length());
        FUZZ_CHECK(back->start <= at.start + at.length, "cursor moved past the word on Back");
        if (back->start >= at.start)
            break; // the first word: Back stays on it (less a leading line feed)
        at = *back;
        if (++steps > cursor.length() + 1)
            fuzz::failed("cursor loops back");
    }
    return 0;
}
