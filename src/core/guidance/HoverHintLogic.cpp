/*
 * Keeps the hover-hint state and answers each event from the view with the Actions to carry out.
 * m_window is the window the hint belongs to, and m_captured tells whether the pointer is being
 * watched. m_recent marks a short spell after a hint was left, during which the next request shows
 * at once. The usual path is request, then showTimerFired, which shows the text. pointerMoved off
 * the window hides the hint and starts the recent timer, and a button press or the destroy timer
 * ends it.
 */
#include "guidance/HoverHintLogic.h"

namespace tutor {

HoverHintLogic::Actions HoverHintLogic::request(std::string_view text, WindowId windowUnderPointer,
                                                bool mouseButtonDown)
{
    Actions a;
    // A repeat request from the same window is ignored, so a hint already under way is not
    // restarted.
    if (mouseButtonDown || windowUnderPointer == m_window) {
        a.ignored = true;
        return a;
    }
    m_captured = true;
    a.capture = true;
    m_text = std::string(text);
    m_window = windowUnderPointer;
    // Just after leaving another hint, the show delay is skipped.
    if (m_recent) {
        m_recent = false;
        m_shownText = m_text.empty() ? kNoHelp : m_text;
        m_visible = true;
        a.showNow = true;
    } else {
        a.startShowTimer = true;
    }
    a.stopRecentTimer = true;
    a.startDestroyTimer = true;
    return a;
}

HoverHintLogic::Actions HoverHintLogic::showTimerFired(WindowId windowUnderPointer)
{
    Actions a;
    a.stopShowTimer = true;
    // The pointer must still be on the requesting window; otherwise the request lapses unseen.
    if (windowUnderPointer == m_window && m_window != 0) {
        m_shownText = m_text.empty() ? kNoHelp : m_text;
        m_visible = true;
        a.showNow = true;
    } else {
        m_captured = false;
        m_window = 0;
        a.release = true;
    }
    return a;
}

HoverHintLogic::Actions HoverHintLogic::pointerMoved(WindowId windowUnderPointer)
{
    Actions a;
    if (!m_captured || windowUnderPointer == m_window) {
        a.ignored = true;
        return a;
    }
    m_captured = false;
    m_visible = false;
    m_window = 0;
    m_recent = true;
    a.release = true;
    a.stopShowTimer = true;
    a.hide = true;
    a.startRecentTimer = true;
    return a;
}

HoverHintLogic::Actions HoverHintLogic::recentTimerFired()
{
    m_recent = false;
    Actions a;
    a.stopRecentTimer = true;
    return a;
}

HoverHintLogic::Actions HoverHintLogic::buttonPressed()
{
    Actions a;
    // With nothing captured or shown, the press is left to the window.
    if (!m_captured && !m_visible) {
        a.ignored = true;
        return a;
    }
    m_captured = false;
    m_visible = false;
    m_window = 0;
    a.release = true;
    a.stopShowTimer = true;
    a.hide = true;
    a.passClickOn = true;
    return a;
}

HoverHintLogic::Actions HoverHintLogic::destroyTimerFired()
{
    // Ends everything whatever the state, and also closes the hint window.
    m_captured = false;
    m_visible = false;
    m_window = 0;
    Actions a;
    a.release = true;
    a.stopShowTimer = true;
    a.hide = true;
    a.close = true;
    return a;
}

} // namespace tutor
