/*
 * A non-modal report dialog for one lesson's results, laid out from a StatisticsPresenter report:
 * ten caption-and-figure rows, four bar graphs, a total percentage, a list of typed answers judged
 * wrong and a therapist comment box. ShowLessonResults hands the results to the presenter first,
 * then fill copies the presenter's report into the widgets and the dialog is shown with Save as
 * the default. Close, Escape, Save and History pass the comment text to the presenter, and its
 * answer decides whether the dialog hides. History also asks the presenter for progress data
 * through two stored callbacks. Print draws the same report onto one page with QPainter.
 */
#include "ui/screens/Statistics.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "clients/DateTexts.h"
#include "clients/LessonResults.h"
#include "clients/ProgressRecord.h"
#include "clients/StatisticsPresenter.h"
#include "ui/platform/ColourSchemeQt.h"
#include "ui/platform/ElidedLabel.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/StatisticsBarGraph.h"
#include "ui/screens/frmClients.h"

namespace tutor::ui {

namespace {

// Used when the report carries no title or heading of its own. The runs of blanks in the heading
// separate its columns, which is how fill and the printed page split captions.
const QString kDefaultTitle = QStringLiteral("Lesson Statistics");
const QString kDefaultHeading = QStringLiteral("Attempts Needed                      Hint Given");

// The object name lets a label be found later with findChild or a style-sheet selector.
QLabel* makeLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

Statistics::Statistics(StatisticsPresenter& presenter, Clients& clients, const Clock& clock, QWidget* parent)
    : QDialog(parent)
    , m_presenter(presenter)
    , m_clients(clients)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("Statistics"));
    setWindowTitle(QStringLiteral("Lesson Statistics"));
    // Non-modal, so the report can stay open while other windows are used.
    setModal(false);
    QFont base = font();
    base.setPointSize(13);
    setFont(base);

    // Stored so that save(true) can hand them to the presenter's showProgressData. They choose a
    // client and show a text file with the client's name as its title.
    m_selectClient = [this] { SelectClient(m_clients, this); };
    m_showFile = [this](const std::string& path) {
        TextFileViewer::showFile(toQString(path), toQString(m_clients.state().ClientName), this);
    };

