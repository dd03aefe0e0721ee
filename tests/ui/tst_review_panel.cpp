// The progress screen's spaced-review part: the client's counts and stubborn items, in words,
// reachable by keyboard and named for a screen reader.
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "core/fakes/FakeHistory.h"
#include "core/fakes/Fakes.h"
#include "history/ReviewQueries.h"
#include "ui/screens/ProgressScreen.h"
#include "ui/screens/ReviewPanel.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// The review's answers for one client; every question asked is written down.
struct FakeReview : ReviewQueries {
    // Returned as-is by reviewCounts, and its due field alone by dueCount; the second test leaves
    // every count at its default.
    ReviewCounts counts;
    std::vector<ReviewItem> stubborn;
    mutable std::vector<std::string> asked; // "counts <client> <module> <today>", "stubborn <client> <module>"

    // Records nothing, so the expected list of questions in the first test holds only the
    // reviewCounts and stubbornItems calls.
    int dueCount(const std::string&, int, const std::string&) const override { return counts.due; }
    std::vector<ReviewItem> dueItems(const std::string&, int, const std::string&, int) const override { return {}; }
    // Writes client, module and today into one string; the first test expects "counts 4 1
    // 2026-03-07", so the screen passes the client's number "4" rather than the name, the module
    // given to showReview, and the clock's date.
    ReviewCounts reviewCounts(const std::string& client, int module, const std::string& today) const override
    {
        asked.push_back("counts " + client + " " + std::to_string(module) + " " + today);
        return counts;
    }
    std::vector<ReviewItem> stubbornItems(const std::string& client, int module) const override
    {
        asked.push_back("stubborn " + client + " " + std::to_string(module));
        return stubborn;
    }
    // Always refuses and records nothing.
    bool setProbe(const std::string&, int, const std::string&, const std::string&, const std::string&, bool) override
    {
        return false;
    }
};

// Builds a stubborn item from module 1 with a fixed lesson and last-practised date; missedDays is
// what the table's third column shows.
ReviewItem stubbornItem(const std::string& cue, const std::string& answer, int missedDays)
{
    ReviewItem i;
    i.module = 1;
    i.lessonFile = "tutor1";
    i.lessonTitle = "Word Matching";
    i.cue = cue;
    i.answer = answer;
    i.missedDays = missedDays;
    i.lastPractised = "2026-03-06";
    i.stubborn = true;
    return i;
}

} // namespace

class TestReviewPanel : public QObject {
    Q_OBJECT
private slots:
    // One client with three due items, five in practice, two learned and two stubborn. The panel
    // must show those counts in words, list each stubborn item with its lesson and missed days,
    // and be reachable by Tab.
    void counts_and_stubborn_items_in_words()
    {
        FakeHistory history;
        FakeMessageBoxes boxes;
        FakeClock clock; // Saturday 2026-03-07
        FakeReview review;
        review.counts.due = 3;
        review.counts.inPractice = 5;
        review.counts.learned = 2;
        review.counts.stubborn = 2;
        // The "p:" cue must read "picture of cat" in the table, while the plain sentence cue is
        // shown unchanged; each is followed by ", answer: " and the answer.
        review.stubborn = {stubbornItem("p:cat.bmp", "cat", 5), stubbornItem("The dog ___.", "runs", 4)};
        ProgressScreen screen(history, "4", "Ann Lee", clock, boxes);
        screen.showReview(review, 1);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        ReviewPanel* panel = screen.reviewPanel();
        QVERIFY(panel && panel->isVisible());
        // The order is checked too: counts are asked for before the stubborn items.
        QCOMPARE(review.asked, (std::vector<std::string>{"counts 4 1 2026-03-07", "stubborn 4 1"}));
        QCOMPARE(panel->counts()->text(), QStringLiteral("Due today: 3.  In practice: 5.  Learned: 2.  Stubborn: 2."));
        // The screen reader hears the same words as the label, after "Review: ".
        QCOMPARE(panel->counts()->accessibleName(),
                 QStringLiteral("Review: Due today: 3.  In practice: 5.  Learned: 2.  Stubborn: 2."));
        QTableWidget* table = panel->stubbornTable();
        QVERIFY(table->isVisible());
        QCOMPARE(table->accessibleName(), QStringLiteral("Stubborn items"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("picture of cat, answer: cat"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Word Matching"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("5"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("The dog ___., answer: runs"));

        // By keyboard: Tab from the items to work on reaches the counts, then the stubborn list.
        screen.table()->setFocus();
        // QTRY waits for the focus change to reach the application.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.table()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->counts()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
    }

    // An empty review gives all-zero counts and no stubborn items, asked for module 3.
    void no_stubborn_items_says_so()
    {
        FakeHistory history;
        FakeMessageBoxes boxes;
        FakeClock clock;
        FakeReview review;
        ProgressScreen screen(history, "4", "Ann Lee", clock, boxes);
        screen.showReview(review, 3);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.reviewPanel()->counts()->text(),
                 QStringLiteral("Due today: 0.  In practice: 0.  Learned: 0.  Stubborn: 0."));
        // With nothing stubborn, the table is hidden and the "lblNoStubborn" label is shown in its
        // place.
        QVERIFY(!screen.reviewPanel()->stubbornTable()->isVisible());
        QVERIFY(screen.reviewPanel()->findChild<QLabel*>(QStringLiteral("lblNoStubborn"))->isVisible());
    }
};

QTEST_MAIN(TestReviewPanel)
#include "tst_review_panel.moc"
