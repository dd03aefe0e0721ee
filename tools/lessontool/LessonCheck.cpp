/*
 * Reads lesson files the way the program does and records, through report, each way the result
 * differs from the raw bytes or would fail when the lesson runs. The constructor ends the folder
 * with '/' and gathers the lower-case stems of the catalogue's module 3 lessons; checkFile uses
 * them to choose FileGet or CipheredFileGet, counts what that reader leaves out, then splits each
 * kept line with iParseCDV. Each value naming media goes to checkMedia, which requires the name to
 * stay in the folder, to exist there and to start like its kind, and names a file that differs
 * only in letter case.
 */
#include "LessonCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "base/Text.h"
#include "catalogue/LessonCatalogue.h"
#include "content/Cdv.h"
#include "content/LessonFiles.h"
#include "content/MediaNames.h"
#include "sound/WaveFile.h"

namespace tutor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWhWords[] = {"Who", "What", "Where", "Why", "When", "How"};
// A WH line: six questions, then their six answers.
constexpr int kWhValues = 12;
// Module 3 (story) lessons are read line by line; every other lesson as one block.
constexpr int kStoryModule = 3;

std::string stemOf(const std::string& name)
{
    // Takes the file name only, cuts ".txt" in any letter case when something comes before it,
    // then lower-cases: "dir/Story1.TXT" gives "story1".
    std::string stem = fs::path(name).filename().string();
    const std::string lower = lowerAscii(stem);
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".txt") == 0)
        stem.resize(stem.size() - 4);
    return lowerAscii(stem);
}

bool onlyBlanks(std::string_view s)
{
    return trimAny(s, " \t\r\n").empty();
}

std::string extensionOf(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : lowerAscii(name.substr(dot + 1));
}

// Whether a media file is what its name says: a PCM wave the players read, or a picture
// whose first bytes are those of its kind.
bool decodable(const std::string& path)
{
    const std::string ext = extensionOf(path);
    if (ext == "wav")
        return readWaveInfo(path).has_value();
    std::string head;
    {
        // Up to 16 bytes are read; gcount trims head to what arrived, so an unreadable or short
        // file gets a shorter head and fails the magic checks below.
        std::ifstream in(path, std::ios::binary);
        head.resize(16);
        in.read(head.data(), 16);
        head.resize(static_cast<std::size_t>(in.gcount()));
    }
    auto startsWith = [&](std::string_view magic) { return std::string_view(head).starts_with(magic); };
    if (ext == "bmp")
        return head.size() >= 14 && startsWith("BM");
    if (ext == "png")
        return startsWith("\x89PNG");
    if (ext == "jpg" || ext == "jpeg")
        return startsWith("\xFF\xD8");
    if (ext == "gif")
        return startsWith("GIF8");
    return true; // a kind this check does not know: the program will say so when it shows it
}

