// The progress record as a therapist meets it: saved from the results screen, shown by
// "Show progress data", and edited by hand in between.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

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
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/Statistics.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

// Member order matters: the HomeServices base is built first and supplies clients and clock. Then
// record, presenter and screen are built in declaration order, each taking the ones before it.
// Moving a line above its dependency would hand it an unbuilt object.
struct World : HomeServices {
    ProgressRecord record{clients, clock};
    StatisticsPresenter presenter{clients, record};
    ui::Statistics screen{presenter, clients, clock};

    World()
        : HomeServices(1)
    {
        // These are set in the constructor body, after every member above exists. The client
        // state's second field, "4", matches the "c4.txt" that recordPath reads.
        app.gProductTitle = "Lexavo Tutor 1 :Words";
        clients.state() = {"Ann Lee", "4"};
    }
    // The directory and file name are joined with no separator, so GetClientDirectory's result
    // must already end in one.
    std::string recordPath() { return clients.GetClientDirectory() + "c4.txt"; }

    // A lesson's results on the screen, then Save.
    void saveALesson(const std::string& lesson)
    {
        // Two exercises answered, both counted in the second slot of CorrectAfterTries. The tests
        // later find each saved lesson in the record by "LESSON: " followed by lessonTitle.
        LessonResults r;
        r.ExercisesAnswered = 2;
        r.CorrectAfterTries = {0, 2, 0, 0, 0};
        r.module = ModuleProfile::forModule(1);
        r.lessonTitle = lesson;
        r.clientName = "Ann Lee";
        // On failure, QVERIFY returns only from this helper, not from the calling test. A failed
        // save therefore lets the test run on, and its own checks fail later.
        QVERIFY(screen.ShowLessonResults(r));
        // The helper relies on toolbar button 2 to save, and expects the screen to have closed
        // itself once it has.
        QTest::mouseClick(screen.toolBarButton(2), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
    }
};

} // namespace

class TestProgressRecords : public QObject {
    Q_OBJECT
private slots:
    // The second save must keep the hand-typed line where it was typed, between the two lessons.
    // ProgressRecord::blocks must still find exactly two lessons, so the note neither starts a
    // block of its own nor disappears.
    void a_note_typed_into_the_record_survives_the_next_save()
    {
        World w;
        w.saveALesson("Animals");
        // The therapist opens the record in an editor and adds a line after the last lesson.
        const std::string note = "Ann was tired today; try shorter lessons.";
        // Binary mode keeps "\r\n" byte for byte, and app places the note after the first lesson's
        // text. The unnamed stream closes, and so flushes, at the end of this statement, before
        // the next save reads or writes the file.
        std::ofstream(w.recordPath(), std::ios::binary | std::ios::app) << note << "\r\n";
        w.saveALesson("Food");
        const std::string record = readFile(w.recordPath());
        QVERIFY2(record.find(note + "\r\n") != std::string::npos, record.c_str());
        QVERIFY(record.find("LESSON: Animals") < record.find(note));
        QVERIFY(record.find(note) < record.find("LESSON: Food"));
        QCOMPARE(ProgressRecord::blocks(record).size(), std::size_t(2));
        // Neither save may have raised a message box.
        QVERIFY(w.boxes.shown.empty());
    }

