#include "engine/LessonSession.h"

#include "app/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/DebugMode.h"
#include "app/EventWaiter.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "content/Cdv.h"
#include "content/LessonFiles.h"
#include "content/LessonLinesEdit.h"
#include "content/Numbers.h"
#include "content/RandomNumbers.h"
#include "engine/ExerciseView.h"
#include "engine/FeedbackPort.h"
#include "engine/HintPlaceholder.h"
#include "engine/HintRules.h"
#include "engine/LessonExtensions.h"
#include "engine/LessonSettings.h"
#include "engine/MediaPath.h"
#include "engine/PresentationRules.h"
#include "engine/StorySearch.h"
#include "engine/WhQuestions.h"
#include "engine/WordLists.h"
#include "sound/SoundSink.h"

namespace tutor {

namespace {

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    const std::string p(prefix);
    return text.size() >= p.size() && lowerCase(text.substr(0, p.size())) == p;
}

const char* const kWhWords[7] = {"", "Who", "What", "Where", "Why", "When", "How"};

const char* const kContinueMessage = "Please press <enter> or click here to continue.";
const char* const kRevealAbove = "Incorrect.  Correct answer displayed above.  Press <enter> or click [Next] to continue";

} // namespace

LessonSession::LessonSession(EngineContext context, ExerciseView& view, LessonInfo lesson)
    : m_ctx(std::move(context))
    , m_view(view)
    , m_lesson(std::move(lesson))
{
}

std::string LessonSession::mediaFolder() const
{
    return m_lesson.DataDir.empty() ? m_ctx.app.gDataDir : m_lesson.DataDir;
}

void LessonSession::reportError(int code, const char* what)
{
    m_ctx.messages.SysMsg(errorT(code, 0, what), kLog);
}

int LessonSession::visualHint(int step) const
{
    return step >= 0 && step <= 10 ? m_ctx.app.visualHintOrder[static_cast<std::size_t>(step)] : 0;
}

int LessonSession::spokenHint(int step) const
{
    return step >= 0 && step <= 10 ? m_ctx.app.spokenHintOrder[static_cast<std::size_t>(step)] : 0;
}

char LessonSession::placeholder() const
{
    return m_ctx.options.hintPlaceholder.empty() ? '-' : m_ctx.options.hintPlaceholder.front();
}

int LessonSession::storyNumberOfLine(int line) const
{
    return line >= 0 && line <= 300 ? m_storyNumbers[static_cast<std::size_t>(line)] : 0;
}

void LessonSession::pause(int milliseconds)
{
    ++m_waitDepth;
    m_ctx.waiter.waitMs(milliseconds);
    --m_waitDepth;
}

// ---------------------------------------------------------------------------------------
// Lesson start and loading

void LessonSession::StartLesson()
{
    try {
        m_view.arrangeCueArea(m_lesson.IsGraphic != 0);
        m_ctx.messages.CodeOutline(1, "Initializing Lesson with lesson data from file");
        LoadLesson(mediaFolder() + m_lesson.FileStem + ".txt");
        m_view.setZoomMenu(m_lesson.IsGraphic != 0 && !m_storyMode && m_ctx.app.gModule != 15, m_zoomIndex);
        if (m_ctx.app.gModule == 11)
            m_view.setClueColors(kBlue, std::nullopt);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_current = 0;
        m_exercisesShown = 0;
        QuestionNext();
    } catch (const std::exception& e) {
        reportError(26, e.what());
    }
}

