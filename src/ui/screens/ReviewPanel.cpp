/*
 * Shows, for one client and one module, a line of spaced-review counts and a table of stubborn
 * items, both read from ReviewQueries. The constructor only lays out the widgets: a heading, the
 * counts label, a table heading, a "No stubborn items." label and a four-column read-only table.
 * Nothing is filled until refresh is called with today's date. Each refresh reads both queries
 * again and replaces the table rows, so it can be called as often as the screen needs.
 */
#include "ui/screens/ReviewPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/ReviewQueries.h"
#include "reviewlesson/ReviewLesson.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

ReviewPanel::ReviewPanel(ReviewQueries& review, std::string clientNumber, int module, QWidget* parent)
    : QWidget(parent)
    , m_review(review)
    , m_client(std::move(clientNumber))
    , m_module(module)
{
    setObjectName(QStringLiteral("ReviewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Spaced review of this module:"), this);
    QFont bold = font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("lblReviewCounts"));
    m_counts->setWordWrap(true);
    // Reachable by Tab, so that a screen reader reads the counts in the screen's order.
    m_counts->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    m_counts->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_counts);
    // The "&t" gives Alt+T; setBuddy below sends that shortcut to the table, not to this label.
    auto* tableHeading = new QLabel(QStringLiteral("S&tubborn items (missed on four or more days):"), this);
    tableHeading->setFont(bold);
    layout->addWidget(tableHeading);
    m_none = new QLabel(QStringLiteral("No stubborn items."), this);
    m_none->setObjectName(QStringLiteral("lblNoStubborn"));
    layout->addWidget(m_none);
    m_table = new QTableWidget(0, 4, this);
    m_table->setObjectName(QStringLiteral("tblStubbornItems"));
    m_table->setAccessibleName(QStringLiteral("Stubborn items"));
    m_table->setAccessibleDescription(QStringLiteral("Items missed on four or more days, most missed first"));
    tableHeading->setBuddy(m_table);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Lesson"), QStringLiteral("Days missed"), QStringLiteral("Last practised")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this off, Tab leaves the table for the next control instead of stepping through its
    // cells.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // A few rows, then it scrolls: the charts above keep their room on a laptop's screen.
    const int rows = [this](int n) {
        return m_table->horizontalHeader()->sizeHint().height() + n * m_table->verticalHeader()->defaultSectionSize() +
               2 * m_table->frameWidth();
    }(0);
    m_table->setMinimumHeight(rows + 2 * m_table->verticalHeader()->defaultSectionSize());
    m_table->setMaximumHeight(rows + 4 * m_table->verticalHeader()->defaultSectionSize());
    // Maximum vertically, so the table never grows past the four-row cap set just above.
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    layout->addWidget(m_table);
}

void ReviewPanel::refresh(const std::string& today)
{
    // The counts depend on today's date; the stubborn list is asked for without it.
    const ReviewCounts counts = m_review.reviewCounts(m_client, m_module, today);
    const QString line = toQString(reviewCountsLine(counts));
    m_counts->setText(line);
    m_counts->setAccessibleName(QStringLiteral("Review: ") + line);
    const std::vector<ReviewItem> stubborn = m_review.stubbornItems(m_client, m_module);
    // Setting the row count drops rows left over from a longer earlier list. setItem below
    // replaces, and QTableWidget deletes, any item already in a cell.
    m_table->setRowCount(static_cast<int>(stubborn.size()));
    for (int r = 0; r < static_cast<int>(stubborn.size()); ++r) {
        const ReviewItem& item = stubborn[static_cast<std::size_t>(r)];
        const QStringList cells = {toQString(reviewItemLabel(item)),
                                   toQString(item.lessonTitle.empty() ? item.lessonFile : item.lessonTitle),
                                   QString::number(item.missedDays), toQString(item.lastPractised)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Word wrap is off and the first column only stretches, so long text can be cut off;
            // the tooltip still shows all of it.
            cell->setToolTip(cells[c]);
            m_table->setItem(r, c, cell);
        }
    }
    // After each refresh exactly one of the two is visible: the label for an empty list, the table
    // otherwise.
    m_none->setVisible(stubborn.empty());
    m_table->setVisible(!stubborn.empty());
}

} // namespace tutor::ui
