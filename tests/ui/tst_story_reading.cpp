#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "content/RandomNumbers.h"
#include "core/fakes/Fakes.h"
#include "engine/LessonSession.h"
#include "engine/WordLists.h"
#include "sound/NullSoundSink.h"
#include "ui/platform/QtEventWaiter.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/Reading.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/WhHintPicture.h"

using namespace tutor;
using namespace tutor::testing;

// The exercise screen with real widgets over the story and WH lessons of the fixtures.
class StoryReadingTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    FakeMessageBoxes m_boxes;
    SystemClock m_clock;
    SystemMessages m_messages{m_boxes, m_clock};
    AppState m_app;
    PlatformPaths m_paths; // the settings store keeps a reference
    std::unique_ptr<SettingsStore> m_settings;
    UserOptions m_options;
    ui::QtEventWaiter m_waiter;
    RandomNumbers m_random;
    NullSoundSink m_sound;
    WordLists m_words;
    std::string m_client;
    std::unique_ptr<EngineServices> m_services;

    std::unique_ptr<Reading> open(int module, const std::string& stem)
    {
        m_app.gModule = static_cast<std::int16_t>(module);
        LessonInfo lesson;
        lesson.Title = stem;
        lesson.FileStem = stem;
        lesson.DataDir = m_app.gDataDir;
        lesson.IsMultipleChoice = 1;
        lesson.Prompt = module == 3 ? "the answer to the question" : "the answer";
        auto screen = std::make_unique<Reading>(*m_services, lesson);
        screen->resize(1024, 768);
        screen->show();
        if (!QTest::qWaitForWindowExposed(screen.get()))
            return nullptr;
        screen->StartLesson();
        return screen;
    }

    // Keys closer than half a second apart are ignored by the screen.
    static void key(QWidget* w, Qt::Key k)
    {
        QTest::qWait(550);
        QTest::keyClick(w, k);
    }

    static void shot(QWidget& w, const char* name)
    {
        const QByteArray dir = qgetenv("TUTOR_SHOT_DIR");
        if (!dir.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }

private slots:
    void initTestCase()
    {
        const QByteArray home = (m_root.path() + "/root/home").toUtf8();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        m_paths = PlatformPaths::underRoot((m_root.path() + "/root").toStdString(), (m_root.path() + "/bin").toStdString());
        m_app.gDataDir = std::string(TUTOR_TEST_FIXTURES) + "/memory/";
        m_app.gAppBaseName = "Tutor";
        m_app.gIniFileName = "Tutor3.ini";
        m_app.visualHintOrder = {0, 2, 3, 4};
        m_app.spokenHintOrder = {0, 1, 2, 3};
        m_messages.setLogFiles((m_root.path() + "/tutor.log").toStdString(), (m_root.path() + "/old.log").toStdString());
        m_settings = std::make_unique<SettingsStore>(m_app, m_paths, m_messages);
        m_options.randomQuestionOrder = false;
        m_options.gWhTypes = {0, 1, 1, 1, 0, 0, 0};
        m_random.seed(4);
        m_services = std::make_unique<EngineServices>(EngineServices{m_app, *m_settings, m_messages, m_options, m_boxes,
                                                                     m_waiter, m_clock, m_random, m_sound, m_words,
                                                                     m_client, nullptr, nullptr, nullptr, nullptr,
                                                                     nullptr, std::string(), {}, {}, {}, {}, {}, {},
                                                                     {}, {}, {}});
    }

    void storyCursorAndPassageInTheScreen()
    {
        m_options.timeToDisplayPrompt = -1;
        auto screen = open(3, "level1");
        QVERIFY(screen);
        QVERIFY(screen->txtDisplay->isVisible());
        QVERIFY(screen->txtDisplay->toPlainText().startsWith("Rose"));
        key(screen.get(), Qt::Key_Right);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("Rose "));
        key(screen.get(), Qt::Key_Right);
        key(screen.get(), Qt::Key_Right);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("up "));
        key(screen.get(), Qt::Key_Left);
        QCOMPARE(screen->txtDisplay->highlightedText(), QStringLiteral("gets "));
        shot(*screen, "story-screen-cursor");

        // A wrong answer shows where the answer is found.
        ChoiceLabel* wrong = nullptr;
        for (ChoiceLabel* label : screen->lblChoices)
            if (label->isVisible() && label->text() != QString::fromStdString(screen->session().answer()))
                wrong = label;
        QVERIFY(wrong);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QCOMPARE(screen->txtDisplay->highlightedText(), QString::fromStdString(screen->session().Field10Text()));
        shot(*screen, "story-screen-passage");
    }

    void memoryCoverMovesFromAnswersToCue()
    {
        m_options.timeToDisplayPrompt = 0;
        auto screen = open(3, "level1");
        QVERIFY(screen);
        MemoryCover* cover = screen->pnlHideQuestion;
        QVERIFY(cover->isVisible());
        QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));
        const QRect cue(screen->pnlDisplayBox->mapTo(screen->centralWidget(), QPoint(0, 0)), screen->pnlDisplayBox->size());
        QVERIFY(cover->geometry().top() > cue.bottom());
        for (ChoiceLabel* label : screen->lblChoices)
            if (label->isVisible())
                QVERIFY(cover->geometry().contains(label->mapTo(screen->centralWidget(), QPoint(1, 1))));
        shot(*screen, "memory-screen-reading");
        QTest::mouseClick(cover->lblMsg(), Qt::LeftButton);
        QCOMPARE(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"));
        QCOMPARE(cover->geometry().top(), cue.top());
        QCOMPARE(cover->geometry().height(), cue.height());
        QVERIFY(screen->pnlUserMessage->text().startsWith("From memory: "));
        shot(*screen, "memory-screen-recall");
        m_options.timeToDisplayPrompt = -1;
    }

    void whHintAfterAWrongAnswer()
    {
        m_options.timeToDisplayPrompt = -1;
        auto screen = open(15, "wh");
        QVERIFY(screen);
        QVERIFY(!screen->picWhHint->isVisible());
        QVERIFY(screen->session().Cue().back() == '?');
        ChoiceLabel* wrong = nullptr;
        for (ChoiceLabel* label : screen->lblChoices)
            if (label->isVisible() && label->text() != QString::fromStdString(screen->session().answer()))
                wrong = label;
        QVERIFY(wrong);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QTest::mouseClick(wrong, Qt::LeftButton);
        QVERIFY(screen->picWhHint->isVisible());
        QCOMPARE(screen->picWhHint->printedLines().size(), std::size_t(1));
        shot(*screen, "wh-screen-hint");
    }
};

QTEST_MAIN(StoryReadingTest)
#include "tst_story_reading.moc"
