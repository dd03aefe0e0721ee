#pragma once

#include "app/MessageBoxes.h"

class QWidget;

namespace tutor::ui {

// Answers the core's message boxes with Qt's, honouring the style number's buttons, icon
// and default button.
class QtMessageBoxes final : public MessageBoxes {
public:
    int show(const std::string& text, int style, const std::string& title) override;
    bool ask(const std::string& prompt, const std::string& title, std::string& answer) override;

    // The title used when a box has none.
    void setDefaultTitle(const std::string& title) { m_defaultTitle = title; }

private:
    std::string m_defaultTitle;
};

} // namespace tutor::ui
