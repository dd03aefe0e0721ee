#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/SafeFile.h"

namespace tutor {

// Reader and writer of initialisation files: "[section]" lines and "key=value" lines.
// Section and key names match without regard to letter case; the file keeps the spelling it
// was written with. Text is bytes. Lines are written ending in CR LF and read ending in CR LF
// or LF.
//
// Every rewrite goes through SafeFile::replaceFile and happens under the folder's hidden lock
// file with the read inside the lock, so two running copies of the program never lose each
// other's writes. Files are created owner-only (0600) and missing folders 0700.
class IniFile {
public:
    static constexpr std::size_t kValueBuffer = 1024;   // a value is cut to 1023 bytes
    static constexpr std::size_t kKeyListBuffer = 4096; // a key list is cut to 4095 bytes
    static constexpr std::size_t kMaxFileBytes = 4u * 1024u * 1024u;

    // A failure the caller reports: an errno-like number and a text.
    using Error = SafeFile::Error;

    // The value of key in section, or def when the file, section or key is missing.
    // A null key gives the section's key names, each followed by NUL. A file that cannot
    // be read or is larger than kMaxFileBytes gives def and fills error.
    static std::string read(const std::string& path, std::string_view section,
                            std::optional<std::string_view> key, std::string_view def,
                            Error* error = nullptr);

    // Replaces or adds key=value (creating section and file); a null value removes the key,
    // a null key removes the section. Returns false, leaving the old file whole, on failure.
    static bool write(const std::string& path, std::string_view section, std::optional<std::string_view> key,
                      std::optional<std::string_view> value, Error* error = nullptr);
};

} // namespace tutor
