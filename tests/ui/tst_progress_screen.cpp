/*
 * Drives the progress screen against a FakeHistory seeded by World. It checks what the module and
 * lesson filters put into the Qt Charts series, the item table and the summary, and what the
 * print, PDF, CSV, goal and delete actions write, ask and report. World seeds one client with
 * recorded sessions in three modules, two sessions flagged as imported, three items and a weekly
 * goal of 60 minutes. open() returns a shown screen whose file chooser logs each caption and
 * returns chosenFile. Dialogs run their own modal loops, so tests queue a timer before the click
 * that opens one. main hands runOnEachScreen three offscreen fixtures and a callback that runs the
 * class under a 13-point base font.
 */
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QScrollArea>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <sys/stat.h>

#include "support/PdfText.h"
#include "core/fakes/FakeHistory.h"
#include "core/fakes/Fakes.h"
#include "history/ProgressPresenter.h"
#include "support/ScreenSizeRuns.h"
#include "layout/ColourSchemes.h"
#include "ui/platform/ColourSchemeQt.h"
#include "ui/screens/ProgressScreen.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;
using tutor::ui::ProgressScreen;

namespace {

// Ann Lee (client 4): two lessons of module 1 and one of module 2, over three weeks, and two
// lessons brought in from her text record. Bob (client 5) has nothing yet.
struct World {
    // The export tests write their CSV and PDF files under this temporary directory.
    TempDir dir;
    FakeHistory history;
    FakeMessageBoxes boxes;
    FakeClock clock; // Saturday 2026-03-07
    // chosenCaptions logs each file dialog the screen asks for. chosenFile is what the fake
    // chooser answers; the CSV test treats an empty value as a cancelled choice.
    QStringList chosenCaptions;
    QString chosenFile;

    World()
    {
        // From how the tests read these rows, the arguments are client, module, lesson file, day,
        // percent right on the first try, average cue, minutes, an imported flag and a time of
        // day. Sessions given no time show as 10:00 in the tips checked later.
        history.add(4, 1, "words1", "2026-02-16", 40, 2.0, 12, false, "09:00:00");
        history.add(4, 1, "words1", "2026-02-24", 60, 1.5, 15);
        history.add(4, 1, "words2", "2026-03-03", 70, 1.0, 20);
        history.add(4, 1, "words1", "2026-03-05", 80, 0.5, 10);
        history.add(4, 2, "sent1", "2026-03-06", 50, 3.0, 25);
        history.add(4, 11, "syn1", "2026-01-20", 65, 1.0, 8); // the longest module name
        // The two rows flagged true are the imported sessions. They appear as hollow points, add
        // no cue point, and carry no module that a filter could match.
        history.add(4, 1, "words1", "2026-01-10", 30, 0, 0, true);
        history.add(4, 1, "words2", "2026-01-12", 35, 0, 0, true);
        // Each item gives cue, answer, then three counts the table shows as Seen, Missed and Cued,
        // then last seen and last right. An empty last right shows as "never". The cue beginning
        // with "=" must come out verbatim in the PDF text.
        history.items = {{"4", {1, "words1", "cup", "cup", 5, 4, 3, "2026-03-05 10:01:02", ""}},
                         {"4", {1, "words2", "=SUM(A1)", "fork", 3, 2, 2, "2026-03-03 10:00:00", "2026-03-03 10:00:00"}},
                         {"4", {2, "sent1", "The dog runs.", "runs", 2, 1, 1, "2026-03-06 10:00:00", ""}}};
        // The goal of 60 minutes is the y of the goal line and the value the goal dialog first
        // offers.
        history.goals["4"] = 60;
    }

    // The chooser's second and third arguments are ignored. It returns nullptr when the window is
    // never exposed, which is why every caller verifies the pointer before use.
    std::unique_ptr<ProgressScreen> open(const std::string& client = "4", const std::string& name = "Ann Lee")
    {
        auto screen = std::make_unique<ProgressScreen>(history, client, name, clock, boxes);
        screen->setChooseFile([this](const QString& caption, const QString&, const QString&) {
            chosenCaptions << caption;
            return chosenFile;
        });
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        return screen;
    }
};

// Returns the first series in the chart's order that qobject_cast accepts as T, or nullptr when
// there is none. A QScatterSeries is not a QLineSeries, and a QStackedBarSeries is not a
// QBarSeries, so each lookup finds only its own kind.
template <typename T>
T* seriesOf(QChart* chart)
{
    for (QAbstractSeries* s : chart->series())
        if (auto* t = qobject_cast<T*>(s))
            return t;
    return nullptr;
}

// The goal line of the weekly chart: a line series among the bars.
QLineSeries* goalLine(QChart* chart)
{
    // This relies on the weeks chart holding no line series other than the goal. It returns
    // nullptr when no goal is set.
    return seriesOf<QLineSeries>(chart);
}

// Keyboard tests need the window active so focus and Tab go to its widgets. A window that never
// activates only warns here, and the keyboard checks that follow then fail on their own terms.
void activate(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
}

} // namespace

