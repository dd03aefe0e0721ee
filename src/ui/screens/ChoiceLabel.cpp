#include "ui/screens/ChoiceLabel.h"

#include <QMouseEvent>

namespace tutor::ui {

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
    if (event->button() == Qt::LeftButton)
        emit clicked(m_index);
    else if (event->button() == Qt::RightButton)
        emit speakRequested(m_index);
}

void ChoiceLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}

void ChoiceLabel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (pos == m_lastPos)
        return;
    m_lastPos = pos;
    emit hovered(m_index);
}

} // namespace tutor::ui
