#pragma once

#include <array>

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

// The choices' keyboard stand-in (Picture1): it holds the focus while the arrow keys move the
// highlight over the choices, and shows the choices to screen readers as a list whose items
// are the shown choices, each named by its text and placed ("2 of 4"). The item the
// highlight is on is the selected one, and the focused one while the list has the focus, so a
// reader speaks each choice as the arrows reach it.
class ChoiceList : public QWidget {
    Q_OBJECT
public:
    ChoiceList(const std::array<ChoiceLabel*, 4>& choices, QWidget* parent = nullptr);

    // The choice the highlight is on, -1 for none.
    void setCurrent(int index);
    int current() const { return m_current; }
    // The choices shown, in order (the first ones: the rest are hidden).
    int shownCount() const;
    // A choice's text changed: readers meet it as a new item.
    void choiceChanged(int index);
    ChoiceLabel* choice(int index) const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void tellFocus();

    std::array<ChoiceLabel*, 4> m_choices;
    int m_current = -1;
};

} // namespace tutor::ui
