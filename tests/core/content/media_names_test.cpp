/*
 * Table tests for two media-name helpers. mediaNameIn pulls the file name out of a lesson field,
 * with or without a "p:" or "f:" prefix in either case, and returns nullopt when the field names
 * no file. mediaNameStaysInFolder accepts only names that cannot reach outside the media folder.
 */
#include "content/MediaNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tutor;

namespace {

struct NameCase {
    std::string field;
    std::optional<std::string> name;
};

class MediaNameIn : public ::testing::TestWithParam<NameCase> {};

TEST_P(MediaNameIn, finds_the_file_a_field_names)
{
    EXPECT_EQ(mediaNameIn(GetParam().field), GetParam().name);
}

// Spaces around the prefix and the name are trimmed, and the name's case is kept. "p:" alone gives
// an empty name rather than none, while "cat" and a sentence that contains ".bmp" give none.
INSTANTIATE_TEST_SUITE_P(Table, MediaNameIn,
                         ::testing::Values(NameCase{"p:cat.bmp", "cat.bmp"}, NameCase{" P: Cat.BMP ", "Cat.BMP"},
                                           NameCase{"f:story1.txt", "story1.txt"}, NameCase{"dog.wav", "dog.wav"},
                                           NameCase{"Sound.WAV ", "Sound.WAV"}, NameCase{"cat", std::nullopt},
                                           NameCase{"a .bmp file here", std::nullopt}, NameCase{"p:", ""}));

struct SafeCase {
    std::string name;
    bool safe;
};

class MediaNameStaysInFolder : public ::testing::TestWithParam<SafeCase> {};

TEST_P(MediaNameStaysInFolder, refuses_names_that_leave_the_folder)
{
    EXPECT_EQ(mediaNameStaysInFolder(GetParam().name), GetParam().safe);
}

// ".." as a path part is refused after either kind of slash, but "a..b" inside a name is allowed.
// Leading slashes, drive letters with or without a slash, an empty name and an embedded NUL are
// all refused.
INSTANTIATE_TEST_SUITE_P(Table, MediaNameStaysInFolder,
                         ::testing::Values(SafeCase{"cat.bmp", true}, SafeCase{"pics/cat.bmp", true},
                                           SafeCase{"a..b.wav", true}, SafeCase{"../cat.bmp", false},
                                           SafeCase{"pics/../../x.wav", false}, SafeCase{"..\\x.wav", false},
                                           SafeCase{"/etc/passwd.txt", false}, SafeCase{"\\x.bmp", false},
                                           SafeCase{"C:\\pics\\x.bmp", false}, SafeCase{"c:x.bmp", false},
                                           SafeCase{"", false}, SafeCase{std::string("a\0b.wav", 7), false}));

} // namespace
