#pragma once

#include <QDialog>

#include <functional>

#include "guidance/InstructionText.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tutor {

class SystemMessages;

} // namespace tutor

namespace tutor::ui {

class Tooltips;

// The instructions shown before a lesson (or from the lesson's menu): the text is built for
// the lesson at hand when the screen is activated.
class frmInstructions : public QDialog {
    Q_OBJECT
public:
    // displayInstructions is the option "Display Instructions", held while the program runs;
    // help opens the help file.
    frmInstructions(SystemMessages& messages, bool& displayInstructions, std::function<void()> help,
                    Tooltips* hints = nullptr, QWidget* parent = nullptr);

    void setInputs(const InstructionInputs& inputs) { m_inputs = inputs; }

    QLabel* lblInstructions = nullptr;
    QCheckBox* chk3dDisplayInstructions = nullptr;
    QPushButton* Cmd3dToolBar[2] = {nullptr, nullptr};

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void activate();

    SystemMessages& m_messages;
    bool& m_displayInstructions;
    std::function<void()> m_help;
    InstructionInputs m_inputs;
};

} // namespace tutor::ui
