// lessontool: enciphers and deciphers lesson files, shows how the program reads a file or
// splits a line, and checks a lesson folder for faults before it reaches a patient.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LessonCheck.h"
#include "StderrMessageBoxes.h"
#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "base/SafeFile.h"
#include "content/Cdv.h"
#include "content/Cipher.h"
#include "content/LessonFiles.h"
#include "diagnosis/ErrorDiagnosis.h"
#include "diagnosis/WordSources.h"
#include "content/MediaNames.h"
#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"
#include "base/RandomNumbers.h"
#include "base/Text.h"

using namespace tutor;

namespace {

// Exit statuses: 0 for success, 1 when problems were found or a file could not be read or written,
// and 2 for a command line that cannot be used.
constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;
// Lesson sources are small; anything past this is not one.
constexpr std::size_t kMaxInputBytes = 64u * 1024u * 1024u;

// Written to standard output for --help, and to standard error after a usage error.
constexpr const char* kMainHelp =
    "usage: lessontool COMMAND [options] ARGS\n"
    "\n"
    "commands:\n"
    "  encipher IN OUT         write IN in the enciphered form (\"?\" + hex)\n"
    "  decipher IN OUT         write the plain text of an enciphered lesson file\n"
    "  lines [--story] FILE    the lines the program keeps from FILE\n"
    "  fields [--keep-quotes] LINE\n"
    "                          the comma-delimited values of LINE\n"
    "  check DIR [FILE...]     check the lesson files of a lesson folder\n"
    "  diagnose ANSWER RESPONSE [EARLIER...]\n"
    "                          what kind of error a typed response is\n"
    "  make FOLDER --into DIR  make a lesson from FOLDER/items.csv and its media\n"
    "\n"
    "'lessontool COMMAND --help' describes a command.\n";

constexpr const char* kMakeHelp =
    "usage: lessontool make FOLDER --into DIR [--title TITLE]\n"
    "                      [--kind picture-matching|naming|sentence|yes-no]\n"
    "                      [--enciphered] [--library LIBDIR] [--seed N] [--key KEY]\n"
    "\n"
    "Makes a lesson from FOLDER/items.csv, whose first row is the header\n"
    "'word,picture,recording' (a fourth column 'sentence' holds the sentence with its gap\n"
    "____ of a sentence lesson, or the question of a yes-no lesson, whose word is yes or no).\n"
    "picture and recording name files in FOLDER and may be empty; values holding a comma are\n"
    "written in double quotes. The lesson file (DIR/lesson.txt), its note (DIR/about.txt)\n"
    "and copies of the pictures and recordings are written into DIR. Pictures are copied as\n"
    "they are; wrong choices are drawn from the lesson's other words and the words of the\n"
    "lesson library LIBDIR (default: the 'data' folder beside this tool, when there is one).\n"
    "  --title TITLE   the lesson's title (default: FOLDER's name)\n"
    "  --kind KIND     picture-matching (default), naming, sentence or yes-no\n"
    "  --enciphered    write the lesson file enciphered\n"
    "  --seed N        draw the wrong choices repeatably\n"
    "  --key KEY       cipher key (default: the program's built-in key)\n";

constexpr const char* kEncipherHelp =
    "usage: lessontool encipher [--key KEY] IN OUT\n"
    "\n"
    "Enciphers the bytes of IN and writes \"?\" followed by two hex digits per byte to OUT\n"
    "('-' writes to standard output). The program reads at most 65000 bytes of a lesson\n"
    "file, so a plain text above 32499 bytes makes a file it will not read.\n"
    "  --key KEY   cipher key (default: the program's built-in key)\n";

constexpr const char* kDecipherHelp =
    "usage: lessontool decipher [--key KEY] IN OUT\n"
    "\n"
    "Deciphers an enciphered lesson file (\"?\" + hex) and writes its plain bytes to OUT\n"
    "('-' writes to standard output).\n"
    "  --key KEY   cipher key (default: the program's built-in key)\n";

constexpr const char* kLinesHelp =
    "usage: lessontool lines [--story] [--key KEY] FILE\n"
    "\n"
    "Writes the lines the program keeps from FILE, each followed by a line feed.\n"
    "Without --story FILE is read as most lessons are: plain or enciphered, at most 65000\n"
    "bytes, ending at the first line shorter than 5 characters. With --story it is read as\n"
    "story lessons are: line by line, empty lines kept. At most 1000 lines are kept.\n"
    "The program's own messages go to standard error; the status is 1 when there were any.\n"
    "  --key KEY   cipher key (default: the program's built-in key)\n";

constexpr const char* kFieldsHelp =
    "usage: lessontool fields [--keep-quotes] LINE\n"
    "\n"
    "Writes the comma-delimited values of LINE, one per line as 'N: text'. Double quotes\n"
    "protect commas and are dropped, or kept with --keep-quotes. A line holds at most 100\n"
    "values: with more, the first 100 are written and the status is 1. Put -- before a\n"
    "LINE that starts with '-'.\n";

constexpr const char* kCheckHelp =
    "usage: lessontool check [--key KEY] DIR [FILE...]\n"
    "\n"
    "Checks the lesson files of the lesson folder DIR (or only the FILEs named, which are\n"
    "looked for in DIR): lines that do not parse, lines the program never reaches, media\n"
    "files named but missing, media names that leave the folder, and for the WH lesson\n"
    "(wh.txt) the recordings Who1.wav ... How<n>.wav. Without FILEs a missing lesson file of\n"
    "the catalogue is reported as well. Each problem is written as 'file:line: text';\n"
    "the status is 1 when there is any.\n"
    "  --key KEY   cipher key (default: the program's built-in key)\n";

constexpr const char* kDiagnoseHelp =
    "usage: lessontool diagnose [--words FILE]... ANSWER RESPONSE [EARLIER...]\n"
    "\n"
    "Names the kind of error RESPONSE is when ANSWER was wanted: the kind alone on the first\n"
    "line (no-response, correct, perseveration, phonologically-plausible, fragment, real-word,\n"
    "transposition, doubling, omission, addition, substitution, multiple, neologism), then the\n"
    "similarity (0 to 1), then how many of the answer's letters are in place. EARLIER are the\n"
    "lesson's earlier responses and answers. Real words are those of the system's word list\n"
    "(/usr/share/dict/american-english) and of each FILE (one word per line).\n";

void err(const std::string& text)
{
    const std::string line = "lessontool: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Writes the complaint and the command's help to standard error and returns kUsage, so a command
// can end with return usage(...).
int usage(const std::string& text, const char* help)
{
    err(text);
    std::fputs(help, stderr);
    return kUsage;
}

// The parse result shared by the simpler commands; a non-empty error means the command line is
// rejected, and key starts as the built-in key.
struct Args {
    std::vector<std::string> positional;
    std::string key = std::string(kDefaultCipherKey);
    bool help = false;
    std::string error;
};

// Options may come anywhere; "--" ends them (so a LINE may start with "-").
Args parseArgs(int argc, char** argv, bool allowKey, const char* flag, bool* flagValue)
{
    Args args;
    bool optionsDone = false;
    // Starts at 2 because argv[1] is the command.
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && (a == "--help" || a == "-h")) {
            args.help = true;
        } else if (!optionsDone && allowKey && a == "--key") {
            // --key as the last word has no value, so parsing stops here.
            if (i + 1 >= argc) {
                args.error = "--key needs a value";
                return args;
            }
            args.key = argv[++i];
            // Parsing goes on after an empty key; a later unknown option replaces this message.
            if (args.key.empty())
                args.error = "the cipher key must not be empty";
        } else if (!optionsDone && flag != nullptr && a == flag) {
            *flagValue = true;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-' && a != "-") {
            args.error = "unknown option " + std::string(a);
            return args;
        } else {
            // Also reached by a lone "-" (standard output) and by every word after "--".
            args.positional.emplace_back(a);
        }
    }
    return args;
}

