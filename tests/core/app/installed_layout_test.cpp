#include "app/InstalledLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

namespace fs = std::filesystem;

TEST(InstalledLayout, library_beside_the_program_wins_then_the_installed_share_folder)
{
    TempDir dir;
    const std::string bin = dir.file("usr/bin");
    const std::string share = dir.file("usr/share/lexavo-tutor");
    fs::create_directories(bin);

    // Neither: the program's own folder, where a user would look first.
    EXPECT_EQ(ProgramReadFolder(bin), bin);

    // Installed: bin/../share/lexavo-tutor, written without "..".
    fs::create_directories(share + "/data");
    EXPECT_EQ(ProgramReadFolder(bin), share);
    EXPECT_EQ(ProgramReadFolder(bin + "/"), share);

    // A library beside the program (a build tree) comes first.
    fs::create_directories(bin + "/data");
    EXPECT_EQ(ProgramReadFolder(bin), bin);
}

TEST(InstalledLayout, a_file_named_data_is_no_library)
{
    TempDir dir;
    fs::create_directories(dir.file("bin"));
    fs::create_directories(dir.file("share/lexavo-tutor"));
    { std::ofstream(dir.file("bin/data")) << "x"; }
    EXPECT_EQ(ProgramReadFolder(dir.file("bin")), dir.file("share/lexavo-tutor"));
}
