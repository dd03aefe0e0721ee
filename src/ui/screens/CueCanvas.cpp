/*
 * Draws the exercise's cue text and the list hint as painted widgets. CueCanvas keeps the laid-out
 * cue it was given, plus the whole cue rebuilt from that layout's lines. When the widget is
 * resized or its font changes, it hands the whole cue back to layoutCue, using measure() as the
 * text-measuring callback, so the layout fits the current size and font. Painting draws either one
 * centred line or each line at its own position, offset by a 6-pixel margin. printedText and
 * printedRect report what the paint step draws. ListHintCanvas paints its entries in two columns,
 * with each marked entry in bold blue.
 */
#include "ui/screens/CueCanvas.h"

#include <QFontMetrics>
#include <QEvent>
#include <QPainter>

#include "engine/PresentationRules.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/ColourSchemeQt.h"

using tutor::ui::fromQString;
using tutor::ui::toQString;

namespace tutor::ui {

CueCanvas::CueCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("picDisplayBox");
    setAccessibleName("Exercise text");
    setMinimumHeight(120);
}

// The large size doubles the widget font's point size, so a 12-point widget font draws a large cue
// at 24 points.
QFont CueCanvas::cueFont(bool large) const
{
    QFont f = font();
    f.setPointSizeF(large ? 2 * f.pointSizeF() : f.pointSizeF());
    return f;
}

// Measures with the same font that paintEvent uses, so the layout rule's width and height
// decisions match what is drawn.
TextSize CueCanvas::measure(const std::string& text, bool large) const
{
    const QFontMetrics fm(cueFont(large));
    return {fm.horizontalAdvance(toQString(text)), fm.height()};
}

void CueCanvas::setLayoutToPrint(const CueLayout& layout)
{
    // The layout is copied, so later changes to the caller's layout do not reach the canvas.
    m_layout = layout;
    // A split cue is cut after a space: its lines put together give the cue back.
    m_cue.clear();
    for (const auto& line : layout.lines)
        m_cue += line.text;
    // The accessible description is set from the layout just stored, so screen readers get the
    // text as it is printed.
    setAccessibleDescription(printedText());
    update();
}

void CueCanvas::clear()
{
    // Clearing the whole cue as well means that a later resize or font change has nothing to lay
    // out.
    m_layout = {};
    m_cue.clear();
    setAccessibleDescription({});
    update();
}

void CueCanvas::relayout()
{
    // With no cue there is nothing to lay out, and the empty layout stays as it is.
    if (m_cue.empty())
        return;
    // Only the layout part of layoutCue's result is kept, and the current widget size is the area
    // it must fit.
    m_layout = layoutCue(m_cue, {width(), height()},
                         [this](const std::string& text, bool large) { return measure(text, large); })
                   .layout;
    update();
}

void CueCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CueCanvas::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        relayout();
}

QString CueCanvas::printedText() const
{
    QString text;
    for (const auto& line : m_layout.lines)
        text += toQString(line.text);
    return text;
}

QRect CueCanvas::printedRect() const
{
    const QFontMetrics fm(cueFont(m_layout.large));
    QRect drawn;
    // The test matches paintEvent: one line that has a position, or is large, counts as centred.
    // For example, a 100-pixel-wide line in a 400-pixel-wide canvas starts at x 150, and a line
    // wider than the canvas is clamped to 0.
    if (m_layout.lines.size() == 1 && (m_layout.lines[0].x != 0 || m_layout.lines[0].y != 0 || m_layout.large)) {
        const int w = fm.horizontalAdvance(toQString(m_layout.lines[0].text));
        return QRect(std::max(0, (width() - w) / 2), std::max(0, (height() - fm.height()) / 2), w, fm.height());
    }
    // The default QRect is empty, so the union over no lines stays empty, and over several lines
    // it covers all of them.
    for (const auto& line : m_layout.lines)
        drawn |= QRect(line.x + 6, line.y + 6, fm.horizontalAdvance(toQString(line.text)), fm.height());
    return drawn;
}

void CueCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background and text colours come from the colour scheme, given black and white.
    const DrawnPair ink = schemed(Qt::black, Qt::white);
    p.fillRect(rect(), ink.background);
    p.setPen(ink.text);
    const QFont f = cueFont(m_layout.large);
    p.setFont(f);
    const QFontMetrics fm(f);
    // Centring is worked out from the current width and height on every paint, not from the line's
    // stored x and y.
    if (m_layout.lines.size() == 1 && (m_layout.lines[0].x != 0 || m_layout.lines[0].y != 0 || m_layout.large)) {
        // A centred cue stays centred when the window changes size.
        const QString text = toQString(m_layout.lines[0].text);
        const int x = (width() - fm.horizontalAdvance(text)) / 2;
        const int y = (height() - fm.height()) / 2;
        p.drawText(QPoint(std::max(0, x), std::max(0, y) + fm.ascent()), text);
        return;
    }
    for (const auto& line : m_layout.lines)
        p.drawText(QPoint(line.x + 6, line.y + fm.ascent() + 6), toQString(line.text));
}

ListHintCanvas::ListHintCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("picCues");
    setAccessibleName("List of choices");
    setMinimumHeight(100);
}

void ListHintCanvas::setEntries(const std::vector<ListHintEntry>& entries, double points)
{
    m_entries = entries;
    m_points = points;
    QString description;
    for (const auto& e : entries)
        description += toQString(e.text) + (e.marked ? " (the answer)" : "") + "; ";
    setAccessibleDescription(description);
    update();
}

void ListHintCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), schemed(Qt::black, Qt::white).background);
    for (const auto& e : m_entries) {
        QFont f = font();
        f.setPointSizeF(m_points);
        f.setBold(e.marked);
        p.setFont(f);
        p.setPen(schemedText(e.marked ? QColor(0, 0, 200) : QColor(Qt::black)));
        const QFontMetrics fm(f);
        // For a 500-pixel-wide canvas, the left column starts at x 50 and the right column at x
        // 300.
        const int x = e.leftColumn ? width() / 10 : width() / 2 + width() / 10;
        // Rows are spaced by the font height plus 4 pixels, below an 8-pixel top margin. The
        // ascent places the baseline so that the text's top sits on the row.
        const int y = 8 + e.row * (fm.height() + 4) + fm.ascent();
        p.drawText(QPoint(x, y), toQString(e.text));
    }
}

} // namespace tutor::ui
