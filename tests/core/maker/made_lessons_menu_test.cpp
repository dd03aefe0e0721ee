#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"

using namespace tutor;

namespace {

// Which module offers a made lesson, and the row it starts with: the exercise screen reads
// the lesson from its own folder and plays it by its kind's rules.
TEST(MadeLessonsMenu, each_module_offers_the_kinds_it_plays_in_the_order_given)
{
    const std::vector<MadeLessonEntry> all = {
        {"A", MadeLessonKind::YesNo, "/c/lessons/1/a/"},
        {"B", MadeLessonKind::Naming, "/c/lessons/1/b/"},
        {"C", MadeLessonKind::Sentence, "/c/lessons/1/c/"},
        {"D", MadeLessonKind::PictureMatching, "/c/lessons/1/d/"},
    };
    struct Case {
        int module;
        std::vector<std::string> titles;
    };
    for (const Case& c : {Case{1, {"B", "D"}}, Case{2, {"A", "C"}}, Case{3, {}}, Case{4, {}}, Case{11, {}},
                          Case{15, {}}}) {
        std::vector<std::string> titles;
        for (const MadeLessonEntry& e : lessonsPlayedIn(all, c.module))
            titles.push_back(e.title);
        EXPECT_EQ(titles, c.titles) << "module " << c.module;
    }
}

TEST(MadeLessonsMenu, a_made_lesson_starts_from_its_folder_with_its_kinds_row)
{
    struct Case {
        MadeLessonKind kind;
        int graphic;
        int multipleChoice;
    };
    for (const Case& c : {Case{MadeLessonKind::PictureMatching, 1, 1}, Case{MadeLessonKind::Naming, 1, 0},
                          Case{MadeLessonKind::Sentence, 0, 1}, Case{MadeLessonKind::YesNo, 0, 1}}) {
        const LessonInfo info = madeLessonInfo({"Family, and home", c.kind, "/c/lessons/7/family"});
        EXPECT_EQ(info.Title, "Family, and home");
        EXPECT_EQ(info.DataDir, "/c/lessons/7/family/"); // every media path is the folder + a name
        EXPECT_EQ(info.FileStem, kLessonFileStem);
        EXPECT_EQ(info.IsGraphic, c.graphic) << kindName(c.kind);
        EXPECT_EQ(info.IsMultipleChoice, c.multipleChoice) << kindName(c.kind);
        EXPECT_EQ(info.Prompt, lessonShape(c.kind).info.Prompt);
        EXPECT_EQ(info.WideLayout, 0);
    }
}

} // namespace
