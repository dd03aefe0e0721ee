/*
 * Builds the text of a lesson's instructions screen from an InstructionInputs. Five helpers each
 * return a block of lines, possibly empty, for memory training, answering, the story's reading
 * cursor, word relations and hints. instructionLines appends those blocks in that fixed order and
 * adds a closing exit line, with addBlock putting one empty line between non-empty blocks.
 * instructionText joins the same lines with "\r\n". The helpers read only the inputs and their
 * module profile.
 */
#include "guidance/InstructionText.h"

namespace tutor {

namespace {

using Lines = std::vector<std::string>;

// Appends a block after one empty separator line. Empty blocks are skipped so separators never
// double: blocks A (2 lines), empty, B (1 line) give A0, A1, "", B0. The first block gets no
// leading blank because out is still empty.
void addBlock(Lines& out, const Lines& block)
{
    if (block.empty())
        return;
    if (!out.empty())
        out.emplace_back();
    out.insert(out.end(), block.begin(), block.end());
}

Lines memoryBlock(const InstructionInputs& in)
{
    const MemoryInstructions kind = in.module.memoryInstructions();
    // A negative time means memory training is off. The block is also dropped when the module
    // gives no memory instructions, whatever the time.
    if (in.timeToDisplayPrompt < 0 || kind == MemoryInstructions::None)
        return {};
    const int n = in.timeToDisplayPrompt;
    Lines b{"M E M O R Y   E X E R C I S E   Instructions"};
    if (kind == MemoryInstructions::ReadText) {
        b.push_back("1.  Read the text.");
        b.push_back("2.  When ready to respond click the center of the screen");
        b.push_back("    or press the <SPACE BAR> key.");
        // A time of 0 waits for the patient, so the countdown line appears only for positive
        // seconds; 5 gives "...automatically in 5 seconds)".
        if (n > 0)
            b.push_back("(Or text will disappear automatically in " + std::to_string(n) + " seconds)");
        b.push_back("3.  Then, text will disappear and you will answer question from memory");
    } else {
        b.push_back("1.  Look at text or picture above.");
        b.push_back("2.  When ready to respond, click the center of the screen");
        b.push_back("  or press the <ENTER> or <SPACE BAR> key.");
        if (n > 0)
            b.push_back("(or text will disappear automatically in " + std::to_string(n) + " seconds)");
        b.push_back("3.  Then, it will disappear and you will answer from memory");
    }
    return b;
}

Lines answerBlock(const InstructionInputs& in)
{
    // Exactly one of the two pairs is returned, so this block is never empty.
    if (!in.multipleChoice)
        return {"Type the answer into the box in the middle of the screen.", "Press <Enter> after you type your answer"};
    return {"Press the <Space Bar> or the Down arrow key to move between the choices",
            "Press <Enter> when the correct choice is highlighted"};
}

Lines storyBlock(const InstructionInputs& in)
{
    if (!in.module.hasReadingCursor())
        return {};
    return {"Scroll the text with the <PageDown> and <PageUp> keys or the screen buttons.", "READING CURSOR helps you read",
            "The reading cursor highlights one word of story text at a time, to visually assist reading",
            "The left and right arrow keys move the reading cursor backward and forward"};
}

Lines relationBlock(const InstructionInputs& in)
{
    if (!in.module.explainsWordRelations())
        return {};
    // The relation number picks the text: 1–4 antonyms, 5–10 synonyms, 11–15 the homonym variants
    // below. Any other number, including the default 0, falls through to the bare homonym
    // definition at the end.
    const int r = in.relation;
    if (r >= 1 && r <= 4)
        return {"ANTONYMS are words that have OPPOSITE meanings, such as SMALL and LARGE."};
    if (r >= 5 && r <= 10)
        return {"SYNONYMS are words that have the same (or nearly the same) meaning, such as NICE and FRIENDLY.  "
                "Another pair of synonyms:  BIG is like LARGE"};
    const std::string homonyms = "HOMONYMS are words which sound alike, but have different meanings.  "
                                 "Sometimes they are spelled differently.  ";
    // Only the 11 and 12 text uses this verb; 13–15 always say "Choose" or describe a definition.
    const std::string verb = in.multipleChoice ? "choose" : "type";
    if (r == 11 || r == 12)
        return {homonyms + "For each word, " + verb + " a word which sounds the same, but is spelled differently"};
    if (r == 13)
        return {homonyms + "For each exercise, a definition is given.  Think of a word that fits the definition.  "
                           "Choose the answer which sounds the same as the defined word, but is spelled differently.",
                "E X A M P L E", " The opposite of buy is ____", "     1. Eyes", "     2. Brakes", "     3. Bird",
                "     4. Cell", "     ", "     CORRECT ANSWER is #4, because 'the opposite of buy' is SELL,",
                "     which sounds like 'CELL'"};
    if (r == 14)
        return {homonyms + "For each exercise, a word is given.  Think of a homonym for that word, and then think of "
                           "a definition for that homonym.",
                "E X A M P L E", " 'SELL' sounds like the word for:",
                "     1. A part of the body which sees  (Answer: EYES)",
                "     2. A locked room in a jail        (Answer: CELL)",
                "     3. What makes a car stop          (Answer: BRAKES)",
                "     4. An animal with wings           (Answer: BIRD)", "     ",
                "     CORRECT ANSWER is #2, because 'A locked room in a jail' is a CELL',", "     which sounds like 'SELL'"};
    if (r == 15)
        return {homonyms + "For each exercise, a definition is given.  Think of a word that fits the definition.  "
                           "Then think of a homonym for that word.  Choose the definition for that homonym",
                "E X A M P L E", "The opposite of buy is ____, which sounds like the word for:",
                "     1. An animal with wings          (Answer: BIRD)",
                "     2. What makes a car stop         (Answer: BRAKES)",
                "     3. A locked room in a jail       (Answer: CELL) ",
                "     4. A part of the body which sees  (Answer: EYES)", "     ",
                "     CORRECT ANSWER is #3, because 'A locked room in a jail' is a CELL',",
                "     and CELL is a homonym for SELL, which is a word for 'the opposite of buy'"};
    return {homonyms};
}

Lines hintBlock(const InstructionInputs& in)
{
    if (!in.module.explainsHints())
        return {};
    // Each hint line is checked on its own. The F2 and F3 lines also need the spoken-content
    // variant, so with nothing visible the block comes back empty and addBlock drops it.
    Lines b;
    if (in.writtenHintVisible)
        b.push_back("Press the Down arrow key if you need to view a HINT for help.");
    if (in.plus && in.spokenHintVisible)
        b.push_back("Press <F2> to hear a sentence hint");
    if (in.plus && in.spokenAnswerVisible)
        b.push_back("Press <F3> to hear the answer");
    return b;
}

} // namespace

std::vector<std::string> instructionLines(const InstructionInputs& in)
{
    Lines out;
    addBlock(out, memoryBlock(in));
    addBlock(out, answerBlock(in));
    addBlock(out, storyBlock(in));
    addBlock(out, relationBlock(in));
    addBlock(out, hintBlock(in));
    // The exit line is always present and last, so instructionLines never returns an empty list.
    addBlock(out, {"To EXIT LESSON: click 'Exit Lesson' in the menu at the top of the screen, or press the <ESC> key."});
    return out;
}

std::string instructionText(const InstructionInputs& in)
{
    std::string text;
    const Lines lines = instructionLines(in);
    // A break goes before every line but the first, so the text has no trailing break: {"a", "",
    // "b"} becomes "a\r\n\r\nb".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    return text;
}

} // namespace tutor
