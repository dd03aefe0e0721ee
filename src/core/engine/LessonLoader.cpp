/*
 * Turns a lesson file, or the lines of a composed lesson, into a PreparedLesson. It reads plain or
 * ciphered text, then applies capitalising, line order, the exercise limit and repeats from the
 * options, and derives the hint, memory-prompt, zoom and story settings. Debug and testing modes
 * also look for the media each line names and report what is absent, testing mode in a file beside
 * the lesson as well. A separate helper words the message for a lesson that showed no exercise,
 * and stays silent where the lesson reader has already spoken.
 */
#include "engine/LessonLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/AppState.h"
#include "app/DebugMode.h"
#include "app/MessageBoxes.h"
#include "app/RegularFile.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "content/Cdv.h"
#include "content/LessonFiles.h"
#include "content/LessonLinesEdit.h"
#include "content/Numbers.h"
#include "engine/ExerciseType.h"
#include "base/SafeFile.h"
#include "engine/LessonSessionText.h"
#include "engine/LessonSettings.h"
#include "engine/MediaPath.h"

namespace tutor {

using sessiontext::lowerCase;
using sessiontext::trim;

namespace {

const char* const kWhWords[7] = {"", "Who", "What", "Where", "Why", "When", "How"};

// A lesson with its own data folder uses it; otherwise the application's data folder holds its
// media.
std::string mediaFolderOf(const LoaderInputs& in, const LessonInfo& lesson)
{
    return lesson.DataDir.empty() ? in.app.gDataDir : lesson.DataDir;
}

void checkMediaFiles(const LoaderInputs& in, const std::string& folder, const LessonLines& lines)
{
    std::string missing;
    // Only fields naming a .bmp or .wav are looked up, lowercased and trimmed, with a leading "p:"
    // dropped; each missing name is appended with a trailing comma.
    auto check = [&](const std::string& field) {
        std::string name = lowerCase(trim(field));
        if (name.find(".bmp") == std::string::npos && name.find(".wav") == std::string::npos)
            return;
        if (name.rfind("p:", 0) == 0)
            name = name.substr(2);
        if (!mediaExists(folder, name))
            missing += name + ",";
    };
    // These three fixed names go through the same check before the lesson's own fields, so they
    // appear in the report whenever the folder lacks them.
    for (const char* test : {"p:invalid1of3.bmp", "invalid2of3.bmp", "invalid3of3.wav"})
        check(test);
    for (int n = 1; n <= lines.Count; ++n) {
        CDVFields f;
        std::int16_t count = 0;
        if (!iParseCDV(lines.line(n), count, f) || count < 1) {
            in.messages.boxes().show("Error:  either >255 elements or no elements in file line # " + std::to_string(n),
                                     vbOKOnly, in.app.gProductTitle);
            continue;
        }
        for (int i = 1; i <= std::min<int>(count, CDVFields::kCapacity); ++i)
            check(f.field(i));
    }
    if (missing.empty())
        in.messages.boxes().show("No media files missing", vbInformation, "Debugging: no missing files");
    else
        in.messages.boxes().show("The following media files were not found : " + missing, vbCritical,
                                 "Debugging: FILES MISSING");
}

void checkWhSounds(const LoaderInputs& in, const std::string& folder, const LessonLines& lines)
{
    std::string missing;
    for (int n = 1; n <= lines.Count; ++n)
        for (int t = 1; t <= 6; ++t) {
            const std::string name = std::string(kWhWords[t]) + std::to_string(n) + ".wav";
            if (!mediaExists(folder, name))
                missing += ", " + name;
        }
    in.messages.boxes().show(missing.empty() ? "all sound files present"
                                             : "the following sound files weren't found:" + missing,
                             missing.empty() ? vbInformation : vbExclamation, "Debugging");
}

// Testing mode: every file a line names is looked for; the list of faults is saved beside
// the lesson.
void testLessonData(const LoaderInputs& in, const std::string& folder, const LessonLines& lines)
{
    std::string report;
    for (int n = 1; n <= lines.Count; ++n) {
        CDVFields f;
        std::int16_t count = 0;
        iParseCDV(lines.line(n), count, f);
        for (int i = 1; i <= std::min<int>(count, CDVFields::kCapacity); ++i) {
            const std::string field = trim(f.field(i));
            // Only fields with a dot are taken as file names; the type is the last four
            // characters, lowercased, and anything up to the first colon is dropped from the name
            // that is looked up.
            if (field.find('.') == std::string::npos)
                continue;
            const std::string type = lowerCase(field.size() >= 4 ? field.substr(field.size() - 4) : field);
            if (type == ".wav" || type == ".bmp" || type == ".txt") {
                const auto colon = field.find(':');
                const std::string name = colon == std::string::npos ? field : field.substr(colon + 1);
                if (!mediaExists(folder, name))
                    report += "File Not Found: " + name + "\r\n";
            } else {
                report += "Uknown File type: " + field + "\r\n";
            }
        }
    }
    if (report.empty()) {
        in.messages.boxes().show("All data files found", vbInformation, "TESTING...");
        return;
    }
    const std::string file = folder + "Testing.txt";
    SafeFile::Error error;
    if (!SafeFile::replaceFile(file, report, &error, 0644))
        in.messages.SysMsg("Could not write " + file, kLog);
    in.messages.boxes().show("Some errors or missing data was detected.  Details save to:" + file, vbExclamation,
                             "TESTING...");
}

} // namespace

PreparedLesson loadLesson(const LoaderInputs& in, const LessonInfo& lesson, const ExerciseType& type,
                          const std::string& path, const ComposedLesson* composed)
{
    PreparedLesson p;
    const auto readSetting = [&in](const std::string& section, const std::string& key, const std::string& def) {
        return in.settings.get(section, key, def);
    };
    ApplyDebuggingSetting(in.messages, readSetting);
    // Only a stored zoom of 1.1 or 1.2 (within 1e-9) is taken, as zoom index 1 or 2; any other
    // value keeps the defaults of 1.0 and index 0.
    const double z = dec(trim(in.settings.get(in.app.gAppBaseName, "Zoom", "1")));
    if (std::abs(z - 1.1) < 1e-9) {
        p.zoom = 1.1;
        p.zoomIndex = 1;
    } else if (std::abs(z - 1.2) < 1e-9) {
        p.zoom = 1.2;
        p.zoomIndex = 2;
    }

    p.path = path;
    p.choicesType = lesson.IsMultipleChoice;
    // responseMode keeps the lesson's own way of answering, because the session may later change
    // the on-screen mode.
    p.responseMode = p.choicesType;

    const std::string folder = mediaFolderOf(in, lesson);
    // Composed lines are used as given; otherwise the exercise kind says whether the file is plain
    // text or must be deciphered with the cipher key.
    if (composed)
        p.lines = composed->lines;
    else if (type.plainTextLessonFile())
        FileGet(in.messages, path, p.lines);
    else
        CipheredFileGet(in.messages, path, p.lines, in.cipherKey);

    // Testing checks only lesson files, since composed lines are not checked against one folder.
    if (in.app.testing && !composed)
        testLessonData(in, folder, p.lines);
    if (in.options.gCapitalizeContent)
        UpperCaseLines(p.lines);

    const KindLayout layout = type.layout();
    p.storyMode = layout.storyMode;
    if (layout.relationsLayout)
        p.relationNumber = static_cast<int>(dec(lesson.Title));
    // A composed lesson is always treated as written, so it is neither shuffled nor numbered here.
    switch (composed ? LineOrder::AsWritten : type.lineOrder()) {
    case LineOrder::AsWritten:
        break;
    case LineOrder::ShuffledIfChosen:
        if (in.options.randomQuestionOrder) {
            RandomizeArrayOfStrings(p.lines, in.random);
            p.shuffled = true;
        }
        break;
    // The appended number is the line's position in the file, so the second line "a,b" becomes
    // "a,b,2", and it survives the shuffle further down.
    case LineOrder::NumberedAndShuffled:
        // whTypeCount counts the WH question kinds, slots 1 to 6, that are switched on in the
        // options.
        for (int t = 1; t <= 6; ++t)
            if (in.options.gWhTypes[static_cast<std::size_t>(t)] == 1)
                ++p.whTypeCount;
        // Each line keeps its number: the sounds of an exercise are named after it.
        for (int n = 1; n <= p.lines.Count; ++n)
            p.lines.Lines[static_cast<std::size_t>(n)] += "," + std::to_string(n);
        break;
    }
    // The media checks see the lines in file order, before a numbered lesson is shuffled below.
    if (in.messages.gDebugMode() && !composed) {
        if (type.debugCheck() == DebugCheck::MediaFiles)
            checkMediaFiles(in, folder, p.lines);
        else if (type.debugCheck() == DebugCheck::WhSounds)
            checkWhSounds(in, folder, p.lines);
    }
    // For a composed lesson the switch above took the as-written case, so the WH kinds are counted
    // here instead; for a file lesson they were counted in the switch, and this loop does not run.
    if (type.lineOrder() == LineOrder::NumberedAndShuffled) {
        for (int t = 1; t <= 6 && composed; ++t)
            if (in.options.gWhTypes[static_cast<std::size_t>(t)] == 1)
                ++p.whTypeCount;
    }
    if (type.lineOrder() == LineOrder::NumberedAndShuffled && !composed) {
        in.messages.CodeOutline(1, "Randomize exercise order");
        RandomizeArrayOfStrings(p.lines, in.random);
        p.shuffled = true;
    }

    // Lines are 1-based with an unused slot 0, hence the resize to limit + 1: with limit 10 and 25
    // lines, 11 slots and Count 10 remain. The cut comes after shuffling, so a shuffled lesson
    // keeps a random set.
    const int limit = in.options.giExcerciseLimit;
    if (limit > 0 && p.lines.Count > limit) {
        p.lines.Lines.resize(static_cast<std::size_t>(limit) + 1);
        p.lines.Count = static_cast<std::int16_t>(limit);
    }
    p.repeats = std::max<int>(0, in.options.giExcerciseRepeat);

    // Hint settings are decided only for typed lessons; a choices lesson keeps all three off.
    if (p.choicesType == 0) {
        const bool offered = type.typedHintsOffered(lesson, in.options);
        // Options > Old Hints > No Hints takes the written hints and their button away;
        // spoken hints are set apart (More Therapy Options).
        p.hintButton = offered && in.options.gHintsForFillin != kNoWrittenHints;
        p.writtenHintsOn = p.hintButton;
        p.spokenHintsOn = offered && in.app.gPlus;
    }
    // The option is in seconds, so 5 gives 5000 ms; zero or less gives 0.
    p.clearPromptMs = in.options.timeToDisplayPrompt > 0 ? in.options.timeToDisplayPrompt * 1000 : 0;

    if (p.storyMode) {
        int story = 0;
        for (int n = 1; n <= p.lines.Count; ++n) {
            CDVFields f;
            std::int16_t count = 0;
            iParseCDV(p.lines.line(n), count, f);
            if (!trim(f.field(1)).empty()) {
                ++story;
                p.storyEntries.emplace_back("# " + std::to_string(story), n);
            }
            if (n <= 300)
                p.storyNumbers[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(story);
        }
        p.storyFont = in.settings.get("Settings", "Fontname", "");
        const int size = static_cast<int>(dec(in.settings.get("Settings", "Fontsize", "0")));
        p.storyFontSize = size > 0 ? size : 0;
    }
    // A prompt time of -1 or less gives the highlighted-text hint as the suffix; otherwise the
    // suffix is two blanks.
    p.hintSuffix = in.options.timeToDisplayPrompt <= -1 ? "  Hint:  Look at the highlighted text." : "  ";
    return p;
}

std::string unplayableLessonMessage(const std::string& path, bool plainTextFile)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The status is taken without throwing; an error, a missing path or a folder yields no
    // message.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status))
        return {}; // the lesson reader has said that it cannot find the file
    // A ciphered file over kMaxLessonFileBytes also yields none; plain-text lessons skip this size
    // test.
    if (!plainTextFile && fs::is_regular_file(status) && fs::file_size(path, ec) > kMaxLessonFileBytes && !ec)
        return {}; // the lesson reader has said that the file is too big
    if (!isReadableRegularFile(path))
        // A pipe or device named like a lesson is refused at once, never waited on.
        return "The lesson file could not be read:\n" + path;
    // A readable file that still put no exercise on screen, for example one where every line lacks
    // an answer, gets this message.
    return "This lesson has no exercises that can be shown:\n" + path;
}

} // namespace tutor