    // One row makes a FIFO in the record's place, the other a symbolic link to a device that never
    // runs out of bytes.
    void show_progress_data_names_a_pipe_or_device_in_the_records_place_and_opens_no_viewer_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("a named pipe") << true;
        QTest::newRow("a link to /dev/zero") << false;
    }
    void show_progress_data_names_a_pipe_or_device_in_the_records_place_and_opens_no_viewer()
    {
        QFETCH(bool, pipe);
        World w;
        const std::string path = w.recordPath();
        // mkfifo and symlink both return 0 on success, so one comparison covers either row. Both
        // fail if the path already exists, so the fresh World must have no record yet.
        QCOMPARE(pipe ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
        bool viewerOpened = false;
        // The timer polls every 50 ms for a modal TextFileViewer and accepts it if one appears.
        // The test then fails on viewerOpened instead of hanging inside ShowProgressData.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* viewer = qobject_cast<ui::TextFileViewer*>(QApplication::activeModalWidget())) {
                viewerOpened = true;
                viewer->accept();
            }
        });
        watch.start(50);
        ::alarm(30); // a viewer that waits on the pipe or reads the device without end ends the test
        ui::ShowProgressData(w.record, w.clients);
        ::alarm(0);
        QVERIFY(!viewerOpened);
        // Exactly one box is expected; its text must name the path and say why the file was
        // refused.
        QCOMPARE(w.boxes.shown.size(), std::size_t(1));
        QCOMPARE(w.boxes.shown[0].title, std::string("Progress notes cannot be shown"));
        QVERIFY(w.boxes.shown[0].text.find(path) != std::string::npos);
        QVERIFY(w.boxes.shown[0].text.find("not a plain file") != std::string::npos);
    }

    void the_viewer_shows_the_end_of_a_very_large_record_and_says_so()
    {
        World w;
        const std::string path = w.recordPath();
        std::string lines;
        // The loop stops at the first length of at least 12 MiB, three times the 4 MB the notice
        // mentions. Only the tail can be shown, and the first marker line falls outside it.
        while (lines.size() < 12u * 1024u * 1024u)
            lines += "Total Attempted:      12     Correct with 1 attempt:   9\r\n";
        std::ofstream(path, std::ios::binary) << "FIRST LESSON\r\n" << lines << "NEWEST LESSON\r\n";
        bool seen = false;
        // A zero-delay single shot fires once ShowProgressData's modal loop is running, so the
        // viewer is the active modal widget. seen is set only after the viewer is found; if the
        // lambda returns early, the check after the call fails.
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<ui::TextFileViewer*>(QApplication::activeModalWidget());
            QVERIFY(viewer);
            seen = true;
            const QString text = viewer->textView()->toPlainText();
            // The shown text ends in "\n" although the file ends in "\r\n", so the viewer's text
            // carries plain line ends.
            QVERIFY(text.endsWith(QStringLiteral("NEWEST LESSON\n")));
            QVERIFY(!text.contains(QStringLiteral("FIRST LESSON")));
            // This compares a QString length with a byte limit. That holds here because every
            // character written is ASCII, one byte each.
            QVERIFY(text.size() <= int(ui::TextFileViewer::kMaxShownBytes));
            QVERIFY(viewer->notice()->isVisibleTo(viewer));
            QVERIFY2(viewer->notice()->text().contains(QStringLiteral("only its last 4 MB")),
                     qPrintable(viewer->notice()->text()));
            viewer->accept();
        });
        ui::ShowProgressData(w.record, w.clients);
        QVERIFY(seen);
        QVERIFY(w.boxes.shown.empty());
    }

    // The launcher is a static hook on TextFileViewer. It stands in for starting an editor,
    // records the path it was handed, and reports failure.
    void open_in_editor_without_an_editor_says_so_and_names_the_file()
    {
        World w;
        w.saveALesson("Animals");
        QString launched;
        ui::TextFileViewer::setEditorLauncher([&](const QString& path) {
            launched = path;
            return false; // no editor on this computer
        });
        QString told;
        // The outer shot runs in the viewer's modal loop. The inner shot is queued before the
        // click, so it fires inside the message box's own loop and finds the box as the active
        // modal widget. If no box opens, the inner shot still accepts the viewer, so the test
        // cannot hang.
        QTimer::singleShot(0, [&] {
            auto* viewer = qobject_cast<ui::TextFileViewer*>(QApplication::activeModalWidget());
            QVERIFY(viewer);
            QTimer::singleShot(0, [&, viewer] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    told = box->text();
                    box->accept();
                }
                viewer->accept();
            });
            QTest::mouseClick(viewer->openButton(), Qt::LeftButton);
        });
        ui::ShowProgressData(w.record, w.clients);
        // An empty function restores the default hook, so the replacement does not outlive this
        // test.
        ui::TextFileViewer::setEditorLauncher({});
        QCOMPARE(launched, QString::fromStdString(w.recordPath()));
        QVERIFY2(told.contains(QStringLiteral("No text editor could be started")), qPrintable(told));
        QVERIFY2(told.contains(QString::fromStdString(w.recordPath())), qPrintable(told));
    }
};

QTEST_MAIN(TestProgressRecords)
#include "tst_progress_records.moc"
