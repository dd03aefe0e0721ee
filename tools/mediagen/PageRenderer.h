#pragma once

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

namespace mediagen {

// Draws one printed page of a functional-reading lesson (a timetable, advertisements, a bill,
// a directory, a label, a menu) from its text source, and the same page with one marked line
// or cell for each {tag} in it (a tag used on several lines or cells marks them all). The markup is described in data/documents/README.txt.
class PageRenderer {
public:
    // Throws std::runtime_error with the reason when the source cannot be drawn.
    explicit PageRenderer(const QString& source);

    const QImage& page() const { return m_page; }
    QStringList tags() const { return m_marks.keys(); }
    QImage marked(const QString& tag) const;

private:
    void layout(const QStringList& lines);
    int drawTable(const QStringList& rows, int top);
    int drawParagraph(const QString& text, int left, int top, int width, const QString& style);
    int drawBox(const QStringList& lines, int left, int top, int width);
    QString takeTag(QString& text) const;
    void mark(const QString& tag, const QRect& rect);

    int m_width = 780;
    QImage m_canvas;
    QImage m_page;
    QMap<QString, QList<QRect>> m_marks;
};

} // namespace mediagen