// Opens at the end so tellg gives the size, refuses files over kMaxInputBytes (64 MiB), then reads
// exactly that many bytes; each failure is reported here, so callers only return kProblems.
bool readInput(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        err("cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size > kMaxInputBytes) {
        err(path + " is too big (" + std::to_string(size) + " bytes)");
        return false;
    }
    in.seekg(0);
    out.resize(size);
    in.read(out.data(), static_cast<std::streamsize>(size));
    if (in.gcount() != static_cast<std::streamsize>(size)) {
        err("cannot read " + path);
        return false;
    }
    return true;
}

bool writeOutput(const std::string& path, const std::string& bytes)
{
    if (path == "-") {
        // Success needs every byte written and the flush to succeed, so a full disk or a closed
        // pipe is reported.
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
        if (!ok)
            err("cannot write to standard output");
        return ok;
    }
    // A lesson file the program reads: replaced whole or not at all, readable by all.
    SafeFile::Error error;
    if (!SafeFile::replaceFile(path, bytes, &error, 0644)) {
        err(error.text);
        return false;
    }
    return true;
}

int encipherCommand(int argc, char** argv)
{
    Args args = parseArgs(argc, argv, true, nullptr, nullptr);
    // A --help met before parsing stopped is honoured even when an error was recorded.
    if (args.help)
        return std::fputs(kEncipherHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kEncipherHelp);
    if (args.positional.size() != 2)
        return usage("encipher needs IN and OUT", kEncipherHelp);
    std::string plain;
    if (!readInput(args.positional[0], plain))
        return kProblems;
    std::string hex;
    // An empty IN skips cipher, so the output is "?" alone.
    if (!plain.empty())
        cipher(plain, hex, args.key);
    const std::string out = "?" + hex;
    // Only a warning, and the file is still written; two hex digits per byte plus "?" turn 32500
    // plain bytes into 65001.
    if (out.size() > kMaxLessonFileBytes)
        err("warning: " + std::to_string(out.size()) + " bytes; the program reads lesson files of at most 65000");
    return writeOutput(args.positional[1], out) ? kOk : kProblems;
}