class TestProgressScreen : public QObject {
    Q_OBJECT
private slots:
    // weekMinutes is the bar for the week holding the fake clock's day. In the "everything" row,
    // this week's sessions give 20 + 10 + 25 = 55 minutes; module 1 keeps 20 + 10 = 30; words1
    // alone keeps 10; module 2 keeps 25.
    void the_charts_hold_the_filtered_sessions_data()
    {
        QTest::addColumn<int>("moduleIndex");
        QTest::addColumn<int>("lessonIndex");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("imported");
        QTest::addColumn<double>("latestPercent");
        QTest::addColumn<double>("weekMinutes"); // the last bar: this week
        // Modules: All, Words (1), Sentences (2). Lessons of module 1: All, words1, words2 (by title).
        QTest::newRow("everything") << 0 << 0 << 6 << 2 << 50.0 << 55.0;
        // Lessons brought in from the text record name no module: only "everything" holds them.
        QTest::newRow("module 1") << 1 << 0 << 4 << 0 << 80.0 << 30.0;
        // Lesson index 1 is words1, the first lesson after "All lessons" once the box holds module
        // 1's lessons. words1 has three recorded sessions, the latest at 80%.
        QTest::newRow("one lesson") << 1 << 1 << 3 << 0 << 80.0 << 10.0;
        QTest::newRow("module 2") << 2 << 0 << 1 << 0 << 50.0 << 25.0;
    }
    void the_charts_hold_the_filtered_sessions()
    {
        QFETCH(int, moduleIndex);
        QFETCH(int, lessonIndex);
        QFETCH(int, recorded);
        QFETCH(int, imported);
        QFETCH(double, latestPercent);
        QFETCH(double, weekMinutes);
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        // The module is set first because choosing a module refills the lesson box. A lesson index
        // set before it would be thrown away.
        screen->moduleBox()->setCurrentIndex(moduleIndex);
        screen->lessonBox()->setCurrentIndex(lessonIndex);
        QVERIFY(screen->showsCharts());

        auto* line = seriesOf<QLineSeries>(screen->firstTryChart());
        auto* hollow = seriesOf<QScatterSeries>(screen->firstTryChart());
        QVERIFY(line && hollow);
        QCOMPARE(line->count(), recorded);
        QCOMPARE(hollow->count(), imported);
        // Points are kept in time order, as the loop below checks, so the last point is the newest
        // session.
        QCOMPARE(line->at(line->count() - 1).y(), latestPercent);
        // Imported sessions stand apart: hollow markers, and no point on the cue chart.
        QCOMPARE(hollow->brush().style(), Qt::NoBrush);
        auto* cues = seriesOf<QLineSeries>(screen->cueChart());
        QVERIFY(cues);
        // The cue chart has one point per recorded session and none for imported ones, so its
        // count equals the recorded column, not recorded plus imported.
        QCOMPARE(cues->count(), recorded);
        // Points come in time order: the x of each is later than the one before.
        for (int i = 1; i < line->count(); ++i)
            QVERIFY(line->at(i).x() > line->at(i - 1).x());

        auto* bars = seriesOf<QBarSeries>(screen->weeksChart());
        // There must be exactly one bar set, holding minutes per week, with this week's bar last.
        QVERIFY(bars && bars->count() == 1);
        QBarSet* minutes = bars->barSets().first();
        QVERIFY(minutes->count() >= 1);
        QCOMPARE(minutes->at(minutes->count() - 1), weekMinutes);
        QLineSeries* goal = goalLine(screen->weeksChart());
        QVERIFY2(goal, "no goal line");
        // The goal line is two points at the goal's height. Only the first y is compared; the
        // count rules out a line with a point per week.
        QCOMPARE(goal->at(0).y(), 60.0);
        QCOMPARE(goal->count(), 2);
        // The summary counts recorded and imported sessions together, for example 6 + 2 = 8 in the
        // "everything" row.
        QCOMPARE(screen->summary()->text().startsWith(QString::number(recorded + imported) + QStringLiteral(" lesson")), true);
    }

