// The progress record as a therapist meets it: saved from the results screen, shown by
// "Show progress data", and edited by hand in between.

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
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
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/Statistics.h"

using namespace tutor;
using namespace tutor::testing;

namespace {

struct World {
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeClock clock;
    SystemMessages messages{boxes, clock};
    PlatformPaths paths = PlatformPaths::underRoot(dir.path(), dir.file("bin"));
    AppState app;
    SettingsStore settings{app, paths, messages};
    Clients clients{app, settings, messages, boxes};
    ProgressRecord record{clients, clock};
    StatisticsPresenter presenter{clients, record};
    ui::Statistics screen{presenter, clients, clock};

    World()
    {
        app.gModule = 1;
        app.gProductTitle = "Lexavo Tutor 1 :Words";
        std::filesystem::create_directories(paths.windowsDir);
        clients.state() = {"Ann Lee", "4"};
    }
    std::string recordPath() { return clients.GetClientDirectory() + "c4.txt"; }

    // A lesson's results on the screen, then Save.
    void saveALesson(const std::string& lesson)
    {
        LessonResults r;
        r.ExercisesAnswered = 2;
        r.CorrectAfterTries = {0, 2, 0, 0, 0};
        r.gModule = 1;
        r.lessonTitle = lesson;
        r.clientName = "Ann Lee";
        QVERIFY(screen.ShowLessonResults(r));
        QTest::mouseClick(screen.toolBarButton(2), Qt::LeftButton);
        QVERIFY(!screen.isVisible());
    }
};

} // namespace

class TestProgressRecords : public QObject {
    Q_OBJECT
private slots:
    void a_note_typed_into_the_record_survives_the_next_save()
    {
        World w;
        w.saveALesson("Animals");
        // The therapist opens the record in an editor and adds a line after the last lesson.
        const std::string note = "Ann was tired today; try shorter lessons.";
        std::ofstream(w.recordPath(), std::ios::binary | std::ios::app) << note << "\r\n";
        w.saveALesson("Food");
        const std::string record = readFile(w.recordPath());
        QVERIFY2(record.find(note + "\r\n") != std::string::npos, record.c_str());
        QVERIFY(record.find("LESSON: Animals") < record.find(note));
        QVERIFY(record.find(note) < record.find("LESSON: Food"));
        QCOMPARE(ProgressRecord::blocks(record).size(), std::size_t(2));
        QVERIFY(w.boxes.shown.empty());
    }

};

QTEST_MAIN(TestProgressRecords)
#include "tst_progress_records.moc"
