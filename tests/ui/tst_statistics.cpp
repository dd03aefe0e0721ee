/*
 * Checks the lesson results screen (ui::Statistics) together with the presenter and progress
 * record behind it. The tests cover the figures and rows it shows, how the keyboard and a screen
 * reader move through them, and what reaches the client's record file when results are saved,
 * closed, shown or printed. World builds that chain on top of HomeServices. Each test shows a
 * LessonResults on the screen and reads back the fake message boxes, the c<number>.txt record in
 * the client directory, or the paths the screen asked to display. Closing before a save asks
 * whether to save, and the answer queued in the fake boxes decides what is written.
 */
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QApplication>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "clients/LessonResults.h"
#include "clients/ProgressRecord.h"
#include "clients/StatisticsPresenter.h"
#include "core/fakes/Fakes.h"
#include "support/HomeServices.h"
#include "app/UserOptions.h"
#include "engine/WordLists.h"
#include "ui/app/ResultsExtensions.h"
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/Statistics.h"
#include "ui/screens/StatisticsBarGraph.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Members are built in declaration order after the HomeServices base: record uses the base's
// clients and clock, presenter uses record, and screen uses presenter. Reordering them would hand
// a member one not yet built.
struct World : HomeServices {
    ProgressRecord record{clients, clock};
    StatisticsPresenter presenter{clients, record};
    ui::Statistics screen{presenter, clients, clock};
    // Paths the screen asks to open are gathered here instead of opening a viewer, so a test can
    // check which file History would have shown.
    std::vector<std::string> shownFiles;

    // HomeServices(1) sets up module 1, and the given client becomes the current one before any
    // results are shown.
    explicit World(ClientState client)
        : HomeServices(1)
    {
        app.gProductTitle = "Lexavo Tutor 1 :Words";
        clients.state() = std::move(client);
        screen.setShowFile([this](const std::string& path) { shownFiles.push_back(path); });
    }
};

