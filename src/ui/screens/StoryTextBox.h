#pragma once

#include <string>
#include <vector>

#include <QPlainTextEdit>

#include "engine/StoryView.h"

namespace tutor::ui {

// txtDisplay: the story of a story lesson, shown read-only inside the cue area. It never
// takes the keyboard focus, so keys reach the exercise screen; the reading cursor's word is
// painted in the highlight colours. Positions are byte offsets into the story text (a CR LF
// pair is one line end in the box).
//
// The box is drawn at the story font (its design font) times the screen's font factor. The
// page arithmetic keeps the line height it measured once, so both heights are reported in
// lines of the design font: the box height is counted in the lines it shows now, times the
// design line height. A page stays a page whatever the window does to the font.
class StoryTextBox : public QPlainTextEdit, public StoryView {
    Q_OBJECT
public:
    explicit StoryTextBox(QWidget* parent = nullptr);

    void setStoryText(const std::string& text) override;
    std::string storyText() const override;
    int selectionStart() const override;
    int selectionLength() const override;
    void selectStoryText(int start, int length) override;
    double storyBoxHeight() const override;
    double measureLineHeight() override;
    bool scrollLines(int lines) override;
    std::string storyFontName() const override;
    int storyFontSize() const override;
    void setStoryFont(const std::string& name, int size) override;

    // The text highlighted now, as the box shows it.
    QString highlightedText() const;
    // Where the highlighted text is drawn, in the viewport's coordinates (empty: none shown).
    QRect highlightedRect() const;
    // The first visible line (for tests and page checks).
    int topLine() const;

    // Shows the design font times factor from now on.
    void setFontScale(double factor);
    // The story font as chosen, before the screen's scale.
    QFont designFont() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int docPosition(int byteOffset) const;
    void captureDesignFont();

    std::string m_text;
    std::vector<int> m_docPos; // byte offset -> position in the document; one past the end too
    int m_start = 0;
    int m_length = 0;
    QFont m_designFont;
    bool m_hasDesignFont = false;
    double m_scale = 1.0;
};

} // namespace tutor::ui
