// Where a clients' folder keeps its exercise history: inside it, unless it is on a network
// drive, where SQLite's locks cannot be trusted.

#include <gtest/gtest.h>

#include <filesystem>

#include "history/HistoryLocation.h"
#include "history/HistoryStore.h"

using namespace tutor;

TEST(HistoryLocation, network_filesystems_are_told_by_their_type)
{
    struct Case {
        const char* what;
        unsigned long type;
        const char* mount;
        bool network;
    };
    // Five cases share the FUSE type value, and only their mount names set them apart. So for FUSE
    // the mount name decides: the sshfs and rclone kinds count as network, while the others and an
    // empty name do not.
    const Case cases[] = {
        {"NFS", 0x6969, "nfs4", true},
        {"CIFS", 0xFF534D42, "cifs", true},
        {"SMB2", 0xFE534D42, "smb3", true},
        {"SMB", 0x517B, "smbfs", true},
        {"9p", 0x01021997, "9p", true},
        {"AFS", 0x5346414F, "afs", true},
        {"Ceph", 0x00C36400, "ceph", true},
        {"sshfs through FUSE", 0x65735546, "fuse.sshfs", true},
        {"rclone through FUSE", 0x65735546, "fuse.rclone", true},
        {"ext4", 0xEF53, "ext4", false},
        {"tmpfs", 0x01021994, "tmpfs", false},
        {"btrfs", 0x9123683E, "btrfs", false},
        {"a local FUSE filesystem", 0x65735546, "fuse.gvfsd-fuse", false},
        {"NTFS through FUSE", 0x65735546, "fuseblk", false},
        {"FUSE of unknown kind", 0x65735546, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNetworkFilesystem(c.type, c.mount), c.network) << c.what;
}

TEST(HistoryLocation, a_local_clients_folder_keeps_its_history_inside)
{
    // The third argument decides whether a folder is on the network. Here it always answers no, so
    // the file goes straight into the clients' folder.
    const HistoryLocation where =
        historyLocation("/srv/clients/", "/home/t/.local/share", [](const std::string&) { return false; });
    EXPECT_EQ(where.file, std::string("/srv/clients/") + HistoryStore::kFileName);
    EXPECT_FALSE(where.keptLocally);
}

TEST(HistoryLocation, a_clients_folder_on_a_share_keeps_its_history_in_the_users_data_folder)
{
    std::string asked;
    // Records the folder it was asked about, to show the clients' folder itself is the one judged.
    const auto onShare = [&asked](const std::string& folder) {
        asked = folder;
        return true;
    };
    const HistoryLocation where = historyLocation("/mnt/clinic/clients/", "/home/t/.local/share", onShare);
    EXPECT_EQ(asked, "/mnt/clinic/clients/");
    EXPECT_TRUE(where.keptLocally);
    // Only the start and the end of the path are fixed. The part between is derived from the
    // clients' folder, as the next checks show.
    EXPECT_TRUE(where.file.starts_with("/home/t/.local/share/lexavo-tutor/history/")) << where.file;
    EXPECT_TRUE(where.file.ends_with(HistoryStore::kFileName)) << where.file;
    // One file per clients' folder, whichever way its name is written.
    EXPECT_EQ(historyLocation("/mnt/clinic/clients", "/home/t/.local/share", onShare).file, where.file);
    EXPECT_NE(historyLocation("/mnt/clinic/other/", "/home/t/.local/share", onShare).file, where.file);
}

TEST(HistoryLocation, this_machines_temporary_folder_is_not_a_share_even_before_it_is_made)
{
    const std::filesystem::path local = std::filesystem::temp_directory_path();
    // The check below only means something when the temporary folder is local, so the test is
    // skipped otherwise.
    if (folderIsOnNetwork(local.string()))
        GTEST_SKIP() << local << " is on a network drive here";
    // A folder not made yet is judged by the nearest folder that is.
    EXPECT_FALSE(folderIsOnNetwork((local / "not-made-yet" / "clients").string()));
}
