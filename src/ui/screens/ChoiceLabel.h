#pragma once

#include <QLabel>
#include <QPoint>

namespace tutor::ui {

// A choice of a multiple-choice exercise (lblChoices): forwards clicks, double-clicks and
// pointer movement (a repeated report at the same position is dropped).
class ChoiceLabel : public QLabel {
    Q_OBJECT
public:
    explicit ChoiceLabel(int index, QWidget* parent = nullptr);
    int index() const { return m_index; }

signals:
    void clicked(int index);
    void doubleClicked(int index);
    void hovered(int index);
    void speakRequested(int index); // right-click: say the choice aloud

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_index;
    QPoint m_lastPos{-1, -1};
};

} // namespace tutor::ui
