#include "engine/ExerciseType.h"

#include <cctype>

#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "catalogue/LessonInfo.h"
#include "content/Cdv.h"
#include "content/Numbers.h"
#include "engine/LessonSessionText.h"
#include "engine/WhQuestions.h"

namespace tutor {

using sessiontext::trim;

namespace {

const char* const kWhWords[7] = {"", "Who", "What", "Where", "Why", "When", "How"};

std::string fieldAt(const std::vector<std::string>& fields, int i)
{
    return i >= 1 && i < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(i)] : std::string();
}

// The texts most kinds take from their line: cue, answer, three wrong choices, other
// accepted answers, clue, the passage, and the two sounds.
void takeLineTexts(ExerciseTexts& t, const std::vector<std::string>& fields, bool emptyCueToo)
{
    auto field = [&](int i) { return fieldAt(fields, i); };
    for (auto& e : t.extraTexts)
        e.clear();
    t.questionWordSound.clear();
    t.question.clear();
    t.choicesOnOffer = -1;
    const std::string first = trim(field(1));
    // An empty cue field keeps the cue on screen, except where an empty cue is the exercise.
    if (!first.empty() || emptyCueToo)
        t.cue = first;
    t.answer = trim(field(2));
    for (int i = 1; i <= 3; ++i)
        t.wrongChoices[static_cast<std::size_t>(i)] = trim(field(i + 2));
    for (int i = 1; i <= 3; ++i)
        t.extraTexts[static_cast<std::size_t>(i)] = trim(field(i + 5));
    const std::string nine = field(9);
    if (nine.find(',') != std::string::npos) {
        CDVFields list;
        std::int16_t count = 0;
        iParseCDV(nine, count, list);
        for (int i = 1; i <= std::min<int>(12, count); ++i)
            t.extraTexts[static_cast<std::size_t>(i + 3)] = trim(list.field(i));
    } else {
        t.extraTexts[4] = trim(nine);
    }
    t.clueText = trim(nine);
    t.field10Text = trim(field(10));
    t.cueSound = trim(field(11));
    t.answerSound = trim(field(12));
}

// A module without rules of its own.
class PlainExercise : public ExerciseType {
public:
    ExerciseKind kind() const override { return ExerciseKind::Plain; }
};

// Word and picture matching (module 1) and naming (module 2).
class MatchingExercise final : public ExerciseType {
public:
    explicit MatchingExercise(bool naming)
        : m_naming(naming)
    {
    }
    ExerciseKind kind() const override { return ExerciseKind::Matching; }
    LineOrder lineOrder() const override { return LineOrder::ShuffledIfChosen; }
    DebugCheck debugCheck() const override { return DebugCheck::MediaFiles; }
    bool typedHintsOffered(const LessonInfo& lesson, const UserOptions& options) const override
    {
        // Naming always offers hints; matching when the cue stays on screen (or is a picture).
        return m_naming || options.timeToDisplayPrompt >= 0 || ExerciseType::typedHintsOffered(lesson, options);
    }
    bool speakButtons() const override { return true; }
    bool recordsMissedWord(ResponseMode) const override { return true; }
    bool recordsRightAfterMiss() const override { return true; }

private:
    bool m_naming;
};

// Questions on a picture of everyday print (module 4): a wrong choice shows the picture
// that points at the answer.
class FunctionalReadingExercise final : public ExerciseType {
public:
    ExerciseKind kind() const override { return ExerciseKind::FunctionalReading; }
    LineOrder lineOrder() const override { return LineOrder::ShuffledIfChosen; }
    DebugCheck debugCheck() const override { return DebugCheck::MediaFiles; }
    ClueLine clueLine() const override { return ClueLine::ClueText; }
    bool cueIsPicture() const override { return true; }
    WrongChoiceHint wrongChoiceHint() const override { return WrongChoiceHint::Picture; }
};

// Questions on a story (module 3): the story is the cue, a wrong choice highlights the
// passage that answers it, and the story keys move through the text.
class StoryReadingExercise final : public ExerciseType {
public:
    ExerciseKind kind() const override { return ExerciseKind::StoryReading; }
    bool plainTextLessonFile() const override { return true; }
    KindLayout layout() const override
    {
        KindLayout l;
        l.storyMode = true;
        l.hintCharMenuOff = true;
        l.wideChoices = true;
        l.zoomable = false;
        return l;
    }
    void takeTexts(ExerciseTexts& t, std::vector<std::string>& fields, int exercise, int, const UserOptions&,
                   RandomNumbers&, SystemMessages&) const override
    {
        takeLineTexts(t, fields, false);
        t.clueText = std::to_string(exercise) + ".  " + trim(fieldAt(fields, 9));
        auto capitalFirst = [](std::string& s) {
            if (!s.empty())
                s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        };
        t.question = trim(fieldAt(fields, 9));
        capitalFirst(t.answer);
        for (int i = 1; i <= 3; ++i)
            capitalFirst(t.wrongChoices[static_cast<std::size_t>(i)]);
    }
    // The cue is the whole story: Say Hint reads the question, Say Answer the passage that
    // holds the answer.
    bool speakButtons() const override { return true; }
    std::string spokenCue(const ExerciseTexts& t) const override { return t.question; }
    std::string spokenAnswer(const ExerciseTexts& t) const override { return t.field10Text; }
    ClueLine clueLine() const override { return ClueLine::ClueText; }
    WrongChoiceHint wrongChoiceHint() const override { return WrongChoiceHint::StoryPassage; }
    bool storyKeys() const override { return true; }
    bool debugNextShowsStoryAnswer() const override { return true; }
};

// Word relations (module 11): the clue line names the relation; two relations ask with
// "is____,".
class WordRelationsExercise final : public ExerciseType {
public:
    ExerciseKind kind() const override { return ExerciseKind::WordRelations; }
    LineOrder lineOrder() const override { return LineOrder::ShuffledIfChosen; }
    bool typedHintsOffered(const LessonInfo&, const UserOptions&) const override { return true; }
    KindLayout layout() const override
    {
        KindLayout l;
        l.relationsLayout = true;
        l.blueClue = true;
        return l;
    }
    void takeTexts(ExerciseTexts& t, std::vector<std::string>& fields, int, int relationNumber, const UserOptions&,
                   RandomNumbers&, SystemMessages&) const override
    {
        takeLineTexts(t, fields, true);
        if (relationNumber == 13 || relationNumber == 15)
            t.cue += " is____,";
    }
    bool speakButtons() const override { return true; }
    ClueLine clueLine() const override { return ClueLine::RelationPhrase; }
    bool recordsMissedWord(ResponseMode mode) const override { return mode == ResponseMode::Typed; }
    bool recordsRightAfterMiss() const override { return true; }
};

// WH questions (module 15): one line holds a question and an answer of each type; a type is
// drawn for each exercise and the answers of the other chosen types are the wrong choices.
class WhQuestionsExercise final : public ExerciseType {
public:
    ExerciseKind kind() const override { return ExerciseKind::WhQuestions; }
    LineOrder lineOrder() const override { return LineOrder::NumberedAndShuffled; }
    DebugCheck debugCheck() const override { return DebugCheck::WhSounds; }
    KindLayout layout() const override
    {
        KindLayout l;
        l.hintCharMenuOff = true;
        l.zoomable = false;
        return l;
    }
    void takeTexts(ExerciseTexts& t, std::vector<std::string>& fields, int exercise, int, const UserOptions& options,
                   RandomNumbers& random, SystemMessages& messages) const override
    {
        auto field = [&](int i) { return fieldAt(fields, i); };
        for (auto& e : t.extraTexts)
            e.clear();
        bool substituted = false;
        const int type = t.askWhType >= 1 && t.askWhType <= 6
                             ? t.askWhType
                             : WhQuestions::PickWhType(random, options.gWhTypes, fields, &substituted);
        if (substituted)
            messages.SysMsg("Warning: exercise " + std::to_string(exercise) +
                                " has an empty question for the type drawn; asked " +
                                WhQuestions::whQuestionWord(type).question + " instead",
                            kLog);
        t.whType = type;
        t.cue = trim(field(type)) + "?";
        t.answer = trim(field(type + 6));
        for (auto& w : t.wrongChoices)
            w.clear();
        int slot = 0;
        for (int other = 1; other <= 6 && slot < 3; ++other) {
            if (other == type || options.gWhTypes[static_cast<std::size_t>(other)] != 1)
                continue;
            t.wrongChoices[static_cast<std::size_t>(++slot)] = field(other + 6);
        }
        t.choicesOnOffer = slot;
        // The fields now read as the choices shown: answer, then the wrong ones.
        if (fields.size() < 6)
            fields.resize(6);
        fields[2] = t.answer;
        for (int i = 1; i <= 3; ++i)
            fields[static_cast<std::size_t>(i + 2)] = t.wrongChoices[static_cast<std::size_t>(i)];
        const int story = static_cast<int>(dec(field(13)));
        t.cueSound = std::string(kWhWords[type]) + std::to_string(story) + ".wav";
        t.questionWordSound = std::string(kWhWords[type]) + ".wav";
        t.answerSound.clear();
        t.clueText.clear();
        t.field10Text.clear();
    }
    bool speakButtons() const override { return true; }
    ClueLine clueLine() const override { return ClueLine::ClueText; }
    WrongChoiceHint wrongChoiceHint() const override { return WrongChoiceHint::WhPicture; }
    bool revealShowsWhHint() const override { return true; }
    bool repeatsQuestionWord() const override { return true; }
    // The answer is the one to find among the other question words' answers: never read out.
    std::string spokenAnswer(const ExerciseTexts&) const override { return {}; }
};

} // namespace

