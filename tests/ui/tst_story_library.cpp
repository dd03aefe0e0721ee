// Plays every story lesson (module 3) and WH lesson (module 15) of the bundled library through
// the exercise screen, once with the mouse alone and once with the keyboard alone (with memory
// training on). The library is read from TUTOR_LESSON_DIR, else from the build's data folder;
// without one the test is skipped.
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "catalogue/LessonCatalogue.h"
#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/Reading.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/WhHintPicture.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// Returns the library folder with a trailing slash, or an empty string when it lacks level1.txt,
// which makes the test skip. The environment variable wins over the build's data folder.
QString libraryFolder()
{
    QString folder = qEnvironmentVariable("TUTOR_LESSON_DIR");
    if (folder.isEmpty())
        folder = TUTOR_DATA_DIR;
    // The slash is needed because file names are appended directly to the folder.
    if (!folder.endsWith('/'))
        folder += '/';
    return QFile::exists(folder + "level1.txt") ? folder : QString();
}

// With same true, finds the visible choice whose text equals text (the right answer). With same
// false, finds the first visible one that differs (a wrong answer). Returns null when none
// matches.
ChoiceLabel* labelShowing(Reading& r, const std::string& text, bool same)
{
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && (l->text().toStdString() == text) == same)
            return l;
    return nullptr;
}

// Chooses a label with the mouse (select, then submit) or with Space and Enter.
void choose(EngineTestServices& t, Reading& r, ChoiceLabel* label, bool mouse)
{
    // The first click selects the label and the second submits it.
    if (mouse) {
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::LeftButton);
        return;
    }
    // The first Space shows the highlight on the first choice; each further one moves it.
    for (int i = 0; i < 5 && (i == 0 || r.session().snapshot().selected != label->index()); ++i) {
        // At most five Spaces are sent, stopping once the selected index equals the label's, so a
        // label the highlight never reaches cannot loop forever. The tick before each key keeps it
        // from being dropped as too quick.
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Space);
    }
    // Return submits whatever choice is highlighted.
    t.tick();
    QTest::keyClick(r.Picture1, Qt::Key_Return);
}

