/*
 * Shows story text read-only and maps byte offsets in the original string to character positions
 * in the displayed document, so the engine's byte-based selections land on the right letters.
 * setStoryText builds that map, and selectStoryText and highlightedRect translate through it. The
 * font is kept as a design font plus a scale factor: setStoryFont changes the design font and
 * reapplies the scale, setFontScale applies a new factor, and storyBoxHeight converts the visible
 * height back into design-font units.
 */
#include "ui/screens/StoryTextBox.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringDecoder>

#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {

// Length of the UTF-8 sequence a lead byte starts, or 1 for a single byte.
int sequenceLength(unsigned char c)
{
    // This is only used when the whole text decoded as valid UTF-8, where every lead byte falls in
    // one of these ranges.
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return 3;
    if (c >= 0xC0)
        return 2;
    return 1;
}

} // namespace

StoryTextBox::StoryTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName("txtDisplay");
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void StoryTextBox::setStoryText(const std::string& text)
{
    m_text = text;
    // There is one entry per byte plus one past the end, so an end offset equal to the text size
    // also maps.
    m_docPos.assign(text.size() + 1, 0);
    // Decode piece by piece so every byte knows where it landed in the document.
    QStringDecoder probe(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The whole text is checked once first. If it is not valid UTF-8, every byte is taken as its
    // own piece instead of as part of a sequence.
    probe.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    const bool utf8 = !probe.hasError();
    QString doc;
    doc.reserve(static_cast<qsizetype>(text.size()));
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Both bytes of a CR LF pair map to the same position and become one '\n'. In "a\r\nb",
        // byte 3 ('b') maps to document position 2.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            m_docPos[i] = m_docPos[i + 1] = static_cast<int>(doc.size());
            doc += QChar('\n');
            i += 2;
            continue;
        }
        // The min keeps a piece from running past the last byte.
        const std::size_t n = utf8 ? std::min<std::size_t>(static_cast<std::size_t>(sequenceLength(c)), text.size() - i) : 1;
        for (std::size_t k = 0; k < n; ++k)
            m_docPos[i + k] = static_cast<int>(doc.size());
        doc += ui::toQString(text.substr(i, n));
        i += n;
    }
    m_docPos[text.size()] = static_cast<int>(doc.size());
    setPlainText(doc);
    // A new text drops the old selection and its highlight.
    m_start = 0;
    m_length = 0;
    setExtraSelections({});
}

std::string StoryTextBox::storyText() const
{
    return m_text;
}

int StoryTextBox::selectionStart() const
{
    return m_start;
}

int StoryTextBox::selectionLength() const
{
    return m_length;
}

int StoryTextBox::docPosition(int byteOffset) const
{
    if (m_docPos.empty())
        return 0;
    const int last = static_cast<int>(m_docPos.size()) - 1;
    // Offsets outside the text are clamped to its ends instead of indexing out of range.
    return m_docPos[static_cast<std::size_t>(std::clamp(byteOffset, 0, last))];
}

void StoryTextBox::selectStoryText(int start, int length)
{
    const int size = static_cast<int>(m_text.size());
    m_start = std::clamp(start, 0, size);
    // The length is clamped to the bytes after start: start 8 with length 10 in a 12-byte text
    // selects 4 bytes.
    m_length = std::clamp(length, 0, size - m_start);
    QTextCursor cursor(document());
    cursor.setPosition(docPosition(m_start));
    if (m_length > 0)
        cursor.setPosition(docPosition(m_start + m_length), QTextCursor::KeepAnchor);
    // The real cursor scrolls the word into view, while the extra selection paints it in the
    // active highlight colours.
    setTextCursor(cursor);
    ensureCursorVisible();

    QList<QTextEdit::ExtraSelection> marks;
    if (m_length > 0) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
        mark.format.setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
        marks.append(mark);
    }
    setExtraSelections(marks);
}