void LessonSession::LoadLesson(const std::string& path)
{
    try {
        const auto readSetting = [this](const std::string& section, const std::string& key, const std::string& def) {
            return m_ctx.settings.get(section, key, def);
        };
        ApplyDebuggingSetting(m_ctx.messages, readSetting);
        m_ctx.words.WordsMissed.clear();
        m_ctx.words.WordsRightAfterMiss.clear();
        const std::string zoom = trim(m_ctx.settings.get(m_ctx.app.gAppBaseName, "Zoom", "1"));
        const double z = dec(zoom);
        if (std::abs(z - 1.1) < 1e-9) {
            m_zoom = 1.1;
            m_zoomIndex = 1;
        } else if (std::abs(z - 1.2) < 1e-9) {
            m_zoom = 1.2;
            m_zoomIndex = 2;
        } else {
            m_zoom = 1.0;
            m_zoomIndex = 0;
        }

        m_lessonPath = path;
        m_choicesType = m_lesson.IsMultipleChoice;
        m_lessonResponseMode = m_choicesType;
        m_choicesTypeLoaded = m_choicesType;

        const int module = m_ctx.app.gModule;
        m_lines.clear();
        if (module == 3)
            FileGet(m_ctx.messages, path, m_lines);
        else
            CipheredFileGet(m_ctx.messages, path, m_lines, m_ctx.cipherKey);

        if (m_ctx.app.testing)
            TestLessonData();
        if (m_ctx.options.gCapitalizeContent)
            UpperCaseLines(m_lines);

        m_storyMode = module == 3;
        if (module == 1 || module == 2 || module == 4) {
            if (m_ctx.options.randomQuestionOrder)
                RandomizeArrayOfStrings(m_lines, m_ctx.random);
            if (m_ctx.messages.gDebugMode())
                checkMediaForDebugging();
        } else if (module == 11) {
            m_relationNumber = static_cast<int>(dec(m_lesson.Title));
            if (m_ctx.options.randomQuestionOrder)
                RandomizeArrayOfStrings(m_lines, m_ctx.random);
        } else if (module == 15) {
            m_whTypeCount = 0;
            for (int t = 1; t <= 6; ++t)
                if (m_ctx.options.gWhTypes[static_cast<std::size_t>(t)] == 1)
                    ++m_whTypeCount;
            for (int n = 1; n <= m_lines.Count; ++n)
                m_lines.Lines[static_cast<std::size_t>(n)] += "," + std::to_string(n);
            if (m_ctx.messages.gDebugMode())
                checkWhSoundsForDebugging();
            m_ctx.messages.CodeOutline(1, "Randomize exercise order");
            RandomizeArrayOfStrings(m_lines, m_ctx.random);
            m_ctx.extensions.wh_Hint(*this, 0);
        }

        const int limit = m_ctx.options.giExcerciseLimit;
        if (limit > 0 && m_lines.Count > limit) {
            m_lines.Lines.resize(static_cast<std::size_t>(limit) + 1);
            m_lines.Count = static_cast<std::int16_t>(limit);
        }
        m_repeatsLeft = std::max<int>(0, m_ctx.options.giExcerciseRepeat);

        m_choiceCount = 4;
        m_writtenHintsOn = false;
        m_spokenHintsOn = false;
        if (m_choicesType == 0) {
            m_view.setAnswerMode(false);
            const bool hints = module == 2 || module == 11 || m_lesson.IsGraphic != 0 ||
                               (module == 1 && m_ctx.options.timeToDisplayPrompt >= 0);
            if (hints) {
                m_writtenHintsOn = true;
                m_spokenHintsOn = m_ctx.app.gPlus;
            }
            m_view.setHintButtonVisible(hints);
            m_view.setVerbalHintVisible(m_spokenHintsOn);
        } else {
            m_view.setVerbalHintVisible(false);
            m_view.setAnswerMode(true);
            m_view.setHintButtonVisible(false);
            for (int i = 0; i < 4; ++i)
                m_view.setChoiceColors(i, kWhite, kBlack);
        }

        if (module == 3) {
            m_view.setStoryMode(true);
            m_view.setHintCharMenuEnabled(false);
            m_view.setWideChoiceLayout(true, false);
        } else if (module == 15) {
            m_view.setStoryMode(false);
            m_view.setHintCharMenuEnabled(false);
            m_view.setWideChoiceLayout(false, false);
        } else {
            m_view.setStoryMode(false);
            m_view.setWideChoiceLayout(module == 11 && m_lesson.WideLayout != 0, module == 11);
        }

        m_clearPromptMs = m_ctx.options.timeToDisplayPrompt > 0 ? m_ctx.options.timeToDisplayPrompt * 1000 : 0;

        std::vector<std::pair<std::string, int>> entries;
        if (module == 3) {
            m_storyNumbers.fill(0);
            int story = 0;
            for (int n = 1; n <= m_lines.Count; ++n) {
                CDVFields f;
                std::int16_t count = 0;
                iParseCDV(m_lines.line(n), count, f);
                if (!trim(f.field(1)).empty()) {
                    ++story;
                    entries.emplace_back("# " + std::to_string(story), n);
                }
                if (n <= 300)
                    m_storyNumbers[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(story);
            }
            m_view.setQuestionList(entries);
        } else if (m_view.questionListCount() != m_lines.Count) {
            for (int n = 1; n <= m_lines.Count; ++n)
                entries.emplace_back(std::to_string(n), n);
            m_view.setQuestionList(entries);
        }

        if (m_storyMode) {
            const std::string font = m_ctx.settings.get("Settings", "Fontname", "");
            const int size = static_cast<int>(dec(m_ctx.settings.get("Settings", "Fontsize", "0")));
            m_view.setStoryFont(font, size > 0 ? size : 0);
            m_view.setFontMenuEnabled(true);
        } else {
            m_view.setFontMenuEnabled(false);
        }

        m_ctx.messages.CodeOutline(1, "Show Lesson for the first time");
        m_view.hideMemoryCover();
        m_tallies = LessonTallies{};
        m_hintSuffix = m_ctx.options.timeToDisplayPrompt <= -1 ? "  Hint:  Look at the highlighted text." : "  ";
    } catch (const std::exception& e) {
        reportError(25, e.what());
    }
}

void LessonSession::checkMediaForDebugging()
{
    std::string missing;
    auto check = [&](const std::string& field) {
        std::string name = lowerCase(trim(field));
        if (name.find(".bmp") == std::string::npos && name.find(".wav") == std::string::npos)
            return;
        if (name.rfind("p:", 0) == 0)
            name = name.substr(2);
        if (!mediaExists(mediaFolder(), name))
            missing += name + ",";
    };
    for (const char* test : {"p:invalid1of3.bmp", "invalid2of3.bmp", "invalid3of3.wav"})
        check(test);
    for (int n = 1; n <= m_lines.Count; ++n) {
        CDVFields f;
        std::int16_t count = 0;
        if (!iParseCDV(m_lines.line(n), count, f) || count < 1) {
            m_ctx.messages.boxes().show("Error:  either >255 elements or no elements in file line # " + std::to_string(n),
                                        vbOKOnly, m_ctx.app.gProductTitle);
            continue;
        }
        for (int i = 1; i <= std::min<int>(count, CDVFields::kCapacity); ++i)
            check(f.field(i));
    }
    if (missing.empty())
        m_ctx.messages.boxes().show("No media files missing", vbInformation, "Debugging: no missing files");
    else
        m_ctx.messages.boxes().show("The following media files were not found : " + missing, vbCritical,
                                    "Debugging: FILES MISSING");
}

void LessonSession::checkWhSoundsForDebugging()
{
    std::string missing;
    for (int n = 1; n <= m_lines.Count; ++n)
        for (int t = 1; t <= 6; ++t) {
            const std::string name = std::string(kWhWords[t]) + std::to_string(n) + ".wav";
            if (!mediaExists(mediaFolder(), name))
                missing += ", " + name;
        }
    m_ctx.messages.boxes().show(missing.empty() ? "all sound files present"
                                                : "the following sound files weren't found:" + missing,
                                missing.empty() ? vbInformation : vbExclamation, "Debugging");
}

void LessonSession::TestLessonData()
{
    std::string report;
    for (int n = 1; n <= m_lines.Count; ++n) {
        CDVFields f;
        std::int16_t count = 0;
        iParseCDV(m_lines.line(n), count, f);
        for (int i = 1; i <= std::min<int>(count, CDVFields::kCapacity); ++i) {
            const std::string field = trim(f.field(i));
            if (field.find('.') == std::string::npos)
                continue;
            const std::string type = lowerCase(field.size() >= 4 ? field.substr(field.size() - 4) : field);
            if (type == ".wav" || type == ".bmp" || type == ".txt") {
                const auto colon = field.find(':');
                const std::string name = colon == std::string::npos ? field : field.substr(colon + 1);
                if (!mediaExists(mediaFolder(), name))
                    report += "File Not Found: " + name + "\r\n";
            } else {
                report += "Uknown File type: " + field + "\r\n";
            }
        }
    }
    if (report.empty()) {
        m_ctx.messages.boxes().show("All data files found", vbInformation, "TESTING...");
        return;
    }
    const std::string file = mediaFolder() + "Testing.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << report;
    out.close();
    if (!out)
        m_ctx.messages.SysMsg("Could not write " + file, kLog);
    m_ctx.messages.boxes().show("Some errors or missing data was detected.  Details save to:" + file, vbExclamation,
                                "TESTING...");
}

// ---------------------------------------------------------------------------------------
// Presentation

void LessonSession::QuestionNext()
{
    if (m_ended)
        return;
    try {
        m_ctx.messages.CodeOutline(10, "QuestionNext - show next question");
        m_view.setNextVisible(false);
        m_view.hideListHint();
        m_view.hideMissingLetters();
        m_view.setUserMessage("");
        m_view.stopTimer(EngineTimer::Blink);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_writtenHintLevel = 0;
        m_spokenHintLevel = 0;
        m_hintTargetChosen = false;
        m_cueSpokenThisExercise = false;
        m_answerSpokenThisExercise = false;
        m_responseText.clear();
        m_attemptCount = 0;
        m_answerIsCorrect = false;
        m_answerRevealed = false;
        m_highlighted = -1;
        m_selectedChoice = 0;
        m_inputState = Input::Idle;
        if (m_lessonResponseMode == 0 && m_choicesType != 0) {
            m_choicesType = 0;
            m_view.setAnswerMode(false);
        }

        ++m_current;
        // Exercises without an answer are passed over; each pass moves on or ends the lesson.
        for (;;) {
            if (m_current > m_lines.Count) {
                // A lesson that showed nothing has nothing to congratulate on or to repeat.
                if (m_exercisesShown == 0) {
                    endUnplayableLesson();
                    return;
                }
                if (m_repeatsLeft > 0) {
                    --m_repeatsLeft;
                    ShowFeedback("Let's repeat that lesson", 5000, "ATTENTION");
                    if (m_ended)
                        return;
                    m_current = 1;
                } else {
                    ShowFeedback("Congratulations!  You have finished this lesson", 6000, "ATTENTION");
                    EndLesson();
                    return;
                }
            }
            m_ctx.messages.CodeOutline(11, "QuestionDisplay");
            if (QuestionDisplay() || m_ended)
                return;
            ++m_current;
        }
    } catch (const std::exception& e) {
        reportError(28, e.what());
    }
}

void LessonSession::takeExerciseTexts()
{
    auto field = [&](int i) -> std::string {
        return i >= 1 && i < static_cast<int>(m_fields.size()) ? m_fields[static_cast<std::size_t>(i)] : std::string();
    };
    for (auto& e : m_extraTexts)
        e.clear();
    m_questionWordSound.clear();
    const int module = m_ctx.app.gModule;
    if (module == 15) {
        const int t = PickWhType();
        m_currentWhType = t;
        m_cue = trim(field(t)) + "?";
        m_answer = trim(field(t + 6));
        for (auto& w : m_wrongChoices)
            w.clear();
        int slot = 0;
        for (int t2 = 1; t2 <= 6 && slot < 3; ++t2) {
            if (t2 == t || m_ctx.options.gWhTypes[static_cast<std::size_t>(t2)] != 1)
                continue;
            m_wrongChoices[static_cast<std::size_t>(++slot)] = field(t2 + 6);
        }
        m_choiceCount = slot;
        if (m_fields.size() < 6)
            m_fields.resize(6);
        m_fields[2] = m_answer;
        for (int i = 1; i <= 3; ++i)
            m_fields[static_cast<std::size_t>(i + 2)] = m_wrongChoices[static_cast<std::size_t>(i)];
        const int story = static_cast<int>(dec(field(13)));
        m_cueSound = std::string(kWhWords[t]) + std::to_string(story) + ".wav";
        m_questionWordSound = std::string(kWhWords[t]) + ".wav";
        m_answerSound.clear();
        m_clueText.clear();
        m_field10Text.clear();
        return;
    }
    const std::string first = trim(field(1));
    if (!first.empty() || module == 11)
        m_cue = first;
    m_answer = trim(field(2));
    for (int i = 1; i <= 3; ++i)
        m_wrongChoices[static_cast<std::size_t>(i)] = trim(field(i + 2));
    for (int i = 1; i <= 3; ++i)
        m_extraTexts[static_cast<std::size_t>(i)] = trim(field(i + 5));
    const std::string nine = field(9);
    if (nine.find(',') != std::string::npos) {
        CDVFields list;
        std::int16_t count = 0;
        iParseCDV(nine, count, list);
        for (int i = 1; i <= std::min<int>(12, count); ++i)
            m_extraTexts[static_cast<std::size_t>(i + 3)] = trim(list.field(i));
    } else {
        m_extraTexts[4] = trim(nine);
    }
    m_clueText = trim(nine);
    m_field10Text = trim(field(10));
    m_cueSound = trim(field(11));
    m_answerSound = trim(field(12));
}

int LessonSession::PickWhType()
{
    bool substituted = false;
    const int t = WhQuestions::PickWhType(m_ctx.random, m_ctx.options.gWhTypes, m_fields, &substituted);
    if (substituted)
        m_ctx.messages.SysMsg("Warning: exercise " + std::to_string(m_current) +
                                  " has an empty question for the type drawn; asked " +
                                  WhQuestions::whQuestionWord(t).question + " instead",
                              kLog);
    return t;
}

void LessonSession::endUnplayableLesson()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(m_lessonPath, ec);
    std::string message;
    if (ec || !fs::exists(status) || fs::is_directory(status)) {
        // The lesson reader has said that it cannot find the file.
    } else if (m_ctx.app.gModule != 3 && fs::is_regular_file(status) &&
               fs::file_size(m_lessonPath, ec) > kMaxLessonFileBytes && !ec) {
        // The lesson reader has said that the file is too big.
    } else if (!isReadableRegularFile(m_lessonPath)) {
        // A pipe or device named like a lesson is refused at once, never waited on.
        message = "The lesson file could not be read:\n" + m_lessonPath;
    } else {
        message = "This lesson has no exercises that can be shown:\n" + m_lessonPath;
    }
    if (!message.empty()) {
        m_ctx.messages.WriteLog("Lesson not started. " + message);
        m_ctx.messages.boxes().show(message + "\n\nPlease choose another lesson.", vbExclamation,
                                    "Lesson not started");
    }
    EndLesson();
}

