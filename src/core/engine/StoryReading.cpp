/*
 * Drives the story box through StoryView. StoryDisplay prepares the text and resets the word
 * cursor. The cursor steps read the box's current selection and ask StoryCursor for the next or
 * previous word. Page scrolling turns the box height into a line count. Failures and warnings go
 * to the log through SysMsg and are not passed to the caller.
 */
#include "engine/StoryReading.h"

#include <exception>

#include "app/SystemMessages.h"
#include "engine/LessonSettings.h"
#include "engine/StoryPages.h"
#include "engine/StorySearch.h"
#include "engine/StorySentence.h"
#include "engine/StoryText.h"
#include "engine/StoryView.h"

namespace tutor {

StoryReading::StoryReading(StoryView& view, SystemMessages& messages)
    : m_view(view)
    , m_messages(messages)
{
}

void StoryReading::StoryDisplay(const std::string& story)
{
    try {
        // The debug flag goes to prepare; a paragraph warning from it is only logged.
        const StoryText prepared = StoryText::prepare(story, m_messages.gDebugMode());
        if (prepared.paragraphWarning)
            m_messages.SysMsg("Warning: file story contains <P> which will not be supported in the future", kLog);
        m_view.setStoryText(prepared.shown);
        // The caret goes to the top; the first cursor step highlights the first word.
        m_view.selectStoryText(0, 0);
        // The cursor walks prepared.walked while the box shows prepared.shown. An exception thrown
        // before this line leaves the old cursor in place.
        m_cursor = StoryCursor(prepared.walked);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in StoryDisplay : ") + e.what(), kLog);
    }
}

bool StoryReading::CursorNext()
{
    // The box's selection is the cursor state, so a selection made by hand is where the next step
    // starts.
    const auto next = m_cursor.CursorNext({m_view.selectionStart(), m_view.selectionLength()});
    if (!next)
        return false;
    // Through the end first, so the box scrolls the whole word into view.
    m_view.selectStoryText(next->start + next->length - 1, 0);
    m_view.selectStoryText(next->start, next->length);
    return true;
}

std::string StoryReading::sentenceAtCursor() const
{
    // An empty selection, as StoryDisplay leaves it, gives no sentence.
    if (m_view.selectionLength() <= 0)
        return {};
    return sentenceAt(m_view.storyText(), m_view.selectionStart());
}

void StoryReading::CursorBack()
{
    const auto back = m_cursor.CursorBack({m_view.selectionStart(), m_view.selectionLength()});
    if (!back)
        return;
    m_view.selectStoryText(back->start, back->length);
}

void StoryReading::ScrollPages(int pages)
{
    try {
        // The line height is measured once and kept until fontChosen resets it to 0.
        if (m_lineHeight <= 0)
            m_lineHeight = m_view.measureLineHeight();
        const int perPage = StoryPages::linesPerPage(m_view.storyBoxHeight(), m_lineHeight);
        const int lines = StoryPages::linesToScroll(perPage, pages);
        // A failed scroll is only logged, with the page count and the line count in the message.
        if (!m_view.scrollLines(lines))
            m_messages.SysMsg("Warning: scroll failed : Pages, lines=" + std::to_string(pages) + "-" +
                                  std::to_string(lines),
                              kLog);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in ScrollPages : ") + e.what(), kLog);
    }
}

bool StoryReading::HighlightSearchText(const std::string& text)
{
    return tutor::HighlightSearchText(m_view.storyText(), text,
                                      [this](int start, int length) { m_view.selectStoryText(start, length); });
}

bool StoryReading::storyKey(EngineKey key)
{
    switch (key) {
    // Forward keys count as handled even at the end of the story, where CursorNext changes
    // nothing.
    case EngineKey::Right:
    case EngineKey::Z:
    case EngineKey::F11:
        CursorNext();
        return true;
    case EngineKey::Left:
        CursorBack();
        return true;
    case EngineKey::PageDown:
        ScrollPages(+1);
        return true;
    case EngineKey::PageUp:
        ScrollPages(-1);
        return true;
    case EngineKey::Escape:
    case EngineKey::Enter:
    case EngineKey::Up:
    case EngineKey::Down:
    case EngineKey::Tab:
    case EngineKey::Space:
    case EngineKey::F2:
    case EngineKey::F3:
    case EngineKey::F5:
    case EngineKey::CtrlQ:
    case EngineKey::CtrlD:
    case EngineKey::CtrlN:
    case EngineKey::Other:
        return false;
    }
    return false;
}

void StoryReading::fontChosen(LessonSettings& settings, const std::string& name, int size)
{
    // An empty name or a size of zero or less changes nothing.
    if (name.empty() || size <= 0)
        return;
    m_view.setStoryFont(name, size);
    // A new font changes the page arithmetic.
    m_lineHeight = 0;
    // The size is saved before the name, and the name is not tried if that fails. Either failure
    // is only logged, and the new font stays applied.
    const bool saved = settings.save("Settings", "Fontsize", std::to_string(size)) &&
                       settings.save("Settings", "Fontname", name);
    if (!saved)
        m_messages.SysMsg("Warning: the story font could not be saved", kLog);
}

} // namespace tutor
