/*
 * Converts a made lesson between its in-memory form and two files in its folder. One is a
 * comma-separated lesson file in the layout of the library's lessons, optionally enciphered; the
 * other is a short key=value note giving the title, kind and enciphering. A fixed table maps each
 * kind to its name, module and catalogue shape. lessonProblems holds the rules that saveMadeLesson
 * and the zip import both require, lessonLinesText builds the lines from lineValues, and
 * readMadeLesson parses them back into items. copyMediaInto brings pictures and recordings into
 * the folder, and chooseDistractors and fillDistractors pick wrong choices from the lesson's words
 * and the library's words.
 */
#include "maker/MadeLesson.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/RegularFile.h"
#include "base/CdvFields.h"
#include "base/SafeFile.h"
#include "base/Text.h"
#include "content/Cipher.h"
#include "content/LessonFiles.h"
#include "content/MediaNames.h"

namespace tutor {

namespace {

namespace fs = std::filesystem;

// A picture or recording copied in is a photo or a voice, never this big.
constexpr std::size_t kMaxMediaBytes = 64u * 1024u * 1024u;
// The note holds three short key=value lines; readNote passes this as the largest size it will
// read.
constexpr std::size_t kMaxNoteBytes = 4096;
// Fields of a library lesson line: 11 the cue's recording, 12 the answer's.
constexpr int kCueSoundField = 11;
constexpr int kAnswerSoundField = 12;

// One row per kind: its name in the note, the module that plays it, and the shape fields that
// lessonShape copies.
struct KindRow {
    MadeLessonKind kind;
    std::string_view name;
    int module;
    bool graphic;
    bool multipleChoice;
    const char* prompt;
    const char* moduleName;
};

constexpr KindRow kKinds[] = {
    {MadeLessonKind::PictureMatching, "picture-matching", 1, true, true, "the word which matches the picture",
     "Tutor Module 1"},
    {MadeLessonKind::Naming, "naming", 1, true, false, "the name of the picture", "Tutor Module 1"},
    {MadeLessonKind::Sentence, "sentence", 2, false, true, "the word which best completes the sentence",
     "Tutor Module 2"},
    {MadeLessonKind::YesNo, "yes-no", 2, false, true, "the answer to the question", "Tutor Module 2"},
};

const KindRow& rowOf(MadeLessonKind kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row;
    // A kind value that is not in the table falls back to the first row, picture matching.
    return kKinds[0];
}

bool hasPicture(MadeLessonKind kind)
{
    // Only the two module-1 kinds show a picture; the other kinds use field 1 for a sentence or a
    // question.
    return kind == MadeLessonKind::PictureMatching || kind == MadeLessonKind::Naming;
}

bool endsWithAny(std::string_view name, std::initializer_list<std::string_view> endings)
{
    // The name must be longer than the ending, so a bare ".wav" is not a recording name; endings
    // match ignoring ASCII case.
    for (const auto e : endings)
        if (name.size() > e.size() && endsWithNoCase(name, e, LetterCase::Ascii))
            return true;
    return false;
}

bool plainFileName(std::string_view name)
{
    // A leading '.' refuses hidden names and "..", and 120 bytes is the longest name accepted.
    if (name.empty() || name.front() == '.' || name.size() > 120)
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Commas and quotes would split or end a value on the lesson line; slashes, ':' and
        // control bytes would not give a plain name inside this folder.
        if (c == '/' || c == '\\' || c == ',' || c == '"' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return mediaNameStaysInFolder(name);
}

// A text that a lesson line can hold as one value and that the reader will not take for a
// file name.
std::string valueProblem(std::string_view text)
{
    // Each word, sentence and wrong choice goes through this check before it is written as one
    // value on a lesson line.
    if (isBlank(text))
        return "is empty";
    if (text.find('"') != std::string_view::npos)
        return "holds a double quote, which a lesson line cannot hold";
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20)
            return "holds a line break or a control character";
    if (mediaNameIn(text))
        return "would be read as a file name (it starts with \"p:\" or \"f:\", or ends in .bmp, .wav or .txt)";
    return {};
}

std::string cdvValue(std::string_view text)
{
    const std::string v(trimSpacesAndTabs(text));
    // A value with a comma is quoted so that it stays one field; valueProblem keeps double quotes
    // out, so nothing inside can end the quoting.
    return v.find(',') != std::string::npos ? "\"" + v + "\"" : v;
}

bool isYesOrNo(std::string_view word)
{
    const std::string w = lowerAscii(trimSpacesAndTabs(word));
    return w == "yes" || w == "no";
}

std::string otherAnswer(std::string_view word)
{
    // Anything other than "yes" gives "yes": "No " gives "yes", and so does a word that is neither
    // answer.
    return lowerAscii(trimSpacesAndTabs(word)) == "yes" ? "no" : "yes";
}

std::vector<std::string> lineValues(const MadeLesson& lesson, const MadeItem& item)
{
    // Thirteen slots let fields 1 to 12 be indexed directly; slot 0 is not used.
    std::vector<std::string> v(kAnswerSoundField + 1); // 1-based
    switch (lesson.kind) {
    case MadeLessonKind::PictureMatching:
    case MadeLessonKind::Naming:
        // The "p:" prefix marks field 1 as a picture; readMadeLesson strips it off again.
        v[1] = "p:" + std::string(trimSpacesAndTabs(item.picture));
        v[2] = std::string(trimSpacesAndTabs(item.word));
        v[kAnswerSoundField] = std::string(trimSpacesAndTabs(item.recording));
        break;
    case MadeLessonKind::Sentence:
        v[1] = std::string(trimSpacesAndTabs(item.sentence));
        v[2] = std::string(trimSpacesAndTabs(item.word));
        v[kAnswerSoundField] = std::string(trimSpacesAndTabs(item.recording));
        break;
    case MadeLessonKind::YesNo:
        v[1] = std::string(trimSpacesAndTabs(item.sentence));
        v[2] = lowerAscii(trimSpacesAndTabs(item.word));
        // A yes-no line holds the answer and the other answer in fields 2 and 3, with the
        // question's recording in the cue field, and it returns before any wrong choices are
        // added.
        v[3] = otherAnswer(item.word);
        v[kCueSoundField] = std::string(trimSpacesAndTabs(item.recording));
        return v;
    }
    // Wrong choices fill fields 3, 4 and 5, with at most kMaxDistractors of them.
    for (std::size_t i = 0; i < item.distractors.size() && i < kMaxDistractors; ++i)
        v[3 + i] = std::string(trimSpacesAndTabs(item.distractors[i]));
    return v;
}

bool readNote(const std::string& path, MadeLesson& lesson, MakerError* error)
{
    std::string text;
    int err = 0;
    if (!readRegularFile(path, kMaxNoteBytes, text, &err)) {
        if (error)
            error->text = "The lesson's note " + path + " cannot be read: " + regularFileProblem(err);
        return false;
    }
    bool kindSeen = false;
    std::size_t start = 0;
    // Lines may end in "\n" or "\r\n"; lines without '=' are skipped.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto eq = line.find('=');
        if (eq != std::string_view::npos) {
            // Keys match ignoring ASCII case. Values are kept untrimmed, a repeated key overwrites
            // the earlier one, and enciphered counts only when its value is exactly "yes".
            const std::string key = lowerAscii(line.substr(0, eq));
            const std::string_view value = line.substr(eq + 1);
            if (key == "title")
                lesson.title = std::string(value);
            else if (key == "kind") {
                // An unknown kind name is ignored, so a note whose only kinds are unknown fails
                // below.
                if (const auto kind = kindFromName(value)) {
                    lesson.kind = *kind;
                    kindSeen = true;
                }
            } else if (key == "enciphered")
                lesson.enciphered = value == "yes";
        }
        start = end + 1;
    }
    // A missing title line is not an error here; the title just stays empty.
    if (!kindSeen && error)
        error->text = "The lesson's note " + path + " does not say what kind of lesson it is.";
    return kindSeen;
}

std::string safeMediaName(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        // Every byte other than an ASCII letter, a digit, '-', '_' or '.' becomes '_': "My photo
        // (1).JPG" becomes "My_photo__1_.JPG".
        out += keep ? c : '_';
    }
    // Leading dots are stripped so that the name is never hidden.
    while (!out.empty() && out.front() == '.')
        out.erase(0, 1);
    if (out.size() > 80)
        out.erase(0, out.size() - 80); // keep the ending, which says what the file is
    return out;
}

} // namespace