bool LessonSession::QuestionDisplay()
{
    try {
        const int module = m_ctx.app.gModule;
        m_view.setFillinText("");
        m_view.setFillinBackground(kWhite);
        if (module == 15)
            m_ctx.extensions.wh_Hint(*this, 0);

        CDVFields parsed;
        std::int16_t count = 0;
        iParseCDV(m_lines.line(m_current), count, parsed);
        const int kept = std::min<int>(count, CDVFields::kCapacity);
        m_fields.assign(static_cast<std::size_t>(std::max(kept, 13)) + 1, std::string());
        for (int i = 1; i <= kept; ++i)
            m_fields[static_cast<std::size_t>(i)] = parsed.field(i);
        m_fieldCount = count;

        takeExerciseTexts();
        if (trim(m_answer).empty()) {
            // Judging it would call any choice right (or none): the lesson goes on without it.
            m_ctx.messages.SysMsg("Lesson " + m_lesson.FileStem + ".txt: exercise " + std::to_string(m_current) +
                                      " has no answer and is skipped",
                                  kLog);
            return false;
        }
        ++m_exercisesShown;

        if (module == 3) {
            m_clueText = std::to_string(m_current) + ".  " + trim(m_fields[9]);
            auto capitalFirst = [](std::string& s) {
                if (!s.empty())
                    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
            };
            capitalFirst(m_answer);
            for (int i = 1; i <= 3; ++i)
                capitalFirst(m_wrongChoices[static_cast<std::size_t>(i)]);
        }
        if (m_ctx.app.gPlus && (module == 1 || module == 2 || module == 15 || module == 11)) {
            m_view.setSpeakCueVisible(!m_cueSound.empty());
            m_view.setSpeakAnswerVisible(!m_answerSound.empty());
        } else {
            m_view.setSpeakCueVisible(false);
            m_view.setSpeakAnswerVisible(false);
        }
        if (module == 11 && (m_relationNumber == 13 || m_relationNumber == 15))
            m_cue += " is____,";

        --m_fieldCount;

        m_ignoreQuestionClick = true;
        if (module == 3) {
            const int story = storyNumberOfLine(m_current);
            m_view.selectQuestion(story - 1);
            m_ignoreQuestionClick = false;
            if (m_current > 1 && story != storyNumberOfLine(m_current - 1)) {
                ++m_waitDepth;
                m_ctx.feedback.Bmsg_Display("Story #" + std::to_string(story),
                                            "expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE", "New Story");
                --m_waitDepth;
                if (m_ended)
                    return true;
            }
        } else {
            m_view.selectQuestion(m_current - 1);
        }
        m_ignoreQuestionClick = false;

        m_view.setClue("", false);
        m_view.setHintCaption("", false);

        if (!m_ctx.options.gHideVisualCue)
            DisplayPrompt(m_cue);
        else
            m_view.clearCueText();

        if (m_choicesType == 0) {
            m_view.setAnswerMode(false);
            m_view.setFillinText("");
            BuildChoiceList();
        } else {
            m_view.setAnswerMode(true);
            if (m_fields[3].empty() || trim(m_fields[3]).empty()) {
                m_fields[3] = " ";
                m_wrongChoices[1] = " ";
            }
            int n = 0;
            if (module == 15) {
                n = 1;
                for (int i = 1; i <= 3; ++i)
                    if (!m_wrongChoices[static_cast<std::size_t>(i)].empty())
                        ++n;
            } else {
                if (!m_answer.empty())
                    ++n;
                for (int i = 1; i <= 3; ++i)
                    if (!m_wrongChoices[static_cast<std::size_t>(i)].empty())
                        ++n;
            }
            const int limit = m_ctx.options.choicesInMultipleChoice;
            m_choiceCount = (limit >= 2 && limit <= 4 && limit < n) ? limit : n;
            if (m_choiceCount < 1)
                m_choiceCount = 1;
            BuildChoiceList();
            showChoices();
        }

        ShowWrittenHint(0);
        PlaySpokenHint();
        if (m_ctx.options.playSentenceCueAutomatically)
            m_view.startTimer(EngineTimer::PlaySentenceCue, 1000);

        m_inputState = Input::WaitingForAnswer;
        m_view.focusAnswer(m_choicesType == 0);
    } catch (const std::exception& e) {
        reportError(27, e.what());
    }
    return true;
}