int decipherCommand(int argc, char** argv)
{
    Args args = parseArgs(argc, argv, true, nullptr, nullptr);
    if (args.help)
        return std::fputs(kDecipherHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kDecipherHelp);
    if (args.positional.size() != 2)
        return usage("decipher needs IN and OUT", kDecipherHelp);
    std::string content;
    if (!readInput(args.positional[0], content))
        return kProblems;
    // Input without the leading '?' is refused before any deciphering.
    if (content.empty() || content.front() != '?') {
        err(args.positional[0] + " is not enciphered (it does not start with \"?\")");
        return kProblems;
    }
    std::string_view hex = std::string_view(content).substr(1);
    // Trailing line ends, spaces and tabs are trimmed so a final newline does not make the digit
    // count look odd.
    while (!hex.empty() && (hex.back() == '\n' || hex.back() == '\r' || hex.back() == ' ' || hex.back() == '\t'))
        hex.remove_suffix(1);
    bool valid = true;
    // lessonText is given the whole content, '?' included.
    const std::string plain = lessonText(content, args.key, &valid);
    // Non-hex characters are reported in preference to an odd count; nothing is written in either
    // case.
    if (!valid || hex.size() % 2 != 0) {
        err(args.positional[0] + (valid ? " is cut short (odd number of hex digits)"
                                        : " holds characters that are not hex digits"));
        return kProblems;
    }
    return writeOutput(args.positional[1], plain) ? kOk : kProblems;
}