std::string_view kindName(MadeLessonKind kind)
{
    return rowOf(kind).name;
}

std::optional<MadeLessonKind> kindFromName(std::string_view name)
{
    // Names are matched exactly, letter case included.
    for (const KindRow& row : kKinds)
        if (row.name == name)
            return row.kind;
    return std::nullopt;
}

LessonShape lessonShape(MadeLessonKind kind)
{
    // Every made lesson has the same file stem; only the flags, prompt and module name differ by
    // kind.
    const KindRow& row = rowOf(kind);
    LessonShape shape;
    shape.module = row.module;
    shape.info.FileStem = kLessonFileStem;
    shape.info.IsGraphic = row.graphic ? 1 : 0;
    shape.info.IsMultipleChoice = row.multipleChoice ? 1 : 0;
    shape.info.Prompt = row.prompt;
    shape.info.ModuleName = row.moduleName;
    return shape;
}

bool isPictureName(std::string_view name)
{
    return plainFileName(name) && endsWithAny(name, {".bmp", ".png", ".jpg", ".jpeg", ".gif"});
}

bool isRecordingName(std::string_view name)
{
    return plainFileName(name) && endsWithAny(name, {".wav"});
}

std::vector<std::string> lessonProblems(const MadeLesson& lesson)
{
    std::vector<std::string> problems;
    // Every problem found is returned, in order; saveMadeLesson and the import report only the
    // first one.
    if (isBlank(lesson.title))
        problems.push_back("The lesson has no title.");
    else if (characterCount(lesson.title) > kMaxTitleCharacters)
        problems.push_back("The title is longer than " + std::to_string(kMaxTitleCharacters) + " characters.");
    // The note is written line by line, so a line break in the title would spill into other keys.
    for (const char c : lesson.title)
        if (static_cast<unsigned char>(c) < 0x20) {
            problems.push_back("The title holds a line break or a control character.");
            break;
        }
    if (lesson.items.empty())
        problems.push_back("The lesson has no items.");
    if (lesson.items.size() > kMaxMadeItems)
        problems.push_back("The lesson has " + std::to_string(lesson.items.size()) + " items; a lesson holds at most "
                           + std::to_string(kMaxMadeItems) + ".");
    // Items beyond kMaxMadeItems are not checked one by one; the count problem above already
    // refuses the lesson.
    for (std::size_t i = 0; i < lesson.items.size() && i < kMaxMadeItems; ++i) {
        const MadeItem& item = lesson.items[i];
        const std::string at = "Item " + std::to_string(i + 1) + ": ";
        const std::string word(trimSpacesAndTabs(item.word));
        if (const auto p = valueProblem(word); !p.empty())
            problems.push_back(at + "the word " + p + ".");
        if (lesson.kind == MadeLessonKind::YesNo && !word.empty() && !isYesOrNo(word))
            problems.push_back(at + "the answer to a yes-no question is \"yes\" or \"no\", not \"" + word + "\".");
        if (lesson.kind == MadeLessonKind::Sentence || lesson.kind == MadeLessonKind::YesNo) {
            const std::string what = lesson.kind == MadeLessonKind::Sentence ? "the sentence " : "the question ";
            // The gap is any run of at least two underscores; a sentence that has none gets the
            // hint to write ____.
            if (const auto p = valueProblem(item.sentence); !p.empty())
                problems.push_back(at + what + p + ".");
            else if (lesson.kind == MadeLessonKind::Sentence && item.sentence.find("__") == std::string::npos)
                problems.push_back(at + "the sentence has no gap (write the missing word as ____).");
        }
        if (hasPicture(lesson.kind)) {
            if (isBlank(item.picture))
                problems.push_back(at + "a picture is needed.");
            else if (!isPictureName(trimSpacesAndTabs(item.picture)))
                problems.push_back(at + "\"" + item.picture
                                   + "\" is not a picture file name of this lesson's folder (.bmp, .png, .jpg or .gif).");
        } else if (!isBlank(item.picture)) {
            problems.push_back(at + "a " + std::string(kindName(lesson.kind)) + " lesson shows no pictures.");
        }
        if (!isBlank(item.recording) && !isRecordingName(trimSpacesAndTabs(item.recording)))
            problems.push_back(at + "\"" + item.recording + "\" is not a recording file name of this lesson's folder (.wav).");
        if (item.distractors.size() > kMaxDistractors)
            problems.push_back(at + "at most three wrong choices.");
        // Wrong choices are trimmed and then compared with the word and with each other ignoring
        // case: "Cat" beside the word "cat" is refused.
        std::set<std::string> seen{lowerCase(word, LetterCase::InLocale)};
        for (const std::string& d : item.distractors) {
            if (lesson.kind == MadeLessonKind::YesNo)
                break; // the other answer is always the wrong one
            if (const auto p = valueProblem(d); !p.empty())
                problems.push_back(at + "a wrong choice " + p + ".");
            else if (!seen.insert(lowerCase(trimSpacesAndTabs(d), LetterCase::InLocale)).second)
                problems.push_back(at + "the wrong choice \"" + d + "\" is the word or another wrong choice.");
        }
        if (lesson.kind == MadeLessonKind::PictureMatching || lesson.kind == MadeLessonKind::Sentence) {
            // Picture matching and sentences are multiple choice and need a wrong choice; naming
            // needs none, and a yes-no item supplies the other answer itself.
            if (item.distractors.empty())
                problems.push_back(at + "a choice needs at least one wrong choice beside the word.");
        }
    }
    if (problems.empty()) {
        // The size is measured only once everything else passes, and it includes enciphering when
        // the lesson is enciphered.
        const std::size_t bytes = lessonFileBytes(lesson, kDefaultCipherKey).size();
        if (bytes > kMaxLessonFileBytes)
            problems.push_back("The lesson file would be " + std::to_string(bytes)
                               + " bytes; the program reads at most 65000. Make two lessons of it.");
    }
    return problems;
}

