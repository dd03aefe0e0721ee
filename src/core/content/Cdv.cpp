#include "content/Cdv.h"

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
    for (auto& f : fields.Fields)
        f.clear();
    int f = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            if (!keepQuotes)
                continue;
        } else if (c == ',' && !quoted) {
            ++f;
            continue;
        }
        if (f <= CDVFields::kCapacity)
            fields.Fields[static_cast<std::size_t>(f)] += c;
    }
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
