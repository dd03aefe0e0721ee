#include "history/HistoryLocation.h"

#include <sys/statfs.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "history/HistoryStore.h"

namespace tutor {

namespace {

// statfs f_type values of network filesystems (linux/magic.h and the filesystems' own headers).
constexpr unsigned long kNetworkMagic[] = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x01021997, // 9p
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x00C36400, // Ceph
    0x73757245, // Coda
    0x564C,     // NCP
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x7461636F, // OCFS2
    0x01161970, // GFS2
};
constexpr unsigned long kFuseMagic = 0x65735546;

// FUSE filesystems that reach over the network.
constexpr std::string_view kNetworkFuse[] = {"sshfs", "rclone", "s3fs", "gcsfuse", "davfs", "curlftpfs",
                                             "glusterfs", "cephfs", "smbnetfs", "afpfs"};

// The type of the mount holding `folder`, as mountinfo names it ("fuse.sshfs"): the mount point
// that is the longest prefix of the folder's real path.
std::string mountTypeOf(const std::filesystem::path& folder)
{
    std::ifstream info("/proc/self/mountinfo");
    std::string line;
    std::string best;
    std::size_t bestLength = 0;
    const std::string path = folder.string();
    while (std::getline(info, line)) {
        // id parent major:minor root mount-point options [optional...] - type source super-options
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        fields >> id >> parent >> device >> root >> mountPoint;
        const std::size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        std::istringstream tail(line.substr(dash + 3));
        std::string type;
        tail >> type;
        const bool inside = path == mountPoint || mountPoint == "/" ||
                            (path.size() > mountPoint.size() && path.compare(0, mountPoint.size(), mountPoint) == 0 &&
                             path[mountPoint.size()] == '/');
        if (inside && mountPoint.size() >= bestLength) {
            best = type;
            bestLength = mountPoint.size();
        }
    }
    return best;
}

// A short, stable name for a folder: FNV-1a of its path, in hex.
std::string folderTag(const std::string& folder)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : folder) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

bool isNetworkFilesystem(unsigned long statfsType, std::string_view mountType)
{
    for (unsigned long magic : kNetworkMagic)
        if (statfsType == magic)
            return true;
    if (statfsType != kFuseMagic)
        return false;
    std::string_view subtype = mountType;
    for (std::string_view prefix : {"fuse.", "fuseblk."})
        if (subtype.substr(0, prefix.size()) == prefix)
            subtype.remove_prefix(prefix.size());
    for (std::string_view network : kNetworkFuse)
        if (subtype == network)
            return true;
    return false;
}

bool folderIsOnNetwork(const std::string& folder)
{
    std::error_code error;
    std::filesystem::path at = std::filesystem::absolute(folder, error);
    if (error)
        return false;
    // A folder not made yet will be made in the nearest one that is.
    while (!at.empty() && !std::filesystem::exists(at, error) && at != at.root_path())
        at = at.parent_path();
    struct statfs info {};
    if (statfs(at.c_str(), &info) != 0)
        return false;
    const auto type = static_cast<unsigned long>(info.f_type);
    const std::filesystem::path real = std::filesystem::weakly_canonical(at, error);
    return isNetworkFilesystem(type, type == kFuseMagic ? mountTypeOf(error ? at : real) : std::string());
}

HistoryLocation historyLocation(const std::string& clientsFolder, const std::string& userDataDir,
                                const std::function<bool(const std::string&)>& onNetwork)
{
    if (!onNetwork || !onNetwork(clientsFolder))
        return {clientsFolder + HistoryStore::kFileName, false};
    std::string folder = clientsFolder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return {userDataDir + "/lexavo-tutor/history/" + folderTag(folder) + "-" + HistoryStore::kFileName, true};
}

} // namespace tutor