std::string lessonLinesText(const MadeLesson& lesson)
{
    std::string text;
    for (const MadeItem& item : lesson.items) {
        std::vector<std::string> v = lineValues(lesson, item);
        std::size_t last = v.size() - 1;
        // Trailing empty fields are dropped, down to field 2 at the lowest. A picture item with
        // picture cat.jpg, word cat and one wrong choice dog gives "p:cat.jpg,cat,dog".
        while (last > 2 && v[last].empty())
            --last; // the library writes no empty values after the last one used
        std::string line;
        for (std::size_t f = 1; f <= last; ++f) {
            if (f > 1)
                line += ',';
            line += cdvValue(v[f]);
        }
        text += line + "\r\n";
    }
    return text;
}

std::string lessonFileBytes(const MadeLesson& lesson, std::string_view key)
{
    std::string plain = lessonLinesText(lesson);
    // An empty lesson stays empty even when enciphered. Otherwise the hex from cipher follows a
    // '?', and readMadeLesson uses that first byte to tell enciphered files apart.
    if (!lesson.enciphered || plain.empty())
        return plain;
    std::string hex;
    cipher(plain, hex, key);
    return "?" + hex;
}

bool saveMadeLesson(const std::string& folder, const MadeLesson& lesson, std::string_view key, MakerError* error)
{
    // Nothing is written unless lessonProblems finds no problem at all.
    const auto problems = lessonProblems(lesson);
    if (!problems.empty()) {
        if (error)
            error->text = problems.front();
        return false;
    }
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    SafeFile::Error fileError;
    // The media must be where the lesson looks for them, or the patient sees an empty frame.
    for (const MadeItem& item : lesson.items) {
        // Names are trimmed the same way lineValues trims them, so the check looks for the very
        // file the lesson line will name.
        for (const std::string& name : {item.picture, item.recording}) {
            const std::string n(trimSpacesAndTabs(name));
            if (!n.empty() && !isReadableRegularFile(dir + n)) {
                if (error)
                    error->text = "The lesson names " + n + ", which is not in its folder " + dir + ".";
                return false;
            }
        }
    }
    // lessonProblems has already refused control characters in the title, so the note keeps
    // exactly three lines.
    const std::string note = "title=" + lesson.title + "\nkind=" + std::string(kindName(lesson.kind))
        + "\nenciphered=" + (lesson.enciphered ? "yes" : "no") + "\n";
    // The lesson first: a note without its lesson would list a lesson that cannot be played.
    if (!SafeFile::replaceFileCreatingFolder(dir + kLessonFileName, lessonFileBytes(lesson, key), &fileError, 0600)
        || !SafeFile::replaceFile(dir + kLessonNoteName, note, &fileError, 0600)) {
        if (error)
            error->text = "The lesson could not be saved in " + dir + ": " + fileError.text;
        return false;
    }
    return true;
}

