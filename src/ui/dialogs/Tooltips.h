#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "guidance/HoverHintLogic.h"

class QLabel;
class QCheckBox;
class QLineEdit;
class QTimer;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The hover-hint window: a one-line help text beside the pointer when it rests on a control.
// Controls ask through setHoverHint(); a request waits 750 ms, comes at once within 250 ms of
// leaving the previous control, is ignored with a mouse button down, and the window closes
// 10 s after the last request. A click while the hint is up hides it; the click itself still
// reaches the control under the pointer.
class Tooltips : public QWidget {
    Q_OBJECT
public:
    explicit Tooltips(SystemMessages* messages = nullptr);
    ~Tooltips() override;

    // Called from a control's mouse-move handler with that control's hint text.
    void request(const QString& text);
    // The same with the window under the pointer and the button state given (tests, and
    // callers that already know them).
    void request(const QString& text, QWidget* windowUnderPointer, bool mouseButtonDown);
    // A control given its hint by setHoverHint asks for it (the pointer entered or moved).
    void requestFor(QWidget* control);
    // A hint belongs to the control that asked for it: when that control is hidden or
    // destroyed, its hint (shown or still waiting) goes too. Other controls leave it alone.
    void controlGone(const QObject* control);

    const HoverHintLogic& logic() const { return m_logic; }

    QLineEdit* txtTooltip = nullptr; // the request, as text
    QLabel* txtHelp = nullptr;       // what is shown
    QCheckBox* chkMouseRelative = nullptr;
    QTimer* timShowHelp = nullptr;
    QTimer* timRecentHelp = nullptr;
    QTimer* tmrDestroy = nullptr;

    // For tests: the pointer's window as this window sees it (null: ask the platform).
    void setPointerWindowSource(std::function<QWidget*()> source) { m_pointerWindow = std::move(source); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Passes a request to the rules; false when they ignored it.
    bool taken(const QString& text, QWidget* window, bool mouseButtonDown);
    void apply(const HoverHintLogic::Actions& a);
    void showHint();
    QWidget* windowUnderPointer() const;

    SystemMessages* m_messages;
    HoverHintLogic m_logic;
    bool m_filtering = false;
    std::function<QWidget*()> m_pointerWindow;
    const QObject* m_owner = nullptr; // compared only, never used: it may be gone
};

// Gives a control its hover hint, shown through hints (one Tooltips for the program).
void setHoverHint(QWidget* control, const QString& text, Tooltips* hints);

} // namespace tutor::ui
