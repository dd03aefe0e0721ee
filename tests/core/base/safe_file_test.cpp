// The one safe-file module: appends that are whole or not there, temporary names the start-up
// clean-up finds, files and folders owner-only whatever the umask.

#include "base/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "clients/ClientsFixture.h"
#include "fakes/Fakes.h"
#include "reliability/ReliabilitySupport.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// The fault hook is process-wide, so it is cleared at scope end even when an assertion stops the
// test early.
struct HookReset {
    ~HookReset() { SafeFile::setFaultHook({}); }
};

// The step to fail and the errno value expected in the reported error.
struct AppendFault {
    SafeFile::Step step;
    int error;
};

class AppendFaults : public ::testing::TestWithParam<AppendFault> {};

TEST_P(AppendFaults, a_failing_append_leaves_the_file_byte_for_byte_and_says_why)
{
    HookReset reset;
    TempDir dir;
    const std::string path = dir.file("record.txt");
    writeFile(path, "block one\r\n");
    // The hook is asked at each step; returning true makes that step fail, and every other step
    // proceeds.
    SafeFile::setFaultHook([&](SafeFile::Step step, int) { return step == GetParam().step; });
    SafeFile::Error error;
    // A large 100000-byte append must fail without leaving any part of itself in the file.
    EXPECT_FALSE(SafeFile::appendToFile(path, std::string(100000, 'x'), &error));
    SafeFile::setFaultHook({});
    EXPECT_EQ(slurp(path), "block one\r\n");
    EXPECT_EQ(error.number, GetParam().error);
    // The error text names the file.
    EXPECT_NE(error.text.find(path), std::string::npos) << error.text;

    // Once the hook is cleared the same file takes appends normally again.
    ASSERT_TRUE(SafeFile::appendToFile(path, "block two\r\n", &error)) << error.text;
    EXPECT_EQ(slurp(path), "block one\r\nblock two\r\n");
}

INSTANTIATE_TEST_SUITE_P(Steps, AppendFaults,
                         ::testing::Values(AppendFault{SafeFile::Step::Open, EIO},
                                           AppendFault{SafeFile::Step::Write, ENOSPC},
                                           AppendFault{SafeFile::Step::Flush, EIO}));

TEST(SafeFileAppend, a_flush_failing_after_the_bytes_were_written_takes_them_back)
{
    HookReset reset;
    TempDir dir;
    const std::string path = dir.file("log.txt");
    writeFile(path, "old\n");
    // One open AppendFile with mode 0600 is kept across several appends.
    SafeFile::AppendFile file(path, 0600);
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(file.append("one\n"));
    // The bytes reach the file, the flush to disk fails: they may never reach the disk, so
    // they must not stay either.
    SafeFile::setFaultHook([](SafeFile::Step step, int) { return step == SafeFile::Step::Flush; });
    EXPECT_FALSE(file.append("two\n"));
    SafeFile::setFaultHook({});
    EXPECT_EQ(slurp(path), "old\none\n");
    // size() reports 8 bytes, "old\n" plus "one\n", matching the file after the bytes were taken
    // back.
    EXPECT_EQ(file.size(), 8u);
}

TEST(SafeFileAppend, a_pipe_or_a_folder_where_the_file_should_be_is_refused_without_waiting)
{
    TempDir dir;
    const std::string pipe = dir.file("fifo");
    // Opening a FIFO for writing blocks until a reader appears, which is why the pipe case runs
    // under a time limit.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(dir.file("folder"));
    for (const std::string& path : {pipe, dir.file("folder")}) {
        EXPECT_TRUE(finishesWithin(5, [&] {
            SafeFile::Error error;
            // The pipe must be refused with ENODEV and the folder with EISDIR; success or any
            // other error exits with status 1.
            if (SafeFile::appendToFile(path, "x", &error) || (error.number != ENODEV && error.number != EISDIR))
                ::_exit(1);
        })) << path;
    }
}