std::optional<MadeLesson> readMadeLesson(const std::string& folder, std::string_view key, MakerError* error)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    MadeLesson lesson;
    // The note is read first because it gives the kind, and the kind decides how each line's
    // fields are read.
    if (!readNote(dir + kLessonNoteName, lesson, error))
        return std::nullopt;
    std::string content;
    int err = 0;
    if (!readRegularFile(dir + kLessonFileName, kMaxLessonFileBytes, content, &err)) {
        if (error)
            error->text = "The lesson file in " + dir + " cannot be read: " + regularFileProblem(err);
        return std::nullopt;
    }
    bool valid = true;
    // When lessonText sets valid to false, the file is treated as damaged.
    const std::string text = lessonText(content, key, &valid);
    if (!valid) {
        if (error)
            error->text = "The lesson file in " + dir + " is damaged.";
        return std::nullopt;
    }
    // Enciphering is taken from the file and not from the note, so saving the lesson again keeps
    // the file's form.
    lesson.enciphered = !content.empty() && content.front() == '?';
    LessonLines lines;
    splitCipheredText(text, lines);
    for (int n = 1; n <= lines.Count; ++n) {
        CDVFields f;
        std::int16_t count = 0;
        iParseCDV(lines.line(n), count, f);
        // Every field is read trimmed of spaces and tabs.
        auto field = [&](int i) { return std::string(trimSpacesAndTabs(f.field(i))); };
        MadeItem item;
        item.word = field(2);
        if (hasPicture(lesson.kind)) {
            std::string cue = field(1);
            // The "p:" prefix is removed whether the 'p' is upper or lower case, and the rest is
            // trimmed; a cue without the prefix is kept whole as the picture name.
            if (cue.size() >= 2 && lowerCase(cue[0], LetterCase::Ascii) == 'p' && cue[1] == ':')
                cue = std::string(trimSpacesAndTabs(std::string_view(cue).substr(2)));
            item.picture = cue;
        } else {
            item.sentence = field(1);
        }
        if (lesson.kind == MadeLessonKind::YesNo) {
            // A yes-no item's recording sits in the cue field and field 3 holds the other answer,
            // so no wrong choices are read for it.
            item.recording = field(kCueSoundField);
        } else {
            item.recording = field(kAnswerSoundField);
            // Empty fields among 3 to 5 are skipped, so the wrong choices stay packed together in
            // their order.
            for (int i = 3; i <= 5; ++i)
                if (!field(i).empty())
                    item.distractors.push_back(field(i));
        }
        lesson.items.push_back(std::move(item));
    }
    return lesson;
}

