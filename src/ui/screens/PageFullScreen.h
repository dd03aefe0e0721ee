#pragma once

#include <QDialog>

class QImage;
class QPushButton;

namespace tutor::ui {

class PageView;

// A cue picture over the whole screen until Escape (or its button) closes it. It is panned
// as in the exercise screen and can be zoomed further here: the wheel with Ctrl, + and -.
class PageFullScreen : public QDialog {
    Q_OBJECT
public:
    explicit PageFullScreen(QWidget* parent = nullptr);
    void showPicture(const QImage& picture, double zoom);
    PageView* view() const { return m_view; }
    QPushButton* closeButton() const { return m_close; }

private:
    PageView* m_view = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace tutor::ui
