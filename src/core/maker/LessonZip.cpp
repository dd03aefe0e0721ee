/*
 * Packs a made lesson's folder into a zip, and unpacks such a zip as a new lesson of a client.
 * Export reads the lesson with readMadeLesson, loads every file it names into memory, and only
 * then creates the zip. Import checks in three passes: each entry's name, type and stated size
 * before anything is written; each entry's real bytes while unpacking into a hidden staging
 * folder; and the unpacked lesson, read back and compared with what the maker writes. Only after
 * that does one no-replace rename give the staging folder its name from the title; any failure
 * after the staging folder exists removes it.
 */
#include "maker/LessonZip.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <zip.h>

#include "app/RegularFile.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "content/LessonFiles.h"
#include "maker/ClientLessons.h"
#include "sound/WaveFile.h"

namespace tutor {

namespace {

namespace fs = std::filesystem;

// The lesson file, its note, and a picture and a recording for each item.
constexpr zip_int64_t kMaxEntries = 2 + 2 * static_cast<zip_int64_t>(kMaxMadeItems);
// The leading '.' makes listClientLessons skip a staging folder, whether it is finished or
// abandoned.
constexpr const char* kImportMarker = ".import-";

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// zip_discard frees an archive without writing it, so an export that fails partway leaves no
// half-written zip; after a successful zip_close the handle is released instead.
struct ZipCloser {
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

std::string zipErrorText(int code)
{
    zip_error_t e;
    // Turns a libzip error code, such as the one zip_open reports, into its text.
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

// Removes a folder of ours that an import was filling.
void removeFolder(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

// What an entry's name may be: the lesson, its note, a picture or a recording, with no folder.
std::string entryNameProblem(std::string_view name)
{
    if (name.empty())
        return "an entry has no name";
    // A leading slash or backslash, or a drive letter such as "C:", makes a name absolute.
    if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':'))
        return "\"" + std::string(name) + "\" is an absolute name";
    // Any "..", even one inside a name like "a..png", is refused.
    if (name.find("..") != std::string_view::npos)
        return "\"" + std::string(name) + "\" leads out of the lesson's folder";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "\"" + std::string(name) + "\" is inside a folder; a lesson zip holds plain files only";
    // Last, the name must be the lesson file, its note, or a picture or recording name as
    // MadeLesson defines them.
    if (name == kLessonFileName || name == kLessonNoteName || isPictureName(name) || isRecordingName(name))
        return {};
    return "\"" + std::string(name) + "\" is not a file a lesson uses";
}

// What the first bytes of a picture say it is must be a kind the exercise screen shows: a file
// named .jpg that holds anything else shows the patient an empty frame.
bool looksLikePicture(std::string_view bytes)
{
    for (const std::string_view signature : {std::string_view("BM"), std::string_view("\x89PNG\r\n\x1a\n", 8),
                                             std::string_view("\xFF\xD8\xFF"), std::string_view("GIF87a"),
                                             std::string_view("GIF89a")})
        if (bytes.substr(0, signature.size()) == signature)
            return true;
    // An empty file, or one shorter than a signature, matches none of them and ends here.
    return false;
}

} // namespace

bool exportLessonZip(const std::string& lessonFolder, const std::string& zipPath, std::string_view key,
                     MakerError* error)
{
    auto fail = [&](const std::string& text) {
        if (error)
            error->text = text;
        return false;
    };
    const std::string dir = withSlash(lessonFolder);
    MakerError readError;
    const auto lesson = readMadeLesson(dir, key, &readError);
    if (!lesson)
        return fail(readError.text);
    // The lesson file and the note come first; a picture or recording named by several items is
    // added only once.
    std::vector<std::string> names{kLessonFileName, kLessonNoteName};
    std::set<std::string> seen(names.begin(), names.end());
    for (const MadeItem& item : lesson->items)
        for (const std::string& n : {item.picture, item.recording})
            if (!n.empty() && seen.insert(n).second)
                names.push_back(n);

    // Read everything first: the zip is only written when every file is there.
    std::vector<std::string> contents;
    for (const std::string& n : names) {
        std::string content;
        int err = 0;
        if (!readRegularFile(dir + n, kMaxZipEntryBytes, content, &err))
            return fail("The lesson's file " + n + " cannot be read: " + regularFileProblem(err));
        contents.push_back(std::move(content));
    }
    int code = 0;
    // ZIP_TRUNCATE drops whatever an existing file at zipPath held.
    ZipHandle zip(zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip)
        return fail("The file " + zipPath + " cannot be written: " + zipErrorText(code));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With freep 0, libzip only refers to the buffer, so contents must stay alive and
        // unchanged until zip_close reads it; contents lives until the end of this function.
        zip_source_t* source = zip_source_buffer(zip.get(), contents[i].data(), contents[i].size(), 0);
        if (!source || zip_file_add(zip.get(), names[i].c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes ownership of the source only when zip_file_add succeeds; otherwise it
            // is freed here.
            if (source)
                zip_source_free(source);
            return fail("The file " + zipPath + " cannot be written: " + zip_strerror(zip.get()));
        }
    }
    // When the close fails, the archive stays open, and ZipCloser discards it when fail returns.
    if (zip_close(zip.get()) != 0)
        return fail("The file " + zipPath + " cannot be written: " + zip_strerror(zip.get()));
    zip.release(); // closed
    return true;
}

std::optional<std::string> importLessonZip(const std::string& zipPath, const std::string& clientsFolder,
                                           std::string_view clientNumber, std::string_view key, MakerError* error)
{
    auto fail = [&](const std::string& text) -> std::optional<std::string> {
        if (error)
            error->text = text;
        return std::nullopt;
    };
    const std::string refused = "The lesson file " + zipPath + " was not taken: ";
    const std::string parent = clientLessonsFolder(clientsFolder, clientNumber);
    if (parent.empty())
        return fail("The client number \"" + std::string(clientNumber) + "\" cannot name a folder.");
    if (!isReadableRegularFile(zipPath))
        return fail(refused + "it is not a file that can be read.");

    int code = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks, so more kinds of damaged file are
    // refused before any entry is read.
    ZipHandle zip(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip)
        return fail(refused + "it is not a lesson zip, or it is damaged (" + zipErrorText(code) + ").");
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count <= 0)
        return fail(refused + "it is empty.");
    if (count > kMaxEntries)
        return fail(refused + "it holds " + std::to_string(count) + " files, more than a lesson has.");

