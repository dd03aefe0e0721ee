// Option strings ("key=value;..."): any text, key and value. Reading never fails, and a
// value set under a key reads back when it holds no ';'.

#include "FuzzSupport.h"
#include "base/OptionString.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16 * 1024)
        return 0;
    const auto parts = fuzz::splitInput(data, size, 3);
    std::string text = parts[0];
    const std::string& key = parts[1];
    const std::string& value = parts[2];

    std::size_t start = 0;
    std::size_t end = 0;
    if (FindTagInString(text, key, start, end))
        FUZZ_CHECK(start >= 1 && end <= text.size() && start <= end + 1);
    (void)GetTagString(text, key);
    (void)tagNumber(text, key);
    const double n = leadingNumber(text);
    (void)numberText(n);
    (void)expandLineBreaks(text);
    FUZZ_CHECK(upperAscii(text).size() == text.size() && lowerAscii(text).size() == text.size());

    // Keys as the program writes them: letters and digits, no separators.
    const bool plainKey = !key.empty() && key.find_first_of(";= ") == std::string::npos;
    const bool plainValue = value.find(';') == std::string::npos;
    SetTagString(text, key, value);
    if (plainKey && plainValue && text.size() < 8192) {
        const std::string back = GetTagString(text, key);
        FUZZ_CHECK(back == value, "set then get: [" + back + "] expected [" + value + "]");
    }
    return 0;
}
