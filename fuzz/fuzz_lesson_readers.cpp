// Both lesson readers (line by line, and the plain or enciphered block), the hex reader and
// the cipher. Any file: line counts stay within bounds and no line holds a line break. Any
// text enciphers and deciphers back to itself, and a lesson file made from it reads back.

#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.h"
#include "content/Cipher.h"
#include "content/LessonFiles.h"

using namespace tutor;

namespace {

// The block reader ends lines at CR LF or LF only (a lone CR stays in its line); the line
// reader at CR too.
void checkLines(const LessonLines& lines, const char* breaks = "\n")
{
    FUZZ_CHECK(lines.Count >= 0 && lines.Count <= LessonLines::kCapacity);
    FUZZ_CHECK(lines.Lines.size() >= static_cast<std::size_t>(lines.Count) + 1);
    for (int i = 1; i <= lines.Count; ++i)
        FUZZ_CHECK(lines.line(i).find_first_of(breaks) == std::string::npos, "line holds a line break");
}

void putFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 200 * 1024)
        return 0;
    static fuzz::QuietMessages q;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = fuzz::scratchFolder() + "/lessons";
    ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/lesson.txt";
    putFile(path, bytes);

    LessonLines block;
    CipheredFileGet(q.messages, path, block);
    checkLines(block);
    LessonLines byLine;
    FileGet(q.messages, path, byLine);
    checkLines(byLine, "\r\n");
    (void)fGetFile(q.messages, path);

    bool valid = true;
    const std::string text = lessonText(bytes, kDefaultCipherKey, &valid);
    LessonLines split;
    std::size_t dropped = 0;
    const std::size_t stop = splitCipheredText(text, split, &dropped);
    FUZZ_CHECK(stop <= text.size());
    checkLines(split);
    (void)looksLikeLessonText(text);

    // Round trip through the cipher and the hex form, with the input as text and as key.
    if (!bytes.empty()) {
        std::string plain = bytes;
        std::string hex;
        cipher(plain, hex);
        FUZZ_CHECK(hex.size() == 2 * plain.size());
        std::string back;
        cipher(back, hex);
        FUZZ_CHECK(back == bytes, "cipher round trip");
        bool hexValid = false;
        FUZZ_CHECK(decipherHex(hex, kDefaultCipherKey, &hexValid) == bytes && hexValid);
        FUZZ_CHECK(lessonText("?" + hex, kDefaultCipherKey) == bytes, "enciphered lesson text");
        std::string keyed;
        std::string cipherText;
        std::string p2 = "A lesson line, with a comma";
        CipherCore(p2, cipherText, bytes);
        CipherCore(keyed, cipherText, bytes);
        FUZZ_CHECK(keyed == p2, "round trip with the input as key");
        FUZZ_CHECK(HexToBinary(BinaryToHex(bytes)) == bytes);
    }
    (void)HexToBinary(bytes);
    return 0;
}