// Three exercises: two right at once, one after more than three tries.
LessonResults threeExercises(const std::string& client)
{
    LessonResults r;
    r.ExercisesAnswered = 3;
    // Two exercises sit at index 1 and one at index 4. The screen shows them on rows 0 and 3 as 2
    // of 3 = 66% and 1 of 3 = 33%, cut down rather than rounded, with 100% correct in total.
    r.CorrectAfterTries = {0, 2, 0, 0, 1};
    // Row 3's caption ends with the fourth name here, in capitals.
    r.visualHintNames = {"", "Missing Letter(s)", "List of choices", "Answer highlighted in list"};
    r.WrittenHintsOn = true;
    r.module = ModuleProfile::forModule(1);
    r.lessonTitle = "Everyday Objects";
    r.clientName = client;
    return r;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    // The four pairs of option and lesson flag cover every case: resultsOf copies the summary's
    // shuffled flag into randomQuestionOrder and ignores the option.
    void the_report_says_in_sequence_only_when_the_exercises_were()
    {
        // The option asks for random order; question lessons shuffle and stories do not,
        // whatever it says. The report follows the lesson.
        AppState app;
        WordLists words;
        for (bool option : {true, false})
            for (bool shuffled : {true, false}) {
                UserOptions options;
                options.randomQuestionOrder = option;
                LessonSummary summary;
                summary.shuffled = shuffled;
                const LessonResults r = tutor::ui::ResultsExtensions::resultsOf(summary, app, options, words);
                QCOMPARE(r.randomQuestionOrder, shuffled);
            }
    }

    void the_screen_shows_the_rows_in_use_with_their_bars()
    {
        // ShowLessonResults returns true when there is something to show, and opens the window
        // non-modal.
        World w({"Ann Lee", "4"});
        QVERIFY(w.screen.ShowLessonResults(threeExercises("Ann Lee")));
        QVERIFY(w.screen.isVisible());
        QVERIFY(!w.screen.isModal());
        QCOMPARE(w.screen.label2()->text(), QStringLiteral("Lesson Results for:  Ann Lee"));
        QCOMPARE(w.screen.lblStatistic(0)->text(), QStringLiteral("66%"));
        QCOMPARE(w.screen.lblStatistic(3)->text(), QStringLiteral("33%"));
        QVERIFY(w.screen.label1(0)->isVisible());
        // Rows with a count of zero are hidden: row 1 loses its caption and row 2 its bar. The bar
        // for 66% fills wider than the one for 33%.
        QVERIFY(!w.screen.label1(1)->isVisible());
        QVERIFY(!w.screen.imgBarGraph(2)->isVisible());
        QVERIFY(w.screen.label1(3)->text().endsWith(QStringLiteral("ANSWER HIGHLIGHTED IN LIST")));
        QCOMPARE(w.screen.imgBarGraph(0)->percent(), 66);
        QCOMPARE(w.screen.imgBarGraph(3)->percent(), 33);
        QVERIFY(w.screen.imgBarGraph(0)->filledWidth() > w.screen.imgBarGraph(3)->filledWidth());
        QCOMPARE(w.screen.lblTotalPercent()->text(), QStringLiteral("100%"));
        // label6 and row 8 stay hidden for this lesson.
        QVERIFY(!w.screen.label6()->isVisible());
        QVERIFY(!w.screen.label1(8)->isVisible());
    }

    // A screen-reader user goes down the results by Tab or the arrow keys, and hears each
    // figure with its caption ("Total Correct: 100%"), not the figure alone.
    void each_figure_is_a_keyboard_stop_read_with_its_caption()
    {
        World w({"Ann Lee", "4"});
        QVERIFY(w.screen.ShowLessonResults(threeExercises("Ann Lee")));
        QVERIFY(QTest::qWaitForWindowActive(&w.screen));
        std::vector<QLabel*> shown;
        // figures() lists every figure label; only the visible ones are expected to be keyboard
        // stops, with the total percentage last.
        for (QLabel* figure : w.screen.figures())
            if (figure->isVisible())
                shown.push_back(figure);
        QVERIFY(shown.size() >= 4);
        QCOMPARE(shown.back(), w.screen.lblTotalPercent());
        QStringList read;
        for (QLabel* figure : shown) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(figure);
            QVERIFY(face);
            QVERIFY2(face->state().focusable, qPrintable(figure->objectName()));
            // The Label relation gives the caption's accessible interface as the first of the
            // pair, so each read line joins the caption's name and the figure's name as a reader
            // would speak them.
            const auto captions = face->relations(QAccessible::Label);
            QVERIFY2(!captions.isEmpty(), qPrintable(figure->objectName() + " has no caption for readers"));
            read << captions.first().first->text(QAccessible::Name).simplified() + " " + face->text(QAccessible::Name);
        }
        QVERIFY2(read.contains("Correct: 3"), qPrintable(read.join(" | ")));
        // A try's row with the column headings it sits under.
        QCOMPARE(read.front(), QStringLiteral("Attempts needed: 1, hint given: No Hints Given 66%"));
        QVERIFY2(read.contains("Attempts needed: >3, hint given: ANSWER HIGHLIGHTED IN LIST 33%"), qPrintable(read.join(" | ")));
        QVERIFY2(read.contains("Total Attempted: 3"), qPrintable(read.join(" | ")));
        QCOMPARE(read.back(), QStringLiteral("Total Correct: 100%"));

        // Tab from Save, where the focus starts, goes on to Close and round to the top: down the
        // figures, then to the comments and on to the buttons (a tab is no character of a comment).
        QCOMPARE(QApplication::focusWidget(), w.screen.toolBarButton(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.screen.toolBarButton(0));
        for (QLabel* figure : shown) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), figure);
        }
        // After the last figure come the comment box and then command3D1; the box stays empty, so
        // Tab moved focus instead of typing a tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.screen.txtComments());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.screen.command3D1());
        QVERIFY(w.screen.txtComments()->toPlainText().isEmpty());

        // Up and Down step through the figures and stop at the ends.
        shown.front()->setFocus();
        // Up on the first figure and Down on the last leave focus where it is; neither wraps.
        QTest::keyClick(shown.front(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), shown.front());
        for (std::size_t i = 1; i < shown.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), shown[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), shown.back());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), shown[shown.size() - 2]);
    }

    void wrong_typed_answers_are_listed_under_their_kinds_counted()
    {
        World w({"Ann Lee", "4"});
        LessonResults results = threeExercises("Ann Lee");
        // Each entry holds the target word, the typed word, a kind and a number. The list shows
        // typed word and kind in the order given, while the count line orders the kinds its own
        // way: real word, swap, left out.
        results.typedErrors = {{"table", "tabel", ErrorKind::Transposition, 0.6},
                               {"cup", "cap", ErrorKind::RealWord, 0.67},
                               {"spoon", "spon", ErrorKind::Omission, 0.8}};
        QVERIFY(w.screen.ShowLessonResults(results));
        QVERIFY(QTest::qWaitForWindowActive(&w.screen));
        // Only with TUTOR_SHOTS set is the window resized and pictured, after a short wait for the
        // layout.
        if (const QByteArray shots = qgetenv("TUTOR_SHOTS"); !shots.isEmpty()) {
            w.screen.resize(1366, 768);
            QTest::qWait(200);
            w.screen.grab().save(QString::fromLocal8Bit(shots) + "/results-typed-errors.png");
        }
        QListWidget* list = w.screen.lstTypedErrors();
        QVERIFY(list->isVisible());
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        QCOMPARE(lines, (QStringList{QString::fromUtf8("tabel \u2014 letters swapped"), QString::fromUtf8("cap \u2014 another word"),
                                     QString::fromUtf8("spon \u2014 a letter left out")}));
        QCOMPARE(w.screen.lblTypedErrors()->text(), QStringLiteral("Errors: 1 real word, 1 letter swap, 1 letter left out"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Typed answers that were wrong"));
        QCOMPARE(list->accessibleDescription(), w.screen.lblTypedErrors()->text());
        // Inside the window, not under the buttons.
        QVERIFY(w.screen.rect().contains(QRect(list->mapTo(&w.screen, QPoint(0, 0)), list->size())));
        // After the last figure, Tab comes to the list, then to the comment.
        w.screen.lblTotalPercent()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.screen.txtComments());

        // The next lesson had none: the list goes.
        w.screen.hide();
        results.typedErrors.clear();
        QVERIFY(w.screen.ShowLessonResults(results));
        QVERIFY(!list->isVisible());
        QCOMPARE(list->count(), 0);
    }

    void nothing_answered_shows_only_the_message()
    {
        World w({"Ann Lee", "4"});
        LessonResults r;
        // An empty LessonResults has nothing answered, so ShowLessonResults returns false, leaves
        // the window hidden and shows the message box instead.
        QVERIFY(!w.screen.ShowLessonResults(r));
        QVERIFY(!w.screen.isVisible());
        QCOMPARE(w.boxes.shown.back().title, std::string("No statistics yet"));
    }

    void save_keeps_the_comments_in_the_record_and_closes()
    {
        World w({"Ann Lee", "4"});
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        // Comments typed in the box are written with the record when Save, toolbar button 2, is
        // clicked; the file is "c" plus the client number plus ".txt".
        QTest::keyClicks(w.screen.txtComments(), "Good focus today.");
        QTest::mouseClick(w.screen.toolBarButton(2), Qt::LeftButton);
        QVERIFY(!w.screen.isVisible());
        const std::string record = readFile(w.clients.GetClientDirectory() + "c4.txt");
        // The file must begin with the heading line, CR LF included.
        QVERIFY(record.rfind("SPEECH THERAPY TREATMENT STATISTICS FOR ---Ann Lee---\r\n", 0) == 0);
        QVERIFY(record.find("LESSON: Everyday Objects") != std::string::npos);
        QVERIFY(record.find("THERAPIST COMMENTS: Good focus today.") != std::string::npos);
        // The next lesson starts with an empty comment box.
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        QVERIFY(w.screen.txtComments()->toPlainText().isEmpty());
    }

    void closing_unsaved_results_asks_first_data()
    {
        // Each way of closing is tried with each answer to the save question: Cancel keeps the
        // window and writes nothing, No closes without writing, and Yes writes and closes.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<bool>("saved");
        for (const char* how : {"Close", "Escape", "close box"}) {
            QTest::addRow("%s, No", how) << how << int(vbNo) << false << false;
            QTest::addRow("%s, Cancel", how) << how << int(vbCancel) << true << false;
            QTest::addRow("%s, Yes", how) << how << int(vbYes) << false << true;
        }
    }
    void closing_unsaved_results_asks_first()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(bool, saved);
        World w({"Ann Lee", "4"});
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        QTest::keyClicks(w.screen.txtComments(), "Tired today.");
        // The fake message box returns this queued answer to the question asked on close.
        w.boxes.answers.push_back(answer);
        if (how == QLatin1String("Close"))
            QTest::mouseClick(w.screen.toolBarButton(0), Qt::LeftButton);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(&w.screen, Qt::Key_Escape);
        else
            w.screen.close();
        // Whichever way the window is closed, exactly one question is asked, with Yes, No and
        // Cancel buttons and the question icon.
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QCOMPARE(w.boxes.shown[0].text, std::string("Save these results?"));
        QCOMPARE(w.boxes.shown[0].style, vbYesNoCancel + vbQuestion);
        QCOMPARE(w.screen.isVisible(), staysOpen);
        const std::string path = w.clients.GetClientDirectory() + "c4.txt";
        // The record file exists only when Yes was chosen.
        QCOMPARE(std::filesystem::exists(path), saved);
        if (saved)
            QVERIFY(readFile(path).find("THERAPIST COMMENTS: Tired today.") != std::string::npos);
    }

    void nothing_is_asked_once_the_results_are_saved()
    {
        World w({"Ann Lee", "4"});
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        QTest::mouseClick(w.screen.toolBarButton(2), Qt::LeftButton);
        QVERIFY(!w.screen.isVisible());
        // After a save, reopening and closing asks nothing; no message box at all has been
        // recorded.
        w.screen.show();
        QTest::mouseClick(w.screen.toolBarButton(0), Qt::LeftButton);
        QVERIFY(!w.screen.isVisible());
        QVERIFY(w.boxes.shown.empty());
    }

    void Enter_saves_every_time_the_report_opens()
    {
        World w({"Ann Lee", "4"});
        for (int lesson = 1; lesson <= 2; ++lesson) {
            w.screen.ShowLessonResults(threeExercises("Ann Lee"));
            QVERIFY(QTest::qWaitForWindowExposed(&w.screen));
            // Save is the default button each time the report opens, even though focus was moved
            // elsewhere the last time.
            QVERIFY(w.screen.toolBarButton(2)->isDefault());
            // The therapist tabs about before the report closes; the next one still saves on Enter.
            w.screen.toolBarButton(0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(&w.screen, Qt::Key_Escape);
            QVERIFY(!w.screen.isVisible()); // Yes to "Save these results?"
        }
        // Counts the lesson blocks by searching again from one past each hit, so the number is how
        // many saves reached the file.
        const auto saves = [&] {
            const std::string record = readFile(w.clients.GetClientDirectory() + "c4.txt");
            int n = 0;
            for (auto at = record.find("LESSON: Everyday Objects"); at != std::string::npos;
                 at = record.find("LESSON: Everyday Objects", at + 1))
                ++n;
            return n;
        };
        QCOMPARE(saves(), 2);
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        QVERIFY(QTest::qWaitForWindowExposed(&w.screen));
        // Return goes to the focused widget if there is one, else to the window. Either way the
        // default Save runs, a third block is written and no new question is asked.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.screen, Qt::Key_Return);
        QVERIFY(!w.screen.isVisible());
        QCOMPARE(saves(), 3);
        QCOMPARE(w.boxes.shown.size(), std::size_t(2)); // only the two Escapes asked
    }

    void the_keyboard_reaches_the_comment_and_leaves_it_from_left_to_right()
    {
        World w({"Ann Lee", "4"});
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        QVERIFY(QTest::qWaitForWindowExposed(&w.screen));
        // The window is made active in two ways before the wait, so the Alt shortcut below reaches
        // it.
        w.screen.activateWindow();
        QApplication::setActiveWindow(&w.screen);
        QVERIFY(QTest::qWaitForWindowActive(&w.screen));
        // The comment's label has a letter of its own, clashing with no other on the screen.
        const auto letterOf = [](const QString& text) {
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
        };
        QLabel* label = w.screen.findChild<QLabel*>(QStringLiteral("lblComments"));
        QVERIFY(label);
        const QChar letter = letterOf(label->text());
        QVERIFY2(!letter.isNull(), qPrintable(label->text()));
        // No push button may share the label's shortcut letter, or Alt plus that letter could go
        // to a button instead of the comment.
        for (QPushButton* b : w.screen.findChildren<QPushButton*>())
            QVERIFY2(letterOf(b->text()) != letter, qPrintable(b->text()));
        QTest::keyClick(&w.screen, letter.toLatin1(), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), w.screen.txtComments());

        // The focused comment shows a frame in the focus colour.
        const QImage framed = w.screen.txtComments()->grab().toImage();
        // One pixel in from the left edge at mid-height must be the focus colour, RGB 0, 0, 200.
        QCOMPARE(framed.pixelColor(1, framed.height() / 2), QColor(0, 0, 200));

        // Tab leaves the comment without typing into it, then runs along the buttons from left to right.
        QTest::keyClicks(w.screen.txtComments(), "Good day");
        // Tab in the comment moves focus on to Print without adding a tab character; each further
        // Tab must land on a push button further to the right.
        QTest::keyClick(w.screen.txtComments(), Qt::Key_Tab);
        QCOMPARE(w.screen.txtComments()->toPlainText(), QStringLiteral("Good day"));
        QWidget* previous = QApplication::focusWidget();
        QVERIFY(qobject_cast<QPushButton*>(previous));
        QCOMPARE(previous, static_cast<QWidget*>(w.screen.command3D1())); // Print, the leftmost
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(previous, Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            QVERIFY(qobject_cast<QPushButton*>(next));
            QVERIFY2(next->mapToGlobal(QPoint()).x() > previous->mapToGlobal(QPoint()).x(),
                     qPrintable(QStringLiteral("%1 after %2").arg(next->objectName(), previous->objectName())));
            previous = next;
        }
        QCOMPARE(previous, static_cast<QWidget*>(w.screen.toolBarButton(0))); // Close, the rightmost
        // Save writes the comment typed before Tab was pressed.
        w.screen.toolBarButton(2)->click();
        QVERIFY(readFile(w.clients.GetClientDirectory() + "c4.txt").find("Good day") != std::string::npos);
    }

    void history_saves_then_shows_the_record_for_a_general_and_an_awkward_client()
    {
        // The second client's name holds non-ASCII UTF-8 bytes, quotes and a comma, with a
        // two-digit number, to check they pass through the file name and the heading unchanged.
        for (const ClientState& client : {ClientState{"GENERAL CLIENT", "0"},
                                          ClientState{"Zo\xC3\xAB 'Z' O'Neil, Jr.", "17"}}) {
            World w(client);
            w.screen.ShowLessonResults(threeExercises(client.ClientName));
            // History, toolbar button 3, saves first and then asks to show the record, so the one
            // path shown is the file just written, and the screen closes.
            QTest::mouseClick(w.screen.toolBarButton(3), Qt::LeftButton);
            const std::string path = w.clients.GetClientDirectory() + "c" + client.ClientNumber + ".txt";
            QCOMPARE(w.shownFiles, std::vector<std::string>{path});
            QVERIFY(readFile(path).find("---" + client.ClientName + "---") != std::string::npos);
            QVERIFY(!w.screen.isVisible());
        }
    }

    void a_failed_save_keeps_the_screen_open()
    {
        World w({"Ann Lee", "4"});
        w.screen.ShowLessonResults(threeExercises("Ann Lee"));
        // A directory made at the record's path makes the write fail; Save must then leave the
        // screen open and say why.
        std::filesystem::create_directories(w.clients.GetClientDirectory() + "c4.txt"); // a folder in its place
        QTest::mouseClick(w.screen.toolBarButton(2), Qt::LeftButton);
        QVERIFY(w.screen.isVisible());
        QCOMPARE(w.boxes.shown.back().title, std::string("Results not saved"));
        QVERIFY(w.boxes.shown.back().text.find("it is a folder, not a file") != std::string::npos);
    }

    void the_menus_progress_view_opens_the_record_at_the_newest_lesson()
    {
        World w({"Ann Lee", "4"});
        std::string lines;
        // Four hundred lines make the record taller than the viewer, so there is a scroll range to
        // check.
        for (int i = 1; i <= 400; ++i)
            lines += "lesson line " + std::to_string(i) + "\r\n";
        std::filesystem::create_directories(w.clients.GetClientDirectory());
        std::ofstream(w.clients.GetClientDirectory() + "c4.txt", std::ios::binary) << lines << "NEWEST LESSON\r\n";
        bool seen = false;
        // ShowProgressData opens the viewer modally and returns only once it closes. This
        // zero-delay timer runs inside that loop, checks the view is scrolled to the end at the
        // newest lesson, and accepts it.
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<ui::TextFileViewer*>(QApplication::activeModalWidget());
            QVERIFY(viewer);
            seen = true;
            // The file's CR LF endings come back as plain line feeds in the view.
            QVERIFY(viewer->textView()->toPlainText().endsWith(QStringLiteral("NEWEST LESSON\n")));
            auto* bar = viewer->textView()->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            QCOMPARE(bar->value(), bar->maximum());
            viewer->accept();
        });
        ui::ShowProgressData(w.record, w.clients);
        // seen proves the timer ran while the viewer was open; a QVERIFY failing inside the lambda
        // would only leave the lambda.
        QVERIFY(seen);
    }

    void printing_to_a_pdf_file_puts_the_statistics_on_the_page()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without the pdftotext tool the printed page cannot be read back, so the test is skipped
        // instead of failed.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the printed page back");
        World w({"Zo\xC3\xAB 'Z' O'Neil, Jr.", "17"});
        LessonResults results = threeExercises(w.clients.state().ClientName);
        results.WordsMissed = "kettle, ladder";
        results.WordsRightAfterMiss = "spoon";
        w.screen.ShowLessonResults(results);
        QTest::keyClicks(w.screen.txtComments(), "Needed the opening letter for most nouns.");
        // The printed label is hidden before printing and must show once printStatistics returns
        // true.
        QVERIFY(!w.screen.lblStatsPrinted()->isVisible());
        const QString pdf = w.home.root() + QStringLiteral("/stats.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(w.screen.printStatistics(printer));
        QVERIFY(w.screen.lblStatsPrinted()->isVisible());
        if (const QByteArray shots = qgetenv("TUTOR_SHOTS"); !shots.isEmpty())
            QFile::copy(pdf, QString::fromLocal8Bit(shots) + "/results-printout.pdf");

        QProcess extract;
        // -layout keeps the columns side by side in the extracted text, and "-" sends it to
        // standard output; the wait allows up to 30 seconds.
        extract.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(30000));
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Lesson Statistics")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("Zoë 'Z' O'Neil, Jr.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("LESSON: Everyday Objects")), qPrintable(text));
        for (const char* row : {"Correct:", "Total Attempted:", "Total Correct:", "66%", "33%", "100%"})
            QVERIFY2(text.contains(QLatin1String(row)), row);
        // Read away from the screen: the columns are headed, and the missed words and the
        // therapist's comment are on the page.
        for (const char* part : {"Attempts Needed", "Hint Given", "Correct", "TOTALS", "WORDS THAT WERE MISSED ENTIRELY:",
                                 "kettle, ladder", "THEN GOT RIGHT WITH A HINT:", "spoon", "THERAPIST COMMENTS:",
                                 "Needed the opening letter for most nouns."})
            QVERIFY2(text.contains(QLatin1String(part)), qPrintable(QLatin1String(part) + QLatin1Char('\n') + text));
        // Hidden rows stay off the page.
        QVERIFY2(!text.contains(QStringLiteral("MISSING LETTER")), qPrintable(text));
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot, feeding
// closing_unsaved_results_asks_first with its _data rows.
QTEST_MAIN(TestStatistics)
#include "tst_statistics.moc"
