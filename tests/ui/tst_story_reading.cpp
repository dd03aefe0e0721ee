/*
 * Opens the full exercise screen on fixture lessons and checks it through its widgets. The checks
 * cover the new-story message against the story box, the layout of a story with pictures, and the
 * story cursor and passage. They also cover the memory cover in story and word lessons, and the WH
 * hint. Most slots go through open, which rebuilds the test services, copies the memory fixtures
 * into their data folder and starts the lesson. Keys go through key so the screen's half-second
 * filter does not drop them.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "support/EngineTestServices.h"
#include "ui/dialogs/frmBMsg.h"
#include "ui/screens/EngineAdapters.h"
#include "engine/LessonSession.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/Reading.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/WhHintPicture.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

// The exercise screen with real widgets over the story and WH lessons of the fixtures.
class StoryReadingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineTestServices> m_env;

    std::unique_ptr<Reading> open(int module, const std::string& stem, int memorySeconds, bool multipleChoice = true)
    {
        // Each call replaces the previous services, so only the newest screen is backed by live
        // services.
        m_env = std::make_unique<EngineTestServices>(module);
        const QString data = QString::fromStdString(m_env->app.gDataDir);
        // Every file of the memory fixtures is copied into the data folder, where the lesson looks
        // for its stem.
        for (const QString& name : QDir(TUTOR_TEST_FIXTURES "/memory").entryList(QDir::Files))
            QFile::copy(TUTOR_TEST_FIXTURES "/memory/" + name, data + name);
        // 0 starts memory training with no timer and a positive value arms the prompt timer for
        // that many seconds, as the memory tests check. -1 is used where memory is not under test.
        m_env->options.timeToDisplayPrompt = static_cast<std::int16_t>(memorySeconds);
        m_env->options.gWhTypes = {0, 1, 1, 1, 0, 0, 0};
        LessonInfo lesson;
        lesson.Title = stem;
        lesson.FileStem = stem;
        lesson.DataDir = m_env->app.gDataDir;
        lesson.IsMultipleChoice = multipleChoice ? 1 : 0;
        lesson.Prompt = module == 3 ? "the answer to the question" : "the answer";
        auto screen = std::make_unique<Reading>(m_env->services, lesson);
        screen->resize(1024, 768);
        screen->show();
        // A null return makes each test fail at QVERIFY(screen) instead of working on a window
        // that never appeared.
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        screen->StartLesson();
        // Lets the screen handle events queued by StartLesson before the test reads its widgets.
        QCoreApplication::processEvents();
        return screen;
    }

    // Keys closer than half a second apart are ignored by the screen.
    void key(QWidget* w, Qt::Key k)
    {
        // tick is called first so the key is not dropped by that filter.
        m_env->tick();
        QTest::keyClick(w, k);
    }

    static void shot(QWidget& w, const char* name)
    {
        const QByteArray dir = qgetenv("TUTOR_SHOT_DIR");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
        // Time to look at the screen on a real display.
        const int hold = qEnvironmentVariableIntValue("TUTOR_SHOT_HOLD_MS");
        // A positive TUTOR_SHOT_HOLD_MS keeps the event loop running that long after the picture.
        if (hold > 0)
            QTest::qWait(hold);
    }

    static ChoiceLabel* wrongChoice(Reading& screen)
    {
        // Returns the first visible label whose text differs from the current answer, or null when
        // every visible label shows it.
        for (ChoiceLabel* label : screen.lblChoices)
            if (label->isVisible() && label->text() != QString::fromStdString(screen.session().snapshot().texts.answer))
                return label;
        return nullptr;
    }

private slots:
    void theNewStoryBoxReadsAtLeastAsLargeAsTheStory()
    {
        auto screen = open(3, "level1", -1);
        QVERIFY(screen);
        // The window is grown to 1.5 times its design size; QTRY_COMPARE waits until the resize
        // has taken effect.
        screen->resize(Reading::designSize() * 1.5);
        QTRY_COMPARE(screen->size(), Reading::designSize() * 1.5);
        QVERIFY(screen->txtDisplay->isVisible());
        // The box the lesson shows when the next story begins, over the story it announces.
        screen->feedbackPort().Bmsg_Display("Story #2", "expiration=10;Cancel=0;Top=.5;Left=.25;fontsize=VERY LARGE",
                                            "New Story");
        frmBMsg* box = nullptr;
        // The last visible frmBMsg among the top-level widgets is taken as the new-story box.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmBMsg*>(w); b && b->isVisible())
                box = b;
        QVERIFY(box);
        const double story = screen->txtDisplay->font().pointSizeF();
        // The message font must be no smaller than the story font behind it; the failure text
        // gives both sizes.
        QVERIFY2(box->lblMsg->font().pointSizeF() >= story,
                 qPrintable(QString("%1 pt over a story of %2 pt").arg(box->lblMsg->font().pointSizeF()).arg(story)));
        // Still whole in its box.
        QVERIFY(box->lblMsg->heightForWidth(box->lblMsg->width()) <= box->lblMsg->height());
        // Hidden so the top-level box does not stay on screen after this slot.
        box->hide();
    }

    void aStoryMarkedWithPicturesStaysAboveItsQuestion()
    {
        // Story lessons can carry the picture mark; a landscape window lays printed pages out
        // beside the choices, but a story is read across the screen, above its question.
        m_env = std::make_unique<EngineTestServices>(3);
        const QString data = QString::fromStdString(m_env->app.gDataDir);
        for (const QString& name : QDir(TUTOR_TEST_FIXTURES "/memory").entryList(QDir::Files))
            QFile::copy(TUTOR_TEST_FIXTURES "/memory/" + name, data + name);
        m_env->options.timeToDisplayPrompt = -1;
        LessonInfo lesson;
        lesson.Title = "level1";
        lesson.FileStem = "level1";
        lesson.DataDir = m_env->app.gDataDir;
        lesson.IsMultipleChoice = 1;
        lesson.IsGraphic = 1;
        lesson.Prompt = "the answer to the question";
        Reading screen(m_env->services, lesson);
        // 1300 by 760 is wider than tall, the landscape case.
        screen.resize(1300, 760);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.StartLesson();
        QCoreApplication::processEvents();
        QVERIFY(screen.txtDisplay->isVisible());
        // All three rectangles are mapped into the screen's coordinates so they can be compared.
        const QRect story(screen.txtDisplay->mapTo(&screen, QPoint()), screen.txtDisplay->size());
        const QRect question(screen.lblClue->mapTo(&screen, QPoint()), screen.lblClue->size());
        const QRect choice(screen.lblChoices[0]->mapTo(&screen, QPoint()), screen.lblChoices[0]->size());
        QVERIFY2(story.bottom() < question.top() && story.bottom() < choice.top(), "the story is not above its question");
        // The story must also span most of the width, which is more than 975 pixels at 1300.
        QVERIFY(story.width() > screen.width() * 3 / 4);
    }

    void storyCursorAndPassageInTheScreen()
    {
        auto screen = open(3, "level1", -1);
        QVERIFY(screen);
        QVERIFY(screen->txtDisplay->isVisible());
        QVERIFY(screen->txtDisplay->toPlainText().startsWith("Rose"));
        // Each ticked Right highlights the next word with its trailing space: Rose, gets, then up.
        // Left goes back to gets.
        key(screen.get(), Qt::Key_Right);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("Rose "));
        key(screen.get(), Qt::Key_Right);
        key(screen.get(), Qt::Key_Right);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("up "));
        key(screen.get(), Qt::Key_Left);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("gets "));
        // Sent without a tick, so it falls inside the half-second window and the highlight must
        // not move.
        QTest::keyClick(screen.get(), Qt::Key_Right); // within half a second: ignored
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("gets "));
        shot(*screen, "story-screen-cursor");

        // A wrong answer shows where the answer is found.
        ChoiceLabel* wrong = wrongChoice(*screen);
        QVERIFY(wrong);
        // The two clicks select and then submit the wrong choice. The story must then highlight
        // the passage the exercise names.
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QCOMPARE(screen->txtDisplay->highlightedText(), QString::fromStdString(screen->session().snapshot().texts.field10Text));
        shot(*screen, "story-screen-passage");
    }

    void memoryCoverMovesFromAnswersToCue()
    {
        // With 0 seconds the lesson opens in the reading phase of memory training.
        auto screen = open(3, "level1", 0);
        QVERIFY(screen);
        MemoryCover* cover = screen->pnlHideQuestion;
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));
        const QRect cue(screen->pnlDisplayBox->mapTo(screen->centralWidget(), QPoint(0, 0)), screen->pnlDisplayBox->size());
        // In the reading phase the cover lies below the cue and over every visible choice, tested
        // at a point just inside each label.
        QVERIFY(cover->geometry().top() > cue.bottom());
        for (ChoiceLabel* label : screen->lblChoices)
            if (label->isVisible())
                QVERIFY(cover->geometry().contains(label->mapTo(screen->centralWidget(), QPoint(1, 1))));
        shot(*screen, "memory-screen-reading");
        // Clicking the cover's message starts the recall phase, which moves the cover up to
        // exactly the cue's top and height.
        QTest::mouseClick(cover->lblMsg(), Qt::LeftButton);
        QCOMPARE(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"));
        QCOMPARE(cover->geometry().top(), cue.top());
        QCOMPARE(cover->geometry().height(), cue.height());
        QVERIFY(screen->pnlUserMessage->text().startsWith("From memory: "));
        shot(*screen, "memory-screen-recall");
    }

    // Memory practice on the real screen: the prompt timer (its interval, a firing, a repeat)
    // or, without a timer, the first key of the answer.
    void memoryPracticeInWordLessons_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("seconds");
        // Modules 1 and 2 crossed with 0, 5 and 90 seconds give six rows.
        for (int module : {1, 2})
            for (int seconds : {0, 5, 90})
                QTest::newRow(qPrintable(QString("module %1, %2 s").arg(module).arg(seconds))) << module << seconds;
    }

    void memoryPracticeInWordLessons()
    {
        QFETCH(int, module);
        QFETCH(int, seconds);
        // Module 1 opens as multiple choice and module 2 with typed answers.
        auto screen = open(module, "tutor2", seconds, module == 1); // module 2: typed answers
        QVERIFY(screen);
        MemoryCover* cover = screen->pnlHideQuestion;
        QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));
        QCOMPARE(screen->picDisplayBox->printedText(), QStringLiteral("cat"));
        auto* timer = screen->findChild<QTimer*>("tmrClearThePrompt");
        QVERIFY(timer);
        // The timer runs only for a positive number of seconds; for example, 90 gives an interval
        // of 90000 ms.
        QCOMPARE(timer->isActive(), seconds > 0);
        if (seconds > 0) {
            QCOMPARE(timer->interval(), seconds * 1000);
            // The timeout signal is emitted directly, so the test need not wait out the interval.
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        } else if (module == 2) {
            // Without a timer, the first key of the answer ends the reading phase. For typed
            // answers that is a letter in the fill-in box; for choices it is a ticked Space on the
            // picture.
            QTest::keyClick(screen->txtFillin, Qt::Key_C);
        } else {
            m_env->tick();
            QTest::keyClick(screen->Picture1, Qt::Key_Space);
        }
        // Each path must switch the cover to recall, clear the printed cue and start the user
        // message with the recall prefix.
        QCOMPARE(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"));
        QVERIFY(screen->picDisplayBox->printedText().isEmpty());
        QVERIFY(screen->pnlUserMessage->text().startsWith("From memory: "));
        if (seconds > 0) {
            QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); // a repeat changes nothing
            QCOMPARE(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"));
        }
    }

    void whHintAfterAWrongAnswer()
    {
        auto screen = open(15, "wh", -1);
        QVERIFY(screen);
        // The hint stays hidden until a wrong answer, and the cue of a WH exercise ends with a
        // question mark.
        QVERIFY(!screen->picWhHint->isVisible());
        QVERIFY(screen->session().snapshot().texts.cue.back() == '?');
        ChoiceLabel* wrong = wrongChoice(*screen);
        QVERIFY(wrong);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
        // After the wrong answer the hint must show with one printed line.
        QVERIFY(screen->picWhHint->isVisible());
        QCOMPARE(screen->picWhHint->printedLines().size(), std::size_t(1));
        shot(*screen, "wh-screen-hint");
    }
};

QTEST_MAIN(StoryReadingTest)
#include "tst_story_reading.moc"
