#pragma once

#include <string>

namespace tutor {

class SystemMessages;
class WhHintView;

// The WH hint after a wrong answer: level bit 1 explains the question word ("who means a
// person"), bit 2 names the answer ("person is anna"); level 0 hides the picture.
class WhHint {
public:
    WhHint(WhHintView& view, SystemMessages& messages);

    void wh_Hint(int level, int type, const std::string& answer);
    void wh_display(const std::string& text);

private:
    WhHintView& m_view;
    SystemMessages& m_messages;
};

} // namespace tutor
