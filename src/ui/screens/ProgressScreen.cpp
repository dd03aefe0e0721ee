#include "ui/screens/ProgressScreen.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "history/HistoryQueries.h"
#include "ui/screens/ReviewPanel.h"
#include "ui/platform/AccessibleRoles.h"
#include "ui/platform/ColourSchemeQt.h"
#include "ui/platform/ElidedLabel.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {

constexpr double kBaseFontPt = 14;
const QColor kInk(0, 0, 0);
const QColor kRecorded(0, 0, 200);      // the program's own blue
const QColor kImported(150, 60, 0);     // dark orange: apart from blue for most colour vision
const QColor kCue(0, 100, 0);
const QColor kBars(26, 79, 176);
const QColor kGoal(176, 0, 0);
// The chart's paper and ink, and a series' colour, in the colour scheme in use: a chart on a
// black screen is black too, its lines in the scheme's own colours.
QColor paper()
{
    return schemed(kInk, Qt::white).background;
}
QColor ink()
{
    return schemed(kInk, Qt::white).text;
}
QColor seriesInk(const QColor& standard)
{
    return ColourSchemeQt::instance().colours() ? schemedText(standard) : standard;
}

// Markers on every point while they stand apart; beyond this a line reads better.
constexpr int kMarkersUpTo = 60;
// Smoothed edges while a line has few points; years of lessons pack several points into
// each pixel, where smoothing costs most of the drawing time and shows nothing.
constexpr int kSmoothUpTo = 400;

QFont sized(const QFont& base, double points, bool bold = false)
{
    QFont f = base;
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// "YYYY-MM-DD HH:MM:SS" as local time, in milliseconds for the time axis. Local midnight is
// looked up once a day: years of lessons have thousands of points, and the time zone rules
// are slow to ask.
class TimeAxisPlaces {
public:
    qint64 at(const std::string& text)
    {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3)
            return 0;
        const QDate day(y, mo, d);
        auto found = m_midnights.find(day.toJulianDay());
        if (found == m_midnights.end())
            found = m_midnights.emplace(day.toJulianDay(), QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()).first;
        return found->second + ((h * 60LL + mi) * 60 + s) * 1000;
    }

private:
    std::unordered_map<qint64, qint64> m_midnights;
};

void styleAxis(QAbstractAxis* axis, const QFont& font, const QString& title = {})
{
    axis->setLabelsFont(font);
    axis->setLabelsBrush(ink());
    axis->setLinePenColor(ink());
    axis->setGridLineColor(ColourSchemeQt::instance().colours() ? schemedBorder(kInk) : QColor(200, 200, 200));
    if (ColourSchemeQt::instance().colours())
        axis->setGridLinePen(QPen(schemedBorder(kInk), 1, Qt::DotLine));
    if (!title.isEmpty()) {
        axis->setTitleText(title);
        axis->setTitleFont(font);
        axis->setTitleBrush(ink());
    }
}

QChart* newChart(const QString& title, const QFont& base)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(title);
    chart->setTitleFont(sized(base, kBaseFontPt, true));
    chart->setTitleBrush(ink());
    chart->setBackgroundBrush(paper());
    chart->setBackgroundPen(QPen(schemedBorder(QColor(200, 200, 200)), 1));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setFont(sized(base, 12));
    chart->legend()->setLabelColor(ink());
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// The time axis of the session charts: whole days, padded so one session is not on the edge.
QDateTimeAxis* timeAxis(const std::vector<qint64>& times, const QFont& font)
{
    auto* axis = new QDateTimeAxis;
    styleAxis(axis, font);
    qint64 first = times.empty() ? 0 : *std::min_element(times.begin(), times.end());
    qint64 last = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    const qint64 day = 24LL * 3600 * 1000;
    const qint64 pad = std::max(day, (last - first) / 40);
    axis->setRange(QDateTime::fromMSecsSinceEpoch(first - pad), QDateTime::fromMSecsSinceEpoch(last + pad));
    const qint64 span = last - first + 2 * pad;
    axis->setFormat(span > 400 * day ? QStringLiteral("MMM yyyy") : QStringLiteral("d MMM"));
    axis->setTickCount(3); // the cue chart is narrow beside its step names
    return axis;
}

// Over many lessons single scores scatter: each lesson's line goes pale and thin, and the
// average of the latest lessons is drawn over it, bold, in the chart's colour.
void addTrend(QChart* chart, QLineSeries* lessons, const std::vector<ChartPoint>& trend, const QColor& colour)
{
    if (trend.empty())
        return;
    // Pale: the colour mixed with the paper, still readable on the plot.
    const QColor back = paper();
    const QColor pale((colour.red() * 2 + back.red() * 3) / 5, (colour.green() * 2 + back.green() * 3) / 5,
                      (colour.blue() * 2 + back.blue() * 3) / 5);
    lessons->setPen(QPen(pale, 1.5));
    lessons->setName(QStringLiteral("Each lesson"));
    auto* average = new QLineSeries;
    average->setName(QStringLiteral("Average of the last %1 lessons").arg(ProgressPresenter::kTrendLessons));
    average->setPen(QPen(colour, 4));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(trend.size()));
    TimeAxisPlaces places;
    for (const ChartPoint& p : trend)
        points.append(QPointF(static_cast<qreal>(places.at(p.at)), p.value));
    average->replace(points);
    chart->addSeries(average);
}

// The least width a chart is drawn at whole: its title and its value labels beside a plot of
// some width, none of them cut short to "...".
int chartWidthNeeded(QChart* chart)
{
    constexpr int kPlot = 160;       // the least plot worth drawing
    constexpr int kEdges = 2 * 24;   // the chart's margins and frame
    int needed = QFontMetrics(chart->titleFont()).horizontalAdvance(chart->title()) + kEdges;
    int side = 0;
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
        const QFontMetrics labels(axis->labelsFont());
        int widest = labels.horizontalAdvance(QStringLiteral("100%"));
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
            for (const QString& label : categories->categoriesLabels())
                widest = std::max(widest, labels.horizontalAdvance(label));
        side += widest + 16;
        if (!axis->titleText().isEmpty())
            side += QFontMetrics(axis->titleFont()).height() + 8;
    }
    // The chart library gives the value labels at most 40% of the chart's width and cuts
    // them short beyond that.
    needed = std::max({needed, side + kPlot + kEdges, static_cast<int>(std::ceil(side / 0.4)) + kEdges});
    return needed;
}

