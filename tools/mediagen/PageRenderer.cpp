/*
 * Draws a lesson page from line-based markup onto a fixed 4000-pixel-tall canvas, then crops it to
 * the height actually used. The constructor reads an optional width line and hands the rest to
 * layout. Layout sends each line or block to the paragraph, table or box painters, and each
 * painter returns the y where the next item starts. Any {tag} at the end of a paragraph or cell is
 * stripped and its padded rectangle is recorded, so marked() can highlight those areas on a copy
 * of the finished page.
 */
#include "PageRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <stdexcept>

namespace mediagen {

namespace {

constexpr int kMargin = 28;
constexpr int kMaxHeight = 4000;
const QColor kInk(20, 20, 20);
const QColor kPaper(255, 254, 248);

QFont pageFont(int pixelSize, bool bold = false)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

// Lines are trimmed first, so indentation in the source has no effect. Only a first line such as
// "size 640" changes the width from the default 780, and it must fall in 200 to 2000.
PageRenderer::PageRenderer(const QString& source)
{
    QStringList lines = source.split('\n');
    for (QString& line : lines)
        line = line.trimmed();
    if (!lines.isEmpty() && lines.first().startsWith("size ")) {
        m_width = lines.takeFirst().mid(5).toInt();
        if (m_width < 200 || m_width > 2000)
            throw std::runtime_error("page width out of range");
    }
    // Drawing happens on this tall canvas because page height is unknown until layout finishes.
    m_canvas = QImage(m_width, kMaxHeight, QImage::Format_RGB32);
    m_canvas.fill(kPaper);
    layout(lines);
}

QString PageRenderer::takeTag(QString& text) const
{
    // Only a trailing tag counts: "Bus 12 leaves 9:40 {bus}" becomes the text "Bus 12 leaves 9:40"
    // and returns "bus". A brace group in mid-text stays as it is.
    static const QRegularExpression tagAtEnd(R"(\s*\{(\w+)\}\s*$)");
    const QRegularExpressionMatch match = tagAtEnd.match(text);
    if (!match.hasMatch())
        return {};
    text = text.left(match.capturedStart()).trimmed();
    return match.captured(1);
}

void PageRenderer::mark(const QString& tag, const QRect& rect)
{
    // Untagged items record nothing, so tags() lists only names that were actually used.
    if (tag.isEmpty())
        return;
    m_marks[tag].append(rect);
}

// Returns the y where the next item starts: the bottom of the drawn area plus the style's spacing
// after it. A title adds 8 more to clear its rule line.
int PageRenderer::drawParagraph(const QString& sourceText, int left, int top, int width,
                                const QString& style)
{
    QString text = sourceText;
    const QString tag = takeTag(text);
    QFont font = pageFont(19);
    int before = 4;
    int after = 6;
    Qt::Alignment align = Qt::AlignLeft;
    bool warning = false;
    if (style == "title") {
        font = pageFont(28, true);
        align = Qt::AlignHCenter;
        after = 10;
    } else if (style == "heading") {
        font = pageFont(21, true);
        before = 8;
    } else if (style == "warning") {
        font = pageFont(19, true);
        warning = true;
        before = 6;
    }
    top += before;

    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    // A warning is padded by 8 on every side inside its yellow frame, so the text is measured and
    // drawn 16 pixels narrower than the area.
    const int pad = warning ? 8 : 0;
    const QRect box(left + pad, top + pad, width - 2 * pad, kMaxHeight);
    // The text is measured against the box's width before it is drawn, so the filled warning area
    // fits the wrapped height.
    const QRect needed = painter.boundingRect(box, int(align) | Qt::TextWordWrap, text);
    const QRect area(left, top, width, needed.height() + 2 * pad);
    if (warning) {
        painter.fillRect(area, QColor(255, 221, 51));
        painter.setPen(QPen(kInk, 2));
        painter.drawRect(area.adjusted(1, 1, -1, -1));
    }
    painter.setPen(kInk);
    painter.drawText(QRect(left + pad, top + pad, width - 2 * pad, needed.height()),
                     int(align) | Qt::TextWordWrap, text);
    if (style == "title") {
        painter.setPen(QPen(kInk, 3));
        painter.drawLine(left, area.bottom() + 6, left + width, area.bottom() + 6);
    }
    // The mark extends 7 pixels past each side and 4 above and below, so the highlight outline
    // does not sit on the text.
    mark(tag, area.adjusted(-7, -4, 7, 4));
    return area.bottom() + after + (style == "title" ? 8 : 0);
}

int PageRenderer::drawTable(const QStringList& rows, int top)
{
    QList<QStringList> cells;
    int columns = 0;
    QVector<bool> headerRow;
    for (const QString& row : rows) {
        // "|!" starts a row drawn as a header (bold, shaded).
        headerRow.append(row.startsWith("|!"));
        // Leading "|" or "|!" is dropped before splitting. A trailing "|" would otherwise give an
        // empty last cell, so that empty cell is removed.
        QStringList parts = (headerRow.last() ? row.mid(2) : row.mid(1)).split('|');
        if (!parts.isEmpty() && parts.last().trimmed().isEmpty())
            parts.removeLast();
        for (QString& part : parts)
            part = part.trimmed();
        columns = std::max(columns, int(parts.size()));
        cells.append(parts);
    }
    const QFont body = pageFont(18);
    const QFont header = pageFont(18, true);
    const QFontMetrics bodyMetrics(body);
    const QFontMetrics headerMetrics(header);
    const int cellPad = 8;

    QList<QStringList> texts = cells;
    QList<QStringList> tags = cells;
    // Each column is at least 40 pixels wide, then widened to its widest cell text plus padding.
    QVector<int> widths(columns, 40);
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < cells[r].size(); ++c) {
            QString text = cells[r][c];
            tags[r][c] = takeTag(text);
            texts[r][c] = text;
            const QFontMetrics& metrics = headerRow[r] ? headerMetrics : bodyMetrics;
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(text) + 2 * cellPad);
        }
    }
    const int available = m_width - 2 * kMargin;
    int total = 0;
    for (int w : widths)
        total += w;
    if (total > available)
        throw std::runtime_error("table too wide for the page");
    // Leftover width is shared evenly. With an available width of 724, three columns totalling 600
    // each gain 41, and 1 pixel stays unused.
    const int spare = (available - total) / columns;
    for (int& w : widths)
        w += spare;

    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int rowHeight = bodyMetrics.height() + 12;
    int y = top + 4;
    for (int r = 0; r < texts.size(); ++r) {
        int x = kMargin;
        // Header rows take the darker shade. Banding counts every row, headers included, so a
        // header can shift which body rows are shaded.
        if (headerRow[r])
            painter.fillRect(QRect(kMargin, y, available, rowHeight), QColor(225, 225, 218));
        else if (r % 2 == 0)
            painter.fillRect(QRect(kMargin, y, available, rowHeight), QColor(244, 243, 236));
        for (int c = 0; c < columns; ++c) {
            const QRect cell(x, y, widths[c], rowHeight);
            painter.setPen(QPen(QColor(90, 90, 90), 1));
            painter.drawRect(cell);
            painter.setFont(headerRow[r] ? header : body);
            painter.setPen(kInk);
            // Rows with fewer cells than the widest row still get bordered empty cells, so the
            // grid stays rectangular.
            const QString text = c < texts[r].size() ? texts[r][c] : QString();
            painter.drawText(cell.adjusted(cellPad, 0, -cellPad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             text);
            if (c < tags[r].size())
                mark(tags[r][c], cell.adjusted(-3, -3, 3, 3));
            x += widths[c];
        }
        y += rowHeight;
    }
    return y + 8;
}

