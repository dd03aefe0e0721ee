#pragma once

#include <QWidget>

namespace tutor::ui {

// One bar of the results graph: filled in proportion to a row's percent (0..100).
class StatisticsBarGraph : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsBarGraph(QWidget* parent = nullptr);

    void setPercent(int percent);
    int percent() const { return m_percent; }
    // The width of the filled part for the current size.
    int filledWidth() const;

    QSize sizeHint() const override { return {320, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_percent = 0;
};

} // namespace tutor::ui
