#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "engine/LessonSession.h"
#include "ui/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/Reading.h"

using namespace tutor;
using tutor::testing::EngineTestServices;

namespace {

void shoot(QWidget& w, const QString& name)
{
    const QByteArray folder = qgetenv("TUTOR_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

LessonInfo lessonOf(const char* stem, bool multipleChoice, bool graphic, EngineTestServices& t)
{
    LessonInfo lesson;
    lesson.Title = "Test";
    lesson.FileStem = stem;
    lesson.IsMultipleChoice = multipleChoice ? 1 : 0;
    lesson.IsGraphic = graphic ? 1 : 0;
    lesson.Prompt = "the matching word";
    lesson.DataDir = t.app.gDataDir;
    return lesson;
}

ChoiceLabel* labelShowing(Reading& r, const std::string& text)
{
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && l->text() == QString::fromStdString(text))
            return l;
    return nullptr;
}

} // namespace

class TestEngineReading : public QObject {
    Q_OBJECT
private slots:
    void playsAMultipleChoiceLessonWithTheMouse();
    void playsAMultipleChoiceLessonWithTheKeyboard();
    void playsATypedLessonWithTheKeyboardAndShowsHints();
    void showsPictureCues();
    void aTimerFiresDuringTheFeedbackWaitAndClicksMeanwhileAreIgnored();
    void closingTheWindowEndsTheLesson();
};

void TestEngineReading::playsAMultipleChoiceLessonWithTheMouse()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QCOMPARE(r.pnlUserMessage->text(), QString("Choose the matching word"));
    QCOMPARE(r.picDisplayBox->printedText(), QString("cat"));
    QCOMPARE(r.cmbQuestionNum->count(), 3);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(r.session().currentExercise(), i);
        ChoiceLabel* right = labelShowing(r, r.session().answer());
        QVERIFY(right);
        QTest::mouseClick(right, Qt::LeftButton); // selects
        QCOMPARE(r.session().currentExercise(), i);
        QTest::mouseClick(right, Qt::LeftButton); // submits
    }
    QCOMPARE(closed.count(), 1);
    QVERIFY(!r.isVisible());
    QCOMPARE(t.feedback.texts.back(), std::string("Congratulations!  You have finished this lesson"));
    QCOMPARE(r.session().tallies().CorrectAfterTries[1], 3);
}

void TestEngineReading::playsAMultipleChoiceLessonWithTheKeyboard()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QVERIFY(r.Picture1->hasFocus());
    // A wrong answer first: the second wrong one shows the answer, Enter goes on.
    for (int miss = 0; miss < 2; ++miss) {
        do {
            t.tick();
            QTest::keyClick(r.Picture1, Qt::Key_Space);
        } while (r.session().ChoiceList()[static_cast<std::size_t>(r.session().SelectedChoice())] ==
                 r.session().answer());
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Return);
    }
    QVERIFY(r.cmdNext->isVisible());
    shoot(r, "reading-answer-shown");
    t.tick();
    QTest::keyClick(r.Picture1, Qt::Key_Return);
    QCOMPARE(r.session().currentExercise(), 2);
    for (int i = 2; i <= 3; ++i) {
        while (r.session().ChoiceList()[static_cast<std::size_t>(r.session().SelectedChoice())] !=
                   r.session().answer() ||
               r.session().AttemptCount() < 0) {
            t.tick();
            QTest::keyClick(r.Picture1, Qt::Key_Tab);
        }
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Return);
    }
    QCOMPARE(closed.count(), 1);
    QCOMPARE(t.words.WordsMissed, std::string("cat"));
}

void TestEngineReading::playsATypedLessonWithTheKeyboardAndShowsHints()
{
    EngineTestServices t(2);
    Reading r(t.services, lessonOf("tutor2", false, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QVERIFY(r.txtFillin->hasFocus());
    QVERIFY(r.cmdHint->isVisible());
    QTest::keyClicks(r.txtFillin, "ct");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QVERIFY(r.picMissingLetters->isVisible());
    QCOMPARE(r.picMissingLetters->text(), QString("c-t"));
    shoot(r, "reading-typed-letter-hint");
    r.txtFillin->clear();
    QTest::keyClicks(r.txtFillin, "dg");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QVERIFY(r.picCues->isVisible());
    shoot(r, "reading-typed-list-hint");
    r.txtFillin->clear();
    QTest::keyClicks(r.txtFillin, " Cat ");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QCOMPARE(r.session().currentExercise(), 2);
    QVERIFY(r.txtFillin->text().isEmpty());
    for (const char* word : {"apple", "HOUSE"}) {
        QTest::keyClicks(r.txtFillin, word);
        t.tick();
        QTest::keyClick(r.txtFillin, Qt::Key_Return);
    }
    QCOMPARE(closed.count(), 1);
    QCOMPARE(t.words.WordsRightAfterMiss, std::string("Cat"));
    QCOMPARE(r.session().tallies().CorrectAfterTries[3], 1);
}

void TestEngineReading::showsPictureCues()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor6", true, true, t));
    r.resize(1280, 1000);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QVERIFY(r.Image1->isVisible());
    const QPixmap shown = r.Image1->pixmap();
    QVERIFY(!shown.isNull());
    // A 120 x 90 picture in a much larger panel is enlarged 1.5 times.
    QCOMPARE(shown.width(), 180);
    QCOMPARE(shown.height(), 135);
    shoot(r, "reading-picture");
}

void TestEngineReading::aTimerFiresDuringTheFeedbackWaitAndClicksMeanwhileAreIgnored()
{
    EngineTestServices t(1);
    t.options.timeToDisplayPrompt = 1;
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    ChoiceLabel* wrong = nullptr;
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && l->text().toStdString() != r.session().answer())
            wrong = l;
    QVERIFY(wrong);
    t.feedback.during = [&] {
        QTest::qWait(1300); // the prompt timer (1 s) fires inside the wait
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
    };
    QTest::mouseClick(wrong, Qt::LeftButton);
    QTest::mouseClick(wrong, Qt::LeftButton);
    QCOMPARE(r.session().AttemptCount(), 1);
    QVERIFY(r.pnlUserMessage->text().startsWith("From memory"));
    QVERIFY(r.picDisplayBox->printedText().isEmpty());
}

void TestEngineReading::closingTheWindowEndsTheLesson()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    r.close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(t.feedback.texts.back(), std::string("Exiting from this lesson"));
}

QTEST_MAIN(TestEngineReading)
#include "tst_engine_reading.moc"
