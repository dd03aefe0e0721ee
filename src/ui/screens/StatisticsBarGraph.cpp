/*
 * Draws one results bar: a grey bordered track, and inside it a blue gradient fill whose width is
 * the clamped percent's share of the inner width. The bar repaints whenever the percent changes.
 */
#include "ui/screens/StatisticsBarGraph.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tutor::ui {

StatisticsBarGraph::StatisticsBarGraph(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(160, 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void StatisticsBarGraph::setPercent(int percent)
{
    // Values outside 0..100 are clamped, so 130 draws a full bar and -5 an empty one. The
    // accessible description reports the clamped figure.
    m_percent = std::clamp(percent, 0, 100);
    setAccessibleDescription(QStringLiteral("%1%").arg(m_percent));
    update();
}

int StatisticsBarGraph::filledWidth() const
{
    // Two pixels are left for the track's border. Integer division rounds down: a 162-pixel widget
    // at 50 percent fills 160*50/100 = 80 pixels.
    return (width() - 2) * m_percent / 100;
}

void StatisticsBarGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect track = rect().adjusted(0, 2, -1, -3);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRect(track);
    // At zero only the empty track is drawn.
    if (m_percent <= 0)
        return;
    QRect bar = track.adjusted(1, 1, 0, 0);
    bar.setWidth(filledWidth());
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, QColor(0x4c, 0x9b, 0xe8));
    fill.setColorAt(1, QColor(0x1f, 0x5f, 0xb0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(bar);
}

} // namespace tutor::ui