// Plays the lesson to its end, each exercise first wrongly, then rightly; returns the number
// of exercises played, or -1 with a fault.
int play(EngineTestServices& t, const LessonInfo& row, bool mouse, QString& fault)
{
    // The spy counts lessonClosed so that the end check can require exactly one close.
    Reading r(t.services, row);
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.resize(1024, 768);
    r.show();
    if (!QTest::qWaitForWindowExposed(&r)) {
        fault = "window not shown";
        return -1;
    }
    r.StartLesson();
    const int count = r.session().snapshot().lines.Count;
    if (count < 1) {
        fault = "no exercises";
        return -1;
    }
    // Module 3 rows are stories; the WH rows are checked through the hint picture instead.
    const bool story = t.app.gModule == 3;
    int played = 0;
    // The guard allows two rounds per exercise, so a lesson that never ends fails the end check
    // below instead of hanging.
    for (int guard = 0; !r.session().snapshot().ended && guard < 2 * count; ++guard) {
        LessonSession& s = r.session();
        const int before = s.snapshot().exercise;
        if (!mouse) {
            // Memory training: the cue first, the answers after Enter.
            if (r.pnlHideQuestion->caption()->text() != "Memory Exercise") {
                fault = QString("exercise %1: no reading phase").arg(before);
                return -1;
            }
            t.tick();
            QTest::keyClick(r.Picture1, Qt::Key_Return);
            if (r.pnlHideQuestion->caption()->text() != "Finish the exercise from memory") {
                fault = QString("exercise %1: Enter did not start the recall phase").arg(before);
                return -1;
            }
            // In a story, a Right key during recall must put a word under the reading cursor.
            if (story) {
                t.tick();
                QTest::keyClick(r.Picture1, Qt::Key_Right);
                if (r.txtDisplay->highlightedText().isEmpty()) {
                    fault = QString("exercise %1: the reading cursor did not move").arg(before);
                    return -1;
                }
            }
        }
        // A wrong choice is any visible label not showing the answer.
        ChoiceLabel* wrong = labelShowing(r, s.snapshot().texts.answer, false);
        if (!wrong) {
            fault = QString("exercise %1: no wrong choice").arg(before);
            return -1;
        }
        choose(t, r, wrong, mouse);
        // After a wrong answer, a story must highlight exactly the passage the exercise names,
        // when it names one.
        if (story && !s.snapshot().texts.field10Text.empty() &&
            r.txtDisplay->highlightedText() != QString::fromStdString(s.snapshot().texts.field10Text)) {
            fault = QString("exercise %1: the passage \"%2\" was not highlighted")
                        .arg(before)
                        .arg(QString::fromStdString(s.snapshot().texts.field10Text));
            return -1;
        }
        // A WH lesson must instead show its hint picture with one printed line.
        if (!story && (!r.picWhHint->isVisible() || r.picWhHint->printedLines().size() != 1)) {
            fault = QString("exercise %1: no question-word hint").arg(before);
            return -1;
        }
        ChoiceLabel* right = labelShowing(r, s.snapshot().texts.answer, true);
        if (!right) {
            fault = QString("exercise %1: the answer \"%2\" is not among the choices")
                        .arg(before)
                        .arg(QString::fromStdString(s.snapshot().texts.answer));
            return -1;
        }
        choose(t, r, right, mouse);
        // A right answer must move on by exactly one exercise, unless it ended the lesson.
        if (!s.snapshot().ended && s.snapshot().exercise != before + 1) {
            fault = QString("exercise %1 did not advance").arg(before);
            return -1;
        }
        ++played;
    }
    // The lesson must close once and leave the congratulation as the last feedback text.
    if (closed.count() != 1 || t.feedback.texts.empty() ||
        t.feedback.texts.back() != "Congratulations!  You have finished this lesson") {
        fault = "the lesson did not end";
        return -1;
    }
    return played;
}

} // namespace

class TestStoryLibrary : public QObject {
    Q_OBJECT
private slots:
    void everyLessonPlaysToTheEnd_data();
    void everyLessonPlaysToTheEnd();
};

void TestStoryLibrary::everyLessonPlaysToTheEnd_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("mouse");
    // Makes one row per lesson of modules 3 and 15 and per input kind, named like "row 12
    // keyboard".
    for (int module : {3, 15})
        for (int row : LessonCatalogue::rowsForModule(module))
            for (bool mouse : {true, false})
                QTest::newRow(qPrintable(QString("row %1 %2").arg(row).arg(mouse ? "mouse" : "keyboard")))
                    << module << row << mouse;
}

void TestStoryLibrary::everyLessonPlaysToTheEnd()
{
    const QString folder = libraryFolder();
    if (folder.isEmpty())
        QSKIP("no lesson library built");
    QFETCH(int, module);
    QFETCH(int, row);
    QFETCH(bool, mouse);
    // The services are built for the row's module, which play reads back as gModule.
    EngineTestServices t(module);
    t.app.gDataDir = folder.toStdString();
    t.options.gWhTypes = {0, 1, 1, 1, 1, 1, 1};
    // The keyboard run uses 0, which turns memory training on with no prompt timer. The mouse run
    // uses -1.
    t.options.timeToDisplayPrompt = mouse ? -1 : 0;
    LessonCatalogue catalogue(t.messages);
    LessonInfo lesson = catalogue.lesson(row);
    // The catalogue row's data folder is replaced by the folder found above.
    lesson.DataDir = t.app.gDataDir;
    QString fault;
    const int played = play(t, lesson, mouse, fault);
    // The message starts with the lesson's file stem so a failing row can be found.
    QVERIFY2(played > 0, qPrintable(QString::fromStdString(lesson.FileStem) + ": " + fault));
}

QTEST_MAIN(TestStoryLibrary)
#include "tst_story_library.moc"
