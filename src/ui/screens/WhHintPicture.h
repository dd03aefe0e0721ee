#pragma once

#include <vector>

#include <QWidget>

#include "engine/WhHintView.h"

namespace tutor::ui {

// picWhHint: the WH hint, each line printed centred, its pieces alternating between the
// normal style and an emphasised one (bold, larger, dark blue).
class WhHintPicture : public QWidget, public WhHintView {
    Q_OBJECT
public:
    explicit WhHintPicture(QWidget* parent = nullptr);

    void clearWhHint() override;
    void setWhHintVisible(bool visible) override;
    void printWhHintLine(const std::vector<WhSegment>& segments) override;

    const std::vector<std::vector<WhSegment>>& printedLines() const { return m_lines; }
    QFont emphasisedFont() const;
    // Left edge of a printed line (pixels), as drawn.
    int lineLeft(int line) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineWidth(const std::vector<WhSegment>& segments) const;

    std::vector<std::vector<WhSegment>> m_lines;
};

} // namespace tutor::ui
