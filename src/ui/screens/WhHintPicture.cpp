/*
 * Keeps the hint's lines as lists of text segments and paints them on every repaint, each line
 * centred, with emphasised segments in a bold font a quarter larger and a dark blue tone.
 * printWhHintLine appends a line and clearWhHint empties the list; both request a repaint.
 * lineLeft measures with the same fonts as painting, so its value matches where a line is drawn.
 */
#include "ui/screens/WhHintPicture.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "ui/platform/TextCodec.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

namespace {

const QColor kEmphasis(0x10, 0x30, 0x90);

} // namespace

WhHintPicture::WhHintPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("picWhHint");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, schemed(Qt::black, Qt::white).background);
    setPalette(p);
    QFont f = font();
    f.setPointSizeF(18);
    setFont(f);
}

QFont WhHintPicture::emphasisedFont() const
{
    QFont f = font();
    f.setBold(true);
    // An 18-point normal font gives 22.5 points when emphasised.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    return f;
}

void WhHintPicture::clearWhHint()
{
    m_lines.clear();
    update();
}

void WhHintPicture::setWhHintVisible(bool visible)
{
    setVisible(visible);
}

void WhHintPicture::printWhHintLine(const std::vector<WhSegment>& segments)
{
    m_lines.push_back(segments);
    update();
}

int WhHintPicture::lineWidth(const std::vector<WhSegment>& segments) const
{
    const QFontMetrics normal(font());
    const QFontMetrics emphasised(emphasisedFont());
    int width = 0;
    for (const auto& s : segments)
        width += (s.emphasised ? emphasised : normal).horizontalAdvance(ui::toQString(s.text));
    return width;
}

int WhHintPicture::lineLeft(int line) const
{
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return 0;
    // A 400-pixel widget and a 250-pixel line start at 75. A line wider than the widget starts at
    // 0 rather than at a negative x.
    return std::max(0, (width() - lineWidth(m_lines[static_cast<std::size_t>(line)])) / 2);
}

void WhHintPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics normal(font());
    const QFontMetrics emphasised(emphasisedFont());
    // Each line is as tall as the taller style plus 4 pixels, so lines that mix both styles don't
    // overlap. The first baseline sits 6 pixels below the top plus the larger ascent.
    const int lineHeight = std::max(normal.height(), emphasised.height()) + 4;
    int baseline = 6 + std::max(normal.ascent(), emphasised.ascent());
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
        int x = lineLeft(i);
        for (const auto& s : m_lines[static_cast<std::size_t>(i)]) {
            const QString text = ui::toQString(s.text);
            painter.setFont(s.emphasised ? emphasisedFont() : font());
            painter.setPen(schemedText(s.emphasised ? kEmphasis : QColor(Qt::black)));
            painter.drawText(x, baseline, text);
            // Advances with the segment's own style metrics, so the next piece starts exactly
            // where this one ends.
            x += (s.emphasised ? emphasised : normal).horizontalAdvance(text);
        }
        baseline += lineHeight;
    }
}

} // namespace tutor::ui