void LessonSession::showChoices()
{
    m_view.setChoiceCount(m_choiceCount);
    for (int i = 0; i < m_choiceCount; ++i)
        m_view.setChoiceCaption(i, m_choiceList[static_cast<std::size_t>(i)]);
    for (int i = 0; i < m_choiceCount; ++i)
        m_view.setChoiceColors(i, kWhite, kBlack);
}

void LessonSession::BuildChoiceList()
{
    std::vector<std::string> wrong;
    for (int i = 1; i <= 3; ++i)
        wrong.push_back(m_wrongChoices[static_cast<std::size_t>(i)]);
    const int count = std::max(1, m_choiceCount);
    // A yes/no or true/false answer is judged and revealed as the pair shows it.
    m_answer = answerAsShown(m_answer, count, m_ctx.options.gCapitalizeContent);
    const int start = m_ctx.random.fRandom(1, static_cast<std::int16_t>(count));
    m_choiceList = buildChoiceList(wrong, m_answer, count, start, m_ctx.options.gCapitalizeContent);
    m_choiceCount = static_cast<int>(m_choiceList.size());
}

void LessonSession::DisplayPrompt(std::string cue)
{
    try {
        const int module = m_ctx.app.gModule;
        m_instructionLine = tutor::instructionLine(m_choicesType, m_lesson.Prompt);
        m_view.setUserMessage(m_instructionLine);
        if (m_ctx.options.timeToDisplayPrompt >= 0) {
            if (m_ctx.options.timeToDisplayPrompt > 0)
                m_view.startTimer(EngineTimer::ClearThePrompt, m_clearPromptMs);
            m_ctx.extensions.ShowMemoryInstructions(*this);
        }

        bool picture = false;
        std::string pictureName;
        if (startsWithNoCase(cue, "p:")) {
            picture = true;
            pictureName = trim(cue.substr(2));
        } else if (startsWithNoCase(cue, "f:")) {
            const std::string name = trim(cue.substr(2));
            const auto path = mediaPath(mediaFolder(), name);
            if (path) {
                cue = fGetFile(m_ctx.messages, *path);
            } else {
                m_ctx.messages.SysMsg("Text file name outside the lesson folder: " + name, kLog);
                cue.clear();
            }
        }

        if (module == 11) {
            m_view.setClue(m_lesson.FileStem, true);
            m_view.setClue(relationPhrase(m_lesson.FileStem, m_relationNumber), true);
        } else if (module == 3 || module == 4 || module == 15) {
            m_view.setClue(m_clueText, true);
        }

        if (module == 4) {
            // Module 4's cue is always a picture; a "p:" in front is tolerated.
            picture = true;
            if (pictureName.empty())
                pictureName = trim(cue);
        }

        if (picture) {
            DISPLAYgraphic(pictureName);
            return;
        }
        m_view.clearPicture();
        if (m_storyMode) {
            m_ctx.extensions.StoryDisplay(*this, cue);
            return;
        }
        m_view.clearCueText();
        const CueDecision decision = layoutCue(cue, m_view.cueBoxSize(), [this](const std::string& text, bool large) {
            return m_view.measureCue(text, large);
        });
        if (decision.tooBig)
            m_ctx.messages.SysMsg("Warning in DisplayPrompt.  This prompt appears to be too big: " + cue, kLog);
        m_view.printCue(decision.layout);
    } catch (const std::exception& e) {
        reportError(21, e.what());
    }
}

