/*
 * Tests ClientListFile, which turns a list of name and number entries into text and back, cleans
 * names on the way, and reads and writes the list file. The round-trip test puts each awkward name
 * between two plain neighbours. A quote or line break that leaked through would then show up as a
 * broken, missing or extra entry.
 */
#include "clients/ClientListFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "ClientsFixture.h"

using namespace tutor;
using namespace tutor::testing;

TEST(ClientListFile, awkward_names_come_back_without_breaking_their_own_or_a_neighbours_line)
{
    // A 5000-byte name must come back whole through Format, Parse and SanitizeClientName.
    const std::string veryLong(5000, 'x');
    struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"John Doe", "John Doe"},
        {"Doe, John", "Doe, John"},
        {"Bob \"the Builder\" Smith", "Bob 'the Builder' Smith"},
        {"\"", "'"},
        {"Ann\r\n\"x\",\"7\"", "Ann  'x','7'"},
        {"Tab\there", "Tab here"},
        {"Jos\xC3\xA9 M\xC3\xBCller", "Jos\xC3\xA9 M\xC3\xBCller"}, // UTF-8
        {"Ren\xE9", "Ren\xE9"},                                      // an older single-byte file
        {"Tilde~Name", "Tilde Name"},
        {"  padded  ", "padded"},
        {veryLong, veryLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 40));
        const std::vector<ClientEntry> list{{"Before", "1"}, {c.typed, "2"}, {"After", "3"}};
        const std::string text = ClientListFile::Format(list);
        const auto back = ClientListFile::Parse(text);
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[0], (ClientEntry{"Before", "1"}));
        EXPECT_EQ(back[1], (ClientEntry{c.kept, "2"}));
        EXPECT_EQ(back[2], (ClientEntry{"After", "3"}));
        // SanitizeClientName must give exactly what the round trip kept. Double quotes become
        // apostrophes; CR, LF, tab and tilde each become a space; blanks at both ends are removed.
        EXPECT_EQ(ClientListFile::SanitizeClientName(c.typed), c.kept);
    }
}

TEST(ClientListFile, lines_read_as_written_by_hand_and_empty_names_are_skipped)
{
    // Hand-written lines are read with or without quotes and with LF or CRLF endings. The blank
    // line and the entry with an empty name are dropped, and the number is trimmed.
    const auto back = ClientListFile::Parse("\"Ann\",\"4\"\r\n\"\",\"5\"\r\n\r\nBen,6\n\"Cy, Jr\",\" 7 \"");
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], (ClientEntry{"Ann", "4"}));
    EXPECT_EQ(back[1], (ClientEntry{"Ben", "6"}));
    EXPECT_EQ(back[2], (ClientEntry{"Cy, Jr", "7"}));
    // Format quotes both fields and ends the line with CRLF.
    EXPECT_EQ(ClientListFile::Format({{"Ann", "4"}}), "\"Ann\",\"4\"\r\n");
}

TEST(ClientListFile, every_client_of_a_long_list_survives_a_read_and_a_save)
{
    TempDir dir;
    const std::string path = dir.file("bclients.txt");
    std::vector<ClientEntry> list;
    for (int i = 1; i <= 250; ++i)
        list.push_back({"Client " + std::to_string(i), std::to_string(i)});
    std::string error;
    ASSERT_TRUE(ClientListFile::Write(path, list, error)) << error;
    std::vector<ClientEntry> back;
    ASSERT_TRUE(ClientListFile::Read(path, back, error));
    EXPECT_EQ(back, list);
}

TEST(ClientListFile, the_list_is_owner_only_and_leaves_no_temporary_file)
{
    TempDir dir;
    // With umask 0 the file would be readable by everyone unless Write sets its mode itself. The
    // old mask is restored right after the call.
    const mode_t old = ::umask(0);
    std::string error;
    const bool ok = ClientListFile::Write(dir.file("bclients.txt"), {{"Ann", "1"}}, error);
    ::umask(old);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(modeOf(dir.file("bclients.txt")), 0600u);
    int files = 0;
    // Only the list file is in the folder, so no temporary file from the write is left.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(ClientListFile, a_missing_file_is_an_empty_list_and_a_folder_in_its_place_an_error)
{
    TempDir dir;
    // The list starts non-empty to show that Read clears it when the file is missing.
    std::vector<ClientEntry> back{{"x", "1"}};
    std::string error;
    EXPECT_TRUE(ClientListFile::Read(dir.file("none.txt"), back, error));
    EXPECT_TRUE(back.empty());
    std::filesystem::create_directory(dir.file("folder"));
    EXPECT_FALSE(ClientListFile::Read(dir.file("folder"), back, error));
}
