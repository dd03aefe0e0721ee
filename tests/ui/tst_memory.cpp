/*
 * Checks that a memory exercise hides the answers while the cue is read, then covers the cue for
 * recall. The test builds a form with a cue panel, an answer label and a message line, attaches a
 * MemoryCover to them, and drives it through MemoryTraining with a fake view. Showing the
 * instructions puts the cover below the cue. Clicking the cover's instructions, which is wired to
 * StartRecall, moves the cover onto the cue.
 */
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "core/engine/EngineFakes.h"
#include "engine/MemoryTraining.h"
#include "ui/screens/MemoryCover.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

class MemoryTest : public QObject {
    Q_OBJECT

    TempHome m_home;

private slots:
    void coverMovesFromTheAnswersToTheCueAndItsInstructionsCanBeClicked()
    {
        QWidget form;
        form.resize(640, 480);
        QWidget display(&form);
        display.setGeometry(20, 30, 600, 200);
        QLabel cue("A cue to remember", &display);
        QLabel message(&form);
        message.setGeometry(0, 440, 640, 40);
        QLabel answer("the answers", &form);
        answer.setGeometry(20, 300, 200, 30);
        MemoryCover cover(&form, &display, &message);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!cover.memoryCoverVisible());

        FakeExerciseView view;
        MemoryTraining memory(cover);
        // The padded text checks that the view's message comes out trimmed.
        memory.ShowMemoryInstructions(view, "  Select the matching word ");
        QCOMPARE(view.message, std::string("From memory you will: Select the matching word"));
        QVERIFY(cover.isVisible());
        // The cover spans the full width from just below the display (30 + 200 + 1 = 231) down to
        // the message line at 440, so its height is 440 - 231 = 209.
        QCOMPARE(cover.geometry(), QRect(0, 231, 640, 209));
        QCOMPARE(cover.caption()->text(), QStringLiteral("Memory Exercise"));
        QVERIFY(cover.lblMsg()->text().contains("click here or press the <Enter> or <Space Bar> key"));
        QVERIFY(memory.inReadingPhase());
        const QString shotDir = QString::fromLocal8Bit(qgetenv("TUTOR_SHOT_DIR"));
        if (!shotDir.isEmpty())
            form.grab().save(shotDir + "/memory-reading.png");

        QSignalSpy clicked(&cover, &MemoryCover::instructionsClicked);
        // The click only changes the phase through this connection to StartRecall.
        QObject::connect(&cover, &MemoryCover::instructionsClicked, [&] { memory.StartRecall(view); });
        QTest::mouseClick(cover.lblMsg(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // The cover now lies over the display's rows 30 to 230, across the full form width.
        QCOMPARE(cover.geometry(), QRect(0, 30, 640, 200));
        QCOMPARE(cover.caption()->text(), QStringLiteral("Finish the exercise from memory"));
        QVERIFY(cover.lblMsg()->text().isEmpty());
        QCOMPARE(view.message, std::string("From memory: Select the matching word"));
        QVERIFY(!memory.inReadingPhase());
        QVERIFY(memory.inRecallPhase());
        if (!shotDir.isEmpty())
            form.grab().save(shotDir + "/memory-recall.png");
    }
};

QTEST_MAIN(MemoryTest)
#include "tst_memory.moc"
