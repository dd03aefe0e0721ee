// Plays every lesson of the bundled library (modules 1, 2, 4 and 11) through the exercise
// screen, once with the mouse alone and once with the keyboard alone. The library is read from
// TUTOR_LESSON_DIR, else from the build's data folder; without one the test is skipped.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "catalogue/LessonCatalogue.h"
#include "engine/LessonSession.h"
#include "menu/MainMenuPresenter.h"
#include "menu/MainMenuView.h"
#include "support/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/Reading.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

QString libraryFolder()
{
    QString folder = qEnvironmentVariable("TUTOR_LESSON_DIR");
    if (folder.isEmpty())
        folder = TUTOR_DATA_DIR;
    if (!folder.endsWith('/'))
        folder += '/';
    return QFile::exists(folder + "tutor1.txt") ? folder : QString();
}

// The lesson of a catalogue row as the main menu starts it.
LessonInfo lessonFromTheMenu(EngineTestServices& t, int row)
{
    struct NoScreen final : MainMenuView {
        void selectLesson(int) override {}
        void checkWhTypes(const WhQuestions::TypeFlags&) override {}
        void checkRandomOrder(bool) override {}
        void checkHintsSetting(int) override {}
        void showNextStep(const std::string&) override {}
        void emphasiseStart(bool) override {}
    } screen;
    MainMenuPresenter menu(t.app, t.options, t.settings, t.boxes, t.messages, t.clientName, screen);
    const auto& lessons = menu.lessons();
    for (std::size_t i = 0; i < lessons.size(); ++i)
        if (lessons[i].row == row)
            menu.lessonClicked(static_cast<int>(i) + 1);
    return menu.lessonToStart().value_or(LessonInfo{});
}

ChoiceLabel* labelShowing(Reading& r, const std::string& text)
{
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && l->text().toStdString() == text)
            return l;
    return nullptr;
}

// Plays the lesson to its end; returns the number of exercises played, or -1 on a fault.
int play(EngineTestServices& t, const LessonInfo& row, bool mouse, QString& fault)
{
    Reading r(t.services, row);
    QSignalSpy closed(&r, &Reading::lessonClosed);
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
    const QByteArray shots = qgetenv("TUTOR_SHOTS");
    if (!shots.isEmpty() && !mouse)
        r.grab().save(QString::fromLocal8Bit(shots) + "/library-" + QString::fromStdString(row.FileStem) +
                      (row.IsMultipleChoice ? "-mc" : "-typed") + ".png");
    int played = 0;
    for (int guard = 0; !r.session().snapshot().ended && guard < 20 * count; ++guard) {
        LessonSession& s = r.session();
        const int before = s.snapshot().exercise;
        if (s.snapshot().mode == ResponseMode::Choices) {
            ChoiceLabel* right = labelShowing(r, s.snapshot().texts.answer);
            if (!right) {
                fault = QString("exercise %1: the answer \"%2\" is not among the choices")
                            .arg(before)
                            .arg(QString::fromStdString(s.snapshot().texts.answer));
                return -1;
            }
            if (mouse) {
                QTest::mouseClick(right, Qt::LeftButton);
                QTest::mouseClick(right, Qt::LeftButton);
            } else {
                // The first Space shows the highlight on the first choice; each further one moves it.
                for (int i = 0; i < 5 && (i == 0 || s.snapshot().selected != right->index()); ++i) {
                    t.tick();
                    QTest::keyClick(r.Picture1, Qt::Key_Space);
                }
                t.tick();
                QTest::keyClick(r.Picture1, Qt::Key_Return);
            }
        } else if (mouse && !r.cmdHint->isVisible()) {
            // Copying lessons (module 1, no hint button) need typing: with the mouse alone the
            // exercise selector moves on, and the lesson menu leaves after the last one.
            if (before < count) {
                r.cmbQuestionNum->setCurrentIndex(before);
                emit r.cmbQuestionNum->activated(before);
            } else {
                r.findChild<QAction*>("mnuExit")->trigger();
                return closed.count() == 1 && t.feedback.texts.back() == "Exiting from this lesson" ? ++played : -1;
            }
        } else if (mouse) {
            // No typing with the mouse: the hint button, pressed until the answer shows, then Next.
            for (int i = 0; i < 6 && !s.snapshot().revealed && r.cmdHint->isVisible(); ++i)
                QTest::mouseClick(r.cmdHint, Qt::LeftButton);
            if (!s.snapshot().revealed) {
                fault = QString("exercise %1: the hint button did not show the answer").arg(before);
                return -1;
            }
            QTest::mouseClick(r.cmdNext, Qt::LeftButton);
        } else {
            QTest::keyClicks(r.txtFillin, QString::fromStdString(s.snapshot().texts.answer));
            t.tick();
            QTest::keyClick(r.txtFillin, Qt::Key_Return);
        }
        if (!s.snapshot().ended && s.snapshot().exercise == before) {
            fault = QString("exercise %1 did not advance").arg(before);
            return -1;
        }
        ++played;
    }
    if (closed.count() != 1) {
        fault = "the lesson did not end";
        return -1;
    }
    if (t.feedback.texts.empty() || t.feedback.texts.back() != "Congratulations!  You have finished this lesson") {
        fault = "no closing message";
        return -1;
    }
    return played;
}

} // namespace

class TestEngineLibrary : public QObject {
    Q_OBJECT
private slots:
    void everyLessonPlaysToTheEnd_data();
    void everyLessonPlaysToTheEnd();
};

void TestEngineLibrary::everyLessonPlaysToTheEnd_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<int>("choices"); // "Choices in Multiple Choice"; 0: as many as the line has
    for (int module : {1, 2, 4, 11})
        for (int row : LessonCatalogue::rowsForModule(module))
            for (bool mouse : {true, false})
                QTest::newRow(qPrintable(QString("row %1 %2").arg(row).arg(mouse ? "mouse" : "keyboard")))
                    << module << row << mouse << 0;
    // Two choices turn yes/no and true/false answers into fixed pairs (functional reading,
    // opposites): every one of them must still be answerable.
    for (int module : {4, 11})
        for (int row : LessonCatalogue::rowsForModule(module))
            for (bool mouse : {true, false})
                QTest::newRow(qPrintable(QString("row %1 %2 two choices").arg(row).arg(mouse ? "mouse" : "keyboard")))
                    << module << row << mouse << 2;
}

void TestEngineLibrary::everyLessonPlaysToTheEnd()
{
    const QString folder = libraryFolder();
    if (folder.isEmpty())
        QSKIP("no lesson library built");
    QFETCH(int, module);
    QFETCH(int, row);
    QFETCH(bool, mouse);
    QFETCH(int, choices);
    EngineTestServices t(module);
    t.options.choicesInMultipleChoice = static_cast<std::int16_t>(choices);
    t.app.gDataDir = folder.toStdString();
    const LessonInfo lesson = lessonFromTheMenu(t, row);
    QCOMPARE(lesson.Title, LessonCatalogue(t.messages).lesson(row).Title);
    QCOMPARE(lesson.DataDir, t.app.gDataDir);
    QString fault;
    const int played = play(t, lesson, mouse, fault);
    QVERIFY2(played > 0, qPrintable(QString::fromStdString(lesson.FileStem) + ": " + fault));
}

QTEST_MAIN(TestEngineLibrary)
#include "tst_engine_library.moc"
