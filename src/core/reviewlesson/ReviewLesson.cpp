/*
 * Builds one review lesson out of items taken from several lesson files. buildReviewLesson opens
 * each item's lesson once through the find and read callbacks, which catalogueLessons and
 * lessonFileReader can supply. It finds the item's lines with findItem and appends them to one
 * composed line list, with a source record for each line. Items that cannot be played go into
 * leftOut with a reason, and the first item placed fixes the review's answer style and lesson
 * fields. reviewItemLabel and reviewCountsLine make the texts shown for an item and for the
 * totals.
 */
#include "reviewlesson/ReviewLesson.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/RegularFile.h"
#include "base/CdvFields.h"
#include "catalogue/LessonCatalogue.h"
#include "content/LessonFiles.h"
#include "content/Numbers.h"
#include "history/HistoryText.h"

namespace tutor {

namespace {

constexpr int kStoryModule = 3;
constexpr int kRelationsModule = 11;
constexpr int kWhModule = 15;

// Strips spaces, tabs, CR and LF from both ends; text of whitespace only gives an empty string.
std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Texts compared as the history keeps them (UTF-8) and without regard to letter case: a lesson
// played in capitals recorded its cues in capitals.
std::string folded(const std::string& s)
{
    std::string out = history::toUtf8(trimmed(s));
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits one comma-delimited line into fields numbered from 1, leaving slot 0 empty. There are
// always at least 14 slots, so callers can index the WH fields 1-12 without checks, and a line
// with more fields grows the vector.
std::vector<std::string> fieldsOf(const std::string& line)
{
    CDVFields f;
    std::int16_t count = 0;
    iParseCDV(line, count, f);
    std::vector<std::string> out(14);
    for (int i = 1; i <= std::min<int>(count, CDVFields::kCapacity); ++i) {
        if (i >= static_cast<int>(out.size()))
            out.resize(static_cast<std::size_t>(i) + 1);
        out[static_cast<std::size_t>(i)] = f.field(i);
    }
    return out;
}

// A line whose cue field is empty shows the cue of the line before it; in the review the line
// before is another item's, so the cue it showed goes into the line. Null when it cannot be
// written into a field (a quote in it).
std::optional<std::string> withCue(const std::string& line, const std::string& cue)
{
    if (cue.find('"') != std::string::npos)
        return std::nullopt;
    const auto comma = line.find(',');
    // Everything from the first comma on is kept, so only the first field is replaced; a line with
    // no comma becomes just the cue.
    const std::string rest = comma == std::string::npos ? std::string() : line.substr(comma);
    // A cue containing a comma is wrapped in quotes so it stays one field.
    const bool quote = cue.find(',') != std::string::npos;
    return (quote ? "\"" + cue + "\"" : cue) + rest;
}

// The lines to append for one item and, for the WH module, which question type (1-6) matched; 0
// otherwise.
struct Found {
    std::vector<std::string> lines;
    int whType = 0;
};

// The lines of `lines` that play the item, or none.
std::optional<Found> findItem(int module, const ReviewItem& item, const LessonLines& lines, int relationNumber)
{
    const std::string cue = folded(item.cue);
    const std::string answer = folded(item.answer);
    // A story is matched by its text in field 1, and the story line is taken together with every
    // following line whose field 1 is empty, which are its questions.
    if (module == kStoryModule) {
        for (int n = 1; n <= lines.Count; ++n) {
            const std::string story = trimmed(fieldsOf(lines.line(n))[1]);
            if (story.empty() || folded(story) != cue)
                continue;
            Found found;
            found.lines.push_back(lines.line(n));
            for (int q = n + 1; q <= lines.Count && trimmed(fieldsOf(lines.line(q))[1]).empty(); ++q)
                found.lines.push_back(lines.line(q));
            return found;
        }
        return std::nullopt;
    }
    std::string carried; // the cue a line with an empty cue field shows
    for (int n = 1; n <= lines.Count; ++n) {
        const std::string& line = lines.line(n);
        const std::vector<std::string> f = fieldsOf(line);
        // WH lines hold six questions in fields 1-6 and their answers in fields 7-12. The recorded
        // cue ends in a question mark, so one is added before comparing.
        if (module == kWhModule) {
            for (int type = 1; type <= 6; ++type) {
                const std::string question = trimmed(f[static_cast<std::size_t>(type)]);
                if (question.empty() || folded(question + "?") != cue ||
                    folded(f[static_cast<std::size_t>(type + 6)]) != answer)
                    continue;
                // The line keeps its number in its lesson: its recordings are named after it.
                return Found{{line + "," + std::to_string(n)}, type};
            }
            continue;
        }
        // carried is updated on every line, matched or not, so an empty cue field takes the
        // nearest earlier cue, as the lesson itself shows it.
        std::string shown = trimmed(f[1]);
        // Relations cues are never carried; for relations 13 and 15 the item's cue is compared
        // with " is____," appended.
        if (module == kRelationsModule) {
            if (relationNumber == 13 || relationNumber == 15)
                shown += " is____,";
        } else if (shown.empty()) {
            shown = carried;
        }
        carried = shown;
        if (folded(shown) != cue || folded(f[2]) != answer)
            continue;
        // Only a carried cue is written into the line; if it cannot be written, the line is
        // skipped and the search goes on.
        if (module != kRelationsModule && trimmed(f[1]).empty()) {
            const auto filled = withCue(line, shown);
            if (!filled)
                continue;
            return Found{{*filled}, 0};
        }
        return Found{{line}, 0};
    }
    return std::nullopt;
}

std::string itemName(const ReviewItem& item)
{
    // The log holds no client names; lesson file and line are enough to look the item up.
    return item.lessonFile + ": " + item.cue + (item.answer.empty() ? std::string() : " / " + item.answer);
}

} // namespace

ReviewLesson buildReviewLesson(int module, const std::vector<ReviewItem>& items, const FindReviewLesson& find,
                               const ReadReviewLesson& read)
{
    ReviewLesson review;
    review.lesson.Title = kReviewTitle;
    review.lesson.FileStem = kReviewRunFile;
    review.composed.sources.resize(1);
    // Each lesson file is looked up and read at most once. A failed lookup is cached as empty, so
    // later items of that file are left out without trying again.
    std::map<std::string, std::optional<std::pair<ReviewSourceLesson, LessonLines>>> opened;
    std::optional<int> answerType;
    for (const ReviewItem& item : items) {
        auto at = opened.find(item.lessonFile);
        if (at == opened.end()) {
            std::optional<std::pair<ReviewSourceLesson, LessonLines>> lesson;
            // A missing find or read callback counts as lesson not found.
            if (auto source = find ? find(item.lessonFile) : std::nullopt)
                if (auto lines = read ? read(*source) : std::nullopt)
                    lesson.emplace(std::move(*source), std::move(*lines));
            at = opened.emplace(item.lessonFile, std::move(lesson)).first;
        }
        if (!at->second) {
            review.leftOut.push_back("lesson not found: " + itemName(item));
            continue;
        }
        const ReviewSourceLesson& source = at->second->first;
        // All lines of a review share one answer style, so once it is fixed, items from lessons of
        // the other style are left out.
        if (answerType && *answerType != source.info.IsMultipleChoice) {
            review.leftOut.push_back("answered another way, left for the next review: " + itemName(item));
            continue;
        }
        // For the relations module the relation number is parsed from the lesson title with dec;
        // it steers findItem and is stored with each line.
        const int relation = module == kRelationsModule ? static_cast<int>(dec(source.info.Title)) : 0;
        const std::optional<Found> found = findItem(module, item, at->second->second, relation);
        if (!found) {
            review.leftOut.push_back("line not found: " + itemName(item));
            continue;
        }
        // An item whose lines would push the list past LessonLines::kCapacity is left out whole,
        // never split; smaller later items can still fit.
        if (review.composed.lines.Count + static_cast<int>(found->lines.size()) > LessonLines::kCapacity) {
            review.leftOut.push_back("review full: " + itemName(item));
            continue;
        }
        // The first item actually placed sets the answer style, prompt, module name, layout and
        // media folder; items left out earlier have no say.
        if (!answerType) {
            answerType = source.info.IsMultipleChoice;
            review.lesson.IsMultipleChoice = source.info.IsMultipleChoice;
            review.lesson.Prompt = source.info.Prompt;
            review.lesson.ModuleName = source.info.ModuleName;
            review.lesson.WideLayout = source.info.WideLayout;
            review.lesson.DataDir = source.mediaFolder;
        }
        // IsGraphic becomes 1 as soon as any placed item's lesson is graphic, and it is never
        // reset.
        if (source.info.IsGraphic != 0)
            review.lesson.IsGraphic = 1;
        for (const std::string& line : found->lines) {
            review.composed.lines.Lines.push_back(line);
            ++review.composed.lines.Count;
            // sources began with one empty entry, so entry n describes line n, counting from 1 as
            // line() does.
            review.composed.sources.push_back(
                {item.lessonFile, source.info.Title, source.mediaFolder, relation, found->whType});
        }
        // Counts items, not lines, so a story with its questions counts once.
        ++review.itemsPlayed;
    }
    return review;
}

FindReviewLesson catalogueLessons(const LessonCatalogue& catalogue, int module, const std::string& dataDir)
{
    std::vector<LessonInfo> rows;
    // The rows are copied into the returned callback, which keeps no reference to the catalogue.
    for (const int row : LessonCatalogue::rowsForModule(module))
        rows.push_back(catalogue.lesson(row));
    return [rows, module, dataDir](const std::string& stem) -> std::optional<ReviewSourceLesson> {
        for (const LessonInfo& row : rows) {
            if (row.FileStem.empty())
                continue;
            // The WH module's one lesson is played from the file "wh", whatever its row says.
            const bool wh = module == kWhModule && stem == "wh";
            if (!wh && row.FileStem != stem)
                continue;
            ReviewSourceLesson source;
            source.info = row;
            // For a WH match, the first row with a non-empty stem is used, with stem "wh", not
            // graphic and multiple choice.
            if (wh) {
                source.info.FileStem = "wh";
                source.info.IsGraphic = 0;
                source.info.IsMultipleChoice = 1;
            }
            source.info.DataDir = dataDir;
            source.mediaFolder = dataDir;
            // The path is dataDir, then the stem, then ".txt", with no separator added in between.
            source.path = dataDir + source.info.FileStem + ".txt";
            return source;
        }
        return std::nullopt;
    };
}

ReadReviewLesson lessonFileReader(int module, std::string cipherKey)
{
    return [module, key = std::move(cipherKey)](const ReviewSourceLesson& lesson) -> std::optional<LessonLines> {
        std::string content;
        // Story files use the line-file size limit and other files the lesson-file limit; a failed
        // read gives none.
        const std::size_t limit = module == kStoryModule ? kMaxLineFileBytes : kMaxLessonFileBytes;
        if (!readRegularFile(lesson.path, limit, content))
            return std::nullopt;
        LessonLines lines;
        if (module != kStoryModule) {
            bool hexValid = true;
            splitCipheredText(lessonText(content, key, &hexValid), lines);
            return lines;
        }
        // Story lessons are plain text, a line ending at CR LF, CR or LF.
        std::string line;
        auto push = [&] {
            // Lines past kCapacity are dropped.
            if (lines.Count < LessonLines::kCapacity) {
                lines.Lines.push_back(line);
                ++lines.Count;
            }
            line.clear();
        };
        for (std::size_t i = 0; i < content.size(); ++i) {
            const char c = content[i];
            if (c == '\r' || c == '\n') {
                // CR LF counts as one break. A lone CR or LF also ends a line, so an empty line
                // between two breaks is kept as an empty line.
                if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                    ++i;
                push();
            } else {
                line += c;
            }
        }
        // A last line with no break after it is still kept, while a trailing break adds no empty
        // line.
        if (!line.empty())
            push();
        return lines;
    };
}

std::string reviewItemLabel(const ReviewItem& item)
{
    constexpr std::size_t kStoryWords = 60;
    std::string cue = trimmed(item.cue);
    // A cue of the form "p:name", or a bare image file name with no space ending in .bmp, .BMP,
    // .png or .jpg, is shown as "picture of" plus the name without its extension; for example, "p:
    // cat.bmp" gives "picture of cat".
    const bool picture = cue.size() > 2 && (cue[0] == 'p' || cue[0] == 'P') && cue[1] == ':';
    const bool file = !picture && cue.find(' ') == std::string::npos && cue.size() > 4 &&
                      (cue.ends_with(".bmp") || cue.ends_with(".BMP") || cue.ends_with(".png") || cue.ends_with(".jpg"));
    if (picture || file) {
        std::string name = trimmed(picture ? cue.substr(2) : cue);
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name = name.substr(0, dot);
        cue = "picture of " + name;
    } else if (item.module == kStoryModule && cue.size() > kStoryWords) {
        // A long story is cut at the last space within the first 60 characters; when that space
        // comes before character 30, or there is none, the cut falls at exactly 60. For example, a
        // last space at 57 keeps 57 characters and adds "...".
        auto cut = cue.rfind(' ', kStoryWords);
        cue = cue.substr(0, cut == std::string::npos || cut < kStoryWords / 2 ? kStoryWords : cut) + "...";
        cue = "story: " + cue;
    } else if (item.module == kStoryModule) {
        cue = "story: " + cue;
    }
    const std::string answer = trimmed(item.answer);
    // An empty answer leaves only the cue.
    return answer.empty() ? cue : cue + ", answer: " + answer;
}

std::string reviewCountsLine(const ReviewCounts& counts)
{
    // For example, due 3, in practice 10, learned 4 and stubborn 1 give "Due today: 3.  In
    // practice: 10.  Learned: 4.  Stubborn: 1.", with two spaces between the parts.
    return "Due today: " + std::to_string(counts.due) + ".  In practice: " + std::to_string(counts.inPractice) +
           ".  Learned: " + std::to_string(counts.learned) + ".  Stubborn: " + std::to_string(counts.stubborn) + ".";
}

} // namespace tutor
