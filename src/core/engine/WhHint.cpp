/*
 * Draws the WH hint picture from a level bit mask. It clears the picture, hides it for level 0,
 * and otherwise shows it and prints the question-word line, the answer line, or both. Exceptions
 * are caught and logged, not passed on.
 */
#include "engine/WhHint.h"

#include <exception>

#include "app/SystemMessages.h"
#include "engine/WhHintView.h"
#include "engine/WhQuestions.h"

namespace tutor {

WhHint::WhHint(WhHintView& view, SystemMessages& messages)
    : m_view(view)
    , m_messages(messages)
{
}

void WhHint::wh_Hint(int level, int type, const std::string& answer)
{
    try {
        m_view.clearWhHint();
        if (level == 0) {
            m_view.setWhHintVisible(false);
            return;
        }
        m_view.setWhHintVisible(true);
        // Level 3 prints both lines, the explanation first.
        if (level & 1)
            wh_display(WhQuestions::hintA(type));
        if (level & 2)
            wh_display(WhQuestions::hintB(type, answer));
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in wh_Hint : ") + e.what(), kLog);
    }
}

void WhHint::wh_display(const std::string& text)
{
    try {
        m_view.printWhHintLine(WhQuestions::displaySegments(text));
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in wh_display : ") + e.what(), kLog);
    }
}

} // namespace tutor
