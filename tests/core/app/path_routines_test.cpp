/*
 * Checks the path helpers, partly against a temporary folder. GetPath keeps the folder part of a
 * path, and the suffix and slash helpers add text only when it is missing. The existence checks
 * tell files from folders, and DirExists also rewrites its argument by dropping a trailing slash.
 */
#include "app/PathRoutines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fakes/Fakes.h"

using namespace tutor;
using namespace tutor::testing;

TEST(PathRoutines, get_path_table)
{
    // A bare name, empty text and a path whose only slash is the leading one all give empty text;
    // otherwise the result runs up to and keeps the last '/', as "a/b" gives "a/".
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {{"name.txt", ""}, {"/name.txt", ""}, {"/home/u/data/a.txt", "/home/u/data/"}, {"a/b", "a/"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPath(c.path), c.expected) << c.path;
}

TEST(PathRoutines, appending_a_suffix_ignores_case)
{
    std::string t = "file.TXT";
    // ".TXT" already ends the name, so no second suffix is added.
    AppendIfNeeded(t, ".txt");
    EXPECT_EQ(t, "file.TXT");
    EXPECT_EQ(AddBackSlashIfNotPresent("/a", "/"), "/a/");
    EXPECT_EQ(AddBackSlashIfNotPresent("/a/", "/"), "/a/");
    // An empty first argument falls back to the second, and either one gets a trailing '/'.
    EXPECT_EQ(FetchApplicationPath("", "/opt/tutor"), "/opt/tutor/");
    EXPECT_EQ(FetchApplicationPath("/x", "/opt/tutor"), "/x/");
}

TEST(PathRoutines, files_and_folders)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("sub"));
    EXPECT_TRUE(DirEmpty(dir.path())); // a subfolder does not count
    std::ofstream(dir.file("f.txt")) << "x";
    EXPECT_FALSE(DirEmpty(dir.path()));
    // A folder that does not exist is reported empty rather than failing.
    EXPECT_TRUE(DirEmpty(dir.file("missing")));

    EXPECT_TRUE(iFileExists(dir.file("f.txt")));
    EXPECT_FALSE(iFileExists(dir.file("sub")));
    EXPECT_FALSE(iFileExists(""));

    std::string withSlash = dir.file("sub") + "/";
    EXPECT_TRUE(DirExists(withSlash));
    EXPECT_EQ(withSlash, dir.file("sub")); // the caller's text loses its trailing '/'
    std::string file = dir.file("f.txt");
    EXPECT_FALSE(DirExists(file));
    std::string empty;
    EXPECT_FALSE(DirExists(empty));
    // The root's lone '/' survives the call, so dropping the trailing slash does not turn it into
    // empty text.
    std::string root = "/";
    EXPECT_TRUE(DirExists(root));
    EXPECT_EQ(root, "/");
    EXPECT_EQ(OSVersion(), 0);
}
