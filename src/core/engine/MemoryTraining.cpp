#include "engine/MemoryTraining.h"

#include <algorithm>

#include "engine/ExerciseView.h"
#include "engine/MemoryCoverView.h"

namespace tutor {

namespace {

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

} // namespace

MemoryTraining::MemoryTraining(MemoryCoverView& cover)
    : m_cover(cover)
{
}

std::string MemoryTraining::readingInstructions()
{
    return "\r\n\r\n\r\nWhen ready,\r\nclick here or press the <Enter> or <Space Bar> key";
}

void MemoryTraining::ShowMemoryInstructions(ExerciseView& view, const std::string& instructionLine)
{
    m_instructionLine = trimmed(instructionLine);
    view.setUserMessage("From memory you will: " + m_instructionLine);
    const ScreenRect cue = m_cover.cueAreaRect();
    ScreenRect answerArea;
    answerArea.top = cue.top + cue.height + 1;
    answerArea.left = 0;
    answerArea.width = m_cover.innerWidth();
    answerArea.height = std::max(0, m_cover.userMessageTop() - answerArea.top);
    m_cover.showMemoryCover(answerArea, kReadingCaption, readingInstructions());
}

void MemoryTraining::StartRecall(ExerciseView& view)
{
    view.setUserMessage("From memory: " + m_instructionLine);
    const ScreenRect cue = m_cover.cueAreaRect();
    m_cover.showMemoryCover({0, cue.top, m_cover.innerWidth(), cue.height}, kRecallCaption, "");
}

void MemoryTraining::ClearThePrompt(ExerciseView& view)
{
    view.clearCueText();
    view.clearPicture();
    // A repeat firing of the prompt timer must not overwrite feedback in the message line.
    if (inRecallPhase())
        return;
    StartRecall(view);
}

bool MemoryTraining::inReadingPhase() const
{
    return m_cover.memoryCoverVisible() && m_cover.memoryCoverTop() > m_cover.cueAreaRect().height / 2;
}

bool MemoryTraining::inRecallPhase() const
{
    return m_cover.memoryCoverVisible() && !inReadingPhase();
}

bool MemoryTraining::enterEndsReadingPhase(ExerciseView& view)
{
    if (!inReadingPhase())
        return false;
    StartRecall(view);
    return true;
}

} // namespace tutor