    // The weeks run Monday to Sunday. A label names the month once when both ends share it and on
    // both ends otherwise. Empty weeks still get a bar of zero.
    void the_weeks_run_to_this_week_with_empty_weeks_as_zero()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        auto* axis = qobject_cast<QBarCategoryAxis*>(screen->weeksChart()->axes(Qt::Horizontal).value(0));
        QVERIFY(axis);
        // The last eight of the weeks from the Monday before the first imported lesson (Saturday
        // 10 January, week of 5 January) to this week.
        QCOMPARE(axis->categories().size(), ProgressPresenter::kWeeksShown);
        // Each bar names the days it covers: the last one holds Saturday 7 March.
        QCOMPARE(axis->categories().first(), QStringLiteral("12-18 Jan"));
        QCOMPARE(axis->categories().at(3), QStringLiteral("2-8 Feb"));
        QCOMPARE(axis->categories().at(5), QStringLiteral("16-22 Feb"));
        QCOMPARE(axis->categories().at(6), QStringLiteral("23 Feb-1 Mar"));
        QCOMPARE(axis->categories().last(), QStringLiteral("2-8 Mar"));
        QBarSet* minutes = seriesOf<QBarSeries>(screen->weeksChart())->barSets().first();
        // One bar per label, kWeeksShown of each. Bar 4 holds no session; bar 5 holds the first
        // dated session above (12 minutes) and bar 6 the next (15).
        QCOMPARE(minutes->count(), ProgressPresenter::kWeeksShown);
        QCOMPARE(minutes->at(4), 0.0); // the week of 9 February: no practice
        QCOMPARE(minutes->at(5), 12.0);
        QCOMPARE(minutes->at(6), 15.0);
    }

    // Levels 0 to 5 are named through cueLevelName in level order, and each category ends at its
    // own level number: "written hint" ends at 2.
    void the_cue_axis_names_the_steps_of_the_ladder()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        auto* axis = qobject_cast<QCategoryAxis*>(screen->cueChart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QStringList expected;
        for (int level = 0; level <= 5; ++level)
            expected << QString::fromUtf8(cueLevelName(static_cast<CueLevel>(level)));
        QCOMPARE(axis->categoriesLabels(), expected);
        QCOMPARE(axis->endValue(QStringLiteral("written hint")), 2.0);
    }

    void lessons_of_one_day_are_told_apart_by_their_points_tips()
    {
        World w;
        // This session shares a day with the module 2 session, which has no time given and so sits
        // at 10:00. The two points differ only by time of day.
        w.history.add(4, 1, "words2", "2026-03-06", 95, 0.2, 5, false, "16:40:00");
        auto screen = w.open();
        QVERIFY(screen);
        auto* line = seriesOf<QLineSeries>(screen->firstTryChart());
        QVERIFY(line);
        // Friday 6 March: module 2's lesson at ten, words2 at twenty to five.
        int morning = -1, afternoon = -1;
        for (int i = 0; i < line->count(); ++i) {
            // An x value is milliseconds since the epoch, read back as local time, so the hour
            // splits the two same-day points at noon.
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(line->at(i).x()));
            if (at.date() == QDate(2026, 3, 6))
                (at.time().hour() < 12 ? morning : afternoon) = i;
        }
        QVERIFY(morning >= 0 && afternoon >= 0);
        QVERIFY(line->pointsVisible());
        // Pointing at a lesson shows its tooltip: when, which lesson, its score.
        emit line->hovered(line->at(afternoon), true);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("2026-03-06 16:40\nTitle of words2\n95% correct on the first try"));
        emit line->hovered(line->at(morning), true);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("2026-03-06 10:00\nTitle of sent1\n50% correct on the first try"));
        emit line->hovered(line->at(morning), false);
        QTRY_VERIFY(!QToolTip::isVisible());
        // The earlier record's hollow points and the cue chart's points tell theirs too.
        auto* hollow = seriesOf<QScatterSeries>(screen->firstTryChart());
        // tipNear is a static lookup that returns the tip for the point a position lands on. It
        // serves the scatter and cue series as well as the first-try line.
        QVERIFY(ProgressScreen::tipNear(hollow, hollow->at(0)).startsWith(QStringLiteral("2026-01-10 10:00\nTitle of words1\n30%")));
        auto* cues = seriesOf<QLineSeries>(screen->cueChart());
        // The cue tip gives the average and the level it falls nearest, here 0.2 as "no cue".
        QCOMPARE(ProgressScreen::tipNear(cues, cues->at(afternoon)),
                 QStringLiteral("2026-03-06 16:40\nTitle of words2\nAverage cue needed: 0.2 (about: no cue)"));
    }

    // A cue written as a prefix and a file name is shown as its kind in parentheses followed by
    // the item's answer, never as the file name.
    void the_table_names_items_by_their_words_not_their_files()
    {
        World w;
        w.history.items = {{"4", {1, "words1", "p:apple.bmp", "apple", 5, 4, 3, "2026-03-05 10:01:02", ""}},
                           {"4", {1, "words2", "f:l1s1.txt", "kettle", 3, 2, 2, "2026-03-03 10:00:00", ""}}};
        auto screen = w.open();
        QVERIFY(screen);
        QTableWidget* t = screen->table();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("(picture) apple"));
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("(text) kettle"));
    }

    void choosing_a_module_refills_the_lessons_and_asks_the_history_again()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        // Four lessons plus "All lessons". Lessons are listed across every module until a module
        // is chosen.
        QCOMPARE(screen->lessonBox()->count(), 5); // All lessons + words1, words2, sent1, syn1
        activate(screen.get());
        screen->moduleBox()->setFocus();
        // Key_Down on the focused, closed combo box selects the next item, so the filter changes
        // through the keyboard as a user would change it.
        QTest::keyClick(screen->moduleBox(), Qt::Key_Down); // Words (module 1)
        QCOMPARE(screen->moduleBox()->currentText(), QStringLiteral("Words (module 1)"));
        QCOMPARE(screen->lessonBox()->count(), 3);
        QCOMPARE(screen->lessonBox()->itemText(1), QStringLiteral("Title of words1"));
        // history.asked logs each query the screen makes. A module of 0 and an empty lesson file
        // mean no filter on that field.
        QVERIFY(!w.history.asked.empty());
        QCOMPARE(w.history.asked.back().module, 1);
        QCOMPARE(w.history.asked.back().clientNumber, std::string("4"));
        QVERIFY(w.history.asked.back().lessonFile.empty());
        QCOMPARE(seriesOf<QLineSeries>(screen->firstTryChart())->count(), 4);

        screen->lessonBox()->setFocus();
        QTest::keyClick(screen->lessonBox(), Qt::Key_Down);
        QCOMPARE(w.history.asked.back().lessonFile, std::string("words1"));
        QCOMPARE(seriesOf<QLineSeries>(screen->firstTryChart())->count(), 3);
        // Back to every module: the lesson choice starts again from "All lessons".
        screen->moduleBox()->setCurrentIndex(0);
        QCOMPARE(screen->lessonBox()->currentIndex(), 0);
        QCOMPARE(w.history.asked.back().module, 0);
        QCOMPARE(seriesOf<QLineSeries>(screen->firstTryChart())->count(), 6);
    }

    void the_table_lists_the_items_to_work_on()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        QTableWidget* t = screen->table();
        QCOMPARE(t->rowCount(), 3);
        // Eight columns; column 4 is Missed, which is 4 for "cup", and column 7 is Last right.
        QCOMPARE(t->columnCount(), 8);
        QCOMPARE(t->horizontalHeaderItem(7)->text(), QStringLiteral("Last right"));
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("cup"));
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("Title of words1"));
        QCOMPARE(t->item(0, 4)->text(), QStringLiteral("4"));
        QCOMPARE(t->item(0, 7)->text(), QStringLiteral("never"));
        // The module filter narrows the table too: only the sentence item remains.
        screen->moduleBox()->setCurrentIndex(2); // Sentences
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("The dog runs."));
    }

    void an_empty_history_says_so_in_words_without_axes()
    {
        World w;
        // Client 5 has no sessions. The screen shows a sentence instead of empty axes, and the
        // title still names the client.
        auto screen = w.open("5", "Bob Stone");
        QVERIFY(screen);
        QVERIFY(!screen->showsCharts());
        QVERIFY(screen->emptyText()->isVisible());
        QVERIFY(!screen->firstTryView()->isVisible());
        QVERIFY(screen->emptyText()->text().contains(QStringLiteral("nothing to show for Bob Stone")));
        QVERIFY(screen->emptyText()->text().contains(QStringLiteral("START LESSON")));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Progress over time: Bob Stone"));
        // Nothing to print or export; a goal can be set before the first lesson.
        QVERIFY(!screen->printButton()->isEnabled());
        QVERIFY(!screen->pdfButton()->isEnabled());
        QVERIFY(!screen->csvButton()->isEnabled());
        QVERIFY(screen->goalButton()->isEnabled());
        QVERIFY(screen->closeButton()->isEnabled());
    }

    void lessons_only_from_the_text_record_are_charted_as_hollow_points()
    {
        World w;
        // Client 6 has only imported sessions: the first-try chart gets two hollow points and no
        // line.
        w.history.add(6, 1, "words1", "2025-11-03", 45, 0, 0, true);
        w.history.add(6, 1, "words1", "2025-11-10", 55, 0, 0, true);
        auto screen = w.open("6", "Cy Moss");
        QVERIFY(screen);
        QVERIFY(screen->showsCharts());
        QCOMPARE(seriesOf<QScatterSeries>(screen->firstTryChart())->count(), 2);
        QCOMPARE(seriesOf<QLineSeries>(screen->firstTryChart())->count(), 0);
        // No cue data to show: the chart says so instead of pretending.
        QCOMPARE(seriesOf<QLineSeries>(screen->cueChart())->count(), 0);
        QVERIFY(screen->cueChart()->title().contains(QStringLiteral("no cue data")));
        QVERIFY(screen->csvButton()->isEnabled());
    }

    void a_failed_csv_export_says_what_went_wrong_and_what_to_do()
    {
        World w;
        // exportError makes the fake history's export fail with this text. The box must carry the
        // chosen path, the reason and the advice, in exclamation style.
        w.history.exportError = "No space left on device";
        w.chosenFile = QString::fromStdString(w.dir.file("ann.csv"));
        auto screen = w.open();
        QVERIFY(screen);
        screen->csvButton()->click();
        QCOMPARE(w.chosenCaptions, QStringList{QStringLiteral("Export to CSV")});
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        const auto& box = w.boxes.shown.front();
        QCOMPARE(box.title, std::string("Export to CSV"));
        QVERIFY(box.style & vbExclamation);
        for (const std::string& part : {w.dir.file("ann.csv"), std::string("No space left on device"),
                                       std::string("Choose another folder")})
            QVERIFY2(box.text.find(part) != std::string::npos, box.text.c_str());
        QVERIFY(!screen->status()->text().contains(QStringLiteral("saved")));
    }

    void a_csv_export_writes_the_answers_of_the_lessons_shown()
    {
        World w;
        // Each answer names a client, a number and a word. Filtering to module 1 leaves out the
        // sentence lesson's word.
        w.history.answers = {{"4", 1, "cup"}, {"4", 5, "runs"}, {"4", 3, "fork"}};
        w.chosenFile = QString::fromStdString(w.dir.file("ann.csv"));
        auto screen = w.open();
        QVERIFY(screen);
        screen->moduleBox()->setCurrentIndex(1); // Words: the sentence lesson's answer stays out
        screen->csvButton()->click();
        QVERIFY(w.boxes.shown.empty());
        QFile csv(w.chosenFile);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray text = csv.readAll();
        QVERIFY(text.contains("cup") && text.contains("fork"));
        QVERIFY(!text.contains("runs"));
        QVERIFY(screen->status()->text().contains(w.chosenFile));
        // Cancelling the file choice exports nothing and says nothing.
        w.chosenFile.clear();
        screen->status()->clear();
        screen->csvButton()->click();
        QVERIFY(screen->status()->text().isEmpty());
        QVERIFY(w.boxes.shown.empty());
    }

    void pdf_export_and_printing_write_readable_pages()
    {
        World w;
        w.chosenFile = QString::fromStdString(w.dir.file("ann.pdf"));
        auto screen = w.open();
        QVERIFY(screen);
        screen->pdfButton()->click();
        QVERIFY(w.boxes.shown.empty());
        QFile pdf(w.chosenFile);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The size floor is a rough check that the charts were drawn into the file, not only the
        // text.
        QVERIFY2(bytes.size() > 5000, "the PDF is too small to hold the charts");
        QVERIFY(screen->status()->text().contains(w.chosenFile));

        // printTo is handed a printer writing PDF, so the printed pages can be read back with the
        // same text extractor.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = QString::fromStdString(w.dir.file("printed.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(screen->printTo(printer));
        QVERIFY(QFileInfo(printed).size() > 5000);

        const QString text = pdfText(w.chosenFile);
        // pdfText returns nothing when pdftotext is missing. QSKIP then ends the test as skipped,
        // after the file checks above have run.
        if (text.isEmpty())
            QSKIP("pdftotext is not installed: the pages' text is not checked");
        for (const QString& part : {QStringLiteral("Progress over time: Ann Lee"), QStringLiteral("Correct on the first try"),
                                    QStringLiteral("Average cue needed"), QStringLiteral("Minutes practised per week"),
                                    QStringLiteral("Items to work on"), QStringLiteral("Last right"),
                                    QStringLiteral("The dog runs."), QStringLiteral("=SUM(A1)"),
                                    QStringLiteral("written hint")})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" is not in the PDF:\n") + text));
        // simplified() collapses whitespace, so the export and the printout need only the same
        // words in the same order, not the same line breaks.
        QCOMPARE(pdfText(printed).simplified(), text.simplified());
    }

    void the_pdf_table_keeps_its_columns_apart_and_its_dates_whole_data()
    {
        // The long row makes the lesson title and one cue long enough to wrap inside their cells.
        QTest::addColumn<bool>("longTexts");
        QTest::newRow("short texts: one line each") << false;
        QTest::newRow("long lesson names and cues: they wrap") << true;
    }
    void the_pdf_table_keeps_its_columns_apart_and_its_dates_whole()
    {
        QFETCH(bool, longTexts);
        World w;
        w.history.items.clear();
        const std::string title = longTexts ? "Everyday objects found in the kitchen, the garden and the garage" : "Fruit";
        w.history.add(4, 3, "objects", "2026-12-07", 70, 1.0, 10).lessonTitle = title;
        const std::string cue = longTexts ? "Which one of these would you use to open a tin of soup?" : "tin";
        w.history.items = {{"4", {3, "objects", cue, "can opener", 12, 11, 10, "2026-12-12 18:45:00", ""}},
                           {"4", {3, "objects", "cup", "mug", 9, 8, 7, "2026-12-11 09:05:00", "2026-12-10 17:30:00"}}};
        w.chosenFile = QString::fromStdString(w.dir.file("table.pdf"));
        auto screen = w.open();
        QVERIFY(screen);
        screen->pdfButton()->click();
        const QString text = pdfText(w.chosenFile);
        if (text.isEmpty())
            QSKIP("pdftotext is not installed: the pages' text is not checked");
        // The text is read from the table heading onwards, so words on the chart pages cannot
        // satisfy the checks.
        const QString table = text.mid(text.indexOf(QStringLiteral("Items to work on - Ann Lee")));
        // Every heading stands apart from the next on one line.
        const QRegularExpression headings(QStringLiteral("Cue +Answer +Lesson +Seen +Missed +Cued +Last seen +Last right"));
        QVERIFY2(headings.match(table).hasMatch(), qPrintable(table));
        // Counts and dates are whole words, never run into their neighbours or cut.
        for (const QString& whole : {QStringLiteral("2026-12-12"), QStringLiteral("18:45"), QStringLiteral("2026-12-11"),
                                     QStringLiteral("09:05"), QStringLiteral("2026-12-10"), QStringLiteral("17:30"),
                                     QStringLiteral("never")}) {
            // A whole value has whitespace or a line edge on both sides. escape keeps characters
            // such as ":" literal in the pattern.
            const QRegularExpression alone(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(whole)));
            QVERIFY2(alone.match(table).hasMatch(), qPrintable(whole + QStringLiteral(" is not whole in:\n") + table));
        }
        // The three counts of the first item must stand as separate numbers in one row.
        QVERIFY2(QRegularExpression(QStringLiteral("(^|\\s)12 +11 +10(\\s|$)")).match(table).hasMatch(), qPrintable(table));
        // U+2026 is the horizontal ellipsis that elided text carries, so finding it means a cell
        // was shortened.
        QVERIFY2(!table.contains(QChar(0x2026)), "a cell was cut short");
        // The long texts are all there, wrapped where they must be.
        for (const std::string& words : {title, cue})
            for (const QString& word : QString::fromStdString(words).split(QLatin1Char(' ')))
                QVERIFY2(table.contains(word), qPrintable(word + QStringLiteral(" is missing from:\n") + table));
    }

    void a_pdf_export_is_readable_by_its_owner_only()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        // With umask 022 a new file would get 0644 by default, so 0600 must come from the screen
        // itself. The second case also starts from a file already readable by others.
        const mode_t before = ::umask(022);
        struct Case {
            const char* name;
            int existingMode; // -1: no file there yet
        };
        for (const Case& c : {Case{"new.pdf", -1}, Case{"shared-before.pdf", 0644}}) {
            const std::string path = w.dir.file(c.name);
            if (c.existingMode >= 0) {
                QFile old(QString::fromStdString(path));
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("old");
                old.close();
                // The existing file is given mode 0644 before the export, so the export must
                // tighten it, not just create with tight bits.
                QCOMPARE(::chmod(path.c_str(), static_cast<mode_t>(c.existingMode)), 0);
            }
            w.chosenFile = QString::fromStdString(path);
            screen->pdfButton()->click();
            struct stat st {};
            QCOMPARE(::stat(path.c_str(), &st), 0);
            QVERIFY2((st.st_mode & 0777) == 0600, c.name);
            QVERIFY(QFileInfo(w.chosenFile).size() > 5000);
        }
        ::umask(before);
        QVERIFY(w.boxes.shown.empty());
    }

    void a_pdf_that_cannot_be_written_is_reported()
    {
        World w;
        // The parent folder does not exist, so the write fails. The box must say so and name the
        // folder.
        w.chosenFile = QString::fromStdString(w.dir.file("no-such-folder/ann.pdf"));
        auto screen = w.open();
        QVERIFY(screen);
        screen->pdfButton()->click();
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QVERIFY(w.boxes.shown.front().text.find("could not be saved") != std::string::npos);
        QVERIFY(w.boxes.shown.front().text.find("no-such-folder") != std::string::npos);
    }

    void the_weekly_goal_is_set_in_minutes_and_redrawn()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        QSignalSpy changed(screen.get(), &ProgressScreen::weeklyGoalChanged);
        int shownValue = -1;
        QString label;
        // minutes and accept are captured by value because the timer fires after answer has
        // returned. The results are written through references to the test's own variables.
        auto answer = [&](int minutes, bool accept) {
            QTimer::singleShot(50, [&, minutes, accept] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // The spin box is read before it is set, so shownValue is the goal the dialog
                // opened with.
                auto* spin = dialog->findChild<QSpinBox*>();
                shownValue = spin ? spin->value() : -1;
                label = dialog->labelText();
                if (spin)
                    spin->setValue(minutes);
                accept ? dialog->accept() : dialog->reject();
            });
        };
        // Each answer queues its timer before the click, because the click blocks in the dialog's
        // loop until the dialog closes.
        answer(90, true);
        screen->goalButton()->click();
        QCOMPARE(shownValue, 60); // the goal set before
        QVERIFY(label.contains(QStringLiteral("Ann Lee")));
        QCOMPARE(w.history.goalsSet.size(), std::size_t(1));
        QCOMPARE(w.history.goalsSet.back(), std::make_pair(std::string("4"), 90));
        QCOMPARE(changed.count(), 1);
        // The goal line is redrawn at the new height without reopening the screen.
        QCOMPARE(goalLine(screen->weeksChart())->at(0).y(), 90.0);

        answer(30, false); // cancelled: nothing changes
        screen->goalButton()->click();
        QCOMPARE(w.history.goalsSet.size(), std::size_t(1));
        QCOMPARE(changed.count(), 1);

        // A goal of 0 is stored like any other, but the chart then draws no goal line.
        answer(0, true); // no goal: no goal line
        screen->goalButton()->click();
        QCOMPARE(w.history.goalsSet.back(), std::make_pair(std::string("4"), 0));
        QVERIFY(!goalLine(screen->weeksChart()));
    }

    void a_session_entered_by_mistake_is_deleted_after_asking()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        // Module 2 holds one session, so the list offered below has a single entry.
        screen->moduleBox()->setCurrentIndex(2); // module 2: its one lesson, sent1 on 2026-03-06
        QCOMPARE(screen->summary()->text(), QStringLiteral("1 lesson."));
        QSignalSpy changed(screen.get(), &ProgressScreen::weeklyGoalChanged);
        QStringList offered;
        QString okText;
        auto choose = [&](int index, bool accept) {
            QTimer::singleShot(50, [&, index, accept] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // The combo box items are recorded before a choice is made. setTextValue then
                // picks the entry at index, or an empty string when the index is out of range.
                offered = dialog->comboBoxItems();
                okText = dialog->okButtonText();
                dialog->setTextValue(offered.value(index));
                accept ? dialog->accept() : dialog->reject();
            });
        };
        // Cancelled at the list, then No to the question: nothing is deleted.
        choose(0, false);
        screen->deleteButton()->click();
        QCOMPARE(okText, QStringLiteral("Delete this session"));
        QCOMPARE(offered, QStringList{QStringLiteral("2026-03-06 10:00  Title of sent1 (10 exercises)")});
        // boxes.answers supplies the reply to the next message box the screen raises. Cancelling
        // at the list raised none, so this No answers the first one.
        w.boxes.answers = {vbNo};
        choose(0, true);
        screen->deleteButton()->click();
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QCOMPARE(w.boxes.shown[0].title, std::string("Delete this session"));
        // The low three bits of the style give the button set. It must be Yes/No with the second
        // button, No, as the default.
        QVERIFY((w.boxes.shown[0].style & 7) == vbYesNo && (w.boxes.shown[0].style & vbDefaultButton2));
        QVERIFY(w.boxes.shown[0].text.find("Title of sent1") != std::string::npos);
        QVERIFY(w.history.deleted.empty());

        // Yes: that session goes, and the screen shows what is left.
        w.boxes.answers = {vbYes};
        choose(0, true);
        screen->deleteButton()->click();
        QCOMPARE(w.history.deleted.size(), std::size_t(1));
        QCOMPARE(changed.count(), 1); // the menu's week line is said again
        QVERIFY(screen->status()->text().contains(QStringLiteral("Title of sent1")));
        // After the delete, module 2 has no sessions left and drops out of the module list.
        for (int i = 0; i < screen->moduleBox()->count(); ++i)
            QVERIFY(screen->moduleBox()->itemData(i).toInt() != 2);

        // Every lesson, newest first; the one chosen is the one deleted.
        screen->moduleBox()->setCurrentIndex(0);
        const std::size_t before = w.history.recorded.size();
        w.boxes.answers = {vbYes};
        // Index 1 picks the second-newest session. Afterwards no recorded session may keep its
        // start time, and the total must be one fewer.
        choose(1, true);
        screen->deleteButton()->click();
        QVERIFY(offered.value(0).startsWith(QStringLiteral("2026-03-05 10:00  Title of words1")));
        QVERIFY(offered.value(1).startsWith(QStringLiteral("2026-03-03 10:00  Title of words2")));
        // The last entry is an imported session, marked as coming from the earlier notes.
        QVERIFY(offered.last().endsWith(QStringLiteral("(from the earlier progress notes)")));
        QCOMPARE(w.history.recorded.size(), before - 1);
        for (const auto& session : w.history.recorded)
            QVERIFY(session.point.startedAt != "2026-03-03 10:00:00");

        // A delete that fails says so.
        w.history.deleteFails = true;
        w.boxes.answers = {vbYes};
        choose(0, true);
        screen->deleteButton()->click();
        QVERIFY(w.boxes.shown.back().text.find("could not be deleted") != std::string::npos);
    }

    void wrong_typed_answers_are_stacked_by_kind_per_week_and_said_to_a_reader()
    {
        World w;
        // Each entry is a week, a kind and a count. The unknown kind must produce no bar set of
        // its own.
        w.history.errorKinds = {{"2026-02-23", "omission", 2}, {"2026-02-23", "transposition", 1},
                                {"2026-03-02", "real-word", 3}, {"2026-03-02", "not-a-kind", 9}};
        auto screen = w.open();
        QVERIFY(screen);
        QChartView* view = screen->errorKindsView();
        QVERIFY(view->isVisible());
        auto* bars = seriesOf<QStackedBarSeries>(view->chart());
        QVERIFY(bars);
        // One set for each kind that occurs, in the order of the kinds; a week each.
        QStringList names;
        for (const QBarSet* set : bars->barSets())
            names << set->label();
        // Sets follow the screen's order of kinds, not the order given. Each set holds one value
        // per week, so set 0 has two values and its second is the 3 real-word errors.
        QCOMPARE(names, (QStringList{QStringLiteral("real words"), QStringLiteral("letter swaps"),
                                     QStringLiteral("letters left out")}));
        QCOMPARE(bars->barSets().at(0)->count(), 2);
        QCOMPARE(bars->barSets().at(0)->at(1), 3.0);
        QCOMPARE(bars->barSets().at(2)->at(0), 2.0);
        auto* weeks = qobject_cast<QBarCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(weeks);
        QCOMPARE(weeks->categories(), (QStringList{QStringLiteral("23 Feb-1 Mar"), QStringLiteral("2-8 Mar")}));
        // Screenshots are taken only when TUTOR_SHOTS names a folder.
        if (const QByteArray shots = qgetenv("TUTOR_SHOTS"); !shots.isEmpty()) {
            screen->resize(1366, 768);
            QTest::qWait(200);
            screen->grab().save(QString::fromLocal8Bit(shots) + "/progress-error-kinds.png");
        }
        QCOMPARE(view->accessibleName(), QStringLiteral("Chart: wrong typed answers by kind, per week"));
        // The description lists each week's kinds in words, singular or plural by count, for a
        // screen reader.
        QCOMPARE(view->accessibleDescription(),
                 QStringLiteral("23 Feb-1 Mar: 1 letter swap, 2 letters left out; 2-8 Mar: 3 real words"));

        // Tab reaches it from the lesson filter.
        activate(screen.get());
        screen->lessonBox()->setFocus();
        QTest::keyClick(screen->lessonBox(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        // Below the other charts on a laptop's screen: it comes into view.
        const QRect seen(view->mapTo(screen.get(), QPoint(0, 0)), view->size());
        // A chart reached by Tab must be scrolled into sight. At least its own height, or a third
        // of the window if that is smaller, must lie inside the window.
        QVERIFY2(screen->rect().intersected(seen).height() >= std::min(view->height(), screen->height() / 3),
                 qPrintable(QStringLiteral("the chart reached with Tab stays out of sight: %1,%2 %3x%4 in %5x%6")
                                .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())
                                .arg(screen->width()).arg(screen->height())));
        if (const QByteArray shots = qgetenv("TUTOR_SHOTS"); !shots.isEmpty()) {
            QTest::qWait(200);
            screen->grab().save(QString::fromLocal8Bit(shots) + "/progress-error-kinds-focused.png");
        }

        // Without kinds kept, it says so.
        w.history.errorKinds.clear();
        // A second screen opened with no kinds must describe the empty chart in words.
        auto plain = w.open();
        QVERIFY(plain);
        QCOMPARE(plain->errorKindsView()->accessibleDescription(), QStringLiteral("No wrong typed answers recorded"));
    }

    void every_control_is_named_and_reached_by_keyboard()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        activate(screen.get());
        // Tab goes round every control a therapist uses.
        QList<QWidget*> wanted = {screen->moduleBox(), screen->lessonBox(), screen->table(),     screen->printButton(),
                                  screen->pdfButton(), screen->csvButton(), screen->goalButton(), screen->deleteButton(),
                                  screen->closeButton()};
        QSet<QWidget*> reached;
        screen->moduleBox()->setFocus();
        // Thirty presses are more than the nine wanted controls plus the charts. Every focus stop
        // is recorded, including the first one, before any press.
        for (int i = 0; i < 30; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* c : wanted) {
            QVERIFY2(reached.contains(c), qPrintable(c->objectName() + QStringLiteral(" is not reached with Tab")));
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName() + QStringLiteral(" has no accessible name")));
        }
        // Every chart view, not only the wanted controls, needs both a name and a description.
        for (QChartView* v : screen->findChildren<QChartView*>())
            QVERIFY2(!v->accessibleName().isEmpty() && !v->accessibleDescription().isEmpty(), qPrintable(v->objectName()));

        // Mnemonics: Alt and the underlined letter.
        QTest::keyClick(screen.get(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), screen->lessonBox());
        QTest::keyClick(screen.get(), Qt::Key_M, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), screen->moduleBox());
        QTest::keyClick(screen.get(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), screen->table());
        // A button's letter clicks it a moment later, as the press is shown; the table, which
        // has the focus now, must not take the letter for itself.
        QTest::keyClick(screen.get(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(w.chosenCaptions, QStringList{QStringLiteral("Export to CSV")});
        QTest::keyClick(screen.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(w.chosenCaptions.size(), 2);
        QCOMPARE(w.chosenCaptions.last(), QStringLiteral("Export to PDF"));
        QTest::keyClick(screen.get(), Qt::Key_C, Qt::AltModifier);
        // Alt+C closes the window; QTRY_ waits out the delayed click.
        QTRY_VERIFY(!screen->isVisible());
    }

    void the_screen_fits_and_reads_large_on_this_display()
    {
        World w;
        auto screen = w.open();
        QVERIFY(screen);
        const QRect area = screen->screen()->availableGeometry();
        // The whole frame must fit the screen's available area on the display under test.
        QVERIFY2(area.contains(screen->frameGeometry()),
                 qPrintable(QStringLiteral("window %1x%2 on %3x%4").arg(screen->width()).arg(screen->height())
                                .arg(area.width()).arg(area.height())));
        const QRect inside = screen->rect();
        // The charts and the table scroll inside the window: the table is there once scrolled to.
        if (auto* scroller = screen->findChild<QScrollArea*>()) {
            scroller->ensureWidgetVisible(screen->table());
            QCoreApplication::processEvents();
        }
        for (QWidget* c : QList<QWidget*>{screen->printButton(), screen->pdfButton(), screen->csvButton(),
                                          screen->goalButton(), screen->deleteButton(), screen->closeButton(), screen->moduleBox(),
                                          screen->lessonBox(), screen->table()}) {
            const QRect at(c->mapTo(screen.get(), QPoint(0, 0)), c->size());
            QVERIFY2(inside.contains(at), qPrintable(c->objectName() + QStringLiteral(" is outside the window")));
            // Each control must be at least 40 px high and use at least a 14-point font.
            QVERIFY2(c->height() >= 40, qPrintable(c->objectName() + QStringLiteral(" is too small to hit")));
            QVERIFY2(c->font().pointSizeF() >= 14, qPrintable(c->objectName()));
        }
        for (QChartView* v : screen->findChildren<QChartView*>()) {
            QVERIFY2(v->width() >= 300 && v->height() >= 260, qPrintable(v->objectName()));
            QVERIFY(v->chart()->titleFont().pointSizeF() >= 14);
            for (QAbstractAxis* axis : v->chart()->axes())
                QVERIFY(axis->labelsFont().pointSizeF() >= 11);
        }
        // The table shows several rows without scrolling the page.
        QVERIFY(screen->table()->viewport()->height() >= 3 * screen->table()->rowHeight(0));
        // A small window (1100x700) still takes it, with the longest module name listed.
        QVERIFY2(screen->minimumSizeHint().width() <= 1100 && screen->minimumSizeHint().height() <= 700,
                 qPrintable(QStringLiteral("needs at least %1x%2").arg(screen->minimumSizeHint().width())
                                .arg(screen->minimumSizeHint().height())));
        // Pictures to look at, when asked for.
        const QString shots = qEnvironmentVariable("TUTOR_SHOTS");
        if (!shots.isEmpty()) {
            screen->grab().save(shots + QStringLiteral("/progress-") + tutor::testing::screenFixture() + QStringLiteral(".png"));
            auto empty = w.open("5", "Bob Stone");
            if (empty)
                empty->grab().save(shots + QStringLiteral("/progress-empty-") + tutor::testing::screenFixture() + QStringLiteral(".png"));
        }
    }

    void under_a_high_contrast_scheme_every_label_reads_at_seven_to_one()
    {
        FakeHistory history;
        FakeMessageBoxes boxes;
        FakeClock clock;
        history.add(4, 1, "words1", "2026-03-02", 50, 1, 5);
        // The scheme is applied to the whole application, so the screen is built after applying
        // it. Standard is restored at the end for the tests that follow.
        for (ColourScheme scheme : {ColourScheme::LightOnBlack, ColourScheme::DarkOnWhite}) {
            ColourSchemeQt::instance().apply(scheme);
            ProgressScreen screen(history, "4", "Ann Lee", clock, boxes);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            const QColor background = screen.palette().color(QPalette::Window);
            int looked = 0;
            // Only visible labels with text are measured, each against the window background.
            for (QLabel* label : screen.findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                ++looked;
                const QColor text = label->palette().color(label->foregroundRole());
                const double ratio = contrastRatio(toColour(text), toColour(background));
                QVERIFY2(ratio >= 7.0, qPrintable(QStringLiteral("%1 \"%2\": %3 on %4 is %5:1")
                                                      .arg(label->objectName(), label->text().left(40), text.name(),
                                                           background.name())
                                                      .arg(ratio, 0, 'f', 1)));
            }
            // At least three labels must have been measured, so an empty loop cannot pass.
            QVERIFY(looked >= 3);
        }
        ColourSchemeQt::instance().apply(ColourScheme::Standard);
    }

    void years_of_daily_lessons_draw_as_lines_without_markers()
    {
        FakeHistory history;
        FakeMessageBoxes boxes;
        FakeClock clock;
        // Days alternate between module 1 (words1) and module 2 (sent1). The percent is day % 100,
        // and the cue cycles through multiples of 0.8.
        for (int day = 0; day < 400; ++day) {
            const QString date = QDate(2025, 1, 1).addDays(day).toString(Qt::ISODate);
            history.add(4, 1 + day % 2, day % 2 ? "sent1" : "words1", date.toStdString(), day % 100, (day % 6) * 0.8, 20);
        }
        ProgressScreen screen(history, "4", "Ann Lee", clock, boxes);
        auto* line = seriesOf<QLineSeries>(screen.firstTryChart());
        QCOMPARE(line->count(), 400);
        // At 400 points the markers are hidden and only the line is drawn.
        QVERIFY(!line->pointsVisible());
        // Over them, bold, the average of the latest lessons.
        QList<QLineSeries*> lines;
        for (QAbstractSeries* s : screen.firstTryChart()->series())
            if (auto* l = qobject_cast<QLineSeries*>(s))
                lines << l;
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1)->count(), 400);
        QVERIFY(lines.at(1)->pen().widthF() > line->pen().widthF());
        // The bold series is a running average over 10 sessions: its tenth point is the mean of
        // percents 0 to 9, 45 / 10 = 4.5.
        QCOMPARE(lines.at(1)->at(9).y(), 4.5); // (0 + 1 + ... + 9) / 10
        QCOMPARE(seriesOf<QBarSeries>(screen.weeksChart())->barSets().first()->count(), ProgressPresenter::kWeeksShown);
        // A single lesson still shows as a point.
        screen.lessonBox()->setCurrentIndex(1);
        QVERIFY(seriesOf<QLineSeries>(screen.firstTryChart())->count() < 400);
        FakeHistory one;
        one.add(4, 1, "words1", "2026-03-02", 50, 1, 5);
        ProgressScreen single(one, "4", "Ann Lee", clock, boxes);
        // A history of one session must still show its marker, since a line of one point draws
        // nothing.
        QVERIFY(seriesOf<QLineSeries>(single.firstTryChart())->pointsVisible());
        QCOMPARE(seriesOf<QLineSeries>(single.firstTryChart())->count(), 1);
    }
};

int main(int argc, char** argv)
{
    return tutor::testing::runOnEachScreen(argc, argv,
                                           {"offscreen-1280x1024", "offscreen-1920x1080", "offscreen-laptop"},
                                           [](int c, char** v) {
                                               // The base font is set before the test object is
                                               // built, so every size and font check above measures
                                               // against 13-point DejaVu Sans.
                                               QFont base(QStringLiteral("DejaVu Sans"));
                                               base.setPointSize(13);
                                               QApplication::setFont(base);
                                               TestProgressScreen test;
                                               return QTest::qExec(&test, c, v);
                                           });
}

#include "tst_progress_screen.moc"