// The least height a chart is drawn at whole: named steps up its side each need a line's
// height and some room between, or the chart library cuts them short to "...".
int chartHeightNeeded(QChart* chart)
{
    int plot = 100;
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical))
        if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
            plot = std::max(plot, static_cast<int>(categories->count() * QFontMetrics(axis->labelsFont()).height() * 1.6));
    int around = QFontMetrics(chart->titleFont()).height() + 16 + QFontMetrics(chart->legend()->font()).height() + 24;
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        const QFontMetrics labels(axis->labelsFont());
        int tallest = labels.height();
        // Names standing up take their width in height ("23 Feb-1 Mar").
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis); categories && axis->labelsAngle() != 0)
            for (const QString& label : categories->categories())
                tallest = std::max(tallest, labels.horizontalAdvance(label) + 8);
        around += tallest + 16;
        // The chart library gives the axis's labels only part of the chart's height and cuts
        // them short beyond it: the plot above them is at least twice as tall.
        plot = std::max(plot, 2 * tallest);
    }
    return plot + around + 2 * 24;
}

// Each lesson's point tells, when pointed at, its date, its lesson and its score: lessons of one
// day sit close together and are told apart only so. The words ride on the series.
const char* const kTipsProperty = "lessonTips";

void attachTips(QXYSeries* series, const std::vector<ChartPoint>& points, ChartKind kind, QChartView* view)
{
    QStringList tips;
    tips.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points)
        tips << toQString(ProgressPresenter::pointTip(p, kind));
    series->setProperty(kTipsProperty, tips);
    QObject::connect(series, &QXYSeries::hovered, view, [series, view](const QPointF& at, bool entered) {
        const QString tip = entered ? ProgressScreen::tipNear(series, at) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), tip, view);
    });
}

void replaceChart(QChartView* view, QChart* chart)
{
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    view->setMinimumSize(std::max(300, chartWidthNeeded(chart)), std::max(260, chartHeightNeeded(chart)));
}

// The charts side by side while each has the width it needs, else as many to a row as fit,
// the rest below: a chart is never squeezed until its labels are cut short.
class ChartFlow : public QWidget {
public:
    explicit ChartFlow(QWidget* parent)
        : QWidget(parent)
    {
    }
    void add(QWidget* chart)
    {
        chart->setParent(this);
        m_charts.push_back(chart);
        arrange();
    }
    QSize minimumSizeHint() const override
    {
        int widest = 1;
        for (const QWidget* c : m_charts)
            widest = std::max(widest, c->minimumWidth());
        int height = 0;
        for (const Row& row : rowsFor(width()))
            height += row.height + (height > 0 ? kSpacing : 0);
        return {widest, std::max(1, height)};
    }
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 1;
        for (const QWidget* c : m_charts) {
            width += c->minimumWidth() + (width > 0 ? kSpacing : 0);
            height = std::max(height, c->minimumHeight());
        }
        return {width, std::max(height, 380)};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }
    bool event(QEvent* event) override
    {
        // A chart drawn anew may need another size: the rows are laid out again.
        if (event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    static constexpr int kSpacing = 8;
    struct Row {
        std::size_t first = 0;
        std::size_t count = 0;
        int needed = 0; // the least widths of its charts, with the gaps between them
        int height = 0; // the least height of its tallest chart
    };

    // The charts in order, as many to a row as the width holds at their least widths.
    std::vector<Row> rowsFor(int width) const
    {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < m_charts.size(); ++i) {
            const QWidget* c = m_charts[i];
            if (rows.empty() || rows.back().needed + kSpacing + c->minimumWidth() > width)
                rows.push_back({i, 0, -kSpacing, 0});
            Row& row = rows.back();
            ++row.count;
            row.needed += kSpacing + c->minimumWidth();
            row.height = std::max(row.height, c->minimumHeight());
        }
        return rows;
    }
    void arrange()
    {
        if (m_charts.empty())
            return;
        const std::vector<Row> rows = rowsFor(width());
        QString shape;
        int least = 0;
        for (const Row& row : rows) {
            shape += QString::number(row.count) + QLatin1Char(',') + QString::number(row.height) + QLatin1Char(';');
            least += row.height;
        }
        if (shape != m_shape) {
            m_shape = shape;
            updateGeometry();
        }
        // Rows share the height beyond their least in equal parts; charts share a row's width
        // beyond their least widths in equal parts.
        const int spare = std::max(0, height() - least - kSpacing * static_cast<int>(rows.size() - 1));
        int y = 0;
        for (const Row& row : rows) {
            const int rowHeight = row.height + spare / static_cast<int>(rows.size());
            const int extra = std::max(0, width() - row.needed) / static_cast<int>(row.count);
            int x = 0;
            for (std::size_t i = row.first; i < row.first + row.count; ++i) {
                QWidget* c = m_charts[i];
                const int w = i + 1 == row.first + row.count ? std::max(c->minimumWidth(), width() - x)
                                                              : c->minimumWidth() + extra;
                c->setGeometry(x, y, w, rowHeight);
                x += w + kSpacing;
            }
            y += rowHeight + kSpacing;
        }
    }

    std::vector<QWidget*> m_charts;
    QString m_shape;
};

QString cellText(const TroubleRow& row, int column)
{
    const std::string* cells[8] = {&row.cue, &row.answer, &row.lesson, &row.seen,
                                   &row.missed, &row.cued, &row.lastSeen, &row.lastRight};
    return toQString(*cells[column]);
}


// The printed table of items to work on. Its columns are laid out from their texts: each as
// wide as its widest cell or heading when the page has room, the rest of the width shared
// among them. When it has not, the cue, answer and lesson wrap onto more lines, then the
// dates put their time under the day, then the font shrinks a little: a date or a count is
// never cut, and no two columns touch.
constexpr int kTableColumns = 8;

enum class ColumnKind { Text, Count, Time };

ColumnKind columnKind(int column)
{
    return column <= 2 ? ColumnKind::Text : column <= 5 ? ColumnKind::Count : ColumnKind::Time;
}

struct PrintedColumns {
    QFont body, bold;
    QList<int> widths;
    int gap = 0;
    bool timesWrap = false; // the time of day under the date
};

