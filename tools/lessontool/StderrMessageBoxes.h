#pragma once

#include <string>

#include "app/MessageBoxes.h"

namespace tutor {

// Message boxes for a command-line tool: each box is a line on standard error, answered
// with OK (Yes for Yes/No boxes); questions are answered with Cancel.
class StderrMessageBoxes : public MessageBoxes {
public:
    int show(const std::string& text, int style, const std::string& title) override;
    bool ask(const std::string& prompt, const std::string& title, std::string& answer) override;

    // True once any box was shown.
    bool anyShown() const { return m_shown; }

private:
    bool m_shown = false;
};

} // namespace tutor
