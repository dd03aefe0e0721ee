// Every writer run into a full disk, on a small tmpfs of its own: nothing is truncated and
// the user is told. Mounting needs root (CI runs as root); elsewhere the test is skipped
// with a message.

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>

#include "ReliabilitySupport.h"
#include "app/IniFile.h"
#include "base/SafeFile.h"
#include "clients/ClientListFile.h"
#include "clients/ProgressRecord.h"
#include "../clients/ClientsFixture.h"
#include "sound/WaveFile.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct FullDisk : ClientsFixture {
    std::string disk;
    bool mounted = false;

    void SetUp() override
    {
        disk = dir.file("disk");
        std::filesystem::create_directories(disk);
        if (::mount("tutor-full-disk", disk.c_str(), "tmpfs", 0, "size=512k,mode=0700") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk test runs where mounting is allowed, as in CI";
        mounted = true;
        // The whole program lives on the small disk.
        paths = PlatformPaths::underRoot(disk, disk + "/bin");
        ClientsFixture::SetUp();
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(disk.c_str(), MNT_DETACH);
    }

    // Fills the disk to the last byte with a file that can be removed again.
    void fill()
    {
        const std::string filler = disk + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }
    // Leaves about bytes free, so the next save starts writing and runs out half way.
    void leaveFree(std::size_t bytes)
    {
        ::unlink((disk + "/filler").c_str());
        fill();
        ::truncate((disk + "/filler").c_str(), static_cast<off_t>(std::filesystem::file_size(disk + "/filler") - bytes));
    }
};

} // namespace

TEST_F(FullDisk, every_writer_keeps_its_old_file_whole_and_says_so)
{
    clients.state() = {"Ann Lee", "4"};
    ProgressRecord record{clients, clock};
    const std::string settingsFile = paths.appWriteDir + "/Tutor1.ini";
    const std::string list = clients.clientListPath();
    const std::string take = paths.appWriteDir + "/take.wav";

    // The old versions, while there is room.
    ASSERT_TRUE(settings.WritePrivateProfileString("Options", "Speed", std::string(800, '3'), "Tutor1.ini"));
    ASSERT_TRUE(clients.SaveListBoxContentsToFile(list, {{"Ann Lee", "4"}}));
    std::string results = "~FIRST LESSON";
    ASSERT_TRUE(record.WriteStatsToUserRecord(results, "L"));
    std::string error;
    ASSERT_TRUE(replaceFileAtomically(take, pcmWaveBytes(std::vector<std::int16_t>(2000, 1), 16000, 1), error));
    const std::string oldSettings = slurp(settingsFile), oldList = slurp(list), oldRecord = slurp(clients.ClientRecordPath()),
                      oldTake = slurp(take);

    int runs = 0;
    for (const std::size_t room : {std::size_t{0}, std::size_t{2048}}) {
        SCOPED_TRACE("free bytes: " + std::to_string(room));
        leaveFree(room);
        boxes.shown.clear();
        EXPECT_FALSE(settings.WritePrivateProfileString("Options", "Speed", std::string(20000, '4'), "Tutor1.ini"));
        std::vector<ClientEntry> many;
        for (int i = 1; i < 400; ++i)
            many.push_back({"Client number " + std::to_string(i), std::to_string(i)});
        EXPECT_FALSE(clients.SaveListBoxContentsToFile(list, many));
        std::string more = "~SECOND LESSON~" + std::string(30000, 'r');
        EXPECT_FALSE(record.WriteStatsToUserRecord(more, "L"));
        EXPECT_FALSE(replaceFileAtomically(take, pcmWaveBytes(std::vector<std::int16_t>(40000, 2), 16000, 1), error));
        runs += 4;

        EXPECT_EQ(slurp(settingsFile), oldSettings);
        EXPECT_EQ(slurp(list), oldList);
        EXPECT_EQ(slurp(clients.ClientRecordPath()), oldRecord);
        EXPECT_EQ(slurp(take), oldTake);
        EXPECT_TRUE(filesHolding(paths.appWriteDir, SafeFile::kTempMarker).empty());
        EXPECT_TRUE(filesHolding(clients.GetClientDirectory(), SafeFile::kTempMarker).empty());
        // Told: the settings box (the first failure of the run), the list box, the record box.
        EXPECT_GE(boxes.shown.size(), room == 0 ? 3u : 2u);
        for (const auto& b : boxes.shown)
            EXPECT_TRUE(b.text.find("No space") != std::string::npos || b.text.find("space") != std::string::npos
                        || b.title.find("space") != std::string::npos || b.text.find("saved") != std::string::npos)
                << b.text;
    }
    std::cout << "[ full disk ] " << runs << " saves into a full disk, nothing lost\n";
}