    m_label2 = new ElidedLabel(kDefaultTitle, this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    QFont title = base;
    title.setPointSize(18);
    title.setBold(true);
    m_label2->setFont(title);
    m_lblDate = makeLabel(QString(), QStringLiteral("lblDate"), this);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(12);
    QFont bold = base;
    bold.setBold(true);

    m_label3 = makeLabel(kDefaultHeading, QStringLiteral("Label3"), this);
    m_label3->setFont(fixed);
    auto* label4 = makeLabel(QStringLiteral("Questions answered Correctly"), QStringLiteral("Label4"), this);
    label4->setFont(bold);
    auto* label5 = makeLabel(QStringLiteral("TOTALS"), QStringLiteral("Label5"), this);
    label5->setFont(bold);
    m_label6 = makeLabel(QStringLiteral("How Often A Spoken Cue was needed"), QStringLiteral("Label6"), this);
    m_label6->setFont(bold);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->addWidget(m_label3, 0, 0);
    grid->addWidget(label4, 0, 1, 1, 2);
    // Ten caption/figure pairs, placed in three groups below. Pairs 0–3 take grid rows 1–4 beside
    // their bars. Pairs 4–7 take rows 7–10 under TOTALS in row 6. Pairs 8–9 take rows 12–13 under
    // the spoken-cue heading in row 11.
    for (int i = 0; i < 10; ++i) {
        const auto n = QString::number(i);
        m_label1[static_cast<std::size_t>(i)] = makeLabel(QString(), QStringLiteral("Label1_") + n, this);
        m_lblStatistic[static_cast<std::size_t>(i)] = makeLabel(QString(), QStringLiteral("lblStatistic_") + n, this);
        m_lblStatistic[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_lblStatistic[static_cast<std::size_t>(i)]->setMinimumWidth(60);
    }
    // Only the first four captions use the fixed font, so their blank-padded columns line up under
    // Label3's heading, which uses the same font.
    for (int i = 0; i < 4; ++i) {
        m_label1[static_cast<std::size_t>(i)]->setFont(fixed);
        m_bars[static_cast<std::size_t>(i)] = new StatisticsBarGraph(this);
        m_bars[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("imgBarGraph_") + QString::number(i));
        grid->addWidget(m_label1[static_cast<std::size_t>(i)], 1 + i, 0);
        grid->addWidget(m_lblStatistic[static_cast<std::size_t>(i)], 1 + i, 1);
        grid->addWidget(m_bars[static_cast<std::size_t>(i)], 1 + i, 2);
    }
    // The bar graph's scale, 0% to 100% under the bars.
    auto* scale = new QHBoxLayout;
    // Five marks, 0% 25% 50% 75% 100%, with stretches between them, in row 5 under the bar column.
    for (int i = 0; i <= 4; ++i) {
        auto* mark = makeLabel(QStringLiteral("%1%").arg(i * 25), QStringLiteral("lblGraphTotal_") + QString::number(i),
                               this);
        QFont small = base;
        small.setPointSize(9);
        mark->setFont(small);
        scale->addWidget(mark);
        if (i < 4)
            scale->addStretch();
    }
    grid->addLayout(scale, 5, 2);
    grid->addWidget(label5, 6, 0);
    for (int i = 4; i <= 7; ++i) {
        grid->addWidget(m_label1[static_cast<std::size_t>(i)], 3 + i, 0);
        grid->addWidget(m_lblStatistic[static_cast<std::size_t>(i)], 3 + i, 1);
    }
    grid->addWidget(m_label6, 11, 0);
    for (int i = 8; i <= 9; ++i) {
        grid->addWidget(m_label1[static_cast<std::size_t>(i)], 4 + i, 0);
        grid->addWidget(m_lblStatistic[static_cast<std::size_t>(i)], 4 + i, 1);
    }
    auto* label7 = makeLabel(QStringLiteral("Total Correct:"), QStringLiteral("Label7"), this);
    label7->setFont(title);
    m_lblTotalPercent = makeLabel(QString(), QStringLiteral("lblTotalPercent"), this);
    m_lblTotalPercent->setFont(title);
    m_lblTotalPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label7, 14, 0);
    grid->addWidget(m_lblTotalPercent, 14, 1);
    // Each figure is a stop for the keyboard, read with the caption beside it ("Total
    // Correct: 50%"): a reader's user goes down the rows with Tab or the arrow keys.
    for (int i = 0; i < 10; ++i)
        m_label1[static_cast<std::size_t>(i)]->setBuddy(m_lblStatistic[static_cast<std::size_t>(i)]);
    label7->setBuddy(m_lblTotalPercent);
    // Eleven figures: the ten statistics and the total. Each can take the keyboard, shows a
    // highlight when it has it, and is watched by eventFilter for the arrow keys.
    for (QLabel* figure : figures()) {
        figure->setFocusPolicy(Qt::StrongFocus);
        figure->setStyleSheet(QStringLiteral("QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
        figure->installEventFilter(this);
    }
    // Only the bar column stretches, so the bars take any spare width and the captions keep
    // theirs.
    grid->setColumnStretch(2, 1);

    // The typed answers judged wrong, beside the totals where the bars leave room: the kinds
    // counted above a line for each answer. A list, so a reader's user steps through it.
    m_lblTypedErrors = makeLabel(QString(), QStringLiteral("lblTypedErrors"), this);
    m_lblTypedErrors->setFont(bold);
    m_lblTypedErrors->setWordWrap(true);
    m_lstTypedErrors = new QListWidget(this);
    m_lstTypedErrors->setObjectName(QStringLiteral("lstTypedErrors"));
    m_lstTypedErrors->setAccessibleName(QStringLiteral("Typed answers that were wrong"));
    m_lstTypedErrors->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lblTypedErrors->setBuddy(m_lstTypedErrors);
    grid->addWidget(m_lblTypedErrors, 6, 2);
    // The list spans rows 7 to 14 in the bar column, beside the totals and the spoken-cue rows.
    grid->addWidget(m_lstTypedErrors, 7, 2, 8, 1);

    // Alt+A: the buttons' own letters are C and S.
    auto* lblComments = makeLabel(QStringLiteral("&Add Therapist's Comments:"), QStringLiteral("lblComments"), this);
    m_txtComments = new QPlainTextEdit(this);
    m_txtComments->setObjectName(QStringLiteral("txtComments"));
    m_txtComments->setToolTip(QStringLiteral("You can add your own comments here"));
    m_txtComments->setFixedHeight(90);
    // Tab leaves the comment for the buttons: a tab character in it would only be stored as "^I".
    m_txtComments->setTabChangesFocus(true);
    lblComments->setBuddy(m_txtComments);

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("Cmd3dToolBar_0"));
    m_close->setToolTip(QStringLiteral("Close statistics form with NO SAVE"));
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("Cmd3dToolBar_2"));
    m_save->setToolTip(QStringLiteral("Save statistics and close statistics form"));
    m_history = new QPushButton(QStringLiteral("History"), this);
    m_history->setObjectName(QStringLiteral("Cmd3dToolBar_3"));
    m_history->setToolTip(QStringLiteral("Save these results and show all previous results."));
    m_print = new QPushButton(QStringLiteral("Print Statistics"), this);
    m_print->setObjectName(QStringLiteral("Command3D1"));
    m_print->setToolTip(QStringLiteral("Print these statistics"));
    m_lblStatsPrinted = makeLabel(QStringLiteral("Statistics Printed"), QStringLiteral("lblStatsPrinted"), this);
    m_lblStatsPrinted->setVisible(false);
    for (auto* b : {m_close, m_save, m_history, m_print})
        b->setMinimumSize(150, 46);
    // Save is the default button from the start; ShowLessonResults sets it again each time the
    // report opens.
    m_save->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_lblStatsPrinted);
    buttons->addStretch();
    buttons->addWidget(m_history);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label2);
    layout->addWidget(m_lblDate);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(lblComments);
    layout->addWidget(m_txtComments);
    layout->addLayout(buttons);

    // Tab goes as the eye reads: down the figures (each read with its caption), then the
    // comment, then the buttons from left to right.
    QWidget* previous = nullptr;
    // The chain starts with the figures in figures() order, so Tab follows the same top-to-bottom
    // order as the arrow keys.
    const std::vector<QLabel*> rows = figures();
    std::vector<QWidget*> order(rows.begin(), rows.end());
    order.push_back(m_lstTypedErrors);
    for (QWidget* w : {static_cast<QWidget*>(m_txtComments), static_cast<QWidget*>(m_print),
                       static_cast<QWidget*>(m_history), static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_close)})
        order.push_back(w);
    for (QWidget* next : order) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    // Where the keyboard is: a frame round the control that has it.
    // The comment keeps the same room round its text either way, so nothing moves as the focus comes and goes.
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %2; padding: 2px; }"
                                 "QPlainTextEdit:focus { border: 3px solid %1; padding: 0px; }"
                                 "QPushButton:focus, QListWidget:focus { border: 3px solid %1; }")
                      .arg(schemedBorder(QColor(0, 0, 200)).name(), schemedBorder(QColor(0x80, 0x80, 0x80)).name()));
    // Style sheets stop the base font from reaching the children.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(base);

    // Close goes through requestClose, so the presenter can still keep the dialog open. Save and
    // History share save() and differ only in the flag.
    connect(m_close, &QPushButton::clicked, this, [this] { requestClose(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_history, &QPushButton::clicked, this, [this] { save(true); });
    connect(m_print, &QPushButton::clicked, this, &Statistics::print);
}

// The order here is the order for both the Tab chain and the Up/Down keys in eventFilter. The
// total is last.
std::vector<QLabel*> Statistics::figures() const
{
    std::vector<QLabel*> out(m_lblStatistic.begin(), m_lblStatistic.end());
    out.push_back(m_lblTotalPercent);
    return out;
}

// Up and Down on a figure move to the nearest visible figure in that direction, skipping hidden
// rows. For example, Down on the last statistic moves to the total if it is shown. At either end
// the loop finds nothing and the focus stays. The key is consumed either way. Other keys and other
// watched objects go on to QDialog.
bool Statistics::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const std::vector<QLabel*> all = figures();
        const auto at = std::find(all.begin(), all.end(), watched);
        if (at != all.end() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            // The next figure shown, up or down; the ends stay where they are.
            const int step = key == Qt::Key_Down ? 1 : -1;
            for (int i = static_cast<int>(at - all.begin()) + step; i >= 0 && i < static_cast<int>(all.size()); i += step)
                if (all[static_cast<std::size_t>(i)]->isVisible()) {
                    all[static_cast<std::size_t>(i)]->setFocus(Qt::OtherFocusReason);
                    break;
                }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Maps the number in a button's "Cmd3dToolBar_" object name to the button: 0 Close, 2 Save, 3
// History. Every other index, including 1, gives nullptr.
QPushButton* Statistics::toolBarButton(int index) const
{
    switch (index) {
    case 0:
        return m_close;
    case 2:
        return m_save;
    case 3:
        return m_history;
    default:
        return nullptr;
    }
}

// The comment and the "Statistics Printed" label are reset before the presenter is asked. When it
// refuses, the dialog is neither filled nor shown, and false comes back.
bool Statistics::ShowLessonResults(const LessonResults& results)
{
    m_txtComments->clear();
    m_lblStatsPrinted->setVisible(false);
    if (!m_presenter.ShowLessonResults(results))
        return false;
    fill();
    show();
    // Enter saves, every time the report opens, whatever had the focus before.
    for (auto* b : {m_close, m_history, m_print})
        b->setAutoDefault(false);
    m_save->setDefault(true);
    m_save->setFocus();
    raise();
    activateWindow();
    // The exercise screen closes after this and its menu comes back: stay in front of it.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
    return true;
}

void Statistics::fill()
{
    const LessonReport& report = m_presenter.report();
    // setFullText keeps the whole title, which the label shortens to fit its width.
    m_label2->setFullText(report.title ? toQString(*report.title) : kDefaultTitle);
    m_label3->setText(report.columnHeading ? toQString(*report.columnHeading) : kDefaultHeading);
    m_lblDate->setText(toQString(DateTexts::screenDate(m_clock.localNow())));
    for (int i = 0; i < LessonReport::kRows; ++i) {
        const auto& row = report.rows[static_cast<std::size_t>(i)];
        m_label1[static_cast<std::size_t>(i)]->setText(toQString(row.caption));
        if (i < 4) {
            // A try's row is read without the column headings above it: readers hear them.
            static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
            // For a caption such as "2          Yes", the split gives "2" and "Yes", and readers
            // hear "Attempts needed: 2, hint given: Yes". A caption with no run of two blanks
            // gives only the first part.
            const QStringList columns = toQString(row.caption).trimmed().split(gap);
            QString said = QStringLiteral("Attempts needed: ") + columns.value(0);
            if (columns.size() > 1)
                said += QStringLiteral(", hint given: ") + columns.mid(1).join(QLatin1Char(' '));
            m_label1[static_cast<std::size_t>(i)]->setAccessibleName(said);
        }
        m_label1[static_cast<std::size_t>(i)]->setVisible(row.captionVisible);
        m_lblStatistic[static_cast<std::size_t>(i)]->setText(toQString(row.value));
        m_lblStatistic[static_cast<std::size_t>(i)]->setVisible(row.valueVisible);
    }
    // Each bar is shown or hidden with the caption of its row, not with the row's value.
    for (int i = 0; i < 4; ++i) {
        m_bars[static_cast<std::size_t>(i)]->setPercent(report.barPercents[static_cast<std::size_t>(i)]);
        m_bars[static_cast<std::size_t>(i)]->setVisible(report.rows[static_cast<std::size_t>(i)].captionVisible);
    }
    m_label6->setVisible(report.spokenLabelVisible);
    m_lblTotalPercent->setText(toQString(report.totalPercent));

    m_lstTypedErrors->clear();
    for (const std::string& line : report.typedErrorLines)
        m_lstTypedErrors->addItem(toQString(line));
    // The keyboard starts at the first line; none is marked as if it stood out.
    if (m_lstTypedErrors->count() > 0)
        m_lstTypedErrors->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    m_lblTypedErrors->setText(toQString(report.typedErrorSummary));
    m_lstTypedErrors->setAccessibleDescription(toQString(report.typedErrorSummary));
    // With no typed errors, both the summary label and the list are hidden.
    m_lblTypedErrors->setVisible(!report.typedErrorLines.empty());
    m_lstTypedErrors->setVisible(!report.typedErrorLines.empty());
}

// The presenter gets the comment and decides. When it says no, the dialog stays open and false
// comes back.
bool Statistics::requestClose()
{
    if (!m_presenter.close(fromQString(m_txtComments->toPlainText())))
        return false;
    hide();
    return true;
}

// Escape, and the close box through QDialog::closeEvent, which keeps the window open when
// it is still visible afterwards.
void Statistics::reject()
{
    // QDialog::reject is not called, so the dialog hides only when the presenter agrees, and no
    // rejected result is set here.
    requestClose();
}

void Statistics::save(bool thenHistory)
{
    // History still opens the progress data when the save failed. In that case the report also
    // stays on screen.
    const bool saved = m_presenter.save(fromQString(m_txtComments->toPlainText()));
    // A failed save keeps the screen, so the results can still be printed or saved again.
    if (saved)
        hide();
    if (thenHistory)
        m_presenter.showProgressData(m_selectClient, m_showFile);
}

void Statistics::print()
{
    // When the print dialog is cancelled, nothing is printed and the "Statistics Printed" label is
    // left as it was.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Statistics"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printStatistics(printer);
}

// Opens a client's progress data with the same two callbacks the dialog stores. Here they choose a
// client and show files over the given parent.
void ShowProgressData(ProgressRecord& record, Clients& clients, QWidget* parent)
{
    record.ShowProgressData([&] { SelectClient(clients, parent); },
                            [&](const std::string& path) {
                                TextFileViewer::showFile(toQString(path), toQString(clients.state().ClientName), parent);
                            });
}

bool Statistics::printStatistics(QPrinter& printer)
{
    QPainter painter;
    // When the printer cannot start, the message is shown and logged, and the "Statistics Printed"
    // label stays hidden.
    if (!painter.begin(&printer)) {
        m_clients.messages().SysMsg(errorIn("StatsForm PrintButton", 482, "The printer could not be started"), kShow | kLog);
        return false;
    }
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    QFont bold = font;
    bold.setBold(true);
    QFont heading = font;
    heading.setPointSize(16);
    heading.setBold(true);

    // The page is read away from the screen, by a colleague or in the client's file: it names
    // who, when and what, heads its columns, and carries the comment and the missed words.
    const QRect page = painter.viewport();
    // Margins are a twentieth of the page on the left and at the top. On a page 4800 units wide,
    // left is 240 and width is 4320.
    const int left = page.width() / 20;
    const int width = page.width() - 2 * left;
    int y = page.height() / 20;

    painter.setFont(heading);
    // Text is drawn on its baseline, so y moves down by the ascent first. It then moves past the
    // descent and leading, ready for the next line.
    y += painter.fontMetrics().ascent();
    painter.drawText(left, y,
                     QString::fromLatin1(StatisticsPresenter::kPrintHeading) + toQString(m_clients.state().ClientName));
    y += painter.fontMetrics().descent() + painter.fontMetrics().leading();

    painter.setFont(font);
    // Columns are counted in average character widths: captions start at 5, the hint column at 28
    // and values at 66.
    const int column = painter.fontMetrics().averageCharWidth();
    const int lineSpacing = painter.fontMetrics().lineSpacing();
    // Each call moves y down one line before drawing, so y is always the baseline of the last line
    // drawn.
    auto line = [&](const QString& caption, const QString& value, const QFont& f, bool hintColumn = false) {
        painter.setFont(f);
        y += lineSpacing;
        // The screen pads the hint column with blanks; on paper it gets a column of its own.
        static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
        const QRegularExpressionMatch m = gap.match(caption.trimmed());
        // For "2          Yes", "2" is drawn at column 5 and "Yes" at column 28. A caption without
        // a run of two blanks, or any line outside the hint rows, is drawn whole at column 5.
        if (hintColumn && m.hasMatch()) {
            const QString trimmed = caption.trimmed();
            painter.drawText(left + 5 * column, y, trimmed.left(m.capturedStart()));
            painter.drawText(left + 28 * column, y, trimmed.mid(m.capturedEnd()));
        } else {
            painter.drawText(left + 5 * column, y, caption);
        }
        painter.drawText(left + 66 * column, y, value);
    };
    // A block of text that may run over several lines, under its heading.
    auto paragraph = [&](const QString& title, const QString& text) {
        y += lineSpacing / 2;
        line(title, QString(), bold);
        painter.setFont(font);
        // The block starts just below the title's baseline and may run to the bottom of the page.
        // y then moves down by the height the wrapped text took.
        const QRect area(left + 5 * column, y + painter.fontMetrics().descent(), width - 5 * column, page.height() - y);
        const QRect used = painter.boundingRect(area, Qt::TextWordWrap, text);
        painter.drawText(area, Qt::TextWordWrap, text);
        y += used.height();
    };

    line(QStringLiteral("LESSON: ") + toQString(m_presenter.lessonTitle()), QString(), font);
    line(m_lblDate->text(), QString(), font);
    y += lineSpacing;
    // The column heading row, with "Correct" over the value column.
    line(m_label3->text(), QStringLiteral("Correct"), bold, true);
    bool totals = false;
    // Rows before the first "Correct:" caption are split into attempt and hint columns. From that
    // row on, they print under a TOTALS heading, unsplit.
    for (const auto& [caption, value] : m_presenter.printRows()) {
        if (!totals && caption == "Correct:") {
            totals = true;
            y += lineSpacing / 2; // set the totals apart from the rows above them
            line(QStringLiteral("TOTALS"), QString(), bold);
        }
        line(toQString(caption), toQString(value), font, !totals);
    }
    for (const auto& [title, words] : m_presenter.report().wordLists)
        paragraph(toQString(title), toQString(words));
    if (!m_presenter.report().typedErrorLines.empty()) {
        QStringList lines;
        for (const std::string& l : m_presenter.report().typedErrorLines)
            lines << toQString(l);
        // The summary prints after the last wrong answer, in the same block.
        lines << toQString(m_presenter.report().typedErrorSummary);
        paragraph(QStringLiteral("TYPED ANSWERS THAT WERE WRONG:"), lines.join(QLatin1Char('\n')));
    }
    const QString comments = m_txtComments->toPlainText().trimmed();
    // An empty or blank-only comment prints no heading at all.
    if (!comments.isEmpty())
        paragraph(QStringLiteral("THERAPIST COMMENTS:"), comments);
    // end() fails when the page could not be sent. The same message code is used as for a start
    // failure, with a different text.
    if (!painter.end()) {
        m_clients.messages().SysMsg(errorIn("StatsForm PrintButton", 482, "The page could not be printed"), kShow | kLog);
        return false;
    }
    // The label stays visible until the next ShowLessonResults hides it.
    m_lblStatsPrinted->setVisible(true);
    return true;
}

} // namespace tutor::ui