std::optional<std::string> copyMediaInto(const std::string& folder, const std::string& source, MakerError* error)
{
    auto fail = [&](const std::string& text) -> std::optional<std::string> {
        if (error)
            error->text = text;
        return std::nullopt;
    };
    // Only the source's file name is used; safeMediaName makes it safe before it is checked as a
    // picture or recording name.
    const std::string name = safeMediaName(fs::path(source).filename().string());
    if (!isPictureName(name) && !isRecordingName(name))
        return fail(source + " is neither a picture (.bmp, .png, .jpg, .gif) nor a recording (.wav).");
    std::string content;
    int err = 0;
    if (!readRegularFile(source, kMaxMediaBytes, content, &err))
        return fail(source + " cannot be read: " + regularFileProblem(err));
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    SafeFile::Error fileError;
    if (!SafeFile::ensureFolder(dir, &fileError))
        return fail("The folder " + dir + " cannot be made: " + fileError.text);
    // The name passed isPictureName or isRecordingName, so it has a dot after its first character
    // for the split below to use.
    const auto dot = name.rfind('.');
    const std::string stem = name.substr(0, dot);
    const std::string ending = name.substr(dot);
    for (int n = 1; n < 1000; ++n) {
        // Candidates run "cat.jpg", "cat-2.jpg", "cat-3.jpg" and so on up to "-999".
        const std::string candidate = n == 1 ? name : stem + "-" + std::to_string(n) + ending;
        std::string existing;
        // A readable file of the same name is reused when its bytes are identical, and passed over
        // otherwise.
        if (readRegularFile(dir + candidate, kMaxMediaBytes, existing)) {
            if (existing == content)
                return candidate; // the same file again: one copy serves both items
            continue;
        }
        std::error_code ec;
        if (fs::symlink_status(dir + candidate, ec).type() != fs::file_type::not_found)
            continue; // something that is not a file of ours; leave it alone
        if (!SafeFile::replaceFile(dir + candidate, content, &fileError, 0600))
            return fail("Could not copy " + source + " into " + dir + ": " + fileError.text);
        return candidate;
    }
    return fail("The folder " + dir + " holds too many files named like " + name + ".");
}

