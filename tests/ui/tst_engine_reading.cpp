/*
 * Drives the exercise screen, Reading, through short scripted lessons with simulated mouse and
 * keyboard input, then checks what the session reports through its snapshot and what the window
 * shows. Each test builds EngineTestServices for a module and a LessonInfo from lessonOf. It shows
 * the window and waits for it to be exposed or active before StartLesson, because the input events
 * go to visible, focusable widgets. Key presses that act on the session are each preceded by
 * t.tick(). Screenshots are written only when TUTOR_SHOTS names a folder.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/WhHintPicture.h"
#include "ui/screens/Reading.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// Saves a picture of the widget only when TUTOR_SHOTS is set; otherwise it does nothing, so the
// tests behave the same with or without it.
void shoot(QWidget& w, const QString& name)
{
    const QByteArray folder = qgetenv("TUTOR_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// The flags are stored as 1 or 0. Prompt is what follows "Choose" on the message line, as the
// first test checks with "Choose the matching word". DataDir comes from the services, so the stem
// is looked up in their data folder.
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

// Only visible labels count. Returns nullptr when none shows the text, which the callers check
// before clicking.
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
    void aClickUnderAPointerThatHasNotMovedChoosesOnTheNextExercise();
    void playsAMultipleChoiceLessonWithTheKeyboard();
    void playsATypedLessonWithTheKeyboardAndShowsHints();
    void showsPictureCues();
    void aTimerFiresDuringTheFeedbackWaitAndClicksMeanwhileAreIgnored();
    void closingTheWindowEndsTheLesson();
    void tabAndShiftTabLeaveEveryControl();
    void theExerciseSelectorReactsOnlyWhenOpened();
    void memoryPracticeWorksAtEveryWindowSize_data();
    void memoryPracticeWorksAtEveryWindowSize();
};

// The first click on a choice selects it and leaves the exercise unchanged; a second click on the
// same label submits it. Three right first answers give CorrectAfterTries[1] == 3, and after the
// last one the window hides and lessonClosed fires once.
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
        QCOMPARE(r.session().snapshot().exercise, i);
        ChoiceLabel* right = labelShowing(r, r.session().snapshot().texts.answer);
        QVERIFY(right);
        QTest::mouseClick(right, Qt::LeftButton); // selects
        QCOMPARE(r.session().snapshot().exercise, i);
        QTest::mouseClick(right, Qt::LeftButton); // submits
    }
    QCOMPARE(closed.count(), 1);
    QVERIFY(!r.isVisible());
    QCOMPARE(t.feedback.texts.back(), std::string("Congratulations!  You have finished this lesson"));
    QCOMPARE(r.session().snapshot().tallies.CorrectAfterTries[1], 3);
}

// Raw events are sent at the label's centre instead of QTest clicks, so that a press can arrive
// without a move before it.
void TestEngineReading::aClickUnderAPointerThatHasNotMovedChoosesOnTheNextExercise()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    auto send = [&](QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF at(target->width() / 2, target->height() / 2);
        QMouseEvent e(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The pointer moves onto a choice and clicks it: the answer is taken.
    ChoiceLabel* first = r.lblChoices[0];
    // A move with no button over the first label highlights it, so selected becomes 0.
    send(first, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    QCOMPARE(r.session().snapshot().selected, 0);
    send(first, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(first, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Either the attempt count or the exercise number rose, so the press and release submitted the
    // highlighted choice.
    QVERIFY(r.session().snapshot().attempt + r.session().snapshot().exercise > 1);
    const int exercise = r.session().snapshot().exercise;
    const int attempts = r.session().snapshot().attempt;
    // Whatever came of it, the pointer rests where it was; the choice under it is clicked
    // without a move: that is a choice made, not a highlight.
    for (int i = 0; i < 3 && r.session().snapshot().selected == 0; ++i) {
        // Up to three Space presses move the highlight off label 0 while the pointer stays over
        // it.
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Space); // the highlight moves elsewhere by the keys
    }
    QVERIFY(r.session().snapshot().selected != 0);
    t.tick();
    // A press and release with no move: the check below requires the exercise, the attempt or the
    // ended state to change, so the click must choose rather than only highlight.
    send(first, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(first, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    QVERIFY2(r.session().snapshot().exercise != exercise || r.session().snapshot().attempt != attempts || r.session().snapshot().ended,
             "the click only highlighted the choice");
}

void TestEngineReading::playsAMultipleChoiceLessonWithTheKeyboard()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    // In multiple choice the keyboard focus starts on Picture1, so every key is sent there.
    QVERIFY(r.Picture1->hasFocus());
    // A wrong answer first: the second wrong one shows the answer, Enter goes on.
    for (int miss = 0; miss < 2; ++miss) {
        // The do-while always sends at least one Space, since the first one only brings the
        // highlight up. It stops on a wrong choice before Return judges it; after the second miss
        // Next is visible.
        do {
            t.tick();
            QTest::keyClick(r.Picture1, Qt::Key_Space);
        } while (r.session().snapshot().choices[static_cast<std::size_t>(r.session().snapshot().selected)] ==
                 r.session().snapshot().texts.answer);
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Return);
    }
    QVERIFY(r.cmdNext->isVisible());
    shoot(r, "reading-answer-shown");
    t.tick();
    // Return with the answer shown moves on to exercise 2.
    QTest::keyClick(r.Picture1, Qt::Key_Return);
    QCOMPARE(r.session().snapshot().exercise, 2);
    // Here the Space loop stops on the right choice, so exercises 2 and 3 are answered at the
    // first try.
    for (int i = 2; i <= 3; ++i) {
        // The first Space shows the highlight on the first choice; each further one moves it.
        do {
            t.tick();
            QTest::keyClick(r.Picture1, Qt::Key_Space);
        } while (r.session().snapshot().choices[static_cast<std::size_t>(r.session().snapshot().selected)] !=
                 r.session().snapshot().texts.answer);
        t.tick();
        QTest::keyClick(r.Picture1, Qt::Key_Return);
    }
    QCOMPARE(closed.count(), 1);
    // Only the first exercise was missed, so WordsMissed holds just "cat".
    QCOMPARE(t.words.WordsMissed, std::string("cat"));
}

void TestEngineReading::playsATypedLessonWithTheKeyboardAndShowsHints()
{
    // A typed lesson puts the focus in txtFillin and shows the hint button from the start.
    EngineTestServices t(2);
    Reading r(t.services, lessonOf("tutor2", false, false, t));
    QSignalSpy closed(&r, &Reading::lessonClosed);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QVERIFY(r.txtFillin->hasFocus());
    QVERIFY(r.cmdHint->isVisible());
    // The first miss shows the letter hint, with the missing letter as a dash: "c-t".
    QTest::keyClicks(r.txtFillin, "ct");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QVERIFY(r.picMissingLetters->isVisible());
    QCOMPARE(r.picMissingLetters->text(), QString("c-t"));
    shoot(r, "reading-typed-letter-hint");
    r.txtFillin->clear();
    // The second miss brings up the cue list in picCues.
    QTest::keyClicks(r.txtFillin, "dg");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QVERIFY(r.picCues->isVisible());
    shoot(r, "reading-typed-list-hint");
    r.txtFillin->clear();
    // Spaces around the word and a capital letter are still accepted. As the third try it counts
    // in CorrectAfterTries[3], is recorded as "Cat" in WordsRightAfterMiss, and the field is
    // emptied for exercise 2.
    QTest::keyClicks(r.txtFillin, " Cat ");
    t.tick();
    QTest::keyClick(r.txtFillin, Qt::Key_Return);
    QCOMPARE(r.session().snapshot().exercise, 2);
    QVERIFY(r.txtFillin->text().isEmpty());
    // Upper-case "HOUSE" is accepted as well, and the last answer closes the lesson.
    for (const char* word : {"apple", "HOUSE"}) {
        QTest::keyClicks(r.txtFillin, word);
        t.tick();
        QTest::keyClick(r.txtFillin, Qt::Key_Return);
    }
    QCOMPARE(closed.count(), 1);
    QCOMPARE(t.words.WordsRightAfterMiss, std::string("Cat"));
    QCOMPARE(r.session().snapshot().tallies.CorrectAfterTries[3], 1);
}

void TestEngineReading::showsPictureCues()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor6", true, true, t));
    // A large window gives the picture panel room, so the enlargement checked below can take
    // place.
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
    // Sets the prompt timer to 1 second, which the wait in the feedback hook outlasts.
    t.options.timeToDisplayPrompt = 1;
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    ChoiceLabel* wrong = nullptr;
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && l->text().toStdString() != r.session().snapshot().texts.answer)
            wrong = l;
    QVERIFY(wrong);
    // Runs while the feedback after a submit is showing: it waits 1.3 s so the timer fires, then
    // clicks the wrong choice twice more.
    t.feedback.during = [&] {
        QTest::qWait(1300); // the prompt timer (1 s) fires inside the wait
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
    };
    QTest::mouseClick(wrong, Qt::LeftButton);
    QTest::mouseClick(wrong, Qt::LeftButton);
    // The clicks made during the wait are not judged: attempt stays 1. The timer has meanwhile
    // turned the message into the "From memory" prompt and emptied the display box.
    QCOMPARE(r.session().snapshot().attempt, 1);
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
    // Closing the window counts as leaving: lessonClosed fires once, and the exit message replaces
    // the congratulations.
    r.close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(t.feedback.texts.back(), std::string("Exiting from this lesson"));
}


// For both kinds of lesson, every focusable control gives up focus on Tab and on Shift+Tab. Focus
// stays inside the window, and neither key changes the selection or counts an attempt. Waiting for
// an active window is needed for focus to move at all.
void TestEngineReading::tabAndShiftTabLeaveEveryControl()
{
    for (const bool multipleChoice : {false, true}) {
        EngineTestServices t(2);
        Reading r(t.services, lessonOf("tutor2", multipleChoice, false, t));
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.StartLesson();
        QList<QWidget*> controls{r.cmbQuestionNum};
        if (multipleChoice)
            controls << r.Picture1;
        else
            controls << r.txtFillin << r.cmdHint;
        for (QWidget* control : controls) {
            for (const auto modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
                control->setFocus();
                QVERIFY(control->hasFocus());
                const int selected = r.session().snapshot().selected;
                QTest::keyClick(control, Qt::Key_Tab, modifier);
                QVERIFY2(!control->hasFocus(), qPrintable(control->objectName() +
                                                          (modifier == Qt::ShiftModifier ? " Shift+Tab" : " Tab")));
                QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &r);
                QCOMPARE(r.session().snapshot().selected, selected);
                QCOMPARE(r.session().snapshot().attempt, 0);
                t.tick();
            }
        }
    }
}

// While closed, the selector ignores arrows, End, PageDown, digit keys and the wheel: the exercise
// stays 1 and the index stays 0.
void TestEngineReading::theExerciseSelectorReactsOnlyWhenOpened()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, false, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowActive(&r));
    r.StartLesson();
    r.cmbQuestionNum->setFocus();
    for (const auto key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_PageDown, Qt::Key_3, Qt::Key_2}) {
        t.tick();
        QTest::keyClick(r.cmbQuestionNum, key);
        QCOMPARE(r.session().snapshot().exercise, 1);
        QCOMPARE(r.cmbQuestionNum->currentIndex(), 0);
    }
    // An angle delta of -120 is one wheel notch downwards.
    QWheelEvent wheel(QPointF(5, 5), r.cmbQuestionNum->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(r.cmbQuestionNum, &wheel);
    QCOMPARE(r.session().snapshot().exercise, 1);

    // Opened, it moves to the exercise chosen.
    r.cmbQuestionNum->showPopup();
    QAbstractItemView* list = r.cmbQuestionNum->view();
    QTRY_VERIFY(list->isVisible());
    // From index 0, two Downs reach index 2, and Return takes the lesson to exercise 3.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(r.session().snapshot().exercise, 3);
}

void TestEngineReading::memoryPracticeWorksAtEveryWindowSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("multipleChoice");
    // Each pair is a module and whether it is multiple choice; each lesson runs at three window
    // sizes.
    const std::pair<int, bool> lessons[] = {{2, false}, {2, true}, {11, true}, {15, true}};
    for (const auto& [module, mc] : lessons) {
        const QString kind = QString("module %1 %2").arg(module).arg(mc ? "choices" : "typed");
        QTest::newRow(qPrintable("smallest, " + kind)) << QSize(1, 1) << module << mc;
        QTest::newRow(qPrintable("1100x700, " + kind)) << QSize(1100, 700) << module << mc;
        QTest::newRow(qPrintable("1920x1080, " + kind)) << QSize(1920, 1080) << module << mc;
    }
}

void TestEngineReading::memoryPracticeWorksAtEveryWindowSize()
{
    QFETCH(QSize, size);
    QFETCH(int, module);
    QFETCH(bool, multipleChoice);
    EngineTestServices t(module);
    t.options.timeToDisplayPrompt = 0;
    t.options.gWhTypes = {0, 1, 0, 1, 0, 0, 0};
    // Module 15 reads the "wh" lesson file; the others use "tutor2".
    LessonInfo lesson = lessonOf(module == 15 ? "wh" : "tutor2", multipleChoice, false, t);
    // The longest instruction of the library: two lines of message when the window is narrow.
    lesson.Title = "13. Words that sound alike";
    lesson.Prompt = "the word that sounds like the defined word, but is spelled differently.";
    Reading r(t.services, lesson);
    // A 1 x 1 request grows to the window's minimum size, so the "smallest" rows test the tightest
    // layout allowed.
    r.resize(size.expandedTo(r.minimumSize()));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    // Lets the layout settle before geometry and captions are read.
    QApplication::processEvents();
    QWidget* answer = multipleChoice ? static_cast<QWidget*>(r.Picture1) : r.txtFillin;
    QWidget* answerArea = multipleChoice ? static_cast<QWidget*>(r.pnlChoicesArea) : r.txtFillin;
    MemoryCover* cover = r.pnlHideQuestion;
    QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));

    // The first Return ends the reading phase: the cover's caption changes and attempt stays 0, so
    // that key is not judged.
    t.tick();
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"));
    QCOMPARE(r.session().snapshot().attempt, 0);

    // Wrong answers until the answer is shown: Enter judges each, and what the screen says
    // stays in view. The hints and the Next button that come take room from the cue area.
    for (int attempt = 1; !r.session().snapshot().revealed; ++attempt) {
        // The answer must be revealed within four wrong tries, or the test fails instead of
        // looping.
        QVERIFY(attempt <= 4);
        if (multipleChoice) {
            do {
                t.tick();
                QTest::keyClick(answer, Qt::Key_Space);
            } while (r.session().snapshot().choices[static_cast<std::size_t>(r.session().snapshot().selected)] ==
                     r.session().snapshot().texts.answer);
        } else {
            r.txtFillin->clear();
            QTest::keyClicks(r.txtFillin, "xyz");
        }
        t.tick();
        QTest::keyClick(answer, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(r.session().snapshot().attempt, attempt);
        // After the first miss in a choices lesson, the message line shows the judgement rather
        // than the memory prompt.
        if (multipleChoice && attempt == 1) {
            const QString message = r.pnlUserMessage->text();
            QVERIFY2(!message.startsWith("From memory"), qPrintable(message));
        }
        QVERIFY(r.pnlUserMessage->isVisible());
        // The rectangles are mapped into the window's coordinates, so the message, cover and
        // answer area can be compared with one another.
        const QRect messageRect(r.pnlUserMessage->mapTo(&r, QPoint(0, 0)), r.pnlUserMessage->size());
        const QRect coverRect(cover->mapTo(&r, QPoint(0, 0)), cover->size());
        QVERIFY2(!messageRect.intersects(coverRect), "the cover leaves the message line free");
        QVERIFY(r.rect().contains(messageRect));
        const QRect answerRect(answerArea->mapTo(&r, QPoint(0, 0)), answerArea->size());
        QVERIFY(r.rect().contains(answerRect));
        QVERIFY2(!coverRect.intersects(answerRect), "the answer is not under the cover");
    }
    QVERIFY2(r.pnlUserMessage->text().contains("Correct answer displayed below"), qPrintable(r.pnlUserMessage->text()));
    {
        // The words say where the answer is: under the message line.
        const QRect messageRect(r.pnlUserMessage->mapTo(&r, QPoint(0, 0)), r.pnlUserMessage->size());
        const QRect answerRect(answerArea->mapTo(&r, QPoint(0, 0)), answerArea->size());
        QVERIFY2(answerRect.top() >= messageRect.bottom(), "the answer shown is below the message line");
    }
    // Builds the file name from the data tag, with spaces turned into dashes and commas dropped:
    // "smallest, module 2 typed" becomes "memory-answer-shown-smallest-module-2-typed".
    shoot(r, QString("memory-answer-shown-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(','));
    // The wh lesson also shows its hint picture once the answer is revealed.
    if (module == 15)
        QVERIFY(r.picWhHint->isVisible());

    // Enter goes on to the next exercise, which starts with its own reading phase.
    t.tick();
    // Return moves on to exercise 2, whose cover again reads "Memory Exercise".
    QTest::keyClick(answer, Qt::Key_Return);
    QCOMPARE(r.session().snapshot().exercise, 2);
    QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));
}

QTEST_MAIN(TestEngineReading)
#include "tst_engine_reading.moc"