// Widths for the given fonts, or none when the table does not fit `width` with them.
std::optional<PrintedColumns> fitColumns(const QFont& body, const QFont& bold, const QPaintDevice* device,
                                         const QStringList& headers, const QList<QStringList>& rows, int width,
                                         bool timesWrap, bool lastChance)
{
    const QFontMetrics bodyMetrics(body, device);
    const QFontMetrics boldMetrics(bold, device);
    const int em = bodyMetrics.horizontalAdvance(QLatin1Char('M'));
    PrintedColumns out{body, bold, {}, em * 3 / 2, timesWrap};
    QList<int> natural(kTableColumns), least(kTableColumns);
    for (int c = 0; c < kTableColumns; ++c) {
        int widest = boldMetrics.horizontalAdvance(headers.value(c));
        int widestWord = 0;
        const auto words = headers.value(c).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& w : words)
            widestWord = std::max(widestWord, boldMetrics.horizontalAdvance(w));
        for (const QStringList& row : rows) {
            const QString cell = row.value(c);
            if (columnKind(c) == ColumnKind::Time && timesWrap) {
                for (const QString& part : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    widest = std::max(widest, bodyMetrics.horizontalAdvance(part));
                continue;
            }
            widest = std::max(widest, bodyMetrics.horizontalAdvance(cell));
            for (const QString& w : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widestWord = std::max(widestWord, bodyMetrics.horizontalAdvance(w));
        }
        natural[c] = widest + 1;
        // A text column narrower than about eight letters reads as a column of syllables; a
        // longer word than that may break.
        least[c] = columnKind(c) == ColumnKind::Text ? std::min(natural[c], std::max(widestWord, 8 * em) + 1) : natural[c];
        if (lastChance && columnKind(c) == ColumnKind::Text)
            least[c] = std::min(natural[c], 4 * em);
    }
    const int gaps = out.gap * (kTableColumns - 1);
    int sumNatural = 0;
    for (int w : natural)
        sumNatural += w;
    if (sumNatural + gaps <= width) {
        // Room for every text on one line: the rest of the width shared in proportion.
        const int extra = width - gaps - sumNatural;
        int given = 0;
        for (int c = 0; c < kTableColumns; ++c) {
            const int share = static_cast<int>(static_cast<qint64>(extra) * natural[c] / std::max(1, sumNatural));
            out.widths << natural[c] + share;
            given += share;
        }
        out.widths[2] += extra - given;
        return out;
    }
    // The text columns share what the counts and dates leave, in proportion to their texts,
    // none under its least width.
    int left = width - gaps;
    for (int c = 0; c < kTableColumns; ++c)
        if (columnKind(c) != ColumnKind::Text)
            left -= natural[c];
    std::vector<bool> pinned(kTableColumns, false);
    QList<int> widths = natural;
    for (bool changed = true; changed;) {
        changed = false;
        int free = left, freeNatural = 0;
        for (int c = 0; c < 3; ++c) {
            if (pinned[static_cast<std::size_t>(c)])
                free -= least[c];
            else
                freeNatural += natural[c];
        }
        for (int c = 0; c < 3; ++c) {
            if (pinned[static_cast<std::size_t>(c)])
                continue;
            widths[c] = static_cast<int>(static_cast<qint64>(std::max(0, free)) * natural[c] / std::max(1, freeNatural));
            if (widths[c] < least[c]) {
                pinned[static_cast<std::size_t>(c)] = true;
                widths[c] = least[c];
                changed = true;
            }
        }
    }
    int used = gaps;
    for (int w : widths)
        used += w;
    if (used > width)
        return std::nullopt;
    out.widths = widths;
    return out;
}

PrintedColumns printedColumns(const QFont& body, const QPaintDevice* device, const QStringList& headers,
                              const QList<QStringList>& rows, int width)
{
    for (double points = body.pointSizeF(); points >= 7.99; points -= 0.5)
        for (bool timesWrap : {false, true})
            if (auto fitted = fitColumns(sized(body, points), sized(body, points, true), device, headers, rows, width,
                                         timesWrap, false))
                return *fitted;
    const QFont small = sized(body, 7.5);
    if (auto fitted = fitColumns(small, sized(small, 7.5, true), device, headers, rows, width, true, true))
        return *fitted;
    // Nothing fits even at its smallest: equal shares, every cell wrapping anywhere.
    PrintedColumns out{small, sized(small, 7.5, true), {}, QFontMetrics(small, device).horizontalAdvance(QLatin1Char('M')), true};
    for (int c = 0; c < kTableColumns; ++c)
        out.widths << (width - out.gap * (kTableColumns - 1)) / kTableColumns;
    return out;
}

void printTable(QPainter& painter, QPrinter& printer, const QRect& area, int& y, const QStringList& headers,
                const QList<QStringList>& rows, const QFont& body)
{
    const PrintedColumns columns = printedColumns(body, painter.device(), headers, rows, area.width());
    QList<int> xs{area.left()};
    for (int c = 0; c < kTableColumns; ++c)
        xs << xs.back() + columns.widths[c] + columns.gap;
    auto flagsFor = [&](int c, const QString& text, const QFontMetrics& metrics) {
        int flags = Qt::AlignTop | (columnKind(c) == ColumnKind::Count ? Qt::AlignRight : Qt::AlignLeft);
        if (columnKind(c) == ColumnKind::Time && !columns.timesWrap)
            return flags | Qt::TextSingleLine;
        flags |= Qt::TextWordWrap;
        for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(w) > columns.widths[c])
                return flags | Qt::TextWrapAnywhere;
        return flags;
    };
    // A row's height: its tallest cell, wrapped as it is drawn.
    auto rowHeight = [&](const QStringList& cells, const QFont& f) {
        painter.setFont(f);
        const QFontMetrics metrics = painter.fontMetrics();
        int height = metrics.lineSpacing();
        for (int c = 0; c < kTableColumns; ++c)
            height = std::max(height, painter.boundingRect(QRect(0, 0, columns.widths[c], 100000),
                                                           flagsFor(c, cells.value(c), metrics), cells.value(c))
                                          .height());
        return height + 2 * (metrics.lineSpacing() / 3);
    };
    auto row = [&](const QStringList& cells, const QFont& f) {
        const int height = rowHeight(cells, f);
        const QFontMetrics metrics = painter.fontMetrics();
        const int padding = metrics.lineSpacing() / 3;
        for (int c = 0; c < kTableColumns; ++c)
            painter.drawText(QRect(xs[c], y + padding, columns.widths[c], height - 2 * padding),
                             flagsFor(c, cells.value(c), metrics), cells.value(c));
        y += height;
    };
    auto headingRow = [&] {
        row(headers, columns.bold);
        painter.drawLine(area.left(), y, area.right(), y);
    };
    headingRow();
    for (const QStringList& cells : rows) {
        if (y + rowHeight(cells, columns.body) > area.bottom()) {
            // A new page repeats the headings, so each page reads on its own.
            printer.newPage();
            y = area.top();
            headingRow();
        }
        row(cells, columns.body);
    }
}

} // namespace

