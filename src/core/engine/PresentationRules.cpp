/*
 * Stateless layout and wording rules for the exercise screen: where a text cue sits in its box,
 * how large a picture is drawn, the order and spelling of the choices, and the feedback,
 * instruction and clue phrases. Text measurement comes in as a callback, so the rules run without
 * a screen.
 */
#include "engine/PresentationRules.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/Text.h"

namespace tutor {

CueDecision layoutCue(const std::string& cue, TextSize box,
                      const std::function<TextSize(const std::string&, bool)>& measure)
{
    CueDecision decision;
    // Centres the cue on one line: x and y are half the spare width and height, truncated, and
    // negative when the text is larger than the box.
    auto centred = [&](bool large) {
        const TextSize size = measure(cue, large);
        decision.layout.large = large;
        decision.layout.lines.push_back({cue, static_cast<int>((box.width - size.width) * 0.5),
                                         static_cast<int>((box.height - size.height) * 0.5)});
    };
    // Cues shorter than 12 characters are always drawn large and centred, without checking whether
    // they fit.
    if (cue.size() < 12) {
        centred(true);
        return decision;
    }
    // A longer cue that fits on one line at normal size is centred; otherwise it is split into two
    // lines.
    if (measure(cue, false).width <= box.width) {
        centred(false);
        return decision;
    }
    decision.layout.large = false;
    // For a 25-character cue, middle is 12 and the search starts at index 11. The split falls at
    // the first space at or after that point.
    const std::size_t middle = cue.size() / 2; // Int(length / 2), 1-based: index middle - 1
    const std::size_t space = cue.find(' ', middle == 0 ? 0 : middle - 1);
    // With no space from the middle on, the cue is printed whole at the top left and flagged as
    // too big.
    if (space == std::string::npos) {
        decision.layout.lines.push_back({cue, 0, 0});
        decision.tooBig = true;
        return decision;
    }
    // The space stays at the end of the first line. The second line goes one first-line height
    // lower, and both lines start at x 0.
    const std::string first = cue.substr(0, space + 1);
    const std::string second = cue.substr(space + 1);
    decision.layout.lines.push_back({first, 0, 0});
    decision.layout.lines.push_back({second, 0, measure(first, false).height});
    return decision;
}

double pictureScale(TextSize picture, TextSize panel, double zoom)
{
    // A picture with no size falls back to the zoom factor alone.
    if (picture.width <= 0 || picture.height <= 0)
        return zoom;
    const double rx = static_cast<double>(panel.width) / picture.width;
    const double ry = static_cast<double>(panel.height) / picture.height;
    // The side with the smaller ratio limits the fit, and 8 is taken off that panel side. Example:
    // a 200x100 picture in a 400x300 panel gives rx 2 and ry 3, so the scale is 392/200 = 1.96,
    // then capped at 1.5.
    double scale = rx < ry ? (panel.width - 8.0) / picture.width : (panel.height - 8.0) / picture.height;
    // Scales close to 1 snap to exactly 1, so the picture keeps its own size.
    if (scale > 0.95 && scale < 1.2)
        scale = 1.0;
    if (scale > 1.5)
        scale = 1.5;
    return scale * zoom;
}

namespace {
bool isPairWord(const std::string& lowerAnswer, int choiceCount)
{
    return choiceCount <= 2 &&
           (lowerAnswer == "yes" || lowerAnswer == "no" || lowerAnswer == "true" || lowerAnswer == "false");
}
} // namespace

std::string answerAsShown(const std::string& answer, int choiceCount, bool capitals)
{
    // The lower-case copy is checked and, for a pair word, returned; any other answer comes back
    // in its original case.
    std::string shown = lowerCase(answer, LetterCase::InLocale);
    if (!isPairWord(shown, choiceCount))
        return answer;
    if (capitals) {
        shown = upperCase(shown, LetterCase::InLocale);
    } else {
        // Without capitals only the first letter is raised, so "NO" becomes "No".
        shown[0] = upperCase(shown[0], LetterCase::InLocale);
    }
    return shown;
}

std::vector<std::string> buildChoiceList(const std::vector<std::string>& wrongChoices, const std::string& answer,
                                         int choiceCount, int rotationStart, bool capitals)
{
    // A count below 1 still builds one slot, which holds the answer.
    if (choiceCount < 1)
        choiceCount = 1;
    std::vector<std::string> list(static_cast<std::size_t>(choiceCount));
    // Slots 1 to count-1 take the wrong choices in order, padded with empty strings when there are
    // too few; the answer takes the last slot.
    for (int i = 1; i <= choiceCount - 1; ++i)
        list[static_cast<std::size_t>(i - 1)] =
            i - 1 < static_cast<int>(wrongChoices.size()) ? wrongChoices[static_cast<std::size_t>(i - 1)] : "";
    list[static_cast<std::size_t>(choiceCount - 1)] = answer;

    const std::string a = lowerCase(answer, LetterCase::InLocale);
    // A yes/no or true/false answer with two choices or fewer replaces the whole list with the
    // fixed pair in fixed order.
    if (choiceCount <= 2 && (a == "yes" || a == "no"))
        return capitals ? std::vector<std::string>{"YES", "NO"} : std::vector<std::string>{"Yes", "No"};
    if (choiceCount <= 2 && (a == "true" || a == "false"))
        return capitals ? std::vector<std::string>{"TRUE", "FALSE"} : std::vector<std::string>{"True", "False"};

    std::vector<std::string> rotated(list.size());
    // Item i moves to position s+i-1, wrapped past count. Example: with count 4 and s 3, items 1
    // to 4 go to positions 3, 4, 1, 2, so the answer (item 4) is shown second.
    const int s = std::clamp(rotationStart, 1, choiceCount);
    for (int i = 1; i <= choiceCount; ++i) {
        int position = s + i - 1;
        if (position > choiceCount)
            position -= choiceCount;
        rotated[static_cast<std::size_t>(position - 1)] = list[static_cast<std::size_t>(i - 1)];
    }
    return rotated;
}

std::string PraisePhrase(int n)
{
    static const std::array<const char*, 4> p = {"Yeah", "Good job", "Excellent", "That's right"};
    // Out-of-range numbers are clamped, so 0 gives "Yeah" and 9 gives "That's right".
    return p[static_cast<std::size_t>(std::clamp(n, 1, 4) - 1)];
}

namespace {

constexpr int kMissedThatOne = 4;

int wrongNumber(int n, bool lastTry)
{
    n = std::clamp(n, 1, 5);
    // Only 4 is remapped. Before the last try, 4 gives the phrase of 2, while 5 stays 5.
    return !lastTry && n == kMissedThatOne ? 2 : n;
}

} // namespace

std::string WrongPhrase(int n, bool lastTry)
{
    n = wrongNumber(n, lastTry);
    static const std::array<const char*, 5> p = {"Wrong answer", "That's not right", "Sorry, my friend.",
                                                 "You missed that one", "That one's hard"};
    return p[static_cast<std::size_t>(std::clamp(n, 1, 5) - 1)];
}

std::string WrongSentence(int n, bool lastTry)
{
    n = wrongNumber(n, lastTry);
    static const std::array<const char*, 5> p = {"Wrong answer.", "That's not right.", "Sorry, my friend.",
                                                 "You missed that one.", "That one's hard."};
    return p[static_cast<std::size_t>(std::clamp(n, 1, 5) - 1)];
}

std::string instructionLine(int choicesType, const std::string& prompt)
{
    // Only 1 and 0 are known; any other value returns the error text as the instruction line.
    if (choicesType == 1)
        return "Choose " + prompt;
    if (choicesType == 0)
        return "Type " + prompt + " and press <ENTER>";
    return "Error in DisplayPrompt: invalid ChoicesType";
}

std::string relationPhrase(const std::string& fileStem, int relationNumber)
{
    // Only the first three characters, lower-cased, choose the kind. A stem shorter than three
    // characters matches no kind and is returned as it is.
    const std::string kind = lowerCase(fileStem.substr(0, 3), LetterCase::InLocale);
    if (kind == "hom") {
        // Homophone stems map relation numbers 11 to 15 to a phrase; any other number returns the
        // stem.
        switch (relationNumber) {
        case 11:
        case 12:
            return "sounds like...";
        case 13:
            return "which sounds like...";
        case 14:
            return "sounds like the word for :";
        case 15:
            return "which sounds like the word for:";
        default:
            return fileStem;
        }
    }
    if (kind == "syn")
        return "is like";
    if (kind == "ant")
        return "is the opposite of";
    return fileStem;
}

double feedbackFontPoints(const std::string& text)
{
    // By character count: 10 characters give 36 points, 15 give 26, 40 give 22, and anything
    // longer gives 13.5.
    if (text.size() < 11)
        return 36;
    if (text.size() < 16)
        return 26;
    if (text.size() < 41)
        return 22;
    return 13.5;
}

} // namespace tutor