int linesCommand(int argc, char** argv)
{
    bool story = false;
    Args args = parseArgs(argc, argv, true, "--story", &story);
    if (args.help)
        return std::fputs(kLinesHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kLinesHelp);
    if (args.positional.size() != 1)
        return usage("lines needs one FILE", kLinesHelp);

    // The boxes write to standard error and remember whether any was shown, which decides the
    // status below.
    StderrMessageBoxes boxes;
    SystemClock clock;
    SystemMessages messages(boxes, clock);
    // Every message the readers give, logged ones included, goes to standard error.
    messages.setDebugMode(true);
    LessonLines lines;
    // --story picks the line-by-line reader; otherwise the reader for plain and enciphered files
    // is used with the key.
    if (story)
        FileGet(messages, args.positional[0], lines);
    else
        CipheredFileGet(messages, args.positional[0], lines, args.key);
    std::string out;
    // Lines are numbered from 1 to Count.
    for (int i = 1; i <= lines.Count; ++i) {
        out += lines.line(i);
        out += '\n';
    }
    if (!writeOutput("-", out))
        return kProblems;
    // The lines are written even when the readers complained; a complaint only turns the status to
    // 1.
    return boxes.anyShown() ? kProblems : kOk;
}

int fieldsCommand(int argc, char** argv)
{
    bool keepQuotes = false;
    Args args = parseArgs(argc, argv, false, "--keep-quotes", &keepQuotes);
    if (args.help)
        return std::fputs(kFieldsHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kFieldsHelp);
    if (args.positional.size() != 1)
        return usage("fields needs one LINE", kFieldsHelp);
    CDVFields fields;
    std::int16_t count = 0;
    const bool fits = keepQuotes ? iParseCDVNochanges(args.positional[0], count, fields)
                                 : iParseCDV(args.positional[0], count, fields);
    std::string out;
    // count can exceed the capacity when the line holds too many values: 120 values write 100
    // lines and end with status 1.
    const int shown = count < CDVFields::kCapacity ? count : CDVFields::kCapacity;
    for (int i = 1; i <= shown; ++i)
        out += std::to_string(i) + ": " + fields.field(i) + "\n";
    // The kept values go to standard output before the warning, so they are there even when the
    // status is 1.
    if (!writeOutput("-", out))
        return kProblems;
    if (!fits) {
        err("the line holds " + std::to_string(count) + " values; only the first 100 are kept");
        return kProblems;
    }
    return kOk;
}

int checkCommand(int argc, char** argv)
{
    Args args = parseArgs(argc, argv, true, nullptr, nullptr);
    if (args.help)
        return std::fputs(kCheckHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kCheckHelp);
    if (args.positional.empty())
        return usage("check needs a lesson folder DIR", kCheckHelp);

    StderrMessageBoxes boxes;
    SystemClock clock;
    SystemMessages messages(boxes, clock);
    // The first word is the folder; any further words are lesson files looked for in it.
    const std::string& folder = args.positional[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err(folder + " is not a folder");
        return kProblems;
    }
    LessonCheck check(messages, folder, args.key);
    std::vector<std::string> files(args.positional.begin() + 1, args.positional.end());
    // With no files named, the catalogue's list is checked, so a missing catalogue lesson is
    // reported too.
    if (files.empty())
        files = LessonCheck::catalogueFiles(messages);
    for (const std::string& file : files)
        check.checkFile(file);

    std::string out;
    for (const std::string& problem : check.problems())
        out += problem + "\n";
    if (!writeOutput("-", out))
        return kProblems;
    // Problems go to standard output, and the status is 1 whenever there is any.
    return check.problems().empty() ? kOk : kProblems;
}