void LessonSession::DISPLAYgraphic(const std::string& nameIn)
{
    try {
        std::string name = nameIn;
        if (name.empty())
            name = m_lastPicture;
        else
            m_lastPicture = name;
        if (name.find(',') != std::string::npos) {
            CDVFields list;
            std::int16_t count = 0;
            iParseCDV(name, count, list);
            if (count < 1)
                return;
            if (!(count == m_lastPickCount && m_lastPick > 0 && m_lastPick <= count)) {
                m_lastPick = m_ctx.random.fRandom(1, count);
                m_lastPickCount = count;
            }
            name = trim(list.field(m_lastPick));
        }
        if (name.empty()) {
            m_view.clearPicture();
            return;
        }
        const auto path = mediaPath(mediaFolder(), name);
        std::optional<TextSize> size;
        if (path)
            size = m_view.pictureSize(*path);
        else
            m_ctx.messages.SysMsg("Picture name outside the lesson folder: " + name, kLog);
        if (!size) {
            m_view.clearPicture();
            std::string message = "Can not find the picture file :" + mediaFolder() + name;
            if (name.size() > 12)
                message += " :  Filename is too long";
            m_ctx.messages.SysMsg(message, kShow | kLog);
            return;
        }
        const double scale = pictureScale(*size, m_view.picturePanelSize(), m_zoom);
        // Whole pixels; the small allowance keeps 1.5 x 1.2 from landing a pixel short.
        auto pixels = [scale](int length) { return static_cast<int>(std::floor(length * scale + 1e-9)); };
        m_view.showPicture(*path, pixels(size->width), pixels(size->height));
    } catch (const std::exception& e) {
        m_ctx.messages.SysMsg(std::string("Error in DISPLAYgraphic VB:0 : ") + e.what() + ",64, Error", kShow);
    }
}

// ---------------------------------------------------------------------------------------
// Answers

bool LessonSession::InputAllowed(const std::string& what)
{
    if (lowerCase(what) != "input")
        return true;
    switch (m_inputState) {
    case Input::AnswerDisplayed:
        m_view.setUserMessage(kContinueMessage);
        return false;
    case Input::JustJudged:
        m_view.setUserMessage("That answer is incorrect, try a different answer.");
        return true;
    case Input::Idle:
    case Input::WaitingForAnswer:
        return true;
    }
    return true;
}

void LessonSession::HighlightChoice(int index)
{
    if (index < 0 || index >= m_choiceCount)
        return;
    if (m_highlighted >= 0 && m_highlighted != index)
        m_view.setChoiceColors(m_highlighted, kWhite, kBlack);
    m_view.setChoiceColors(index, kYellow, kBlack);
    m_highlighted = index;
    m_selectedChoice = index;
}

void LessonSession::HighlightCorrectChoice(int index)
{
    m_inputState = Input::Idle;
    for (int i = 0; i < 4; ++i)
        m_view.setChoiceColors(i, kGray, kBlack);
    m_view.setChoiceColors(index, kWhite, kBlue);
}

void LessonSession::MoveChoiceHighlight(int step)
{
    if (m_choiceCount < 1)
        return;
    // With no highlight on screen the first step shows one at the start (or the end) of the list.
    int next = m_highlighted < 0 ? (step > 0 ? 0 : m_choiceCount - 1) : m_selectedChoice + step;
    if (next > m_choiceCount - 1)
        next = 0;
    if (next < 0)
        next = m_choiceCount - 1;
    m_selectedChoice = next;
    if (InputAllowed("INPUT"))
        HighlightChoice(next);
}

void LessonSession::ShowFeedback(const std::string& text, int milliseconds, const std::string& kind)
{
    try {
        ++m_waitDepth;
        m_ctx.feedback.ShowFeedback(text, milliseconds, kind, false);
        --m_waitDepth;
    } catch (const std::exception& e) {
        --m_waitDepth;
        reportError(36, e.what());
    }
}

void LessonSession::ShowUserMessage(const std::string& text)
{
    m_view.setUserMessage(text);
}

void LessonSession::countAttempt()
{
    ++m_attemptCount;
    if (m_attemptCount == 1 && m_choicesType == m_lessonResponseMode)
        ++m_tallies.ExercisesAnswered;
}

