/*
 * Checks that a saved lesson can be exported to a zip and imported into another client's lessons
 * unchanged, and that each of a table of broken zips is refused. writeZip builds archives entry by
 * entry, with raw names and optional Unix modes, so a case can hold names and modes no exporter
 * would write. Before each refused import the test snapshots every file under the temporary folder
 * and compares again afterwards, so a refused zip must leave no file anywhere. The error must also
 * begin with a fixed sentence naming the zip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <zip.h>

#include "content/Cipher.h"
#include "fakes/Fakes.h"
#include "maker/ClientLessons.h"
#include "maker/LessonZip.h"
#include "maker/MadeLesson.h"
#include "sound/WaveFile.h"

using namespace tutor;
using tutor::testing::readFile;
using tutor::testing::TempDir;

namespace {

namespace fs = std::filesystem;

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Entry {
    std::string name;
    std::string bytes;
    mode_t mode = 0; // unix mode in the entry's attributes; 0 leaves libzip's own
};

// Writes a zip as a sender (or an attacker) might, entry names and all.
void writeZip(const std::string& path, const std::vector<Entry>& entries)
{
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        // With freep 0, libzip borrows the string's bytes rather than freeing them. zip_close
        // reads them later, so the entries must outlive this call, which they do as the caller's
        // vector.
        zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        // ZIP_FL_ENC_RAW keeps the name's bytes as given, so names such as "../evil.jpg" or
        // "TOM.JPG" reach the importer unchanged.
        const zip_int64_t index = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << e.name;
        // A Unix mode sits in the top 16 bits of the external attributes; the symlink case sets
        // S_IFLNK there to mark its entry as a link.
        if (e.mode != 0)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.mode) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

const std::string kNote = "title=Family\nkind=picture-matching\nenciphered=no\n";
// One picture line that names both tom.jpg and tom.wav, so a well-formed zip must carry both
// files.
const std::string kLesson = "p:tom.jpg,Tom,Tim,Tara,,,,,,,,tom.wav\r\n";
const std::string kJpeg = "\xFF\xD8\xFF\xE0 photo";
// 64 samples of value 500 at 22050 Hz, mono, made by the program's own WAV writer, so the import's
// recording check accepts it.
const std::string kWave = pcmWaveBytes(std::vector<std::int16_t>(64, 500), 22050, 1);

// Every path under root, but the client's (empty) lessons folders an import may make first.
std::vector<std::string> filesUnder(const std::string& root)
{
    std::vector<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string p = fs::relative(e.path(), root).string();
        if (p != "clients/lessons" && p != "clients/lessons/5")
            all.push_back(p);
    }
    std::sort(all.begin(), all.end());
    return all;
}

class LessonZip : public ::testing::Test {
protected:
    TempDir dir;
    std::string clients() const { return dir.file("clients"); }
    void SetUp() override { fs::create_directory(clients()); }
};

TEST_F(LessonZip, export_then_import_gives_the_same_lesson_in_a_new_folder)
{
    MakerError error;
    const auto folder = createLessonFolder(clients(), "1", "Family", &error);
    ASSERT_TRUE(folder);
    writeFile(*folder + "tom.jpg", kJpeg);
    writeFile(*folder + "tom.wav", kWave);
    MadeLesson lesson;
    lesson.title = "Family";
    lesson.enciphered = true;
    lesson.items = {{"Tom", "", "tom.jpg", "tom.wav", {"Tim", "Tara"}}};
    // The lesson is saved enciphered with the default key, then exported and imported with the
    // same key, so the comparison below checks the enciphered bytes survive the round trip.
    ASSERT_TRUE(saveMadeLesson(*folder, lesson, kDefaultCipherKey, &error)) << error.text;
    ASSERT_TRUE(exportLessonZip(*folder, dir.file("family.zip"), kDefaultCipherKey, &error)) << error.text;

    const auto imported = importLessonZip(dir.file("family.zip"), clients(), "2", kDefaultCipherKey, &error);
    ASSERT_TRUE(imported) << error.text;
    // The new folder's name, family, comes from the title Family and sits under client 2's lessons
    // folder.
    EXPECT_EQ(*imported, clients() + "/lessons/2/family/");
    for (const char* name : {"lesson.txt", "about.txt", "tom.jpg", "tom.wav"})
        EXPECT_EQ(readFile(*imported + name), readFile(*folder + name)) << name;
    struct stat st {};
    ::stat((*imported + "tom.jpg").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second import never replaces the first.
    const auto again = importLessonZip(dir.file("family.zip"), clients(), "2", kDefaultCipherKey, &error);
    ASSERT_TRUE(again) << error.text;
    // The taken name gets -2, as createLessonFolder does for a second folder with one title.
    EXPECT_EQ(*again, clients() + "/lessons/2/family-2/");
    EXPECT_EQ(listClientLessons(clients(), "2").size(), 2u);
}

TEST_F(LessonZip, hostile_or_broken_zips_are_refused_and_nothing_is_written)
{
    // A well-formed zip to cut short.
    writeZip(dir.file("good.zip"), {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", kJpeg},
                                    {"tom.wav", kWave}});
    const std::string good = readFile(dir.file("good.zip"));
    // Keeps only the first half of a valid zip, so the end of the archive, which holds the zip's
    // central directory, is gone.
    writeFile(dir.file("truncated.zip"), good.substr(0, good.size() / 2));
    std::string corrupt = good;
    // XORs bytes 30 to 59 of the valid zip, so that stretch no longer matches what the archive
    // holds.
    for (std::size_t i = 30; i < 60 && i < corrupt.size(); ++i)
        corrupt[i] = static_cast<char>(corrupt[i] ^ 0x5A);
    writeFile(dir.file("corrupt.zip"), corrupt);
    writeFile(dir.file("notzip.zip"), "this is no zip at all");

    // One byte over kMaxZipEntryBytes. Zeros compress to very little in the archive, so only the
    // unpacked size can trip the limit.
    const std::string zeros(kMaxZipEntryBytes + 1, '\0');
    struct Case {
        std::string name;
        std::vector<Entry> entries; // empty: the file of that name made above
        std::string expected;
    };
    // Each case holds one fault, so the expected text pins which check refused it. In twice, names
    // that differ only in case count as the same file. missing-media lacks the tom.wav that
    // kLesson names. bad-hex starts with the '?' that marks enciphered text, followed by
    // characters that cannot be deciphered.
    const std::vector<Case> cases = {
        {"dotdot", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"../evil.jpg", kJpeg}}, "leads out"},
        {"dotdot-deep", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"a/../../evil.wav", "x"}}, "leads out"},
        {"absolute", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"/tmp/evil.jpg", kJpeg}}, "absolute"},
        {"folder", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"sub/tom.jpg", kJpeg}}, "inside a folder"},
        {"script", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"run.sh", "#!/bin/sh"}}, "not a file a lesson uses"},
        {"symlink", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", "/etc/passwd", S_IFLNK | 0777}},
         "not a plain file"},
        {"bomb", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.wav", zeros}}, "would unpack to"},
        {"nolesson", {{"tom.jpg", kJpeg}}, "holds no lesson"},
        {"twice", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", kJpeg}, {"TOM.JPG", kJpeg}}, "twice"},
        {"missing-media", {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", kJpeg}}, "not in the zip"},
        {"no-answer",
         {{"lesson.txt", "p:tom.jpg,,Tim\r\n"}, {"about.txt", kNote}, {"tom.jpg", kJpeg}},
         "the word is empty"},
        {"media-escapes",
         {{"lesson.txt", "p:../../x.jpg,Tom,Tim\r\n"}, {"about.txt", kNote}},
         "not a picture file name"},
        {"foreign-lines",
         {{"lesson.txt", kLesson + "abc\r\nmore,lines,after\r\n"}, {"about.txt", kNote}, {"tom.jpg", kJpeg},
          {"tom.wav", kWave}},
         "lines this program does not write"},
        {"not-a-picture",
         {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", "<html>a page</html>"}, {"tom.wav", kWave}},
         "tom.jpg is not a picture"},
        {"not-a-wave",
         {{"lesson.txt", kLesson}, {"about.txt", kNote}, {"tom.jpg", kJpeg}, {"tom.wav", "RIFF"}},
         "tom.wav is not a WAV recording"},
        {"bad-hex", {{"lesson.txt", "?ZZ"}, {"about.txt", kNote}}, "damaged"},
        {"truncated", {}, "damaged"},
        {"corrupt", {}, "damaged"},
        {"notzip", {}, "not a lesson zip"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name + ".zip");
        // Cases with no entries use a file made above; writing the zip before the snapshot keeps
        // the zip itself out of the comparison.
        if (!c.entries.empty())
            writeZip(path, c.entries);
        const auto before = filesUnder(dir.path());
        MakerError error;
        const auto imported = importLessonZip(path, clients(), "5", kDefaultCipherKey, &error);
        EXPECT_FALSE(imported) << c.name;
        EXPECT_NE(error.text.find(c.expected), std::string::npos) << c.name << ": " << error.text;
        // rfind from position 0 can only match at the start, so this checks that the error begins
        // with the fixed sentence naming the zip.
        EXPECT_EQ(error.text.rfind("The lesson file " + path + " was not taken: ", 0), 0u) << error.text;
        // Nothing new anywhere: no lesson, no half-unpacked folder, nothing beside or above.
        EXPECT_EQ(filesUnder(dir.path()), before) << c.name;
        EXPECT_TRUE(listClientLessons(clients(), "5").empty()) << c.name;
    }
    EXPECT_FALSE(fs::exists("/tmp/evil.jpg"));
    EXPECT_FALSE(fs::exists(dir.file("evil.jpg")));
}

} // namespace