int diagnoseCommand(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::vector<std::string> wordFiles;
    // Parsed by hand because --words may be given many times; "--" makes every later word
    // positional, and a lone "-" is positional too.
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return std::fputs(kDiagnoseHelp, stdout), kOk;
        if (arg == "--words") {
            if (i + 1 >= argc)
                return usage("--words needs a FILE", kDiagnoseHelp);
            wordFiles.emplace_back(argv[++i]);
        } else if (arg == "--") {
            for (++i; i < argc; ++i)
                positional.emplace_back(argv[i]);
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usage("unknown option " + std::string(arg), kDiagnoseHelp);
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() < 2)
        return usage("diagnose needs an ANSWER and a RESPONSE", kDiagnoseHelp);

    DictionaryWords words;
    words.load(kSystemWordList); // without it, no response is taken for a real word
    // Each extra word list must load; the first that fails ends the command.
    for (const std::string& file : wordFiles)
        if (!words.load(file)) {
            err("cannot read the word list " + file);
            return kProblems;
        }
    // The unique_ptr keeps the pronunciation alive while diagnoseTypedAnswer uses the raw pointer.
    const std::unique_ptr<Pronunciation> pronunciation = makeFlitePronunciation();
    // Words after ANSWER and RESPONSE are the earlier responses and answers.
    const std::vector<std::string> earlier(positional.begin() + 2, positional.end());
    const Diagnosis d = diagnoseTypedAnswer(positional[0], positional[1], earlier, pronunciation.get(), &words);
    char figures[96];
    // Similarity is printed with two decimals and letters in place as a whole percentage: 0.8333
    // and 75.0 print "0.83" and "75% of the letters in place".
    std::snprintf(figures, sizeof figures, "%.2f\n%.0f%% of the letters in place\n", d.similarity, d.lettersInPlace);
    return writeOutput("-", std::string(errorKindName(d.kind)) + "\n" + figures) ? kOk : kProblems;
}

// lineNumber is the row's line in items.csv, counted from 1 with blank lines included, so messages
// point at the right line.
struct CsvRow {
    int lineNumber = 0;
    std::vector<std::string> values;
};