void LessonSession::SelectionMade(bool reveal)
{
    if (m_ended)
        return;
    try {
        if (m_answerRevealed)
            return;
        if (!InputAllowed("INPUT")) {
            m_ctx.sound.MakeSound(kSoundAttention);
            return;
        }
        // The exercise is answered: its automatic cue must not sound over the feedback.
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        m_praiseNumber = m_ctx.random.fRandom(1, 4);
        m_wrongNumber = m_ctx.random.fRandom(1, 5);
        m_answerIsCorrect = false;
        countAttempt();
        m_inputState = Input::JustJudged;

        const int module = m_ctx.app.gModule;
        const bool multipleChoice = m_choicesType == 1;
        bool correct = false;
        if (multipleChoice) {
            m_responseText = m_selectedChoice >= 0 && m_selectedChoice < static_cast<int>(m_choiceList.size())
                                 ? m_choiceList[static_cast<std::size_t>(m_selectedChoice)]
                                 : std::string();
            correct = m_responseText == m_answer;
        } else if (m_choicesType == 0) {
            m_responseText = m_view.fillinText();
            const std::string typed = lowerCase(trim(m_responseText));
            if (!typed.empty()) {
                correct = typed == lowerCase(trim(m_answer));
                for (int i = 1; i <= 15 && !correct; ++i) {
                    const std::string extra = lowerCase(trim(m_extraTexts[static_cast<std::size_t>(i)]));
                    correct = !extra.empty() && extra == typed;
                }
            }
        } else {
            return;
        }

        if (correct) {
            int tries = m_attemptCount;
            if (multipleChoice && m_lessonResponseMode == 0)
                tries += 4;
            ++m_tallies.CorrectAfterTries[static_cast<std::size_t>(std::min(tries, 4))];
            if (tries > 1 && (module == 1 || module == 2 || module == 11))
                WordLists::append(m_ctx.words.WordsRightAfterMiss, trim(m_responseText));
            m_answerIsCorrect = true;
            ShowFeedback(PraisePhrase(m_praiseNumber), 1500, "RIGHT");
            if (m_ended)
                return;
            QuestionNext();
            return;
        }

        const std::string wrongSentence = WrongSentence(m_wrongNumber);
        const std::string wrongPhrase = WrongPhrase(m_wrongNumber);
        if (multipleChoice && m_attemptCount < TriesAllowedMultipleChoice) {
            m_view.moveCursorOntoChoices();
            if (m_highlighted >= 0)
                m_view.setChoiceColors(m_highlighted, kWhite, kBlack);
            m_highlighted = -1;
            if (module == 4) {
                DISPLAYgraphic(m_field10Text);
                m_view.setUserMessage("Incorrect." + m_hintSuffix);
                ShowFeedback(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
            } else if (module == 3) {
                if (HighlightSearchText(m_field10Text)) {
                    m_view.setUserMessage("Incorrect. " + m_hintSuffix);
                    ShowFeedback(wrongSentence + m_hintSuffix, 4000, "TRYAGAIN");
                } else {
                    m_view.setUserMessage("Incorrect. Please try again");
                    if (!m_field10Text.empty())
                        m_ctx.messages.SysMsg("Error in SelectionMade() searchtext not found", kLog);
                    ShowFeedback(wrongPhrase, 1500, "WRONG");
                }
            } else {
                if (module == 15)
                    m_ctx.extensions.wh_Hint(*this, 1);
                m_view.setUserMessage(wrongSentence);
                ShowFeedback(wrongSentence, 1500, "TRYAGAIN");
            }
            return;
        }
        if (multipleChoice) {
            if (module == 15)
                m_ctx.extensions.wh_Hint(*this, 3);
            if (reveal) {
                ShowFeedback("Correct answer displayed below.", 1500, "WRONG");
                if (m_ended)
                    return;
                ShowCorrectAnswer("Correct answer displayed above.  Press <enter> or click [Next] to continue", false);
            } else {
                ShowFeedback(wrongPhrase + "  Correct answer displayed below.", 1500, "WRONG");
                if (m_ended)
                    return;
                ShowCorrectAnswer(kRevealAbove, false);
                if (module == 1 || module == 2)
                    WordLists::append(m_ctx.words.WordsMissed, m_answer);
            }
            m_view.setNextVisible(true);
            pause(500);
            return;
        }
        if (m_attemptCount < kFillinTries) {
            if (m_writtenHintsOn)
                NextWrittenHint();
            else
                m_view.setUserMessage("Try again.");
            m_view.setSpeakAnswerVisible(false);
            ShowFeedback(wrongSentence, 4000, "TRYAGAIN");
            return;
        }
        if (reveal) {
            ShowCorrectAnswer("Correct answer displayed above.  Press <enter> or click [Next] to continue", false);
        } else {
            ShowFeedback(wrongSentence, 4000, "WRONG");
            if (m_ended)
                return;
            ShowCorrectAnswer(wrongPhrase + "  Correct answer displayed above.  Press <enter> or click [Next] to continue",
                              false);
            if (module == 1 || module == 2 || module == 11)
                WordLists::append(m_ctx.words.WordsMissed, m_answer);
        }
        m_view.setNextVisible(true);
        pause(250);
    } catch (const std::exception& e) {
        reportError(29, e.what());
    }
}

void LessonSession::ShowCorrectAnswer(const std::string& message, bool keepState)
{
    try {
        if (!keepState)
            m_answerRevealed = true;
        if (m_choicesType == 0) {
            m_view.setFillinText(m_answer);
            m_view.setFillinBackground(kYellow);
            m_view.hideListHint();
            m_view.hideMissingLetters();
            m_inputState = Input::AnswerDisplayed;
        } else {
            int found = -1;
            for (int i = 0; i < m_choiceCount && i < static_cast<int>(m_choiceList.size()); ++i)
                if (m_choiceList[static_cast<std::size_t>(i)] == m_answer)
                    found = i;
            if (found >= 0) {
                HighlightChoice(found);
                if (!keepState)
                    HighlightCorrectChoice(found);
            }
            if (!keepState)
                m_inputState = Input::AnswerDisplayed;
        }
        m_view.setUserMessage(message);
        pause(keepState ? 50 : 250);
    } catch (const std::exception& e) {
        reportError(11, e.what());
    }
}

bool LessonSession::HighlightSearchText(const std::string& text)
{
    return tutor::HighlightSearchText(m_view.storyText(), text,
                                      [this](int start, int length) { m_view.selectStoryText(start, length); });
}

// ---------------------------------------------------------------------------------------
// Hints

std::string LessonSession::CorrectLettersInGuess(const std::string& guess)
{
    const char ph = placeholder();
    std::array<LetterMatch, 16> slots;
    for (int i = 1; i <= 15; ++i)
        slots[static_cast<std::size_t>(i)] = MatchLetters(m_extraTexts[static_cast<std::size_t>(i)], guess, ph);
    slots[15] = MatchLetters(m_answer, guess, ph);
    int best = 15;
    for (int i = 1; i <= 15; ++i)
        if (slots[static_cast<std::size_t>(i)].count > slots[static_cast<std::size_t>(best)].count)
            best = i;
    std::string result;
    if (guess.empty()) {
        result = slots[15].pattern;
    } else {
        const double ratio = static_cast<double>(slots[static_cast<std::size_t>(best)].count) / guess.size();
        if (ratio >= 0.6 && !m_hintTargetChosen) {
            if (best != 15 && m_cue != m_answer) {
                std::swap(m_answer, m_extraTexts[static_cast<std::size_t>(best)]);
                BuildChoiceList();
            }
            result = slots[static_cast<std::size_t>(best)].pattern;
        } else if (ratio >= 0.4 && best == 15) {
            result = slots[15].pattern;
        } else {
            result = MatchLetters(m_answer, "", ph).pattern;
        }
    }
    m_hintTargetChosen = true;
    return result;
}

void LessonSession::ConfigureCue(int code)
{
    m_view.hideListHint();
    if (code == 1 || code == 2) {
        std::string pattern = CorrectLettersInGuess(m_responseText);
        if (code == 1 && !pattern.empty() && !m_answer.empty())
            pattern[0] = m_answer[0];
        m_view.hideMissingLetters();
        m_view.showMissingLetters(pattern);
        return;
    }
    if (code != 3 && code != 4)
        return;
    m_view.setUserMessage(code == 4 ? "Type the correct answer, marked in the list above"
                                    : "Type the correct answer from the list above");
    const TextSize box = m_view.listHintBoxSize();
    double points = m_view.listHintPoints();
    std::vector<ListHintEntry> entries;
    int shown = 0;
    for (int i = 0; i < m_choiceCount && i < static_cast<int>(m_choiceList.size()); ++i) {
        const std::string& word = m_choiceList[static_cast<std::size_t>(i)];
        if (trim(word).empty())
            continue;
        ++shown;
        while (m_view.measureListText(word, points) > 0.4 * box.width && points - 3 >= 8)
            points -= 3;
        entries.push_back({word, shown % 2 == 1, (shown - 1) / 2, code == 4 && word == m_answer});
    }
    m_view.showListHint(entries, points);
}

void LessonSession::ShowWrittenHint(int step)
{
    const int code = visualHint(step);
    if (code >= 1 && m_writtenHintsOn)
        ConfigureCue(code);
}

void LessonSession::NextWrittenHint()
{
    if (m_writtenHintLevel < 3 && m_writtenHintsOn) {
        ++m_writtenHintLevel;
        ++m_tallies.WrittenHintsGiven;
    }
    ShowWrittenHint(m_writtenHintLevel);
}

void LessonSession::playMedia(const std::string& name)
{
    if (name.empty())
        return;
    const auto path = mediaPath(mediaFolder(), name);
    if (!path) {
        m_ctx.messages.SysMsg("Sound name outside the lesson folder: " + name, kLog);
        return;
    }
    ++m_waitDepth;
    m_ctx.sound.GenericPlayWavFile(*path);
    --m_waitDepth;
}

void LessonSession::PlaySpokenHint()
{
    if (!m_spokenHintsOn)
        return;
    const int kind = spokenHint(m_spokenHintLevel);
    if (kind == 1)
        playMedia(m_cueSound);
    else if (kind == 3)
        playMedia(m_answerSound);
}

void LessonSession::speakCue(bool counted)
{
    if (counted) {
        if (m_ctx.app.gModule == 15 && m_cueSpokenThisExercise && !m_questionWordSound.empty()) {
            playMedia(m_questionWordSound);
            pause(static_cast<int>(m_ctx.app.pauseForRepeat * 1000));
        }
        if (!m_cueSpokenThisExercise) {
            ++m_tallies.ExercisesWithSpokenCue;
            m_cueSpokenThisExercise = true;
        }
    }
    playMedia(m_cueSound);
}

void LessonSession::speakAnswer(bool counted)
{
    if (counted && !m_answerSpokenThisExercise) {
        ++m_tallies.ExercisesWithSpokenAnswer;
        m_answerSpokenThisExercise = true;
    }
    playMedia(m_answerSound);
}

void LessonSession::ChangeHintPlaceholder()
{
    tutor::ChangeHintPlaceholder(m_ctx.messages.boxes(), m_ctx.options, m_ctx.settings);
}

// ---------------------------------------------------------------------------------------
// Events

void LessonSession::onChoiceMouseMove(int index)
{
    if (m_ended || m_waitDepth > 0 || m_choicesType != 1)
        return;
    if (m_inputState == Input::JustJudged)
        m_inputState = Input::WaitingForAnswer;
    if (m_inputState == Input::AnswerDisplayed || m_inputState == Input::Idle)
        return;
    if (InputAllowed("INPUT"))
        HighlightChoice(index);
}

void LessonSession::onChoiceClick(int index)
{
    if (m_ended || m_waitDepth > 0 || m_choicesType != 1 || index < 0 || index >= m_choiceCount)
        return;
    try {
        if (m_inputState == Input::JustJudged)
            m_inputState = Input::WaitingForAnswer;
        if (m_inputState == Input::AnswerDisplayed) {
            InputAllowed("INPUT");
            return;
        }
        if (m_inputState == Input::Idle)
            return;
        if (!InputAllowed("INPUT"))
            return;
        if (m_highlighted == index) {
            playMedia("click_.wav");
            SelectionMade(false);
        } else {
            HighlightChoice(index);
        }
    } catch (const std::exception& e) {
        m_ctx.messages.SysMsg(std::string("Error in lbl_choices_click:V0-") + e.what(), kLog);
    }
}

void LessonSession::onChoiceDoubleClick(int index)
{
    if (m_ended || m_waitDepth > 0 || m_choicesType != 1 || index < 0 || index >= m_choiceCount)
        return;
    if (m_inputState != Input::WaitingForAnswer && m_inputState != Input::JustJudged)
        return;
    m_selectedChoice = index;
    HighlightChoice(index);
    SelectionMade(false);
}

bool LessonSession::keyTooSoon()
{
    const long long now = m_ctx.clock.monotonicMs();
    if (now - m_lastKeyMs < 500)
        return true;
    m_lastKeyMs = now;
    return false;
}

void LessonSession::ClearPromptIfMemory()
{
    if (m_ctx.options.timeToDisplayPrompt >= 0)
        m_ctx.extensions.ClearThePrompt(*this);
}

void LessonSession::onKey(EngineKey key)
{
    if (m_ended || m_waitDepth > 0)
        return;
    if (keyTooSoon())
        return;
    switch (key) {
    case EngineKey::Escape:
        exitLesson();
        return;
    case EngineKey::CtrlQ:
        showFieldData();
        return;
    case EngineKey::CtrlD: {
        const auto saveSetting = [this](const std::string& section, const std::string& key, const std::string& value) {
            m_ctx.settings.save(section, key, value);
        };
        ToggleDebugging(m_ctx.messages, saveSetting);
        return;
    }
    case EngineKey::CtrlN:
        if (!m_ctx.messages.gDebugMode())
            return;
        QuestionNext();
        if (m_ctx.app.gModule == 3 && !m_ended) {
            ShowCorrectAnswer(kRevealAbove, false);
            HighlightSearchText(m_field10Text);
        }
        return;
    case EngineKey::Left:
    case EngineKey::Right:
    case EngineKey::Z:
    case EngineKey::F11:
    case EngineKey::PageUp:
    case EngineKey::PageDown:
        if (m_inputState == Input::AnswerDisplayed) {
            QuestionNext();
            return;
        }
        m_ctx.extensions.storyKey(*this, key);
        return;
    case EngineKey::Enter:
        if (m_ctx.extensions.enterEndsReadingPhase(*this))
            return;
        if (m_inputState == Input::AnswerDisplayed) {
            QuestionNext();
            return;
        }
        if (m_inputState == Input::Idle)
            return;
        if (m_answerIsCorrect || m_answerRevealed) {
            QuestionNext();
        } else if (m_choicesType == 1 && m_highlighted < 0) {
            // Nothing is highlighted: show the patient a choice rather than judge an unseen one.
            if (m_inputState == Input::JustJudged)
                m_inputState = Input::WaitingForAnswer;
            MoveChoiceHighlight(+1);
        } else {
            SelectionMade(false);
        }
        return;
    case EngineKey::Up:
    case EngineKey::Down:
    case EngineKey::Tab:
    case EngineKey::Space:
    case EngineKey::F2:
    case EngineKey::F3:
    case EngineKey::Other:
        break;
    }
    if (m_inputState == Input::AnswerDisplayed) {
        QuestionNext();
        return;
    }
    switch (key) {
    case EngineKey::Up:
        if (m_choicesType == 1) {
            ClearPromptIfMemory();
            MoveChoiceHighlight(-1);
        }
        return;
    case EngineKey::Down:
        if (m_view.hintButtonVisible()) {
            onHintClicked();
            return;
        }
        [[fallthrough]];
    case EngineKey::Tab:
    case EngineKey::Space:
        if (m_choicesType == 1) {
            ClearPromptIfMemory();
            if (m_inputState == Input::JustJudged)
                m_inputState = Input::WaitingForAnswer;
            MoveChoiceHighlight(+1);
        }
        return;
    case EngineKey::F2:
        if (m_ctx.app.gPlus && !m_cueSound.empty())
            onSpeakCueClicked();
        return;
    case EngineKey::F3:
        if (m_ctx.app.gPlus && !m_answerSound.empty())
            onSpeakAnswerClicked();
        return;
    default:
        return;
    }
}

void LessonSession::onFillinChanged()
{
    if (m_ended || m_choicesType != 0)
        return;
    if (m_inputState == Input::JustJudged)
        m_inputState = Input::WaitingForAnswer;
    InputAllowed("INPUT");
    if (m_inputState == Input::WaitingForAnswer)
        ClearPromptIfMemory();
}

void LessonSession::onNextClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    if (m_inputState == Input::AnswerDisplayed)
        QuestionNext();
}

