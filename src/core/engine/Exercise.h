#pragma once

#include <string>
#include <vector>

#include "engine/ExerciseAttempt.h"
#include "engine/ExerciseType.h"

namespace tutor {

class AnswerRegion;
class MessageLineRegion;
class WrittenHintRegion;
class RandomNumbers;
class SystemMessages;
struct UserOptions;

// The regions of the exercise screen an exercise draws on by itself.
struct ExerciseRegions {
    MessageLineRegion& message;
    AnswerRegion& answer;
    WrittenHintRegion& hints;
};

// The exercise on screen, made fresh for each exercise the lesson shows: its fields and texts,
// its choices, the answer given and where its attempt stands. It draws its own highlights, the
// marked or written-in answer and its messages; the lesson does the rest of each step.
class Exercise {
public:
    // previous: the exercise shown before, whose texts a kind reads on (an empty cue field keeps
    // the cue) and whose number of choices a typed lesson's list hint keeps.
    Exercise(ExerciseRegions regions, AttemptRules rules, const Exercise* previous);

    // Reads lesson line `number` through its kind into fields and texts. whType: the WH
    // question type to ask (0: drawn).
    void takeLine(const std::string& line, int number, const ExerciseType& type, int relationNumber,
                  const UserOptions& options, RandomNumbers& random, SystemMessages& messages, int whType = 0);
    bool hasAnswer() const;

    const ExerciseTexts& texts() const { return m_texts; }
    const std::vector<std::string>& fields() const { return m_fields; }
    const AttemptRules& rules() const { return m_rules; }
    bool choices() const { return m_rules.mode == ResponseMode::Choices; }

    // The choices: counted for the screen (limit: the options' number of choices), built in
    // display order (the answer at a drawn place) and put on the labels.
    void countChoices(int limit);
    void buildChoices(RandomNumbers& random, bool capitals);
    void showChoices();
    int choiceCount() const { return m_choiceCount; }
    const std::vector<std::string>& choiceList() const { return m_choiceList; }
    // The answer's place among the choices, or -1.
    int answerChoice() const;

    // The pattern to show for a guess (may make an alternative answer the answer, once).
    std::string CorrectLettersInGuess(const std::string& guess, char placeholder, RandomNumbers& random,
                                      bool capitals);

    // One step of the attempt's table; the effects are the session's to carry out in order.
    std::vector<AttemptEffect> step(const AttemptEvent& event);
    // Draws an effect that is the exercise's own; false when it is the lesson's.
    bool draw(const AttemptEffect& effect);
    const ExerciseAttempt& attempt() const { return m_attempt; }

    // The answer as given: the chosen choice, or the typed text.
    void takeResponse(const std::string& typed);
    const std::string& response() const { return m_response; }
    bool judge() const;

    // The feedback phrases drawn for the last answer.
    int praiseNumber = 1;
    int wrongNumber = 1;
    bool cueSpoken = false; // the cue was asked for in this exercise

private:
    ExerciseRegions m_regions;
    AttemptRules m_rules;
    std::vector<std::string> m_fields; // fields 1..n of the line (slot 0 unused)
    ExerciseTexts m_texts;
    int m_choiceCount = 4;
    std::vector<std::string> m_choiceList;
    ExerciseAttempt m_attempt;
    std::string m_response;
    bool m_hintTargetChosen = false;
};

} // namespace tutor