TEST(SafeFileAppend, files_are_owner_only_whatever_the_umask_and_older_ones_become_so)
{
    TempDir dir;
    const std::string made = dir.file("new.log");
    const std::string older = dir.file("old.log");
    writeFile(older, "kept\n");
    ::chmod(older.c_str(), 0644);
    // A zero umask means any mode bits come from SafeFile itself; the old mask is restored right
    // after.
    const mode_t old = ::umask(0);
    EXPECT_TRUE(SafeFile::appendToFile(made, "a\n", nullptr));
    EXPECT_TRUE(SafeFile::appendToFile(older, "b\n", nullptr));
    ::umask(old);
    EXPECT_EQ(modeOf(made), 0600u);
    // The existing 0644 file is tightened to 0600 and keeps its contents.
    EXPECT_EQ(modeOf(older), 0600u);
    EXPECT_EQ(slurp(older), "kept\nb\n");
}

TEST(SafeFileFolders, missing_folders_and_their_parents_are_made_owner_only)
{
    TempDir dir;
    const mode_t old = ::umask(0);
    SafeFile::Error error;
    // Both missing parent folders, a and a/b, are created on the way to the file.
    EXPECT_TRUE(SafeFile::replaceFileCreatingFolder(dir.file("a/b/c.ini"), "[S]\r\n", &error)) << error.text;
    ::umask(old);
    EXPECT_EQ(modeOf(dir.file("a")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b/c.ini")), 0600u);
    EXPECT_EQ(slurp(dir.file("a/b/c.ini")), "[S]\r\n");
}

class TempNames : public ::testing::TestWithParam<std::string> {};

TEST_P(TempNames, every_replaced_file_uses_the_one_temporary_name_that_the_clean_up_removes)
{
    HookReset reset;
    TempDir dir;
    const std::string name = GetParam();
    const std::string path = dir.file(name);
    writeFile(path, "old");
    // Stop every save just before its rename and look at what is beside the file.
    std::vector<std::string> seen;
    // The hook never fails a step; at Rename it records every file holding the temporary marker,
    // which catches the temporary file just before it is renamed over the target.
    SafeFile::setFaultHook([&](SafeFile::Step step, int) {
        if (step == SafeFile::Step::Rename)
            seen = filesHolding(dir.path(), SafeFile::kTempMarker);
        return false;
    });
    ASSERT_TRUE(SafeFile::replaceFile(path, "new", nullptr));
    SafeFile::setFaultHook({});
    ASSERT_EQ(seen.size(), 1u);
    // The temporary name is the target's name, ".tutor-tmp-" and six letters or digits; dots in
    // the target name are escaped for the regex.
    EXPECT_TRUE(std::regex_match(seen[0], std::regex(std::regex_replace(name, std::regex("\\."), "\\.")
                                                     + "\\.tutor-tmp-[A-Za-z0-9]{6}")))
        << seen[0];

    // One left behind by a crash goes at the next start once it is old, a fresh one (another
    // copy of the program writing right now) stays.
    writeFile(dir.file(seen[0]), "half");
    // A fresh leftover stays; after ageFolder makes it old, one file is removed and the target
    // keeps "new".
    EXPECT_EQ(SafeFile::removeLeftovers(dir.path()), 0);
    ageFolder(dir.path());
    EXPECT_EQ(SafeFile::removeLeftovers(dir.path()), 1);
    EXPECT_TRUE(filesHolding(dir.path(), SafeFile::kTempMarker).empty());
    EXPECT_EQ(slurp(path), "new");
}

INSTANTIATE_TEST_SUITE_P(Writers, TempNames,
                         ::testing::Values("Tutor1.ini", "bclients.txt", "c4.txt", "correct1.wav"));

TEST(FolderLock, a_link_in_the_lock_files_place_is_not_followed)
{
    TempDir dir;
    // Someone else's file, and a link to it where the hidden lock file goes.
    const std::string target = dir.file("elsewhere/notes.txt");
    writeFile(target, "keep me");
    ::chmod(target.c_str(), 0644);
    std::filesystem::create_directories(dir.file("clients"));
    // The link sits at the lock file's name inside the clients folder.
    ASSERT_EQ(::symlink(target.c_str(), dir.file(std::string("clients/") + SafeFile::kLockName).c_str()), 0);
    {
        SafeFile::FolderLock lock(dir.file("clients"));
        EXPECT_FALSE(lock.held());
        // ELOOP is the error an open reports when it refuses to follow a final link, and the lock
        // is not held.
        EXPECT_EQ(lock.error(), ELOOP);
    }
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The link's target keeps its mode and contents.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(slurp(target), "keep me");
    // An ordinary lock file still locks.
    SafeFile::FolderLock lock(dir.file("elsewhere"));
    EXPECT_TRUE(lock.held());
}

} // namespace