    // Every name and size is checked before anything is written.
    std::uint64_t total = 0;
    std::set<std::string> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_RAW gives the name bytes as stored, so the checks see exactly what becomes
        // the file name.
        const char* raw = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        const std::string name = raw ? raw : "";
        if (const auto problem = entryNameProblem(name); !problem.empty())
            return fail(refused + problem + ".");
        // Names are compared lower-cased, so "A.png" and "a.png" count as the same entry appearing
        // twice.
        if (!seen.insert(lowerAscii(name)).second)
            return fail(refused + "it holds " + name + " twice.");
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip.get(), static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX) {
            // Unix tools keep the file mode in the top 16 bits. A mode of 0 means none was
            // recorded and is accepted; a link or directory type is refused.
            const mode_t mode = static_cast<mode_t>(attributes >> 16);
            if (mode != 0 && !S_ISREG(mode))
                return fail(refused + name + " is a link or another kind of entry, not a plain file.");
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return fail(refused + "the size of " + name + " cannot be read.");
        // Stated sizes are checked entry by entry and as a running total, all before anything is
        // unpacked. For example, 9 entries of 30 MB each pass one by one but reach 270 MB
        // together, which fails the 256 MB total.
        if (st.size > kMaxZipEntryBytes)
            return fail(refused + name + " would unpack to " + std::to_string(st.size)
                        + " bytes, far more than a picture or a recording.");
        total += st.size;
        if (total > kMaxZipTotalBytes)
            return fail(refused + "it would unpack to more than " + std::to_string(kMaxZipTotalBytes / (1024 * 1024))
                        + " MB.");
    }
    if (!seen.count(kLessonFileName) || !seen.count(kLessonNoteName))
        return fail(refused + "it holds no lesson (" + kLessonFileName + " and " + kLessonNoteName + ").");

    SafeFile::Error folderError;
    if (!SafeFile::ensureFolder(parent, &folderError))
        return fail("The folder " + parent + " cannot be made: " + folderError.text);
    // mkdtemp replaces the six X's with a unique suffix and makes the folder owner-only, so two
    // imports never share a folder.
    std::string staging = parent + kImportMarker + "XXXXXX";
    if (!::mkdtemp(staging.data()))
        return fail("A folder for the lesson cannot be made in " + parent + ": " + std::strerror(errno));
    const std::string stagingDir = withSlash(staging);

