#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace tutor::ui {

// The option-string message box ("User Message"). Bmsg_Display (BMsgDisplay) fills and
// places it; the buttons and the expiry set the result: 0 closed without a button,
// 1 OK, 2 Cancel.
class frmBMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmBMsg(QWidget* parent = nullptr);

    static constexpr int kDesignLabelWidth = 420; // pixels
    static constexpr int kMargin = 14;
    static constexpr double kDesignFontPoints = 12; // readable for our users without asking

    int result() const { return m_result; }
    void resetResult() { m_result = 0; }

    QLabel* lblMsg = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* soundType = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* tmrCloseForm = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    int m_result = 0;
};

} // namespace tutor::ui