// Box contents support only headings, warnings and plain text, inset 12 pixels on each side. Any
// other markup is drawn as literal text. The frame is drawn after the contents, because its height
// is only known at that point.
int PageRenderer::drawBox(const QStringList& lines, int left, int top, int width)
{
    int y = top + 8;
    const int inner = width - 24;
    for (const QString& line : lines) {
        if (line.startsWith("## "))
            y = drawParagraph(line.mid(3), left + 12, y, inner, "heading");
        else if (line.startsWith("! "))
            y = drawParagraph(line.mid(2), left + 12, y, inner, "warning");
        else if (!line.isEmpty())
            y = drawParagraph(line, left + 12, y, inner, "text");
    }
    QPainter painter(&m_canvas);
    painter.setPen(QPen(kInk, 2));
    painter.drawRect(QRect(left, top, width, y - top + 6));
    return y + 6;
}

void PageRenderer::layout(const QStringList& lines)
{
    const int available = m_width - 2 * kMargin;
    int y = kMargin;
    int columns = 1;
    int boxColumn = 0;
    int boxRowTop = 0;
    int boxRowBottom = 0;
    // Boxes placed side by side all start at boxRowTop. Closing a row moves y 10 pixels below the
    // tallest box in it. Any non-box item closes a partly filled row first.
    const auto endBoxRow = [&] {
        if (boxColumn > 0) {
            y = boxRowBottom + 10;
            boxColumn = 0;
        }
    };

    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith("columns ")) {
            endBoxRow();
            columns = std::clamp(line.mid(8).toInt(), 1, 3);
        } else if (line == "[box]") {
            QStringList inside;
            for (++i; i < lines.size() && lines[i] != "[/box]"; ++i)
                inside.append(lines[i]);
            if (i >= lines.size())
                throw std::runtime_error("[box] without [/box]");
            const int gap = 14;
            // With two columns on a 780 page, each box is (724 − 14) / 2 = 355 wide, and the
            // second box starts at 28 + 355 + 14 = 397.
            const int width = (available - gap * (columns - 1)) / columns;
            if (boxColumn == 0)
                boxRowTop = boxRowBottom = y;
            const int left = kMargin + boxColumn * (width + gap);
            boxRowBottom = std::max(boxRowBottom, drawBox(inside, left, boxRowTop, width));
            if (++boxColumn == columns)
                endBoxRow();
        } else if (line.startsWith('|')) {
            endBoxRow();
            QStringList rows;
            for (; i < lines.size() && lines[i].startsWith('|'); ++i)
                rows.append(lines[i]);
            // The inner loop stops on the first non-table line, so stepping back lets the outer
            // loop's increment land on it.
            --i;
            y = drawTable(rows, y);
        } else if (line == "---") {
            endBoxRow();
            QPainter painter(&m_canvas);
            painter.setPen(QPen(QColor(120, 120, 120), 1));
            painter.drawLine(kMargin, y + 8, kMargin + available, y + 8);
            y += 16;
        } else if (line.startsWith("## ")) {
            endBoxRow();
            y = drawParagraph(line.mid(3), kMargin, y, available, "heading");
        } else if (line.startsWith("# ")) {
            endBoxRow();
            y = drawParagraph(line.mid(2), kMargin, y, available, "title");
        } else if (line.startsWith("! ")) {
            endBoxRow();
            y = drawParagraph(line.mid(2), kMargin, y, available, "warning");
        } else if (!line.isEmpty()) {
            endBoxRow();
            y = drawParagraph(line, kMargin, y, available, "text");
        }
        // This check runs after every item, so content must end above 4000 − 28 = 3972; otherwise
        // drawing would run past the canvas.
        if (y > kMaxHeight - kMargin)
            throw std::runtime_error("page too long");
    }
    endBoxRow();
    const int height = y + kMargin;
    // The crop keeps a bottom margin equal to the top one.
    m_page = m_canvas.copy(0, 0, m_width, height);
    // A thin edge, so the page reads as a sheet of paper on the screen.
    QPainter painter(&m_page);
    painter.setPen(QPen(QColor(150, 150, 150), 2));
    painter.drawRect(QRect(1, 1, m_width - 2, height - 2));
}

QImage PageRenderer::marked(const QString& tag) const
{
    // An unknown tag gets no rectangles from value(), so the result is an unmarked copy of the
    // page.
    QImage image = m_page.copy();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect& rect : m_marks.value(tag)) {
        // Multiply tints the area yellow while the dark ink underneath stays readable. Source-over
        // is restored so the red outline is drawn opaque.
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        painter.fillRect(rect, QColor(255, 240, 120));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(QColor(210, 30, 30), 4));
        painter.drawRoundedRect(rect, 6, 6);
    }
    return image;
}

} // namespace mediagen