bool ExerciseType::typedHintsOffered(const LessonInfo& lesson, const UserOptions&) const
{
    return lesson.IsGraphic != 0;
}

std::string ExerciseType::spokenCue(const ExerciseTexts& texts) const
{
    return texts.cue;
}

std::string ExerciseType::spokenAnswer(const ExerciseTexts& texts) const
{
    // A cue with a gap is heard with the answer in it, as its recording says it.
    const auto gap = texts.cue.find("__");
    if (gap == std::string::npos || texts.answer.empty())
        return texts.answer;
    auto end = gap;
    while (end < texts.cue.size() && texts.cue[end] == '_')
        ++end;
    return texts.cue.substr(0, gap) + texts.answer + texts.cue.substr(end);
}

void ExerciseType::takeTexts(ExerciseTexts& texts, std::vector<std::string>& fields, int, int, const UserOptions&,
                             RandomNumbers&, SystemMessages&) const
{
    takeLineTexts(texts, fields, false);
}

std::unique_ptr<ExerciseType> exerciseTypeForModule(int module)
{
    switch (module) {
    case 1:
        return std::make_unique<MatchingExercise>(false);
    case 2:
        return std::make_unique<MatchingExercise>(true);
    case 3:
        return std::make_unique<StoryReadingExercise>();
    case 4:
        return std::make_unique<FunctionalReadingExercise>();
    case 11:
        return std::make_unique<WordRelationsExercise>();
    case 15:
        return std::make_unique<WhQuestionsExercise>();
    default:
        return std::make_unique<PlainExercise>();
    }
}

} // namespace tutor