bool readAll(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Reads to the end; only a file that cannot be opened or a stream gone bad counts as failure,
    // since reaching the end sets eof, which is not checked.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

LessonCheck::LessonCheck(SystemMessages& messages, std::string folder, std::string key)
    : m_messages(messages)
    , m_folder(std::move(folder))
    , m_key(std::move(key))
{
    // A trailing '/' lets m_folder + name form a path; an empty folder stays empty, so names
    // resolve from the working directory.
    if (!m_folder.empty() && m_folder.back() != '/')
        m_folder += '/';
    const LessonCatalogue catalogue(messages);
    // Stems are lower-cased here and by stemOf, so the lookup in checkFile ignores letter case.
    for (const int row : LessonCatalogue::rowsForModule(kStoryModule))
        m_storyStems.insert(lowerAscii(catalogue.lesson(row).FileStem));
}

std::vector<std::string> LessonCheck::catalogueFiles(SystemMessages& messages)
{
    const LessonCatalogue catalogue(messages);
    std::vector<std::string> files;
    // Module 15 starts row 27 with the stem "wh" instead of the row's own, so that row's
    // file is never read.
    for (const int module : {1, 2, 3, 4, 11}) {
        for (const int row : LessonCatalogue::rowsForModule(module)) {
            const std::string file = catalogue.lesson(row).FileStem + ".txt";
            // Rows sharing a stem give one file, kept in first-seen order; wh.txt is appended once
            // at the end.
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    files.push_back("wh.txt");
    return files;
}

void LessonCheck::report(const std::string& path, int lineNumber, const std::string& text)
{
    std::string entry = path;
    // A line number of 0 marks a whole-file problem: ("a/x.txt", 3, "t") gives "a/x.txt:3: t", and
    // with 0 gives "a/x.txt: t".
    if (lineNumber > 0)
        entry += ":" + std::to_string(lineNumber);
    m_problems.push_back(entry + ": " + text);
}

bool LessonCheck::existsInFolder(const std::string& name, std::string& caseVariant) const
{
    std::error_code ec;
    if (fs::is_regular_file(m_folder + name, ec))
        return true;
    // With no exact match, the name's own folder is scanned for a case-insensitive one, kept only
    // for the message; the result is false either way, and a folder that cannot be read leaves
    // caseVariant empty.
    caseVariant.clear();
    const fs::path wanted = fs::path(m_folder + name);
    const std::string wantedLower = lowerAscii(wanted.filename().string());
    fs::directory_iterator it(wanted.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (lowerAscii(it->path().filename().string()) == wantedLower) {
            caseVariant = it->path().filename().string();
            break;
        }
    }
    return false;
}

void LessonCheck::checkMedia(const std::string& path, int lineNumber, const std::string& name)
{
    // Names that leave the folder are reported without touching the filesystem; an empty name gets
    // its own message.
    if (!mediaNameStaysInFolder(name)) {
        report(path, lineNumber,
               name.empty() ? "a media cue names no file" : "media name \"" + name + "\" leaves the lesson folder");
        return;
    }
    std::string caseVariant;
    if (existsInFolder(name, caseVariant)) {
        if (!decodable(m_folder + name))
            report(path, lineNumber, "media " + name + " cannot be decoded (not a picture or wave file the program reads)");
        return;
    }
    if (!caseVariant.empty())
        report(path, lineNumber, "missing media " + name + " (the folder has " + caseVariant + "; letter case differs)");
    else
        report(path, lineNumber, "missing media " + name);
}

void LessonCheck::checkFile(const std::string& name)
{
    // A name starting with '/' is used as given; any other name is joined to the folder.
    const std::string path = !name.empty() && name.front() == '/' ? name : m_folder + name;
    const std::string stem = stemOf(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        report(path, 0, "lesson file missing");
        return;
    }
    const bool story = m_storyStems.count(stem) > 0;
    const bool wh = stem == "wh";

    const auto size = fs::file_size(path, ec);
    // Checked before the whole file is read; if the size cannot be got, this check is skipped and
    // reading goes on.
    if (!ec && size > kMaxLineFileBytes) {
        report(path, 0, std::to_string(size) + " bytes; far too big for a lesson file");
        return;
    }
    std::string raw;
    if (!readAll(path, raw)) {
        report(path, 0, "cannot be read");
        return;
    }
    if (onlyBlanks(raw)) {
        report(path, 0, "the file is empty; the lesson would have nothing to show");
        return;
    }
    // Flagged only when the file has no LF at all and does not start with '?', the mark of an
    // enciphered file.
    if (raw.find('\n') == std::string::npos && raw.find('\r') != std::string::npos && raw.front() != '?')
        report(path, 0, "lines end in CR alone; the program reads such a file as one line");
    LessonLines lines;
    if (story) {
        FileGet(m_messages, path, lines);
        std::size_t total = 0;
        // Counts each LF and each CR not followed by LF, so CRLF counts once; "a\r\nb\rc" has two
        // line ends plus one for the unterminated "c", making three lines.
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\n' || (raw[i] == '\r' && (i + 1 >= raw.size() || raw[i + 1] != '\n')))
                ++total;
        }
        if (!raw.empty() && raw.back() != '\n' && raw.back() != '\r')
            ++total;
        if (total > static_cast<std::size_t>(LessonLines::kCapacity))
            report(path, 0, std::to_string(total) + " lines; only the first 1000 are read");
    } else {
        if (raw.size() > kMaxLessonFileBytes) {
            report(path, 0, std::to_string(raw.size()) + " bytes; a lesson file may hold at most 65000");
            return;
        }
        bool hexValid = true;
        // hexValid comes back false when the enciphered text holds characters that are not hex
        // digits; text is what the split below works on.
        const std::string text = lessonText(raw, m_key, &hexValid);
        if (!hexValid)
            report(path, 0, "the enciphered text holds characters that are not hex digits");
        if (!raw.empty() && raw.front() == '?') {
            std::string_view hex = std::string_view(raw).substr(1);
            // Trailing blanks are trimmed one at a time before the parity test: "?0A1\r\n" leaves
            // three hex digits, an odd count.
            while (!hex.empty() && onlyBlanks(hex.substr(hex.size() - 1)))
                hex.remove_suffix(1);
            if (hex.size() % 2 != 0)
                report(path, 0, "the enciphered text is cut short (odd number of hex digits)");
        }
        CipheredFileGet(m_messages, path, lines, m_key);
        LessonLines all;
        std::size_t dropped = 0;
        // CipheredFileGet gave the lines the program keeps; splitting the whole text again yields
        // how many lines fall past the capacity and the offset where reading stops.
        const std::size_t stop = splitCipheredText(text, all, &dropped);
        if (dropped > 0)
            report(path, 0, std::to_string(LessonLines::kCapacity + dropped) + " lines; only the first 1000 are read");
        // Text after the stop offset is never read; the problem is placed on the line after the
        // last kept one.
        if (!onlyBlanks(std::string_view(text).substr(stop)))
            report(path, lines.Count + 1,
                   "a line shorter than 5 characters ends the lesson here; the lines after it are never read");
    }

    for (int n = 1; n <= lines.Count; ++n) {
        CDVFields fields;
        std::int16_t count = 0;
        const std::string& line = lines.line(n);
        if (std::count(line.begin(), line.end(), '"') % 2 != 0)
            report(path, n, "unbalanced double quote; the values after it run together");
        const bool parsed = iParseCDV(line, count, fields);
        // Blank lines are exempt, and the WH lesson is held to its value count instead.
        if (!wh && !onlyBlanks(line) && onlyBlanks(fields.field(2)))
            report(path, n, "the exercise has no answer (value 2 is empty); the program skips it");
        if (!parsed)
            report(path, n, std::to_string(count) + " values; a line may hold at most 100");
        if (wh && count != kWhValues)
            report(path, n, std::to_string(count) + " values; a WH line holds 12 (six questions, six answers)");
        // A line that failed to parse can report more values than fields holds; the loop stops at
        // the capacity so field(f) stays in range.
        const int last = std::min<int>(count, CDVFields::kCapacity);
        for (int f = 1; f <= last; ++f) {
            if (const auto media = mediaNameIn(fields.field(f)))
                checkMedia(path, n, *media);
        }
        if (wh) {
            // Six recordings are required for each line, whatever the line's values name.
            for (const char* word : kWhWords)
                checkMedia(path, n, std::string(word) + std::to_string(n) + ".wav");
        }
    }
}

} // namespace tutor
