#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace tutor::ui {

// The start-up window: the product title and a status line. It unloads itself two
// seconds after the main menu shows; closed by the user before that, it ends the program.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(const QString& productTitle, QWidget* parent = nullptr);

    void setStatus(const QString& text);
    // Arms tmrUnload (2000 ms).
    // Unloads the splash after `ms` (two seconds by default: long enough to read it).
    void startUnloadTimer(int ms = 2000);
    // Called when the user closes the window himself; the program ends at once.
    void setOnUserClose(std::function<void()> onUserClose) { m_onUserClose = std::move(onUserClose); }
    // Trace hook for the unload.
    void setOnUnload(std::function<void()> onUnload) { m_onUnload = std::move(onUnload); }

    QLabel* statusLabel() const { return m_status; }
    QTimer* tmrUnload() const { return m_tmrUnload; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_status = nullptr;
    QTimer* m_tmrUnload = nullptr;
    bool m_closingByProgram = false;
    std::function<void()> m_onUserClose;
    std::function<void()> m_onUnload;
};

} // namespace tutor::ui
