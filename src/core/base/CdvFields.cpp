#include "base/CdvFields.h"

namespace tutor {

const std::string& CDVFields::field(int i) const
{
    static const std::string empty;
    if (i < 1 || i > kCapacity)
        return empty;
    return Fields[static_cast<std::size_t>(i)];
}

namespace {

bool parse(std::string_view line, std::int16_t& count, CDVFields& fields, bool keepQuotes)
{
    // Slots past Count are empty (the table's contract), so only the used ones need clearing;
    // walking all 101 on every line was most of the cost of reading a lesson.
    const int used = fields.Count < 0 ? CDVFields::kCapacity
                                      : (fields.Count > CDVFields::kCapacity ? CDVFields::kCapacity : fields.Count);
    fields.Fields[0].clear();
    for (int i = 1; i <= used; ++i)
        fields.Fields[static_cast<std::size_t>(i)].clear();
    int f = 1;
    bool quoted = false;
    // Text between quotes and commas is copied in runs, not byte by byte.
    const char* const data = line.data();
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart && f <= CDVFields::kCapacity)
            fields.Fields[static_cast<std::size_t>(f)].append(data + runStart, end - runStart);
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = data[i];
        if (c == '"') {
            quoted = !quoted;
            if (!keepQuotes) {
                flush(i);
                runStart = i + 1;
            }
        } else if (c == ',' && !quoted) {
            flush(i);
            runStart = i + 1;
            ++f;
        }
    }
    flush(line.size());
    // A 16-bit count, as callers store it; a line can't hold 32767 commas within the
    // 65,000-byte file limit, but clamp rather than wrap if one ever does.
    count = static_cast<std::int16_t>(f > 32767 ? 32767 : f);
    fields.Count = count;
    return f <= CDVFields::kCapacity;
}

} // namespace

bool iParseCDV(std::string_view line, std::int16_t& count, CDVFields& fields)
{
    return parse(line, count, fields, false);
}

bool iParseCDVNochanges(std::string_view line, std::int16_t& count, CDVFields& fields)
{
    return parse(line, count, fields, true);
}

} // namespace tutor
