// The progress record's tail reader: any record gives a whole part that is its own whole
// part; whole blocks followed by any cut-short part of a block give back exactly the whole
// blocks; and a record cut back and appended to reads as whole blocks again.

#include "FuzzSupport.h"
#include "clients/ProgressRecord.h"

using namespace tutor;

namespace {

// A block as the record writer builds it around results.
std::string blockOf(const std::string& results, bool first)
{
    std::string text = (first ? "SPEECH THERAPY TREATMENT STATISTICS FOR ---A---~" : "") + std::string("~")
        + ProgressRecord::kRule + "~date~LESSON: L~" + ProgressRecord::kRule + "~" + (first ? "" : "~~~~")
        + ProgressRecord::guardEndLines(results) + "~" + ProgressRecord::kEndRule + "~";
    std::string out;
    for (const char c : text) {
        if (c == '~')
            out += "\r\n";
        else
            out += c;
    }
    return out + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const std::string any(reinterpret_cast<const char*>(data), size);
    const std::size_t whole = ProgressRecord::wholeLength(any);
    FUZZ_CHECK(whole <= any.size());
    FUZZ_CHECK(ProgressRecord::wholeLength(any.substr(0, whole)) == whole, "whole part is not whole");
    (void)ProgressRecord::blocks(any);

    // Build a record from the input: blocks of results, then a cut-short block.
    const auto parts = fuzz::splitInput(data, size, 5);
    std::string record;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        record += blockOf(parts[i], record.empty());
    const std::string next = blockOf(parts.back(), record.empty());
    const std::size_t cut = size == 0 ? 0 : data[0] % (next.size() + 1);
    const std::string torn = record + next.substr(0, cut);
    const std::size_t w = ProgressRecord::wholeLength(torn);
    // The torn block counts as whole only once its end line is complete.
    const std::size_t endLineDone = next.size() - 2 - 2; // less the end line's break and the blank line
    if (cut >= endLineDone)
        FUZZ_CHECK(w == torn.size() || w >= record.size() + endLineDone, "a complete block was cut");
    else
        FUZZ_CHECK(w == record.size(), "torn tail at " + std::to_string(cut) + " of " + std::to_string(next.size())
                                           + " read as " + std::to_string(w) + " not " + std::to_string(record.size()));
    FUZZ_CHECK(ProgressRecord::blocks(record).size() == parts.size() - 1, "blocks miscounted");
    // Cut back and append: whole again, every earlier block kept.
    const std::string mended = torn.substr(0, w) + blockOf("next lesson", w == 0);
    FUZZ_CHECK(ProgressRecord::wholeLength(mended) == mended.size(), "mended record not whole");
    FUZZ_CHECK(mended.compare(0, std::min(record.size(), w), record, 0, std::min(record.size(), w)) == 0);
    return 0;
}