std::vector<std::string> chooseDistractors(std::string_view word, const std::vector<std::string>& lessonWords,
                                           const std::vector<std::string>& libraryWords, std::size_t count,
                                           const RandomDraw& draw)
{
    // Words are compared lower-cased in the locale, and their lengths are counted in characters,
    // not bytes.
    const std::string target = lowerCase(trimSpacesAndTabs(word), LetterCase::InLocale);
    const std::size_t length = characterCount(target);
    auto similarLength = [&](const std::string& w) {
        const std::size_t n = characterCount(w);
        // Lengths within two characters count as similar: for "cat", that means words of 1 to 5
        // characters.
        return (n > length ? n - length : length - n) <= 2;
    };
    // First letters are compared as single bytes.
    auto sameFirst = [&](const std::string& w) { return !target.empty() && !w.empty() && w[0] == target[0]; };

    std::set<std::string> taken{target};
    // Tier 0 holds words from either list with the same first byte and a similar length; tier 1
    // holds the other lesson words; tier 2 holds the other library words of similar length.
    // Library words of unlike length are never chosen.
    std::vector<std::string> tiers[3];
    auto consider = [&](const std::string& raw, bool fromLesson) {
        const std::string w(trimSpacesAndTabs(raw));
        const std::string key = lowerCase(w, LetterCase::InLocale);
        // Words that could not be written as a value are never offered, and neither is the word
        // itself.
        if (!valueProblem(w).empty() || key == target)
            return;
        if (sameFirst(key) && similarLength(key))
            tiers[0].push_back(w);
        else if (fromLesson)
            tiers[1].push_back(w);
        else if (similarLength(key))
            tiers[2].push_back(w);
    };
    for (const auto& w : lessonWords)
        consider(w, true);
    for (const auto& w : libraryWords)
        consider(w, false);

    std::vector<std::string> chosen;
    // Tiers are used up in order, each one in random order, until count words are chosen; when
    // there are too few candidates, fewer are returned.
    for (auto& tier : tiers) {
        while (chosen.size() < count && !tier.empty()) {
            const int last = static_cast<int>(tier.size()) - 1;
            // The draw is clamped in case it returns a value outside 0..last.
            const int pick = std::clamp(draw(0, last), 0, last);
            std::string w = std::move(tier[static_cast<std::size_t>(pick)]);
            tier.erase(tier.begin() + pick);
            // A word already chosen from an earlier tier or list, ignoring case, is dropped
            // without counting toward the total.
            if (taken.insert(lowerCase(w, LetterCase::InLocale)).second)
                chosen.push_back(std::move(w));
        }
    }
    return chosen;
}

void fillDistractors(MadeLesson& lesson, const std::vector<std::string>& libraryWords, const RandomDraw& draw)
{
    std::vector<std::string> words;
    // Every item's word, the current one included, is a candidate for the other items;
    // chooseDistractors drops each item's own word.
    for (const MadeItem& item : lesson.items)
        words.push_back(item.word);
    for (MadeItem& item : lesson.items) {
        // Wrong choices the user gave are kept as they are.
        if (!item.distractors.empty())
            continue;
        if (lesson.kind == MadeLessonKind::YesNo) {
            // A yes-no item's only wrong choice is the other answer.
            item.distractors = {otherAnswer(item.word)};
            continue;
        }
        item.distractors = chooseDistractors(item.word, words, libraryWords, kMaxDistractors, draw);
    }
}

} // namespace tutor
