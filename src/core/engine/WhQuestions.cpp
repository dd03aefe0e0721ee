/*
 * Maps the six WH types to their words, draws a random type among the chosen ones, and builds the
 * hint lines with their "~" style markers. Slot 0 of TypeFlags is never read, and a type counts as
 * chosen only when its slot holds exactly 1. WhHint passes hintA and hintB through
 * displaySegments, which turns the markers into alternating styled pieces.
 */
#include "engine/WhQuestions.h"

#include "base/RandomNumbers.h"
#include "base/Text.h"

namespace tutor {

WhWords WhQuestions::whQuestionWord(int type)
{
    switch (type) {
    case 1: return {"Who", "Person"};
    case 2: return {"What", "Thing"};
    case 3: return {"Where", "Place"};
    case 4: return {"Why", "Reason"};
    case 5: return {"When", "Time"};
    case 6: return {"How", "Manner"};
    default: return {"Invalid  WH question type number passed to whQuestionWord", ""};
    }
}

int WhQuestions::chosenCount(const TypeFlags& types)
{
    int n = 0;
    for (int t = 1; t <= 6; ++t)
        if (types[static_cast<std::size_t>(t)] == 1)
            ++n;
    return n;
}

int WhQuestions::PickWhType(RandomNumbers& random, const TypeFlags& types, const std::vector<std::string>& fields,
                            bool* substituted)
{
    if (substituted)
        *substituted = false;
    const int count = chosenCount(types);
    // With no chosen type, Who (1) is returned without drawing a number.
    if (count < 1)
        return 1;
    int k = random.fRandom(1, static_cast<std::int16_t>(count));
    int picked = 1;
    // Counts k down over the chosen slots and takes the k-th chosen type; with 2 and 5 chosen, k 2
    // picks 5.
    for (int t = 1; t <= 6; ++t) {
        if (types[static_cast<std::size_t>(t)] == 1 && --k == 0) {
            picked = t;
            break;
        }
    }
    auto hasQuestion = [&](int t) {
        return static_cast<std::size_t>(t) < fields.size() && !isBlank(fields[static_cast<std::size_t>(t)]);
    };
    if (hasQuestion(picked))
        return picked;
    // An empty question would show a lone "?": ask one of the other chosen types instead.
    std::vector<int> usable;
    for (int t = 1; t <= 6; ++t)
        if (types[static_cast<std::size_t>(t)] == 1 && hasQuestion(t))
            usable.push_back(t);
    // When no chosen type has a question, the first pick stands and substituted stays false.
    if (usable.empty())
        return picked;
    if (substituted)
        *substituted = true;
    // The draw is 1-based, so it is lowered by one to index usable.
    return usable[static_cast<std::size_t>(random.fRandom(1, static_cast<std::int16_t>(usable.size())) - 1)];
}

std::string WhQuestions::hintA(int type)
{
    const WhWords w = whQuestionWord(type);
    return lowerCase(w.question + " ~means a ~" + w.meaning, LetterCase::InLocale);
}

std::string WhQuestions::hintB(int type, const std::string& answer)
{
    const WhWords w = whQuestionWord(type);
    return lowerCase(w.meaning + "~ is ~" + answer, LetterCase::InLocale);
}

std::vector<WhSegment> WhQuestions::displaySegments(const std::string& text)
{
    const std::string marked = "~" + text;
    std::vector<WhSegment> segments;
    bool emphasised = true;
    std::size_t from = 0;
    segments.push_back({"", false});
    from = 1;
    // Each "~" flips the style, starting emphasised. "who ~means a ~person" gives "" plain, "who "
    // emphasised, "means a " plain, then "person" emphasised.
    for (;;) {
        const std::size_t tilde = marked.find('~', from);
        segments.push_back({marked.substr(from, tilde == std::string::npos ? std::string::npos : tilde - from),
                            emphasised});
        if (tilde == std::string::npos)
            break;
        emphasised = !emphasised;
        from = tilde + 1;
    }
    return segments;
}

std::optional<std::string> WhQuestions::chooseTypes(const TypeFlags& checked, TypeFlags& chosen)
{
    // Fewer than two checked types leave chosen untouched.
    if (chosenCount(checked) < 2)
        return std::nullopt;
    chosen = checked;
    std::string title;
    for (int t = 1; t <= 6; ++t)
        if (chosen[static_cast<std::size_t>(t)] == 1)
            title += whQuestionWord(t).question + " ";
    return title;
}

} // namespace tutor
