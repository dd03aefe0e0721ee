#include "ui/screens/ChoiceLabel.h"

#include <QMouseEvent>

namespace tutor::ui {

namespace {

// Where the pointer was last seen moving over any choice, in screen coordinates. A press there
// is a pointer that has rested since: it may rest on a choice that came up under it with the
// next exercise, and that choice never heard it arrive.
QPointF g_lastMove(-1e9, -1e9);

} // namespace

ChoiceLabel::ChoiceLabel(int index, QWidget* parent)
    : QLabel(parent)
    , m_index(index)
{
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void ChoiceLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A click chooses the choice under the pointer: one the pointer rests on without having
        // moved onto it is pointed at first, as a move onto it would have.
        if (event->globalPosition() == g_lastMove)
            emit hovered(m_index);
        emit clicked(m_index);
    } else if (event->button() == Qt::RightButton)
        emit speakRequested(m_index);
}

void ChoiceLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}

void ChoiceLabel::mouseMoveEvent(QMouseEvent* event)
{
    g_lastMove = event->globalPosition();
    const QPoint pos = event->position().toPoint();
    if (pos == m_lastPos)
        return;
    m_lastPos = pos;
    emit hovered(m_index);
}

} // namespace tutor::ui
