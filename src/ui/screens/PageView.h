#pragma once

#include <QImage>
#include <QPoint>
#include <QScrollArea>

class QLabel;

namespace tutor::ui {

// A cue picture (in functional reading a printed page: a timetable, a bill, a label, a menu)
// shown as large as its place allows. At zoom 1 the whole picture is fitted into the view,
// again whenever the view changes size; a larger zoom enlarges it inside the view, which then
// scrolls: the mouse wheel, dragging the picture, and the arrow, Page and Home/End keys (while
// the view has the keyboard focus) move over it, so no edge is ever out of reach. A click that
// did not drag asks for the picture full screen (clicked()).
class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }

    // 1 fits the picture whole; 1.1 shows it a tenth larger than that, and so on.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // How far a small picture may be enlarged to fit (a picture is never blown up further,
    // it only gets blurred); zoom applies on top of this.
    void setMaximumFitScale(double scale);
    // The least scale a page is shown at as a whole: when fitting all of it would make it
    // smaller, it is fitted to the view's width instead (at least at this scale) and scrolls.
    void setLeastFitScale(double scale);
    // The wheel with Ctrl and the keys +, - and 0 change the zoom here (the full-screen view;
    // in the exercise screen the zoom belongs to the lesson's View menu).
    void setFreeZoom(bool on) { m_freeZoom = on; }

    // Screen pixels per picture pixel as drawn now.
    double scale() const { return m_scale; }
    // Where the picture is drawn, in the view's viewport coordinates.
    QRect pictureRect() const;
    // Image1: the label the picture is drawn in.
    QLabel* label() const { return m_label; }
    bool canPan() const;
    // The view takes the room its layout gives it; the picture is fitted to that, never the
    // other way round.
    QSize sizeHint() const override { return {320, 200}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refit();
    void setCursorForState();

    QLabel* m_label = nullptr;
    QImage m_picture;
    double m_zoom = 1.0;
    double m_maxFit = 1.5;
    double m_leastFit = 0;
    double m_scale = 1.0;
    bool m_freeZoom = false;
    QSize m_drawnFor; // the view size and picture size the present pixmap was made for
    double m_drawnScale = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
    QPoint m_scrollAtPress;
};

} // namespace tutor::ui
