/*
 * A one-line label that keeps the full text in m_full and shows a shortened copy ending in "…".
 * The shortened copy is recomputed whenever the text, size, font or style changes. Its preferred
 * width is capped at 60 average characters, and its Ignored horizontal policy lets the layout give
 * it less. elidedForTitle shortens a title by removing its middle.
 */
#include "ui/platform/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace tutor::ui {

namespace {

// However long the text, the label asks for no more than this many average characters; the
// layout gives it what room there is and the rest is elided.
constexpr int kPreferredCharacters = 60;

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    // The horizontal policy is Ignored, so the layout may give any width regardless of sizeHint,
    // and long text never forces the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text)
{
    m_full = text;
    setToolTip(text);
    setAccessibleName(text);
    // The text is elided before updateGeometry, so the layout is told about the change with the
    // shortened text already in place.
    elide();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins m = contentsMargins();
    // Example: with an average character width of 8 the cap is 480 pixels, so text 300 pixels wide
    // asks for 300, and text 900 wide asks for 480.
    const int wanted = std::min(metrics.horizontalAdvance(m_full), metrics.averageCharWidth() * kPreferredCharacters);
    return {wanted + m.left() + m.right() + 2 * margin() + 2, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    // The minimum is one wide letter plus the ellipsis.
    return {metrics.horizontalAdvance(QStringLiteral("M…")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::elide()
{
    // Before the first layout, room can be negative; it is clamped to zero, and elidedText then
    // returns little or nothing.
    const int room = contentsRect().width() - 2 * margin() - std::max(0, indent());
    const QString shown = fontMetrics().elidedText(m_full, Qt::ElideRight, std::max(0, room));
    // QLabel::setText is called directly, so m_full keeps the whole text; it is skipped when
    // nothing changed.
    if (shown != text())
        QLabel::setText(shown);
}

QString elidedForTitle(const QString& name, int maxCharacters)
{
    if (name.size() <= maxCharacters)
        return name;
    // Example with 60 characters: head = 59 × 2 / 3 = 39 and tail = 20, so 39 + 1 + 20 = 60
    // characters with "…" in the middle.
    const int head = (maxCharacters - 1) * 2 / 3;
    const int tail = maxCharacters - 1 - head;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

} // namespace tutor::ui