void LessonSession::onUserMessageClicked()
{
    onNextClicked();
}

void LessonSession::onHintClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    NextWrittenHint();
    if (m_writtenHintsOn || m_spokenHintsOn)
        countAttempt();
    m_view.focusAnswer(m_choicesType == 0);
    if (m_attemptCount >= kFillinTries) {
        if (m_inputState == Input::AnswerDisplayed)
            QuestionNext();
        else
            SelectionMade(true);
    }
}

void LessonSession::onVerbalHintClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    PlaySpokenHint();
    m_view.focusAnswer(m_choicesType == 0);
}

void LessonSession::onSpeakCueClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    speakCue(true);
    m_view.focusAnswer(m_choicesType == 0);
}

void LessonSession::onSpeakAnswerClicked()
{
    if (m_ended || m_waitDepth > 0)
        return;
    speakAnswer(true);
    m_view.focusAnswer(m_choicesType == 0);
}

void LessonSession::onQuestionSelected(int itemData)
{
    if (m_ended)
        return;
    if (m_ignoreQuestionClick) {
        m_ignoreQuestionClick = false;
        return;
    }
    if (m_waitDepth > 0 || itemData < 1 || itemData > m_lines.Count)
        return;
    if (m_attemptCount == 0 && m_current != 1) {
        ++m_tallies.ExercisesSkipped;
        ++m_tallies.ExercisesAnswered;
    }
    m_current = itemData - 1;
    QuestionNext();
}

