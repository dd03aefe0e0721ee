#include "ui/screens/PageView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tutor::ui {

namespace {

constexpr int kMargin = 2; // each side: the picture never touches the frame
constexpr double kMaxFreeZoom = 4.0;

} // namespace

PageView::PageView(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName("pnlPage");
    setAccessibleName("Printed page: click it to see it full screen; when it is larger than its place, "
                      "drag it or use the arrow keys to move over it");
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    // Paper white around the page, as the rest of the cue area (the screen's style sheet
    // would paint it grey otherwise).
    viewport()->setObjectName("pnlPageViewport");
    viewport()->setStyleSheet("QWidget#pnlPageViewport { background: white; }");
    m_label = new QLabel;
    m_label->setObjectName("Image1");
    m_label->setAccessibleName("Exercise picture");
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(m_label);
}

void PageView::setPicture(const QImage& picture)
{
    if (picture.isNull()) {
        clearPicture(); // never the last picture under a new name
        return;
    }
    m_picture = picture;
    m_drawnScale = 0;
    refit();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void PageView::clearPicture()
{
    m_picture = QImage();
    m_label->clear();
    m_label->resize(0, 0);
    m_drawnScale = 0;
    setCursorForState();
}

void PageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, 1.0, kMaxFreeZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    refit();
}

void PageView::setMaximumFitScale(double scale)
{
    m_maxFit = scale;
    refit();
}

void PageView::setLeastFitScale(double scale)
{
    m_leastFit = scale;
    refit();
}

QRect PageView::pictureRect() const
{
    return QRect(m_label->mapTo(viewport(), QPoint()), m_label->size());
}

bool PageView::canPan() const
{
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void PageView::refit()
{
    if (m_picture.isNull())
        return;
    // The room without scroll bars: fitted whole, the picture needs none, and the fit does
    // not change when they come and go.
    const QSize room = maximumViewportSize() - QSize(2 * kMargin, 2 * kMargin);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    double fit = std::min({static_cast<double>(room.width()) / m_picture.width(),
                           static_cast<double>(room.height()) / m_picture.height(), m_maxFit});
    if (fit < m_leastFit) {
        // Whole, the page would be too small to read: as wide as the view beside a scroll bar,
        // and never below the least scale (then it scrolls both ways).
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const double acrossWidth = static_cast<double>(room.width() - bar) / m_picture.width();
        fit = std::max(m_leastFit, std::min(acrossWidth, m_maxFit));
    }
    m_scale = fit * m_zoom;
    // Fitted whole, a pixel less rather than a scroll bar; scrolling anyway, never under the
    // least scale.
    const auto round = [scrolls = fit <= m_leastFit](double v) { return scrolls ? std::ceil(v) : std::floor(v); };
    const QSize size(std::max(1, static_cast<int>(round(m_picture.width() * m_scale))),
                     std::max(1, static_cast<int>(round(m_picture.height() * m_scale))));
    if (size == m_label->size() && m_drawnScale == m_scale)
        return;

    // Keep the point at the middle of the view where it is on the picture.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const QSize old = m_label->size();
    const double cx = old.width() > 0 ? (h->value() + viewport()->width() / 2.0) / old.width() : 0.5;
    const double cy = old.height() > 0 ? (v->value() + viewport()->height() / 2.0) / old.height() : 0.5;

    m_label->setPixmap(QPixmap::fromImage(
        m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_label->resize(size);
    m_drawnScale = m_scale;
    h->setValue(static_cast<int>(cx * size.width() - viewport()->width() / 2.0));
    v->setValue(static_cast<int>(cy * size.height() - viewport()->height() / 2.0));
    setCursorForState();
}

void PageView::setCursorForState()
{
    if (m_picture.isNull())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(canPan() ? Qt::OpenHandCursor : Qt::PointingHandCursor);
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    refit();
    setCursorForState();
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    if (m_freeZoom) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            setZoom(m_zoom * 1.25);
            return;
        case Qt::Key_Minus:
            setZoom(m_zoom / 1.25);
            return;
        case Qt::Key_0:
            setZoom(1.0);
            return;
        default:
            break;
        }
    }
    // Keys move over the picture only when there is somewhere to go; otherwise they go on to
    // the screen, which gives them their lesson meaning.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (v->maximum() > 0 && event->modifiers() == Qt::NoModifier) {
            QScrollArea::keyPressEvent(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (h->maximum() > 0 && event->modifiers() == Qt::NoModifier) {
            QScrollArea::keyPressEvent(event);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (canPan()) {
            const bool home = event->key() == Qt::Key_Home;
            v->setValue(home ? 0 : v->maximum());
            h->setValue(home ? 0 : h->maximum());
            return;
        }
        break;
    default:
        break;
    }
    event->ignore();
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_freeZoom && event->angleDelta().y() != 0) {
            setZoom(event->angleDelta().y() > 0 ? m_zoom * 1.25 : m_zoom / 1.25);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    QScrollArea::wheelEvent(event);
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_picture.isNull()) {
        QScrollArea::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->position().toPoint();
    m_scrollAtPress = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    event->accept();
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        QScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint moved = event->position().toPoint() - m_pressAt;
    if (!m_dragging && moved.manhattanLength() >= QApplication::startDragDistance() && canPan()) {
        m_dragging = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    if (m_dragging) {
        horizontalScrollBar()->setValue(m_scrollAtPress.x() - moved.x());
        verticalScrollBar()->setValue(m_scrollAtPress.y() - moved.y());
    }
    event->accept();
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QScrollArea::mouseReleaseEvent(event);
        return;
    }
    const bool click = !m_dragging &&
                       (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance();
    m_pressed = false;
    m_dragging = false;
    setCursorForState();
    event->accept();
    if (click)
        emit clicked();
}

} // namespace tutor::ui
