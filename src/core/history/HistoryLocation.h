#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tutor {

// Where a clients' folder keeps its exercise history. SQLite's locking, and its write-ahead log
// above all, are not safe on a network filesystem: two computers writing one file on a share can
// corrupt it. So when the clients' folder is on a share, the history goes to this user's own data
// folder instead (one file per clients' folder), and the program says so once. A clinic that
// wants one history for all its rooms uses a database server.

// Whether a filesystem is a network one: by its statfs magic number, or for FUSE by the mount's
// type as /proc/self/mountinfo gives it ("fuse.sshfs").
bool isNetworkFilesystem(unsigned long statfsType, std::string_view mountType = {});

// Whether the folder (or, when it does not exist yet, the nearest folder above it that does)
// is on a network filesystem; false when that cannot be told.
bool folderIsOnNetwork(const std::string& folder);

struct HistoryLocation {
    std::string file;         // the history file to use
    bool keptLocally = false; // the clients' folder is on a share: the file is in the user's data folder
};

// The history file of a clients' folder (ends in '/'): history.sqlite inside it, or, when
// `onNetwork` says the folder is on a share, a file named for that folder under
// `<userDataDir>/lexavo-tutor/history/`.
HistoryLocation historyLocation(const std::string& clientsFolder, const std::string& userDataDir,
                                const std::function<bool(const std::string&)>& onNetwork = folderIsOnNetwork);

} // namespace tutor
