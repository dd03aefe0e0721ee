#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <string>

class QWidget;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

class frmBMsg;

// Bmsg_Display: the message box driven by an option string ("Top=.5;Left=.25;modal=1;
// expiration=10;ok=YES;cancel=NO;fontsize=VERY LARGE;image=..."). One box for the program.
class BMsgDisplay {
public:
    explicit BMsgDisplay(SystemMessages& messages, QWidget* parent = nullptr);
    ~BMsgDisplay();
    BMsgDisplay(const BMsgDisplay&) = delete;
    BMsgDisplay& operator=(const BMsgDisplay&) = delete;

    // Shows the box. A modal box returns its result when closed (0 none, 1 OK, 2 Cancel);
    // a non-modal one returns 0 at once and stays up. leastPoints: the text of the screen it
    // opens over, which the message's text is never smaller than.
    std::int16_t Bmsg_Display(const std::string& message, const std::string& options, const std::string& title,
                              double leastPoints = 0);

    // The result of the last box (its buttons set it after a non-modal call returned).
    int result() const;
    frmBMsg* form(); // created on first use

private:
    SystemMessages& m_messages;
    QPointer<QWidget> m_parent;
    QPointer<frmBMsg> m_form;
};

} // namespace tutor::ui
