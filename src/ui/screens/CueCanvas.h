#pragma once

#include <vector>

#include <QFont>
#include <QWidget>

#include "engine/ExerciseView.h"

namespace tutor {

// picDisplayBox: the cue text printed at the normal or the large size.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CueLayout m_layout;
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

} // namespace tutor
