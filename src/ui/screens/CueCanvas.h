#pragma once

#include <string>
#include <vector>

#include <QFont>
#include <QWidget>

#include "engine/ExerciseView.h"

namespace tutor::ui {

// picDisplayBox: the cue text printed at the normal or the large size. When the box or its
// font changes size (the window was resized), the cue is laid out again by the same rule, so
// the choice of size and the split are made for the text as it is drawn now.
class CueCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CueCanvas(QWidget* parent = nullptr);
    void setLayoutToPrint(const CueLayout& layout);
    void clear();
    QFont cueFont(bool large) const;
    TextSize measure(const std::string& text, bool large) const;
    const CueLayout& printed() const { return m_layout; }
    QString printedText() const;
    // Where the cue's text is drawn (empty when there is none), in the canvas's coordinates.
    QRect printedRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();

    CueLayout m_layout;
    std::string m_cue; // the cue the layout prints, whole
};

// picCues: the list hint, two columns, the answer bold blue when marked.
class ListHintCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ListHintCanvas(QWidget* parent = nullptr);
    void setEntries(const std::vector<ListHintEntry>& entries, double points);
    const std::vector<ListHintEntry>& entries() const { return m_entries; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ListHintEntry> m_entries;
    double m_points = 20;
};

} // namespace tutor::ui
