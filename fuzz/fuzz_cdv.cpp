// The lesson field parser: any line. Fields hold no unquoted comma; with quotes dropped
// they hold no quote; the kept text is the line's text less the separators.

#include "FuzzSupport.h"
#include "content/Cdv.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    static CDVFields fields; // reused across lines, as the lesson reader does
    static CDVFields kept;
    std::int16_t count = 0;
    const bool fits = iParseCDV(line, count, fields);
    std::int16_t keptCount = 0;
    const bool keptFits = iParseCDVNochanges(line, keptCount, kept);
    FUZZ_CHECK(count >= 1 && count == fields.Count);
    FUZZ_CHECK(fits == (count <= CDVFields::kCapacity));
    FUZZ_CHECK(count == keptCount && fits == keptFits);
    std::size_t quotes = 0;
    std::size_t keptBytes = 0;
    for (const char c : line)
        quotes += c == '"';
    std::size_t droppedBytes = 0;
    for (int i = 1; i <= CDVFields::kCapacity; ++i) {
        const auto& f = fields.field(i);
        if (i > count) {
            FUZZ_CHECK(f.empty() && kept.field(i).empty(), "slot past the count not empty");
            continue;
        }
        FUZZ_CHECK(f.find('"') == std::string::npos);
        droppedBytes += f.size();
        keptBytes += kept.field(i).size();
    }
    if (fits) {
        // Every byte is a field byte, a separator comma (count - 1 of them) or a quote.
        FUZZ_CHECK(keptBytes + static_cast<std::size_t>(count - 1) == line.size());
        FUZZ_CHECK(droppedBytes + quotes + static_cast<std::size_t>(count - 1) == line.size());
    }
    return 0;
}
