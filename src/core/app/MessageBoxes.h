#pragma once

#include <string>

namespace tutor {

// Message-box style numbers: buttons + icon + default button, added together.
enum MsgStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a message box and waits for the answer. The program answers with Qt message
// boxes; tests answer with a scripted fake.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual int show(const std::string& text, int style, const std::string& title) = 0;
    // A one-line text question (the placeholder character, a client name). Returns false on Cancel.
    virtual bool ask(const std::string& prompt, const std::string& title, std::string& answer) = 0;
};

} // namespace tutor
