#pragma once

#include <cstdint>
#include <string_view>

namespace tutor {

// What the command line asks for. The command line is one string: main joins the words
// that are not program options (--help, toolkit options) with blanks.
struct CommandLine {
    std::int16_t module = 1;
    bool moduleValid = false;   // a leading whole number within 1..15
    bool plus = false;          // "plus" anywhere, any case
    bool debug = false;         // "/debug" as written
    bool windowsDirNotWriteable = false; // "windowsdirnotwriteable" as written
    bool testing = false;       // "testing" anywhere, any case
    double pauseForRepeat = 1.7; // option "PauseForRepeat=<seconds>"; 0 or missing gives 1.7
};

// Longest pause before a sound is repeated that the command line may ask for, in seconds.
inline constexpr double kLongestPauseForRepeat = 60.0;

CommandLine ReadCommandLine(std::string_view commandLine);

} // namespace tutor
