#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/TrialEvents.h"

namespace tutor {

struct LessonInfo;
struct UserOptions;
class RandomNumbers;
class SystemMessages;

// The kinds of exercise the lesson screen plays.
enum class ExerciseKind {
    Matching,          // word and picture matching and naming
    StoryReading,      // questions on a story shown beside them
    FunctionalReading, // questions on a picture of everyday print
    WordRelations,     // synonyms, opposites and other relations
    WhQuestions,       // who, what, where, why, when, how
    Plain,             // a module without rules of its own
};

// The texts of one exercise, taken from its lesson line.
struct ExerciseTexts {
    std::string cue;
    std::string answer;
    std::array<std::string, 4> wrongChoices;  // 1..3
    std::array<std::string, 16> extraTexts;   // 1..15: other answers taken as right when typed
    std::string clueText;
    std::string field10Text;                  // the passage a wrong answer points at
    std::string cueSound;
    std::string answerSound;
    std::string questionWordSound;
    std::string question;                     // a story question as written, without its number
    int whType = 0;
    int askWhType = 0;       // the WH type this exercise must ask (0: drawn)
    int choicesOnOffer = -1; // set when the kind decides how many choices there are
};

// How the lesson's lines are put in order when it is loaded.
enum class LineOrder { AsWritten, ShuffledIfChosen, NumberedAndShuffled };

// What a wrong choice shows besides the message, before the next try.
enum class WrongChoiceHint { None, Picture, StoryPassage, WhPicture };

// Which clue line the exercise shows.
enum class ClueLine { None, ClueText, RelationPhrase };

// What a lesson checks in debug mode when it is loaded.
enum class DebugCheck { None, MediaFiles, WhSounds };

// How the exercise screen is arranged for the kind.
struct KindLayout {
    bool storyMode = false;
    bool hintCharMenuOff = false;
    bool wideChoices = false;     // always the wide choice layout
    bool relationsLayout = false; // the relations layout, wide when the lesson asks for it
    bool zoomable = true;         // with a picture lesson
    bool blueClue = false;
};

// The rules of one kind of exercise. The session asks; the kind answers from its own rules.
class ExerciseType {
public:
    virtual ~ExerciseType() = default;

    virtual ExerciseKind kind() const = 0;

    // Loading.
    virtual bool plainTextLessonFile() const { return false; } // read as plain text, no size limit
    virtual LineOrder lineOrder() const { return LineOrder::AsWritten; }
    virtual DebugCheck debugCheck() const { return DebugCheck::None; }
    virtual bool typedHintsOffered(const LessonInfo& lesson, const UserOptions& options) const;
    virtual KindLayout layout() const { return {}; }

    // What the cue is, and what the choices are: the texts of exercise number `exercise` from
    // its fields (1-based; the kind may rewrite them as the choices it shows). `texts` holds
    // the previous exercise's texts on entry.
    virtual void takeTexts(ExerciseTexts& texts, std::vector<std::string>& fields, int exercise, int relationNumber,
                           const UserOptions& options, RandomNumbers& random, SystemMessages& messages) const;
    virtual bool speakButtons() const { return false; }
    // The words of the cue and of the answer, for the synthetic voice where no recording
    // was made (empty: nothing to say).
    virtual std::string spokenCue(const ExerciseTexts& texts) const;
    virtual std::string spokenAnswer(const ExerciseTexts& texts) const;
    virtual ClueLine clueLine() const { return ClueLine::None; }
    virtual bool cueIsPicture() const { return false; }

    // What a wrong answer does.
    virtual WrongChoiceHint wrongChoiceHint() const { return WrongChoiceHint::None; }
    virtual bool revealShowsWhHint() const { return false; }

    // Which keys mean what, and which sounds.
    virtual bool storyKeys() const { return false; }
    virtual bool debugNextShowsStoryAnswer() const { return false; }
    virtual bool repeatsQuestionWord() const { return false; }

    // What is recorded in the missed-word lists.
    virtual bool recordsMissedWord(ResponseMode) const { return false; }
    virtual bool recordsRightAfterMiss() const { return false; }
};

// The one place a module number becomes a kind of exercise.
std::unique_ptr<ExerciseType> exerciseTypeForModule(int module);

} // namespace tutor