// items.csv: comma-delimited values as lesson lines are (double quotes protect commas);
// empty lines are skipped.
std::vector<CsvRow> csvRows(const std::string& text)
{
    std::vector<CsvRow> rows;
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        // Splits on LF and drops one CR before it, so CRLF files read the same as LF files.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are skipped but still counted in number.
        if (isBlank(line))
            continue;
        CDVFields fields;
        std::int16_t count = 0;
        // The parse result is not looked at: a row of more than CDVFields::kCapacity values keeps
        // only the first ones, each trimmed of spaces and tabs.
        iParseCDV(line, count, fields);
        CsvRow row;
        row.lineNumber = number;
        for (int i = 1; i <= count && i <= CDVFields::kCapacity; ++i)
            row.values.emplace_back(trimSpacesAndTabs(fields.field(i)));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string toolFolder()
{
    std::error_code ec;
    // The tool's own folder, found through the /proc/self/exe link; empty when the link cannot be
    // read.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// A media name of items.csv: a plain file of FOLDER, never a way out of it.
std::string mediaProblem(const std::string& folder, const std::string& name, bool picture)
{
    namespace fs = std::filesystem;
    // Any slash or backslash is refused as well, so only files directly inside FOLDER are
    // accepted.
    if (!mediaNameStaysInFolder(name) || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "\"" + name + "\" is not a file name inside " + folder;
    if (picture ? !isPictureName(name) : !isRecordingName(name))
        return "\"" + name + "\" is not " + (picture ? "a picture (.bmp, .png, .jpg, .gif)" : "a recording (.wav)");
    std::error_code ec;
    const fs::path path = fs::path(folder) / name;
    // Links are refused by looking at the link itself, before is_regular_file would follow it.
    if (fs::is_symlink(path, ec))
        return name + " is a link; copy the file itself into " + folder;
    if (!fs::is_regular_file(path, ec))
        return name + " is not in " + folder;
    // An empty string means the name is acceptable.
    return {};
}

int makeCommand(int argc, char** argv)
{
    Args args;
    std::string into, title, kindText = "picture-matching", library;
    bool enciphered = false, seeded = false;
    std::uint32_t seed = 0;
    // Parsed by hand because make has several options that take values; the first error ends the
    // loop.
    for (int i = 2; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next word as the value; at the end of argv it records an error instead and
        // leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                args.error = std::string(a) + " needs a value";
                return;
            }
            out = argv[++i];
        };
        std::string seedText;
        if (a == "--help" || a == "-h")
            args.help = true;
        else if (a == "--into")
            value(into);
        else if (a == "--title")
            value(title);
        else if (a == "--kind")
            value(kindText);
        else if (a == "--library")
            value(library);
        else if (a == "--key")
            value(args.key);
        else if (a == "--enciphered")
            enciphered = true;
        else if (a == "--seed") {
            value(seedText);
            seeded = true;
            // strtoul gives 0 for text that is not a number, so such a seed still counts as given.
            seed = static_cast<std::uint32_t>(std::strtoul(seedText.c_str(), nullptr, 10));
        } else if (a.size() > 1 && a[0] == '-')
            args.error = "unknown option " + std::string(a);
        else
            args.positional.emplace_back(a);
        if (!args.error.empty())
            break;
    }
    // --help is honoured only if it came before the loop stopped on an error.
    if (args.help)
        return std::fputs(kMakeHelp, stdout), kOk;
    if (!args.error.empty())
        return usage(args.error, kMakeHelp);
    if (args.positional.size() != 1)
        return usage("make needs one FOLDER", kMakeHelp);
    if (into.empty())
        return usage("make needs --into DIR", kMakeHelp);
    const auto kind = kindFromName(kindText);
    if (!kind)
        return usage("unknown kind " + kindText, kMakeHelp);
    std::string folder = args.positional[0];
    // Trailing slashes are trimmed, a lone "/" kept, so "pics/" yields the title "pics" and joined
    // paths get one slash.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    while (into.size() > 1 && into.back() == '/')
        into.pop_back();
    if (title.empty())
        title = std::filesystem::path(folder).filename().string();

    std::string csv;
    if (!readInput(folder + "/items.csv", csv))
        return kProblems;
    const auto rows = csvRows(csv);
    const std::string at = folder + "/items.csv:";
    // The header must be exactly word,picture,recording, optionally followed by sentence as a
    // fourth column; five or more columns are refused.
    if (rows.empty() || rows.front().values.size() < 3 || rows.front().values[0] != "word"
        || rows.front().values[1] != "picture" || rows.front().values[2] != "recording"
        || (rows.front().values.size() > 3 && (rows.front().values.size() > 4 || rows.front().values[3] != "sentence"))) {
        err(at + "1: the first row must be the header word,picture,recording (or word,picture,recording,sentence)");
        return kProblems;
    }
    // The header's width bounds every later row.
    const std::size_t columns = rows.front().values.size();
    MadeLesson lesson;
    lesson.title = title;
    lesson.kind = *kind;
    lesson.enciphered = enciphered;
    std::vector<std::string> problems;
    // Starts at 1 to skip the header; problems are gathered rather than stopping, so one run
    // reports every faulty row.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        const std::string here = at + std::to_string(row.lineNumber) + ": ";
        // A row wider than the header is reported and left out of the lesson.
        if (row.values.size() > columns) {
            problems.push_back(here + std::to_string(row.values.size()) + " values; the header has "
                               + std::to_string(columns));
            continue;
        }
        MadeItem item;
        // Values past the row's end read as empty: a row "cat,cat.png" gets an empty recording and
        // sentence.
        auto value = [&](std::size_t i) { return i < row.values.size() ? row.values[i] : std::string(); };
        item.word = value(0);
        item.picture = value(1);
        item.recording = value(2);
        item.sentence = value(3);
        if (item.word.empty())
            problems.push_back(here + "the word is empty");
        if (!item.picture.empty())
            if (const auto p = mediaProblem(folder, item.picture, true); !p.empty())
                problems.push_back(here + p);
        if (!item.recording.empty())
            if (const auto p = mediaProblem(folder, item.recording, false); !p.empty())
                problems.push_back(here + p);
        lesson.items.push_back(std::move(item));
    }
    // Counted after the loop, so rows that were left out do not count.
    if (lesson.items.size() > kMaxMadeItems)
        problems.push_back(at + " " + std::to_string(lesson.items.size()) + " items; a lesson holds at most "
                           + std::to_string(kMaxMadeItems));
    // Wrong choices are drawn only when the rows are sound; lessonProblems then checks the lesson
    // with them filled in.
    if (problems.empty()) {
        StderrMessageBoxes boxes;
        SystemClock clock;
        SystemMessages messages(boxes, clock);
        // With no --library, a data folder beside the executable is used when it exists; otherwise
        // no library words are drawn on.
        if (library.empty()) {
            const std::string beside = toolFolder() + "/data";
            std::error_code ec;
            if (std::filesystem::is_directory(beside, ec))
                library = beside;
        }
        const std::vector<std::string> words =
            library.empty() ? std::vector<std::string>() : libraryWords(messages, library, args.key);
        RandomNumbers random;
        // Without --seed the generator is not seeded here.
        if (seeded)
            random.seed(seed);
        fillDistractors(lesson, words, drawsFrom(random));
        for (const std::string& p : lessonProblems(lesson))
            problems.push_back(at + " " + p);
    }
    // On any problem every message is printed and nothing is written into DIR.
    if (!problems.empty()) {
        for (const std::string& p : problems)
            err(p);
        return kProblems;
    }

    // Media are copied under names the lesson folder can hold; the lesson names the copies.
    std::string out;
    MakerError error;
    for (MadeItem& item : lesson.items) {
        // Each non-empty picture and recording is copied into DIR and the item takes the copy's
        // name, so the saved lesson names files that are in DIR.
        for (std::string* name : {&item.picture, &item.recording}) {
            if (name->empty())
                continue;
            const auto copied = copyMediaInto(into, folder + "/" + *name, &error);
            // The first failed copy ends the command before the lesson file is saved.
            if (!copied) {
                err(error.text);
                return kProblems;
            }
            // A copy shared by several items is listed once in the report.
            if (out.find(into + "/" + *copied + "\n") == std::string::npos)
                out += "wrote " + into + "/" + *copied + "\n";
            *name = *copied;
        }
    }
    if (!saveMadeLesson(into, lesson, args.key, &error)) {
        err(error.text);
        return kProblems;
    }
    // The summary gives the item count and kind and marks an enciphered file.
    out += "wrote " + into + "/" + kLessonFileName + " (" + std::to_string(lesson.items.size()) + " "
        + std::string(kindName(lesson.kind)) + " items" + (enciphered ? ", enciphered" : "") + ")\n";
    out += "wrote " + into + "/" + kLessonNoteName + "\n";
    return writeOutput("-", out) ? kOk : kProblems;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[1] picks the command; each command reads its own options from argv[2] on.
    if (argc < 2)
        return usage("a command is needed", kMainHelp);
    const std::string_view command = argv[1];
    if (command == "--help" || command == "-h" || command == "help")
        return std::fputs(kMainHelp, stdout), kOk;
    if (command == "encipher")
        return encipherCommand(argc, argv);
    if (command == "decipher")
        return decipherCommand(argc, argv);
    if (command == "lines")
        return linesCommand(argc, argv);
    if (command == "fields")
        return fieldsCommand(argc, argv);
    if (command == "check")
        return checkCommand(argc, argv);
    if (command == "diagnose")
        return diagnoseCommand(argc, argv);
    if (command == "make")
        return makeCommand(argc, argv);
    // Any other word is a usage error with status 2.
    return usage("unknown command " + std::string(command), kMainHelp);
}