void LessonSession::onTimer(EngineTimer timer)
{
    if (m_ended)
        return;
    switch (timer) {
    case EngineTimer::ClearThePrompt:
        m_ctx.extensions.ClearThePrompt(*this);
        return;
    case EngineTimer::PlaySentenceCue:
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        // A timeout already on its way while feedback or a message waits belongs to an
        // exercise that is no longer waiting for its cue.
        if (m_waitDepth > 0 || m_inputState != Input::WaitingForAnswer)
            return;
        try {
            if (!m_cueSound.empty())
                speakCue(false);
            else
                speakAnswer(false);
        } catch (const std::exception& e) {
            m_ctx.messages.SysMsg(std::string("Error in tmrPlaySentenceCue_Timer : ") + e.what(), kLog);
        }
        return;
    case EngineTimer::Blink:
    case EngineTimer::Timer1:
        m_view.stopTimer(timer);
        return;
    }
}

void LessonSession::onZoom(int index)
{
    if (index < 0 || index > 2)
        return;
    static const double factors[3] = {1.0, 1.1, 1.2};
    m_zoomIndex = index;
    m_zoom = factors[index];
    m_view.setZoomMenu(m_lesson.IsGraphic != 0, index);
    if (m_lesson.IsGraphic != 0 && !m_ended)
        DISPLAYgraphic("");
}

void LessonSession::onGrayBackgroundClue()
{
    m_view.setClueColors(m_ctx.app.gModule == 11 ? kBlue : kBlack, kLightGray);
}

void LessonSession::onOptionsMenu()
{
    m_ctx.messages.boxes().show(
        "There are more Options available for controlling how the lesson works.\n"
        "To use those Options, you must Exit this lesson and return to the Select a Lesson screen.  In that screen, "
        "click on the More Options button to use the Lesson Options",
        vbOKOnly, m_ctx.app.gProductTitle);
}

void LessonSession::onHintCharMenu()
{
    ChangeHintPlaceholder();
}

void LessonSession::onStatisticsMenu()
{
    m_ctx.extensions.ShowLessonResults(*this);
}

void LessonSession::onExitMenu()
{
    if (m_ended || m_waitDepth > 0)
        return;
    exitLesson();
}

void LessonSession::onClose()
{
    if (m_ended)
        return;
    exitLesson();
}

void LessonSession::exitLesson()
{
    ShowFeedback("Exiting from this lesson", 6000, "ATTENTION");
    EndLesson();
}

void LessonSession::showFieldData()
{
    std::string text;
    for (int i = 1; i <= 12; ++i) {
        const std::string value = i < static_cast<int>(m_fields.size()) ? trim(m_fields[static_cast<std::size_t>(i)]) : "";
        text += "Field #" + std::to_string(i) + ": " + value;
        if (i < 12)
            text += (i % 2 == 1) ? "   -   " : "\n";
    }
    m_ctx.messages.boxes().show(text, vbInformation, "File data inputted for current question");
}

void LessonSession::EndLesson()
{
    if (m_ended)
        return;
    m_ended = true;
    m_ctx.messages.flushRepeats(); // the count of an error the lesson repeated
    try {
        if (m_tallies.ExercisesAnswered > 0 && m_ctx.showResultsAtEnd)
            m_ctx.extensions.ShowLessonResults(*this);
        static const char* const zooms[3] = {"1", "1.1", "1.2"};
        m_ctx.settings.save(m_ctx.app.gAppBaseName, "Zoom", zooms[std::clamp(m_zoomIndex, 0, 2)]);
        m_view.stopTimer(EngineTimer::PlaySentenceCue);
        m_view.stopTimer(EngineTimer::ClearThePrompt);
        m_view.stopTimer(EngineTimer::Blink);
        m_view.stopTimer(EngineTimer::Timer1);
        m_inputState = Input::Idle;
        m_view.closeScreen();
    } catch (const std::exception& e) {
        reportError(30, e.what());
    }
}

} // namespace tutor
