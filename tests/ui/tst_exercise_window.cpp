// The exercise screen on a laptop-sized screen (1366x768): it uses the whole screen, keeps a
// size the user chose for that client, and holds the keyboard while a lesson is open.
#include <QAction>
#include <QAbstractScrollArea>
#include <QFile>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "engine/LessonSession.h"
#include "guidance/SettingsTipSettings.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/screens/MemoryCover.h"
#include "support/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/PageView.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

class TestExerciseWindow : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheWholeScreenThenAtTheSizeTheClientChose();
    void startOnTheMenuBringsAnOpenLessonForwardInsteadOfRestartingIt();
    void theLessonStartTipStaysClearOfTheLessonAndShowsOncePerRun();
    void aTipClosesOnEscapeOrAClickOutsideAndNeverShowsDuringRecall();
    void aTipOverAPrintedPageCoversNeitherTheQuestionNorThePageNorTheChoices_data();
    void aTipOverAPrintedPageCoversNeitherTheQuestionNorThePageNorTheChoices();
};

namespace {

// The Quick Tip card, when one is showing.
frmCueCard* shownCard(CueCards& cards)
{
    return cards.isShowing() ? cards.card() : nullptr;
}

// A label's text as drawn, on the screen: what a reader must see of it.
QRect textOnScreen(const QLabel* l)
{
    const QRect text = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
    return {l->mapToGlobal(text.topLeft()), text.size()};
}

QRect onScreen(const QWidget* w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->frameGeometry().size()};
}

} // namespace

void TestExerciseWindow::opensAtTheWholeScreenThenAtTheSizeTheClientChose()
{
    EngineTestServices t(1);
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QRect area = menu.screen()->availableGeometry();
    QCOMPARE(area.size(), QSize(1366, 768));
    // The menu itself fits the laptop's screen: START LESSON is inside it.
    QVERIFY(menu.height() <= area.height());
    QVERIFY(menu.rect().contains(menu.Command3D1->geometry().translated(
        menu.Command3D1->parentWidget()->mapTo(&menu, QPoint()))));

    menu.Option3D1[3]->setChecked(true); // Word Matching, multiple choice
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QPointer<Reading> reading = menu.reading();
    QVERIFY(reading);
    QTRY_COMPARE(reading->frameGeometry().size(), area.size());
    QVERIFY(QApplication::activeWindow() == reading || reading->isActiveWindow());

    // The user makes the screen smaller; the client's next lesson opens at that size.
    reading->showNormal();
    reading->resize(1000, 700);
    QCoreApplication::processEvents();
    reading->close();
    QTRY_VERIFY(!menu.reading());
    QCOMPARE(t.settings.GetSetting("", "Exercise Window", "Size", ""), std::string("1000x700"));
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QCOMPARE(menu.reading()->size(), QSize(1000, 700));

    // Made whole again, it stays whole.
    menu.reading()->showMaximized();
    QCoreApplication::processEvents();
    menu.reading()->close();
    QTRY_VERIFY(!menu.reading());
    QCOMPARE(t.settings.GetSetting("", "Exercise Window", "Size", ""), std::string("maximized"));

    // Another client keeps its own settings file, so it opens at the whole screen.
    t.app.gIniFileName = "Tutor2.ini";
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QTRY_COMPARE(menu.reading()->frameGeometry().size(), area.size());
    menu.reading()->close();
}

void TestExerciseWindow::startOnTheMenuBringsAnOpenLessonForwardInsteadOfRestartingIt()
{
    EngineTestServices t(1);
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.Option3D1[3]->setChecked(true); // Word Matching, multiple choice
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QPointer<Reading> reading = menu.reading();
    QVERIFY(reading);
    const int first = reading->session().snapshot().exercise;
    ChoiceLabel* right = nullptr;
    for (ChoiceLabel* l : reading->lblChoices)
        if (l->isVisible() && l->text().toStdString() == reading->session().snapshot().texts.answer)
            right = l;
    QVERIFY(right);
    QTest::mouseDClick(right, Qt::LeftButton);
    const int reached = reading->session().snapshot().exercise;
    QVERIFY(reached != first);

    // Enter reaches the menu (say the patient clicked it): the same lesson comes forward.
    menu.activateWindow();
    QTest::keyClick(&menu, Qt::Key_Return);
    QCOMPARE(menu.reading(), reading.data());
    QVERIFY(reading);
    QCOMPARE(reading->session().snapshot().exercise, reached);
    QTRY_VERIFY(reading->isActiveWindow());
    reading->close();
}

void TestExerciseWindow::theLessonStartTipStaysClearOfTheLessonAndShowsOncePerRun()
{
    EngineTestServices t(1);
    SettingsTipSettings tips(t.settings);
    CueCards cards(tips, t.messages);
    t.services.cueCards = &cards;
    // The user made the exercise screen smaller: the tip has room beside it.
    t.settings.SaveSetting("", "Exercise Window", "Size", "900x700");
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.Option3D1[3]->setChecked(true);
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QTRY_VERIFY(cards.isShowing());
    frmCueCard* card = shownCard(cards);
    QVERIFY(card);
    QCOMPARE(card->lblHeading->text(), QStringLiteral("You can use the keyboard"));
    const QRect tip = card->frameGeometry();
    QVERIFY(menu.reading()->screen()->availableGeometry().contains(tip));
    for (const QRect& kept : menu.reading()->tipKeepClear())
        QVERIFY2(!tip.intersects(kept), "the tip covers the lesson");
    QVERIFY(!menu.reading()->tipKeepClear().empty());
    cards.HideCueCard();

    // The next lesson of the same run starts without it.
    menu.reading()->close();
    QTRY_VERIFY(!menu.reading());
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QTest::qWait(1000);
    QVERIFY(!cards.isShowing());
    menu.reading()->close();
}

