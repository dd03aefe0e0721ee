// The client list reader and writer: any file reads without fault; every entry read is
// written so that it reads back as itself (its name made safe), through the file too.

#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "clients/ClientListFile.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto entries = ClientListFile::Parse(content);
    std::vector<ClientEntry> expected;
    for (const auto& e : entries) {
        FUZZ_CHECK(!e.name.empty());
        ClientEntry safe{ClientListFile::SanitizeClientName(e.name), ClientListFile::SanitizeClientName(e.number)};
        if (safe.name.empty() && !safe.number.empty())
            safe.name = "Client " + safe.number; // a name of control characters only
        if (!safe.name.empty())
            expected.push_back(safe);
    }
    const std::string text = ClientListFile::Format(entries);
    const auto back = ClientListFile::Parse(text);
    FUZZ_CHECK(back.size() == expected.size(), "entry count changed on rewrite");
    for (std::size_t i = 0; i < back.size(); ++i) {
        FUZZ_CHECK(back[i].name == expected[i].name, "name [" + back[i].name + "] expected [" + expected[i].name + "]");
        FUZZ_CHECK(back[i].number == expected[i].number, "number changed");
    }
    FUZZ_CHECK(ClientListFile::Format(back) == text, "second rewrite differs");

    const std::string folder = fuzz::scratchFolder() + "/clients";
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/bclients.txt";
    std::string error;
    FUZZ_CHECK(ClientListFile::Write(path, entries, error), error);
    std::vector<ClientEntry> read;
    FUZZ_CHECK(ClientListFile::Read(path, read, error), error);
    FUZZ_CHECK(read.size() == back.size());
    FUZZ_CHECK(fuzz::folderListing(folder) == "bclients.txt\n", "stray file: " + fuzz::folderListing(folder));
    return 0;
}
