#pragma once

#include <QLabel>
#include <QString>

namespace tutor::ui {

// A one-line label for text that may be far longer than a window is wide (a title with a
// client's name in it): it shows what fits, with "…" where the rest was left out, and never
// asks its window to grow past the screen. The whole text is its tool tip and the name a screen
// reader reads.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }
    bool isElided() const { return text() != m_full; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_full;
};

// A name for a window's title bar: at most maxCharacters, the middle left out of a longer one.
QString elidedForTitle(const QString& name, int maxCharacters = 60);

} // namespace tutor::ui