void TestExerciseWindow::aTipClosesOnEscapeOrAClickOutsideAndNeverShowsDuringRecall()
{
    EngineTestServices t(1);
    SettingsTipSettings tips(t.settings);
    CueCards cards(tips, t.messages);
    t.services.cueCards = &cards;
    t.options.timeToDisplayPrompt = 0; // memory practice: read, then recall
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.Option3D1[3]->setChecked(true);
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    Reading* reading = menu.reading();
    QVERIFY(reading);
    // The screen fills the laptop and has no room beside the lesson: the start tip is left out.
    QTest::qWait(1000);
    QVERIFY(!cards.isShowing());

    // Asked for from the menu, it shows; Escape on the lesson closes it.
    QAction* quick = reading->findChild<QAction*>("mnuQuickInstructions");
    QVERIFY(quick);
    quick->trigger();
    QVERIFY(cards.isShowing());
    QTest::keyClick(reading, Qt::Key_Escape);
    QVERIFY(!cards.isShowing());

    // A click anywhere outside it closes it too.
    quick->trigger();
    QVERIFY(cards.isShowing());
    QTest::mouseClick(reading->pnlUserMessage, Qt::LeftButton);
    QVERIFY(!cards.isShowing());

    // Shown in the reading phase, it goes when recall starts; during recall none appears.
    quick->trigger();
    QVERIFY(cards.isShowing());
    t.tick();
    QTest::keyClick(reading->Picture1, Qt::Key_Return);
    QCOMPARE(reading->pnlHideQuestion->caption()->text(), QStringLiteral("Finish the exercise from memory"));
    QVERIFY(!cards.isShowing());
    quick->trigger();
    QVERIFY(!cards.isShowing());
    reading->close();
}

void TestExerciseWindow::aTipOverAPrintedPageCoversNeitherTheQuestionNorThePageNorTheChoices_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("the whole screen") << QSize();
    QTest::newRow("made smaller") << QSize(1100, 700);
    QTest::newRow("narrower") << QSize(825, 740);
}

void TestExerciseWindow::aTipOverAPrintedPageCoversNeitherTheQuestionNorThePageNorTheChoices()
{
    QFETCH(QSize, window);
    EngineTestServices t(4);
    SettingsTipSettings tips(t.settings);
    CueCards cards(tips, t.messages);
    t.services.cueCards = &cards;
    const QString data = QString::fromStdString(t.app.gDataDir);
    QImage page(QSize(780, 695), QImage::Format_RGB32);
    page.fill(Qt::white);
    QVERIFY(page.save(data + "page.bmp", "BMP"));
    QFile lesson(data + "functest.txt");
    QVERIFY(lesson.open(QIODevice::WriteOnly));
    lesson.write("page.bmp,2.40,1.20,3.60,0.80,,,,How much does a return ticket to Station Road cost on a weekday "
                 "morning before nine?,,,\n");
    lesson.close();
    LessonInfo info;
    info.Title = "Reading Schedules";
    info.FileStem = "functest";
    info.IsMultipleChoice = 1;
    info.IsGraphic = 1;
    info.Prompt = "the correct answer to the question";
    info.DataDir = t.app.gDataDir;
    Reading r(t.services, info);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (window.isValid()) {
        r.resize(window);
        r.show();
    } else {
        r.setGeometry(area);
        r.showMaximized();
    }
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QTest::qWait(20);
    QVERIFY(r.lblClue->isVisible());
    QVERIFY(r.lblClue->text().startsWith("How much"));

    // The lesson-start tip, which shows by itself, and the one asked for from the Help menu.
    for (bool asked : {false, true}) {
        const bool shown = r.showTip(asked ? "top=.6;left=.7 ;width=.3;height=.4;always show=-1"
                                           : "top=.6;left=.7 ;width=.3;height=.4;expire=13",
                                     "You can use the keyboard", "You can use the <Space bar> and <Enter> keys", asked);
        if (!shown) {
            QVERIFY(!asked);
            continue;
        }
        const QRect tip = cards.card()->frameGeometry();
        std::vector<std::pair<QString, QRect>> kept{{"the question", textOnScreen(r.lblClue)},
                                                    {"the instruction", textOnScreen(r.pnlUserMessage)}};
        const QRect pageShown = QRect(r.Image1->mapToGlobal(QPoint()), r.Image1->size()) &
                                QRect(r.pnlPage->viewport()->mapToGlobal(QPoint()), r.pnlPage->viewport()->size());
        kept.emplace_back("the page", pageShown);
        for (ChoiceLabel* l : r.lblChoices)
            if (l->isVisible())
                kept.emplace_back(l->objectName(), onScreen(l));
        // Asked for on a screen with no room anywhere, it goes where it covers least; with room
        // beside the window, it covers nothing either.
        if (!asked || area.width() - r.frameGeometry().right() > tip.width())
            for (const auto& [what, rect] : kept)
                QVERIFY2(!tip.intersects(rect), qPrintable(QString("the tip %1 covers %2 %3")
                                                               .arg(QString("%1,%2 %3x%4").arg(tip.x()).arg(tip.y())
                                                                        .arg(tip.width()).arg(tip.height()),
                                                                    what,
                                                                    QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y())
                                                                        .arg(rect.width()).arg(rect.height()))));
        cards.HideCueCard();
    }
    r.close();
}

int main(int argc, char** argv)
{
    // A 1366x768 screen, as on the laptops clinics use.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TUTOR_TEST_FIXTURES "/offscreen-laptop.json");
    QApplication app(argc, argv);
    TestExerciseWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exercise_window.moc"
