/*
 * Holds one on-screen exercise. takeLine parses a lesson line into fields and lets the exercise
 * type fill in the texts; countChoices and buildChoices turn those texts into the choice list, and
 * showChoices puts it on the labels. During the attempt, step feeds events to the attempt table
 * and keeps the new state. draw carries out the effects that belong to the exercise, and
 * takeResponse followed by judge compares what was given with the answer. CorrectLettersInGuess
 * builds the missing-letters pattern and may, once per exercise, switch the answer to an
 * alternative the guess comes closer to.
 */
#include "engine/Exercise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "base/RandomNumbers.h"
#include "content/Cdv.h"
#include "engine/ExerciseView.h"
#include "engine/HintRules.h"
#include "engine/Judging.h"
#include "engine/LessonSessionText.h"
#include "engine/PresentationRules.h"

namespace tutor {

using sessiontext::trim;

Exercise::Exercise(ExerciseRegions regions, AttemptRules rules, const Exercise* previous)
    : m_regions(regions)
    , m_rules(rules)
{
    // Carrying the texts over lets a line with an empty cue field keep the previous cue.
    // Everything else starts fresh.
    if (previous) {
        m_texts = previous->m_texts;
        m_choiceCount = previous->m_choiceCount;
    }
}

void Exercise::takeLine(const std::string& line, int number, const ExerciseType& type, int relationNumber,
                        const UserOptions& options, RandomNumbers& random, SystemMessages& messages, int whType)
{
    CDVFields parsed;
    std::int16_t count = 0;
    iParseCDV(line, count, parsed);
    const int kept = std::min<int>(count, CDVFields::kCapacity);
    // There are always at least 14 slots (0 to 13), so kinds can read fields 1 to 13 even from a
    // short line; a 5-field line leaves slots 6 to 13 empty. Fields beyond kCapacity are dropped.
    m_fields.assign(static_cast<std::size_t>(std::max(kept, 13)) + 1, std::string());
    for (int i = 1; i <= kept; ++i)
        m_fields[static_cast<std::size_t>(i)] = parsed.field(i);
    m_texts.askWhType = whType;
    type.takeTexts(m_texts, m_fields, number, relationNumber, options, random, messages);
    // A negative choicesOnOffer leaves the count carried over from the previous exercise.
    if (m_texts.choicesOnOffer >= 0)
        m_choiceCount = m_texts.choicesOnOffer;
}

bool Exercise::hasAnswer() const
{
    return !trim(m_texts.answer).empty();
}

// n is the answer plus each non-empty wrong choice. A limit from 2 to 4 that is below n cuts the
// count; otherwise all n are shown. For example, three wrong choices with limit 3 give 3, and one
// wrong choice with limit 4 gives 2.
void Exercise::countChoices(int limit)
{
    // A blank first wrong choice still takes its label.
    if (m_fields[3].empty() || trim(m_fields[3]).empty()) {
        // A single space counts as non-empty below, so a line with only an answer still gets 2
        // choices.
        m_fields[3] = " ";
        m_texts.wrongChoices[1] = " ";
    }
    int n = 1; // the answer, never empty here
    for (int i = 1; i <= 3; ++i)
        if (!m_texts.wrongChoices[static_cast<std::size_t>(i)].empty())
            ++n;
    m_choiceCount = (limit >= 2 && limit <= 4 && limit < n) ? limit : n;
    if (m_choiceCount < 1)
        m_choiceCount = 1;
}

// Gathers the three wrong choices and rewrites the answer into the form the choices display.
// Afterwards the count is replaced by the length of the list actually built. The attempt state
// gets the same count, because its highlight and click checks test indexes against it.
void Exercise::buildChoices(RandomNumbers& random, bool capitals)
{
    std::vector<std::string> wrong;
    for (int i = 1; i <= 3; ++i)
        wrong.push_back(m_texts.wrongChoices[static_cast<std::size_t>(i)]);
    const int count = std::max(1, m_choiceCount);
    // A yes/no or true/false answer is judged and revealed as the pair shows it.
    m_texts.answer = answerAsShown(m_texts.answer, count, capitals);
    const int start = random.fRandom(1, static_cast<std::int16_t>(count));
    m_choiceList = buildChoiceList(wrong, m_texts.answer, count, start, capitals);
    m_choiceCount = static_cast<int>(m_choiceList.size());
    m_attempt.choiceCount = m_choiceCount;
}

void Exercise::showChoices()
{
    AnswerRegion& answer = m_regions.answer;
    answer.setChoiceCount(m_choiceCount);
    for (int i = 0; i < m_choiceCount; ++i)
        answer.setChoiceCaption(i, m_choiceList[static_cast<std::size_t>(i)]);
    for (int i = 0; i < m_choiceCount; ++i)
        answer.setChoiceColors(i, kWhite, kBlack);
}

// Keeps the last match, so if the answer appears twice the later index is returned; it returns -1
// when the answer is absent.
int Exercise::answerChoice() const
{
    int found = -1;
    for (int i = 0; i < m_choiceCount && i < static_cast<int>(m_choiceList.size()); ++i)
        if (m_choiceList[static_cast<std::size_t>(i)] == m_texts.answer)
            found = i;
    return found;
}

// Scores the guess against extraTexts 1 to 15, then overwrites slot 15 with the answer's score, so
// slot 15 stands for the answer. best starts at 15 and changes only on a strictly greater count,
// so an alternative must beat the answer outright, and among tied alternatives the earliest wins.
std::string Exercise::CorrectLettersInGuess(const std::string& guess, char ph, RandomNumbers& random, bool capitals)
{
    std::array<LetterMatch, 16> slots;
    for (int i = 1; i <= 15; ++i)
        slots[static_cast<std::size_t>(i)] = MatchLetters(m_texts.extraTexts[static_cast<std::size_t>(i)], guess, ph);
    slots[15] = MatchLetters(m_texts.answer, guess, ph);
    int best = 15;
    for (int i = 1; i <= 15; ++i)
        if (slots[static_cast<std::size_t>(i)].count > slots[static_cast<std::size_t>(best)].count)
            best = i;
    std::string result;
    if (guess.empty()) {
        result = slots[15].pattern;
    } else {
        // The ratio is the best count over the guess length. With a 5-letter guess, 3 matches
        // (0.6) may switch the answer on the first call; 2 matches (0.4) show the answer's pattern
        // only when the answer scored best; fewer show the answer with nothing matched.
        const double ratio = static_cast<double>(slots[static_cast<std::size_t>(best)].count) / guess.size();
        if (ratio >= 0.6 && !m_hintTargetChosen) {
            if (best != 15 && m_texts.cue != m_texts.answer) {
                // The swap keeps the old answer among the alternatives, and the choices are
                // rebuilt so they offer the new one. This is blocked when the cue equals the
                // answer, and happens at most once because m_hintTargetChosen is then set.
                std::swap(m_texts.answer, m_texts.extraTexts[static_cast<std::size_t>(best)]);
                buildChoices(random, capitals);
            }
            result = slots[static_cast<std::size_t>(best)].pattern;
        } else if (ratio >= 0.4 && best == 15) {
            result = slots[15].pattern;
        } else {
            result = MatchLetters(m_texts.answer, "", ph).pattern;
        }
    }
    m_hintTargetChosen = true;
    return result;
}

// apply leaves the stored state alone and returns a new one, so this is the only place the
// exercise's attempt state changes.
std::vector<AttemptEffect> Exercise::step(const AttemptEvent& event)
{
    AttemptStep next = apply(m_attempt, event, m_rules);
    m_attempt = next.state;
    return std::move(next.effects);
}

// Only Highlight, MarkAnswer, SayMessage, ShowTypedAnswer and Focus are drawn here; every other
// kind returns false for the session to handle.
bool Exercise::draw(const AttemptEffect& fx)
{
    AnswerRegion& answer = m_regions.answer;
    switch (fx.kind) {
    case EffectKind::Highlight:
        // The previously highlighted label, if there is one, goes back to white before the new one
        // turns yellow.
        if (fx.other >= 0)
            answer.setChoiceColors(fx.other, kWhite, kBlack);
        answer.setChoiceColors(fx.index, kYellow, kBlack);
        answer.setCurrentChoice(fx.index);
        return true;
    case EffectKind::MarkAnswer:
        // Greys all four label slots whatever the count, then marks the answer white on blue.
        for (int i = 0; i < 4; ++i)
            answer.setChoiceColors(i, kGray, kBlack);
        answer.setChoiceColors(fx.index, kWhite, kBlue);
        return true;
    case EffectKind::SayMessage:
        m_regions.message.setUserMessage(fx.text);
        return true;
    case EffectKind::ShowTypedAnswer:
        answer.setFillinText(m_texts.answer);
        answer.setFillinBackground(kYellow);
        m_regions.hints.hideListHint();
        m_regions.hints.hideMissingLetters();
        return true;
    case EffectKind::Focus:
        answer.focusAnswer(!choices());
        return true;
    default:
        return false;
    }
}

// In choice mode the response is the text of the selected choice, or empty when the selection is
// -1 or out of range. In typed mode it is the typed text.
void Exercise::takeResponse(const std::string& typed)
{
    const int selected = m_attempt.selected;
    if (!choices())
        m_response = typed;
    else if (selected >= 0 && selected < static_cast<int>(m_choiceList.size()))
        m_response = m_choiceList[static_cast<std::size_t>(selected)];
    else
        m_response.clear();
}

bool Exercise::judge() const
{
    return judgeResponse(m_texts, m_rules.mode, m_response);
}

} // namespace tutor