ProgressScreen::ProgressScreen(HistoryQueries& history, const std::string& clientNumber, const std::string& clientName,
                               const Clock& clock, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent)
    , m_presenter(history, clientNumber, clientName)
    , m_clock(clock)
    , m_boxes(boxes)
    , m_clientName(toQString(clientName))
    , m_clientNumber(clientNumber)
{
    setObjectName(QStringLiteral("ProgressScreen"));
    // A client's name can be long: the title bar and the heading show what fits.
    setWindowTitle(elidedForTitle(toQString(m_presenter.title())));
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(kBaseFontPt);
    setFont(base);
    setStyleSheet(QStringLiteral("QPushButton { padding: 6px 16px; min-height: 44px; }"
                                 "QPushButton:focus, QComboBox:focus, QTableWidget:focus { border: 3px solid %1; }"
                                 "QComboBox { min-height: 40px; }"
                                 "QChartView:focus { border: 3px solid %1; }")
                      .arg(schemedBorder(QColor(0, 0, 200)).name()));
    m_chooseFile = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
    buildScreen();
    // Style sheets stop the base font from reaching the children.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(base);

    // Large, but inside the screen it opens on.
    QSize opening(1500, 980);
    if (const QScreen* display = screen()) {
        const QSize area = display->availableGeometry().size();
        opening = opening.boundedTo(QSize(area.width() * 95 / 100, area.height() * 92 / 100));
    }
    resize(opening.expandedTo(minimumSizeHint().boundedTo(opening)));
    m_built = true;
    refresh();
}

ProgressScreen::~ProgressScreen() = default;

void ProgressScreen::showReview(ReviewQueries& review, int module)
{
    if (m_reviewPanel)
        return;
    m_reviewPanel = new ReviewPanel(review, m_clientNumber, module, this);
    m_reviewPanel->setFont(font());
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    // Above the export status line and the buttons, after the charts in the Tab order.
    box->insertWidget(box->indexOf(m_status), m_reviewPanel);
    QWidget::setTabOrder(m_table, m_reviewPanel->counts());
    QWidget::setTabOrder(m_reviewPanel->counts(), m_reviewPanel->stubbornTable());
    m_reviewPanel->refresh(historyDate(m_clock.localNow()));
}

