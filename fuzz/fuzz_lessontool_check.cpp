// The lesson checker of lessontool: any lesson file, as a story, a WH or a block lesson, is
// checked without fault; every problem names the file; nothing in the folder changes.

#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "LessonCheck.h"
#include "content/Cipher.h"

using namespace tutor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 128 * 1024)
        return 0;
    static fuzz::QuietMessages q;
    const std::string folder = fuzz::scratchFolder() + "/lessontool";
    static const bool made = [&] {
        ::mkdir(folder.c_str(), 0700);
        for (const char* media : {"/cat.wav", "/Cat.bmp", "/Who1.wav"}) {
            const int fd = ::open((folder + media).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::close(fd);
        }
        return true;
    }();
    (void)made;
    // The first byte picks how the file is read: a story lesson, the WH lesson, or a block.
    static const char* const names[] = {"l1s1.txt", "wh.txt", "tutor2.txt", "level1.txt"};
    const std::string name = names[data[0] % 4];
    const std::string path = folder + "/" + name;
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        FUZZ_CHECK(fd >= 0);
        FUZZ_CHECK(::write(fd, data + 1, size - 1) == static_cast<ssize_t>(size - 1));
        ::close(fd);
    }
    const std::string before = fuzz::folderListing(folder);
    LessonCheck check(q.messages, folder, std::string(kDefaultCipherKey));
    check.checkFile(name);
    for (const auto& p : check.problems())
        FUZZ_CHECK(p.rfind(path, 0) == 0, "problem does not name the file: " + p);
    FUZZ_CHECK(fuzz::folderListing(folder) == before, "the check changed the folder");
    ::unlink(path.c_str());
    return 0;
}
