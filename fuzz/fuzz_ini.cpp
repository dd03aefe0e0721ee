// Settings files: any file, then a write of any section, key and value, then a read. A
// successful write must read back as written, leave every other key of the section as it
// was, and touch nothing but the file (and the folder's lock).

#include <cstring>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "app/IniFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"

using namespace tutor;

namespace {

// Works out what a read should give back after writing value. It cuts value at its first CR or LF,
// trims spaces and tabs, strips one pair of matching outer quotes (double or single), then keeps
// at most kValueBuffer - 1 characters. Example: "  'ab' " followed by "\nx" becomes "'ab'", then
// "ab".
std::string expectedValue(std::string_view value)
{
    value = trimSpacesAndTabs(value.substr(0, value.find_first_of("\r\n")));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, IniFile::kValueBuffer - 1));
}

// Splits a list of NUL-ended names. A last piece with no closing NUL is dropped, so "a\0b\0" gives
// {"a", "b"} but "a\0b" gives only {"a"}.
std::vector<std::string> keyList(const std::string& list)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < list.size()) {
        const auto end = list.find('\0', start);
        if (end == std::string::npos)
            break;
        keys.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Larger inputs are skipped so that each run stays short.
    if (size > 64 * 1024)
        return 0;
    const auto parts = fuzz::splitInput(data, size, 4);
    const std::string& section = parts[0];
    const std::string& key = parts[1];
    const std::string& value = parts[2];
    const std::string& content = parts[3];

    const std::string folder = fuzz::scratchFolder() + "/ini";
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/settings.ini";
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        FUZZ_CHECK(fd >= 0);
        FUZZ_CHECK(::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()));
        ::close(fd);
    }
    const std::string before = fuzz::folderListing(folder);

    // With no key, the read gives the section's key names, as keyList splits them.
    const std::string listBefore = IniFile::read(path, section, std::nullopt, "");
    const auto keysBefore = keyList(listBefore);
    std::vector<std::string> valuesBefore;
    for (const auto& k : keysBefore)
        valuesBefore.push_back(IniFile::read(path, section, std::string_view(k), "\x01missing"));

    IniFile::Error error;
    const bool written = IniFile::write(path, section, std::string_view(key), std::string_view(value), &error);
    if (written) {
        const std::string back = IniFile::read(path, section, std::string_view(key), "\x01missing");
        FUZZ_CHECK(back == expectedValue(value), "read back [" + back + "] expected [" + expectedValue(value) + "]");
        // A list that reaches the buffer size may have been cut, so the other keys are compared
        // only when the whole list fits.
        if (listBefore.size() < IniFile::kKeyListBuffer - 1) {
            for (std::size_t i = 0; i < keysBefore.size(); ++i) {
                // The written key matches here ignoring ASCII case and outer blanks; it is skipped
                // because the write was allowed to change it.
                if (equalsNoCase(trimSpacesAndTabs(keysBefore[i]), trimSpacesAndTabs(key), LetterCase::Ascii))
                    continue;
                const std::string after = IniFile::read(path, section, std::string_view(keysBefore[i]), "\x01missing");
                FUZZ_CHECK(after == valuesBefore[i], "key [" + keysBefore[i] + "] changed");
            }
        }
        // A second write of the same value changes nothing.
        std::string once;
        {
            std::ifstream in(path, std::ios::binary);
            once.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // The first write succeeded, so an identical second write must succeed too and, as checked
        // below, leave the bytes unchanged.
        FUZZ_CHECK(IniFile::write(path, section, std::string_view(key), std::string_view(value)));
        std::ifstream in(path, std::ios::binary);
        const std::string twice((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        FUZZ_CHECK(once == twice, "a second identical write changed the file");
        // Removing the key succeeds (a copy of the key further down may remain).
        FUZZ_CHECK(IniFile::write(path, section, std::string_view(key), std::nullopt));
    }
    const std::string after = fuzz::folderListing(folder);
    // Only the file itself and the folder's hidden lock may appear.
    std::string allowed = before;
    // Names are checked only when the listing changed, so files that were there before need no
    // further look.
    if (after != before) {
        FUZZ_CHECK(after.find(SafeFile::kTempMarker) == std::string::npos, "temporary file left: " + after);
        // The listing holds one name per line, each ended by '\n'; every new name must be the
        // settings file or one of the two lock names.
        for (std::size_t at = 0; at < after.size();) {
            const auto nl = after.find('\n', at);
            const std::string name = after.substr(at, nl - at);
            at = nl + 1;
            FUZZ_CHECK(name == "settings.ini" || name == ".tutor.lock" || name == "settings.ini.lock",
                       "unexpected file " + name);
        }
    }
    return 0;
}