QRect StoryTextBox::highlightedRect() const
{
    if (m_length <= 0)
        return {};
    QTextCursor at(document());
    at.setPosition(docPosition(m_start));
    const QRect first = cursorRect(at);
    at.setPosition(docPosition(m_start + m_length));
    const QRect last = cursorRect(at);
    // On one line, from the first letter to the last; over several, the lines' whole width.
    const QRect marked = first.top() == last.top()
                             ? QRect(first.topLeft(), QPoint(last.right(), std::max(first.bottom(), last.bottom())))
                             : QRect(QPoint(0, first.top()), QPoint(viewport()->width() - 1, last.bottom()));
    // The rectangle is clipped to the viewport, so a word scrolled fully out of view gives an
    // empty rectangle.
    return marked.normalized() & viewport()->rect();
}

double StoryTextBox::storyBoxHeight() const
{
    const double shown = QFontMetricsF(font()).lineSpacing();
    const double design = QFontMetricsF(designFont()).lineSpacing();
    // When either metric is unusable, or no scaling is in effect, the viewport height is returned
    // unchanged.
    if (!(shown > 0) || !(design > 0) || shown == design)
        return viewport()->height();
    // A 300-pixel viewport with 20-pixel shown lines holds 15 lines; with 16-pixel design lines
    // that reports 240.
    return viewport()->height() / shown * design;
}

double StoryTextBox::measureLineHeight()
{
    return QFontMetricsF(designFont()).lineSpacing();
}

bool StoryTextBox::scrollLines(int lines)
{
    QWidget* focused = QApplication::focusWidget();
    QScrollBar* bar = verticalScrollBar();
    if (!bar)
        return false;
    bar->setValue(bar->value() + lines);
    // Focus held by another widget is handed back to it after scrolling.
    if (focused && focused != this)
        focused->setFocus();
    return true;
}

std::string StoryTextBox::storyFontName() const
{
    return ui::fromQString(designFont().family());
}

int StoryTextBox::storyFontSize() const
{
    // Rounds half up, as the font menu does.
    return static_cast<int>(designFont().pointSizeF() + 0.5);
}

void StoryTextBox::setStoryFont(const std::string& name, int size)
{
    QFont f = designFont();
    // An empty name or a non-positive size keeps that part of the current design font.
    if (!name.empty())
        f.setFamily(ui::toQString(name));
    if (size > 0)
        f.setPointSize(size);
    m_designFont = f;
    m_hasDesignFont = true;
    // Reapplies the current scale so the shown font follows the new design font.
    setFontScale(m_scale);
}

QFont StoryTextBox::designFont() const
{
    return m_hasDesignFont ? m_designFont : font();
}

void StoryTextBox::captureDesignFont()
{
    // The design font is taken from the widget's font only the first time, so a scaled font is
    // never captured as the design font.
    if (!m_hasDesignFont) {
        m_designFont = font();
        m_hasDesignFont = true;
    }
}

void StoryTextBox::setFontScale(double factor)
{
    captureDesignFont();
    // A zero or negative factor is treated as 1.
    m_scale = factor > 0 ? factor : 1.0;
    QFont f = m_designFont;
    // Fonts sized in pixels report no point size and are shown unscaled.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * m_scale);
    setFont(f);
}

QString StoryTextBox::highlightedText() const
{
    const auto marks = extraSelections();
    // selectedText marks line breaks with U+2029; they are turned back into '\n'.
    return marks.isEmpty() ? QString() : marks.first().cursor.selectedText().replace(QChar(0x2029), QChar('\n'));
}

int StoryTextBox::topLine() const
{
    // In a plain text edit the vertical scroll value counts lines, not pixels.
    return verticalScrollBar()->value();
}

void StoryTextBox::keyPressEvent(QKeyEvent* event)
{
    // The box is read-only to the keyboard: keys belong to the exercise screen.
    event->ignore();
}

} // namespace tutor::ui