    // This pass reads the real bytes. A null name became "" in the first pass and was refused
    // there, so zip_get_name gives a name here.
    for (zip_int64_t i = 0; i < count; ++i) {
        const std::string name = zip_get_name(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        zip_file_t* file = zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            removeFolder(staging);
            return fail(refused + name + " cannot be unpacked (" + zip_strerror(zip.get()) + ").");
        }
        // The sizes in the zip's directory are the sender's word: the bytes are counted too.
        std::string content;
        char buffer[64 * 1024];
        bool tooBig = false;
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            // Reading stops as soon as the bytes would pass kMaxZipEntryBytes, whatever size the
            // directory claimed.
            if (content.size() + static_cast<std::size_t>(got) > kMaxZipEntryBytes) {
                tooBig = true;
                break;
            }
            content.append(buffer, static_cast<std::size_t>(got));
        }
        // The read error is taken while the file is still open, because zip_fclose frees it.
        const std::string readProblem = got < 0 ? zip_file_strerror(file) : "";
        zip_fclose(file);
        if (tooBig || got < 0) {
            removeFolder(staging);
            return fail(refused + name
                        + (tooBig ? " unpacks to more than its stated size." : " is damaged (" + readProblem + ")."));
        }
        if (isPictureName(name) && !looksLikePicture(content)) {
            removeFolder(staging);
            return fail(refused + name + " is not a picture (a JPEG, PNG, BMP or GIF file).");
        }
        SafeFile::Error writeError;
        // Each file is written owner-only inside the staging folder; nothing outside it is touched
        // before the rename.
        if (!SafeFile::replaceFile(stagingDir + name, content, &writeError, 0600)) {
            removeFolder(staging);
            return fail("The lesson could not be unpacked into " + parent + ": " + writeError.text);
        }
        // A recording is checked after it is written, because readWaveInfo reads from a file path;
        // a failure still removes the whole staging folder.
        if (isRecordingName(name) && !readWaveInfo(stagingDir + name)) {
            removeFolder(staging);
            return fail(refused + name + " is not a WAV recording this program can play.");
        }
    }

    // The lesson must be one the maker itself would have written, naming only files it holds.
    MakerError readError;
    const auto lesson = readMadeLesson(stagingDir, key, &readError);
    std::string problem;
    if (!lesson) {
        problem = readError.text;
    } else {
        // The imported lesson must meet the same rules that saveMadeLesson applies.
        const auto problems = lessonProblems(*lesson);
        std::string content;
        readRegularFile(stagingDir + kLessonFileName, kMaxLessonFileBytes, content);
        // Writing the read lesson out again must give the file's text byte for byte, so extra
        // fields, lines or values that the reader drops are refused instead of being lost.
        if (!problems.empty())
            problem = problems.front();
        else if (lessonText(content, key) != lessonLinesText(*lesson))
            problem = "its lesson file holds lines this program does not write.";
        else {
            for (const MadeItem& item : lesson->items) {
                for (const std::string& n : {item.picture, item.recording}) {
                    // Only the first missing file is reported.
                    if (problem.empty() && !n.empty() && !isReadableRegularFile(stagingDir + n))
                        problem = "the lesson names " + n + ", which is not in the zip.";
                }
            }
        }
    }
    if (!problem.empty()) {
        removeFolder(staging);
        return fail(refused + problem);
    }

    // The folder name comes from the title inside the zip and is numbered "-2", "-3" and so on, as
    // in createLessonFolder.
    const std::string base = folderNameForTitle(lesson->title);
    for (int n = 1; n < 1000; ++n) {
        // With RENAME_NOREPLACE the rename fails with EEXIST instead of overwriting, so a taken
        // name moves the loop on to the next number.
        const std::string target = parent + (n == 1 ? base : base + "-" + std::to_string(n));
        // One rename makes the whole lesson appear; an existing lesson is never replaced.
        if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target + "/";
        if (errno != EEXIST) {
            // errno is saved first, because the file calls in removeFolder can change it.
            const int err = errno;
            removeFolder(staging);
            return fail("The lesson could not be put in " + parent + ": " + std::strerror(err));
        }
    }
    // After 999 taken names, the staging folder is removed and the import fails.
    removeFolder(staging);
    return fail("The client has too many lessons called \"" + lesson->title + "\".");
}

} // namespace tutor
