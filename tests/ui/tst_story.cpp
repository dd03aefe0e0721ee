/*
 * Drives StoryTextBox directly and through StoryReading, which is backed by fake message boxes and
 * a fake clock. The tests check that story markup becomes plain text, that a word cursor walks and
 * scrolls the text, that pages scroll, that typing is refused and that fonts apply. Each slot
 * builds its own widgets; the fixture members only back the SystemMessages that StoryReading
 * needs.
 */
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QVBoxLayout>
#include <QtTest>

#include "app/SystemMessages.h"
#include "core/fakes/Fakes.h"
#include "engine/StoryReading.h"
#include "ui/screens/StoryTextBox.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// Saves a picture of a widget when TUTOR_SHOT_DIR names a folder (to look at by eye).
void shot(QWidget& w, const char* name)
{
    // An unset or empty variable means no picture is written.
    const QByteArray dir = qgetenv("TUTOR_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

} // namespace

class StoryTest : public QObject {
    Q_OBJECT

    TempHome m_home;
    FakeMessageBoxes m_boxes;
    FakeClock m_clock;
    // Declared after the two fakes it takes, since members are initialised in declaration order.
    SystemMessages m_messages{m_boxes, m_clock};

private slots:

    void cursorHighlightsOneWordAtATimeAcrossParagraphs()
    {
        QWidget panel;
        panel.resize(420, 200);
        StoryTextBox box(&panel);
        box.setGeometry(6, 6, 408, 188);
        panel.show();
        StoryReading reading(box, m_messages);
        // The test expects the paragraph mark to become a line break and the tilde a plain space.
        // The story also holds a non-ASCII UTF-8 character, so both sides are decoded as UTF-8.
        reading.StoryDisplay("The cat sat.<P>Caf\xc3\xa9 time~now.");
        QCOMPARE(box.toPlainText(), QString::fromUtf8("The cat sat.\nCaf\xc3\xa9 time now."));
        QVERIFY(box.highlightedText().isEmpty());
        // Each cursor step highlights one word with the space or line break after it. The last
        // word has neither, and one more step returns false.
        const QStringList expected = {"The ", "cat ", "sat.\n", QString::fromUtf8("Caf\xc3\xa9 "), "time ", "now."};
        for (const QString& word : expected) {
            QVERIFY(reading.CursorNext());
            QCOMPARE(box.highlightedText(), word);
        }
        QVERIFY(!reading.CursorNext());
        // Stepping back from past the end lands on the word before the last one.
        reading.CursorBack();
        QCOMPARE(box.highlightedText(), QStringLiteral("time "));
        // A search highlights just the matched text, without the line break that the cursor's word
        // for the same spot carries.
        QVERIFY(reading.HighlightSearchText("sat."));
        QCOMPARE(box.highlightedText(), QStringLiteral("sat."));
        shot(panel, "story-cursor");
    }

    void pagesScrollByAPageLessOneLine()
    {
        QWidget panel;
        panel.resize(420, 220);
        StoryTextBox box(&panel);
        box.setGeometry(6, 6, 408, 208);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        std::string story;
        for (int i = 1; i <= 80; ++i)
            story += "Line " + std::to_string(i) + ".<P>";
        StoryReading reading(box, m_messages);
        reading.StoryDisplay(story);
        const int perPage = static_cast<int>(std::lround(box.storyBoxHeight() / box.measureLineHeight()));
        QVERIFY(perPage >= 3);
        reading.ScrollPages(+1);
        QCOMPARE(box.topLine(), perPage - 1);
        reading.ScrollPages(+1);
        QCOMPARE(box.topLine(), 2 * (perPage - 1));
        reading.ScrollPages(-1);
        QCOMPARE(box.topLine(), perPage - 1);
        // The word the cursor reaches is scrolled into view.
        for (int i = 0; i < 2 * 60; ++i)
            reading.CursorNext();
        QVERIFY(box.topLine() > perPage);
        QVERIFY(box.highlightedText().startsWith("Line") || box.highlightedText().startsWith("6"));
    }

    void typingIntoTheBoxChangesNothing()
    {
        StoryTextBox box;
        box.setStoryText("A story.");
        box.show();
        // Neither the typed letters nor Backspace may change the story text.
        QTest::keyClicks(&box, "xyz");
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.toPlainText(), QStringLiteral("A story."));
        QCOMPARE(box.focusPolicy(), Qt::NoFocus);
    }

    void fontNameAndSizeApply()
    {
        StoryTextBox box;
        const QString family = box.font().family();
        // An empty name with size 0 must leave the current family as it was.
        box.setStoryFont("", 0);
        QCOMPARE(box.font().family(), family);
        box.setStoryFont(family.toStdString(), 23);
        QCOMPARE(box.storyFontSize(), 23);
        QCOMPARE(QString::fromStdString(box.storyFontName()), family);
    }
};

QTEST_MAIN(StoryTest)
#include "tst_story.moc"