void ProgressScreen::buildScreen()
{
    const QFont base = font();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    m_title = new ElidedLabel(toQString(m_presenter.title()), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setFont(sized(base, 20, true));
    // Dark blue in the standard look; the high-contrast schemes' own text colour otherwise.
    m_title->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(schemedText(QColor(0x00, 0x00, 0x8b)).name()));
    layout->addWidget(m_title);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setAccessibleName(QStringLiteral("Lessons shown"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);

    auto* filters = new QHBoxLayout;
    auto* moduleLabel = new QLabel(QStringLiteral("&Module:"), this);
    m_module = new QComboBox(this);
    m_module->setObjectName(QStringLiteral("cmbModule"));
    m_module->setAccessibleName(QStringLiteral("Module"));
    // Module names are long ("Synonyms, Antonyms, and Homonyms"): the list opens wide enough,
    // the box itself must leave room on a small window.
    m_module->setMinimumContentsLength(18);
    m_module->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    moduleLabel->setBuddy(m_module);
    auto* lessonLabel = new QLabel(QStringLiteral("&Lesson:"), this);
    m_lesson = new QComboBox(this);
    m_lesson->setObjectName(QStringLiteral("cmbLesson"));
    m_lesson->setAccessibleName(QStringLiteral("Lesson"));
    m_lesson->setMinimumContentsLength(18);
    m_lesson->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lessonLabel->setBuddy(m_lesson);
    filters->addWidget(moduleLabel);
    filters->addWidget(m_module);
    filters->addSpacing(20);
    filters->addWidget(lessonLabel);
    filters->addWidget(m_lesson, 1);
    layout->addLayout(filters);

    fillModules();
    connect(m_module, &QComboBox::currentIndexChanged, this, [this] { moduleChosen(); });
    connect(m_lesson, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            refresh();
    });

    m_pages = new QStackedWidget(this);
    m_empty = new QLabel(this);
    m_empty->setObjectName(QStringLiteral("lblNothingYet"));
    m_empty->setAccessibleName(QStringLiteral("No progress to show"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(sized(base, 18));
    m_empty->setMargin(40);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splitCharts"));
    split->setChildrenCollapsible(false);
    auto* chartRow = new ChartFlow(split);
    auto makeView = [&](const char* name, const QString& accessible) {
        auto* view = new QChartView(chartRow);
        view->setObjectName(QString::fromLatin1(name));
        view->setAccessibleName(accessible);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumSize(300, 260);
        view->setFocusPolicy(Qt::NoFocus);
        // The drawing area inside is what a reader finds first: it carries the same name.
        view->viewport()->setFocusPolicy(Qt::NoFocus);
        view->viewport()->setAccessibleName(accessible);
        chartRow->add(view);
        return view;
    };
    m_firstTryView = makeView("chartFirstTry", QStringLiteral("Chart: correct on the first try, per lesson"));
    m_cueView = makeView("chartCueLevel", QStringLiteral("Chart: average cue needed, per lesson"));
    m_weeksView = makeView("chartWeeks", QStringLiteral("Chart: minutes practised per week"));
    // The kinds of error are many and their counts small: a reader hears them all from the
    // chart's description, so the chart itself takes the keyboard.
    m_errorKindsView = makeView("chartErrorKinds", QStringLiteral("Chart: wrong typed answers by kind, per week"));
    m_errorKindsView->setFocusPolicy(Qt::StrongFocus);

    auto* tableBox = new QWidget(split);
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 4, 0, 0);
    m_tableHeading = new QLabel(QStringLiteral("&Items to work on (most often missed or cued first):"), tableBox);
    m_tableHeading->setFont(sized(base, kBaseFontPt, true));
    m_table = new QTableWidget(0, 8, tableBox);
    m_table->setObjectName(QStringLiteral("tblTroubleItems"));
    m_table->setAccessibleName(QStringLiteral("Items to work on"));
    m_tableHeading->setBuddy(m_table);
    QStringList headers;
    for (const char* c : ProgressPresenter::kColumns)
        headers << QString::fromLatin1(c);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->horizontalHeader()->setFont(sized(base, kBaseFontPt, true));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    m_table->verticalHeader()->setVisible(false);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    // The cue and the answer share the width; the lesson's name is never cut short.
    for (int c = 0; c < 2; ++c)
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    for (int c = 3; c < 8; ++c)
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // However short the screen, a few rows show without scrolling.
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() +
                              4 * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth());
    tableLayout->addWidget(m_tableHeading);
    tableLayout->addWidget(m_table, 1);
    split->addWidget(chartRow);
    split->addWidget(tableBox);
    markAsSeparator(split->handle(1), QStringLiteral("Divider between the charts and the table"));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // The charts take most of the height; the table shows a handful of rows and scrolls.
    split->setSizes({620, 300});

    // On a small or scaled screen the charts and the table scroll; the window itself, with its
    // buttons, always fits the screen.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scrollCharts"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(split);
    m_pages->addWidget(scroller);
    // A chart reached with Tab below the fold comes into view. Tied to the chart, not to the
    // screen: focus moves while the screen is being taken down, after its own members are gone.
    connect(qApp, &QApplication::focusChanged, m_errorKindsView, [view = m_errorKindsView, scroller](QWidget*, QWidget* now) {
        if (now == view)
            scroller->verticalScrollBar()->setValue(view->mapTo(scroller->widget(), QPoint(0, 0)).y() - 8);
    });
    m_pages->addWidget(m_empty);
    layout->addWidget(m_pages, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAccessibleName(QStringLiteral("Last export"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        b->setAccessibleDescription(hint);
        b->setToolTip(hint);
        b->setAutoDefault(false);
        b->setMinimumWidth(150);
        return b;
    };
    m_print = button(QStringLiteral("&Print..."), "cmdPrint", QStringLiteral("Print the charts and the items to work on"));
    m_pdf = button(QStringLiteral("Export to P&DF..."), "cmdExportPdf",
                   QStringLiteral("Save the charts and the items to work on as a PDF file"));
    m_csv = button(QStringLiteral("Export to C&SV..."), "cmdExportCsv",
                   QStringLiteral("Save every answer of the lessons shown, for a spreadsheet"));
    m_goal = button(QStringLiteral("Weekly &goal..."), "cmdWeeklyGoal",
                    QStringLiteral("Set how many minutes a week this client should practise"));
    m_delete = button(QStringLiteral("D&elete a session..."), "cmdDeleteSession",
                      QStringLiteral("Remove a session entered by mistake from this client's history"));
    m_close = button(QStringLiteral("&Close"), "cmdClose", QStringLiteral("Close this screen"));
    // Two rows, so every caption is whole on a small or magnified screen: what goes out of the
    // program, then what changes the client's history and Close.
    buttons->addWidget(m_print);
    buttons->addWidget(m_pdf);
    buttons->addWidget(m_csv);
    buttons->addStretch();
    auto* changes = new QHBoxLayout;
    changes->addWidget(m_goal);
    changes->addWidget(m_delete);
    changes->addStretch();
    changes->addWidget(m_close);
    layout->addLayout(buttons);
    layout->addLayout(changes);

    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_pdf, &QPushButton::clicked, this, [this] { exportPdfChosen(); });
    connect(m_csv, &QPushButton::clicked, this, [this] { exportCsvChosen(); });
    connect(m_goal, &QPushButton::clicked, this, [this] { askWeeklyGoal(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSessionChosen(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    QWidget* const order[] = {m_module, m_lesson, m_errorKindsView, m_table, m_print, m_pdf, m_csv, m_goal, m_delete, m_close};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    moduleChosen();
}

void ProgressScreen::fillModules()
{
    const int shown = m_module->currentData().toInt();
    const QSignalBlocker quiet(m_module);
    m_module->clear();
    for (const FilterChoice& c : m_presenter.moduleChoices())
        m_module->addItem(toQString(c.caption), c.module);
    m_module->setCurrentIndex(std::max(0, m_module->findData(shown)));
}

void ProgressScreen::moduleChosen()
{
    m_filling = true;
    m_lesson->clear();
    for (const FilterChoice& c : m_presenter.lessonChoices(m_module->currentData().toInt())) {
        m_lesson->addItem(toQString(c.caption), toQString(c.lessonFile));
        m_lesson->setItemData(m_lesson->count() - 1, c.module, Qt::UserRole + 1);
    }
    m_lesson->setEnabled(m_lesson->count() > 1);
    m_filling = false;
    if (m_built)
        refresh();
}

HistoryFilter ProgressScreen::currentFilter() const
{
    const int index = m_lesson->currentIndex();
    if (index <= 0)
        return m_presenter.filter(m_module->currentData().toInt(), {});
    return m_presenter.filter(m_lesson->itemData(index, Qt::UserRole + 1).toInt(),
                              fromQString(m_lesson->itemData(index).toString()));
}

bool ProgressScreen::showsCharts() const
{
    return m_pages->currentIndex() == 0;
}

QChart* ProgressScreen::firstTryChart() const { return m_firstTryView->chart(); }

QString ProgressScreen::tipNear(QXYSeries* series, const QPointF& at)
{
    const QStringList tips = series->property(kTipsProperty).toStringList();
    QChart* chart = series->chart();
    if (!chart || tips.isEmpty())
        return {};
    // The nearest point on the screen, not in value: an hour and a percent do not compare.
    const QPointF spot = chart->mapToPosition(at, series);
    int nearest = -1;
    qreal best = 0;
    for (int i = 0; i < series->count() && i < tips.size(); ++i) {
        const QPointF d = chart->mapToPosition(series->at(i), series) - spot;
        const qreal distance = d.x() * d.x() + d.y() * d.y();
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return tips.value(nearest);
}
QChart* ProgressScreen::cueChart() const { return m_cueView->chart(); }
QChart* ProgressScreen::weeksChart() const { return m_weeksView->chart(); }

void ProgressScreen::refresh()
{
    const HistoryFilter filter = currentFilter();
    const ProgressCharts charts = m_presenter.charts(filter, historyDate(m_clock.localNow()));
    const bool history = m_presenter.hasHistory();
    m_module->setEnabled(history);
    m_lesson->setEnabled(history && m_lesson->count() > 1);
    for (QPushButton* b : {m_print, m_pdf, m_csv, m_delete})
        b->setEnabled(history);
    if (!history || charts.sessionCount() == 0) {
        // Plain words instead of empty axes.
        // A long name is shortened on the screen (a word longer than the window would widen it),
        // and kept whole for a screen reader.
        const QString empty = toQString(history ? ProgressPresenter::emptyFilterText() : m_presenter.emptyText());
        m_empty->setText(m_clientName.isEmpty() ? empty
                                                : QString(empty).replace(m_clientName, elidedForTitle(m_clientName)));
        m_empty->setAccessibleDescription(empty);
        m_summary->setText(history ? QString() : QStringLiteral("No lessons recorded yet."));
        m_pages->setCurrentIndex(1);
        return;
    }
    m_summary->setText(toQString(ProgressPresenter::summary(charts)));
    drawFirstTry(charts);
    drawCueLevel(charts);
    drawWeeks(charts);
    drawErrorKinds();
    fillTable();
    m_pages->setCurrentIndex(0);
}

void ProgressScreen::drawFirstTry(const ProgressCharts& charts)
{
    const QFont axisFont = sized(font(), 12);
    QChart* chart = newChart(QStringLiteral("Correct on the first try (%)"), font());
    std::vector<qint64> times;
    TimeAxisPlaces places;
    auto* recorded = new QLineSeries;
    recorded->setName(QStringLiteral("Lessons"));
    recorded->setPen(QPen(seriesInk(kRecorded), 3));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(charts.firstTry.size()));
    for (const ChartPoint& p : charts.firstTry) {
        times.push_back(places.at(p.at));
        points.append(QPointF(static_cast<qreal>(times.back()), p.value));
    }
    recorded->replace(points);
    // A single lesson must still show: a line through one point draws nothing.
    recorded->setPointsVisible(points.size() <= kMarkersUpTo);
    recorded->setMarkerSize(9);
    auto* imported = new QScatterSeries;
    imported->setName(QStringLiteral("Earlier record (totals only)"));
    imported->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    imported->setMarkerSize(12);
    imported->setBrush(Qt::NoBrush); // hollow: no exercise detail behind these
    imported->setPen(QPen(seriesInk(kImported), 2.5));
    QList<QPointF> old;
    for (const ChartPoint& p : charts.firstTryImported) {
        times.push_back(places.at(p.at));
        old.append(QPointF(static_cast<qreal>(times.back()), p.value));
    }
    imported->replace(old);
    attachTips(recorded, charts.firstTry, ChartKind::FirstTry, m_firstTryView);
    attachTips(imported, charts.firstTryImported, ChartKind::FirstTry, m_firstTryView);
    chart->addSeries(recorded);
    chart->addSeries(imported);
    addTrend(chart, recorded, charts.firstTryTrend, seriesInk(kRecorded));
    QDateTimeAxis* x = timeAxis(times, axisFont);
    auto* y = new QValueAxis;
    styleAxis(y, axisFont);
    y->setRange(0, 100);
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // A legend entry for a series with no points only puzzles the reader.
    if (old.isEmpty())
        chart->legend()->markers(imported).value(0)->setVisible(false);
    if (points.isEmpty())
        chart->legend()->markers(recorded).value(0)->setVisible(false);
    replaceChart(m_firstTryView, chart);
    m_firstTryView->setRenderHint(QPainter::Antialiasing, points.size() + old.size() <= kSmoothUpTo);
    const ChartPoint& latest = charts.firstTry.empty() ? charts.firstTryImported.back() : charts.firstTry.back();
    m_firstTryView->setAccessibleDescription(
        QStringLiteral("%1 lessons; the latest %2% correct on the first try").arg(charts.sessionCount()).arg(std::lround(latest.value)));
}

void ProgressScreen::drawCueLevel(const ProgressCharts& charts)
{
    const QFont axisFont = sized(font(), 12);
    QChart* chart = newChart(QStringLiteral("Average cue needed"), font());
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("Lessons"));
    series->setPen(QPen(seriesInk(kCue), 3));
    QList<QPointF> points;
    std::vector<qint64> times;
    TimeAxisPlaces places;
    for (const ChartPoint& p : charts.cueLevel) {
        times.push_back(places.at(p.at));
        points.append(QPointF(static_cast<qreal>(times.back()), p.value));
    }
    series->replace(points);
    attachTips(series, charts.cueLevel, ChartKind::CueLevel, m_cueView);
    series->setPointsVisible(points.size() <= kMarkersUpTo);
    series->setMarkerSize(9);
    chart->addSeries(series);
    addTrend(chart, series, charts.cueTrend, seriesInk(kCue));
    // The same time span as the first-try chart, so the two read side by side.
    for (const ChartPoint& p : charts.firstTryImported)
        times.push_back(places.at(p.at));
    QDateTimeAxis* x = timeAxis(times, axisFont);
    auto* y = new QCategoryAxis;
    styleAxis(y, axisFont);
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int level = 0; level <= 5; ++level)
        y->append(QString::fromUtf8(cueLevelName(static_cast<CueLevel>(level))), level);
    y->setRange(-0.2, 5.2);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    if (points.isEmpty()) {
        chart->legend()->markers(series).value(0)->setVisible(false);
        chart->setTitle(QStringLiteral("Average cue needed (no cue data in the earlier record)"));
    }
    replaceChart(m_cueView, chart);
    m_cueView->setRenderHint(QPainter::Antialiasing, points.size() <= kSmoothUpTo);
    m_cueView->setAccessibleDescription(
        points.isEmpty() ? QStringLiteral("No cue data")
                         : QStringLiteral("%1 lessons; the latest needed on average: %2")
                               .arg(points.size())
                               .arg(QString::fromUtf8(cueLevelName(static_cast<CueLevel>(
                                   std::clamp(static_cast<int>(std::lround(points.back().y())), 0, 5))))));
}

void ProgressScreen::drawWeeks(const ProgressCharts& charts)
{
    const QFont axisFont = sized(font(), 11);
    QChart* chart = newChart(QStringLiteral("Minutes practised per week"), font());
    auto* set = new QBarSet(QStringLiteral("Minutes"));
    set->setColor(seriesInk(kBars));
    set->setBorderColor(seriesInk(kBars));
    QStringList weeks;
    double highest = std::max(10, charts.goalMinutes);
    for (const WeekMinutes& w : charts.weeks) {
        *set << w.minutes;
        highest = std::max(highest, w.minutes);
        // The days the bar covers, so a week is never read as the one starting on its label's day.
        weeks << toQString(ProgressPresenter::weekLabel(w.weekStart));
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(weeks);
    styleAxis(x, axisFont);
    x->setGridLineVisible(false);
    if (weeks.size() > 4) // dates standing up: side by side they no longer fit
        x->setLabelsAngle(-90);
    auto* y = new QValueAxis;
    styleAxis(y, axisFont, QStringLiteral("minutes"));
    y->setRange(0, highest * 1.1);
    y->setLabelFormat(QStringLiteral("%d"));
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    if (charts.goalMinutes > 0) {
        // The goal as a line across every week's bar.
        auto* goal = new QLineSeries;
        goal->setName(toQString(ProgressPresenter::goalCaption(charts.goalMinutes)));
        QPen pen(ColourSchemeQt::instance().colours() ? schemedWarning(kGoal) : kGoal, 3);
        pen.setStyle(Qt::DashLine);
        goal->setPen(pen);
        goal->append(-0.5, charts.goalMinutes);
        goal->append(static_cast<qreal>(weeks.size()) - 0.5, charts.goalMinutes);
        chart->addSeries(goal);
        goal->attachAxis(x);
        goal->attachAxis(y);
    }
    replaceChart(m_weeksView, chart);
    const double thisWeek = charts.weeks.empty() ? 0 : charts.weeks.back().minutes;
    m_weeksView->setAccessibleDescription(toQString(practiceDoseLine(thisWeek, charts.goalMinutes)));
}

void ProgressScreen::drawErrorKinds()
{
    const ErrorKindChart errors = m_presenter.errorKindChart(currentFilter());
    const QFont axisFont = sized(font(), 11);
    QChart* chart = newChart(QStringLiteral("Wrong typed answers by kind"), font());
    // Told apart by colour for most colour vision, and by pattern where a colour scheme
    // draws every series in its one text colour.
    static const QColor kKinds[] = {QColor(0, 114, 178),  QColor(230, 159, 0), QColor(0, 158, 115),
                                    QColor(204, 121, 167), QColor(86, 180, 233), QColor(213, 94, 0),
                                    QColor(120, 120, 120), QColor(0, 0, 0)};
    static const Qt::BrushStyle kPatterns[] = {Qt::SolidPattern,  Qt::Dense5Pattern, Qt::BDiagPattern,
                                               Qt::FDiagPattern,  Qt::CrossPattern,  Qt::HorPattern,
                                               Qt::VerPattern,    Qt::DiagCrossPattern};
    const bool schemed = ColourSchemeQt::instance().colours().has_value();
    auto* bars = new QStackedBarSeries;
    int highest = 1;
    std::vector<int> perWeek(errors.weeks.size(), 0);
    for (std::size_t k = 0; k < errors.kinds.size(); ++k) {
        auto* set = new QBarSet(toQString(errors.kinds[k].caption));
        const QColor colour = seriesInk(kKinds[k % std::size(kKinds)]);
        set->setColor(colour);
        set->setBorderColor(schemed ? colour : QColor(Qt::white));
        if (schemed)
            set->setBrush(QBrush(colour, kPatterns[k % std::size(kPatterns)]));
        for (std::size_t w = 0; w < errors.weeks.size(); ++w) {
            *set << errors.kinds[k].counts[w];
            perWeek[w] += errors.kinds[k].counts[w];
        }
        bars->append(set);
    }
    for (const int n : perWeek)
        highest = std::max(highest, n);
    QStringList weeks;
    for (const std::string& w : errors.weeks)
        weeks << toQString(ProgressPresenter::weekLabel(w));
    bars->setBarWidth(0.8);
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(weeks);
    styleAxis(x, axisFont);
    x->setGridLineVisible(false);
    if (weeks.size() > 4)
        x->setLabelsAngle(-90);
    auto* y = new QValueAxis;
    styleAxis(y, axisFont, QStringLiteral("answers"));
    y->setRange(0, highest);
    y->setLabelFormat(QStringLiteral("%d"));
    y->setTickCount(std::min(highest, 5) + 1);
    y->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
    chart->legend()->setVisible(!errors.kinds.empty());
    replaceChart(m_errorKindsView, chart);
    const QString said = toQString(ProgressPresenter::errorKindChartText(errors));
    m_errorKindsView->setAccessibleDescription(said);
    m_errorKindsView->viewport()->setAccessibleDescription(said);
    m_errorKindsView->setToolTip(said);
}

void ProgressScreen::fillTable()
{
    const std::vector<TroubleRow> rows = m_presenter.troubleRows(currentFilter());
    // Columns sized to their contents once, after filling, not again at every cell.
    QHeaderView* header = m_table->horizontalHeader();
    for (int c = 2; c < 8; ++c)
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    m_table->setUpdatesEnabled(false);
    m_table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(cellText(rows[static_cast<std::size_t>(r)], c));
            if (c >= 3 && c <= 5)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    for (int c = 2; c < 8; ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    m_table->setUpdatesEnabled(true);
    m_tableHeading->setText(rows.empty() ? QStringLiteral("&Items to work on: none missed or cued in these lessons.")
                                         : QStringLiteral("&Items to work on (most often missed or cued first):"));
}

QString ProgressScreen::suggestedFile(const QString& extension) const
{
    // The client's name may hold anything: only plain characters go into the file name.
    QString name;
    for (QChar c : m_clientName)
        name += c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    name = name.simplified();
    if (name.isEmpty())
        name = QStringLiteral("client");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString day = toQString(historyDate(m_clock.localNow()));
    return folder + QLatin1Char('/') + name + QStringLiteral(" progress ") + day + QLatin1Char('.') + extension;
}

void ProgressScreen::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print progress"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printTo(printer))
        m_status->setText(QStringLiteral("The progress pages were sent to the printer."));
}

bool ProgressScreen::exportPdf(const QString& path)
{
    // The pages hold client data: owner-only like the CSV, whatever the umask, and so before a
    // byte of them is written (the printer keeps the mode of the file it truncates).
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ownerOnly = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ownerOnly)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Portrait);
    return printTo(printer);
}

void ProgressScreen::exportPdfChosen()
{
    const QString path = m_chooseFile(QStringLiteral("Export to PDF"), suggestedFile(QStringLiteral("pdf")),
                                      QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (exportPdf(path) && QFileInfo(path).size() > 0) {
        m_status->setText(QStringLiteral("Saved as PDF: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_boxes.show(fromQString(QStringLiteral("The PDF could not be saved to\n%1\n\nChoose another folder (for example "
                                            "your home folder) or free some disk space, and try again.")
                                 .arg(QDir::toNativeSeparators(path))),
                 vbOKOnly | vbExclamation, "Export to PDF");
}

void ProgressScreen::exportCsvChosen()
{
    const QString path = m_chooseFile(QStringLiteral("Export to CSV"), suggestedFile(QStringLiteral("csv")),
                                      QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    std::string error;
    if (m_presenter.exportCsv(currentFilter(), fromQString(path), error)) {
        m_status->setText(QStringLiteral("Every answer of these lessons was saved to %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    m_boxes.show(ProgressPresenter::csvFailureText(fromQString(QDir::toNativeSeparators(path)), error),
                 vbOKOnly | vbExclamation, "Export to CSV");
}

void ProgressScreen::askWeeklyGoal()
{
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("dlgWeeklyGoal"));
    ask.setWindowTitle(QStringLiteral("Weekly goal"));
    ask.setInputMode(QInputDialog::IntInput);
    ask.setLabelText(QStringLiteral("Minutes of practice a week for %1\n(0: no goal):").arg(elidedForTitle(m_clientName)));
    ask.setIntRange(0, ProgressPresenter::kMaxGoalMinutes);
    ask.setIntStep(5);
    ask.setIntValue(m_presenter.weeklyGoal());
    ask.setOkButtonText(QStringLiteral("&Save"));
    if (ask.exec() != QDialog::Accepted)
        return;
    if (!m_presenter.setWeeklyGoal(ask.intValue())) {
        m_boxes.show("The weekly goal could not be saved. The clients folder may be read-only or the disk full; "
                     "try again once it can be written.",
                     vbOKOnly | vbExclamation, "Weekly goal");
        return;
    }
    refresh();
    emit weeklyGoalChanged();
}

void ProgressScreen::deleteSessionChosen()
{
    const std::vector<SessionChoice> sessions = m_presenter.sessionChoices(currentFilter());
    if (sessions.empty())
        return;
    QStringList captions;
    for (const SessionChoice& c : sessions)
        captions << toQString(c.caption);
    QInputDialog choose(this);
    choose.setObjectName(QStringLiteral("dlgDeleteSession"));
    choose.setWindowTitle(QStringLiteral("Delete a session"));
    choose.setLabelText(QStringLiteral("The session to remove from %1's history (newest first):").arg(m_clientName));
    choose.setComboBoxItems(captions);
    choose.setComboBoxEditable(false);
    choose.setOkButtonText(QStringLiteral("Delete this session"));
    if (choose.exec() != QDialog::Accepted)
        return;
    const auto index = static_cast<std::size_t>(captions.indexOf(choose.textValue()));
    if (index >= sessions.size())
        return;
    const SessionChoice& session = sessions[index];
    // Asked first: a deleted session cannot be brought back.
    if (m_boxes.show(m_presenter.deleteQuestion(session), vbYesNo + vbQuestion + vbDefaultButton2, "Delete this session")
        != vbYes)
        return;
    if (!m_presenter.deleteSession(session.runId)) {
        m_boxes.show(ProgressPresenter::deleteFailureText(), vbOKOnly | vbExclamation, "Delete this session");
        return;
    }
    fillModules();
    moduleChosen();
    m_status->setText(QStringLiteral("Deleted: %1").arg(toQString(session.caption)));
    emit weeklyGoalChanged();
}

bool ProgressScreen::printTo(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    const int margin = page.width() / 16;
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    // Fonts in points: the printer's resolution turns them into its own pixels.
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSizeF(10);
    QFont heading = sized(body, 16, true);
    QFont bold = sized(body, 10, true);
    int y = area.top();
    auto lineOf = [&](const QString& text, const QFont& f) {
        painter.setFont(f);
        const QRect used = painter.boundingRect(QRect(area.left(), y, area.width(), area.bottom() - y),
                                                Qt::TextWordWrap, text);
        painter.drawText(used, Qt::TextWordWrap, text);
        y = used.bottom() + painter.fontMetrics().leading() + 1;
    };
    const HistoryFilter filter = currentFilter();
    lineOf(toQString(m_presenter.title()), heading);
    lineOf(toQString(m_presenter.filterCaption(filter)) + QStringLiteral(" - printed ") +
               toQString(historyDate(m_clock.localNow())),
           body);
    lineOf(m_summary->text(), body);
    y += painter.fontMetrics().lineSpacing() / 2;

    if (showsCharts()) {
        // The three charts one under the other, each kept in its screen proportions.
        const int gap = painter.fontMetrics().lineSpacing();
        const int height = (area.bottom() - y - 2 * gap) / 3;
        for (QChartView* view : {m_firstTryView, m_cueView, m_weeksView}) {
            QSize size = view->size();
            if (size.width() < 400 || size.height() < 250)
                size = QSize(900, 450);
            QRect target(area.left(), y, area.width(), height);
            const QSize fitted = size.scaled(target.size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(area.left() + (area.width() - fitted.width()) / 2, y), fitted);
            // Drawn at the size it is shown, so its text keeps its proportion to the chart.
            QChart* chart = view->chart();
            const QSizeF shown = chart->size();
            chart->resize(size);
            view->scene()->setSceneRect(QRectF(QPointF(0, 0), size));
            view->scene()->render(&painter, target, QRectF(QPointF(0, 0), size));
            chart->resize(shown);
            view->scene()->setSceneRect(QRectF(QPointF(0, 0), shown));
            y += height + gap;
        }
    } else {
        lineOf(m_empty->text(), body);
    }

    // The items to work on, on pages of their own.
    if (m_table->rowCount() > 0 && showsCharts()) {
        printer.newPage();
        y = area.top();
        lineOf(QStringLiteral("Items to work on - ") + m_clientName, heading);
        QStringList headers;
        for (const char* c : ProgressPresenter::kColumns)
            headers << QString::fromLatin1(c);
        QList<QStringList> rows;
        for (int r = 0; r < m_table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < kTableColumns; ++c)
                cells << (m_table->item(r, c) ? m_table->item(r, c)->text() : QString());
            rows << cells;
        }
        printTable(painter, printer, area, y, headers, rows, body);
    }
    return painter.end();
}

} // namespace tutor::ui
