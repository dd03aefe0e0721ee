/*
 * Drives the lesson menu (frmStartUp) and the therapy options window (frmHints) through real
 * clicks, key presses and accessibility actions, then checks the options, settings and message
 * boxes they leave behind. Each test builds an EngineTestServices for one module and hands its
 * services to the window. The test then reads the fake options, settings store and recorded
 * message boxes on that same object to see what the window did. Lessons started from the menu come
 * back as a Reading window, which playRightToTheEnd answers until the session ends and the menu
 * takes control again. Where a modal dialog would block the test, a QTimer answers it from inside
 * the dialog's own event loop.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QInputDialog>
#include <QSpinBox>

#include "app/ModuleProfile.h"
#include "core/fakes/FakeHistory.h"
#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "guidance/StartupTips.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/ProgressScreen.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmHints.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// Screens are saved as pictures when TUTOR_SHOTS names a folder (for looking at them).
void shoot(QWidget& w, const QString& name)
{
    // qgetenv returns an empty array when the variable is unset, so without it nothing is written
    // and the tests behave the same.
    const QByteArray folder = qgetenv("TUTOR_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Double-clicks the right choice of every exercise until the lesson ends.
void playRightToTheEnd(Reading* reading)
{
    // The snapshot is read afresh on each pass because every double-click moves the session on;
    // the loop stops only when the session reports it has ended.
    while (!reading->session().snapshot().ended) {
        ChoiceLabel* right = nullptr;
        // Only a visible label whose text equals the snapshot's answer counts; if several match,
        // the last one in lblChoices is taken.
        for (ChoiceLabel* l : reading->lblChoices)
            if (l->isVisible() && l->text().toStdString() == reading->session().snapshot().texts.answer)
                right = l;
        // QVERIFY returns from this helper only, not from the test that called it, so callers
        // check QTest::currentTestFailed before going on.
        QVERIFY(right);
        QTest::mouseDClick(right, Qt::LeftButton);
    }
}

} // namespace

// Each private slot is one test case and builds its own fake services, so no option or setting
// carries over from one case to the next.
class TestStartupMenu : public QObject {
    Q_OBJECT
private slots:
    void listsTheLessonsOfEveryModule_data();
    void listsTheLessonsOfEveryModule();
    void firstRunSelectsTheFirstLessonAndAClickAsksForStart();
    void doubleClickStartsTheLessonAndItsEndReturnsHere();
    void whLessonsNeedTwoTypesAndNameTheTitle();
    void therapyOptionsCopyOnOkAndExcludeMemoryWithHiddenCue();
    void aScreenReaderTicksTheBoxesAsAClickDoes();
    void menuEntriesShowTheirMessages();
    void aPreviousLessonBeyondThisModuleSelectsTheFirst();
    void startStartsTheLessonShownSelected();
    void anotherClientBringsItsOwnChoicesToTheMenu();
    void whTypesStayAsTheyWereWhenFewerThanTwoAreChecked();
    void instructionsShowAtLessonStartAndFromTheLessonsHelp();
    void theWeeksPracticeFollowsTheClientTheLessonAndTheGoal();
    void aFirstShortLessonShowsItsSeconds();
    void progressChartsOpenForTheSelectedClient();
    void theMenuNamesTheSelectedClient();
};

// Each row pairs a module number with the number of lesson buttons its menu should show; module 15
// shows none and is the only row whose menu has the pnlWH panel.
void TestStartupMenu::listsTheLessonsOfEveryModule_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("buttons");
    QTest::newRow("module 1") << 1 << 8;
    QTest::newRow("module 2") << 2 << 7;
    QTest::newRow("module 3") << 3 << 4;
    QTest::newRow("module 4") << 4 << 6;
    QTest::newRow("module 11") << 11 << 15;
    QTest::newRow("module 15") << 15 << 0;
}

void TestStartupMenu::listsTheLessonsOfEveryModule()
{
    QFETCH(int, module);
    QFETCH(int, buttons);
    EngineTestServices t(module);
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Option3D1 holds one entry more than there are lesson buttons, and lessons are addressed from
    // index 1 throughout these tests, so the count compared is size minus one: module 1 has 9
    // entries for its 8 buttons.
    QCOMPARE(static_cast<int>(menu.Option3D1.size()) - 1, buttons);
    // The randomize box is visible for module 4 only, and pnlWH exists only for module 15.
    QCOMPARE(menu.chkRandomize->isVisible(), module == 4);
    QCOMPARE(menu.pnlWH != nullptr, module == 15);
    if (module == 1)
        QCOMPARE(menu.Option3D1[1]->text(), QString("Letter Matching"));
    // Story and functional reading have no typed answers: no hint menus.
    const bool hints = module != 3 && module != 4;
    QCOMPARE(menu.mnuCues->isEnabled(), hints);
    QCOMPARE(menu.mnuHints->isEnabled(), hints);
    QCOMPARE(menu.mnuHintChar->isEnabled(), hints);
    // Each module's screen gets its own picture name, for example startup-module-11.
    shoot(menu, QString("startup-module-%1").arg(module));
}

void TestStartupMenu::firstRunSelectsTheFirstLessonAndAClickAsksForStart()
{
    EngineTestServices t(1);
    // A previous lesson of 0 stands for a first run: the menu falls back to selecting button 1 and
    // shows the plain title.
    t.options.gPreviousLesson = 0;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.Option3D1[1]->isChecked());
    QCOMPARE(menu.lblFormTitle->text(), QString("Select a Lesson.... "));
    // Until a lesson is clicked, the START LESSON button lacks the highlight colour. The click
    // below stores the lesson as previous at once and adds the highlight.
    QVERIFY(!menu.Command3D1->styleSheet().contains("#0000c8"));
    QTest::mouseClick(menu.Option3D1[4], Qt::LeftButton);
    QCOMPARE(t.options.gPreviousLesson, 4);
    QCOMPARE(menu.lblFormTitle->text(), QString("Now click the START LESSON button"));
    QVERIFY(menu.Command3D1->styleSheet().contains("#0000c8")); // START LESSON picked out
    // Keyboard alone: arrows move between lessons, Enter starts the one selected.
    menu.Option3D1[4]->setFocus();
    QTest::keyClick(menu.Option3D1[4], Qt::Key_Down);
    QCOMPARE(t.options.gPreviousLesson, 6); // the next one down the same column
    // The key goes to whichever widget now has focus, since the arrow moved focus off button 4;
    // Return there starts lesson 6, whose file stem the session reports.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(menu.reading());
    QCOMPARE(menu.reading()->session().snapshot().lesson.FileStem, std::string("tutor6"));
}

void TestStartupMenu::doubleClickStartsTheLessonAndItsEndReturnsHere()
{
    EngineTestServices t(1);
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Button 3 is "Word Matching" (tutor2, multiple choice).
    QTest::mouseDClick(menu.Option3D1[3], Qt::LeftButton);
    Reading* reading = menu.reading();
    QVERIFY(reading);
    // The window title joins the program name with the lesson's title as the menu lists it.
    QCOMPARE(reading->windowTitle(), QString("Tutor : Word Matching:  Multiple Choice"));
    QCOMPARE(reading->session().snapshot().lines.Count, 3);
    shoot(*reading, "reading-multiple-choice");
    playRightToTheEnd(reading);
    // If playRightToTheEnd failed, the failure is already recorded; returning here keeps the later
    // checks from waiting on a lesson that never ended.
    if (QTest::currentTestFailed())
        return;
    // The reading window goes away through the event loop after the last exercise, so QTRY_VERIFY
    // polls until the menu no longer holds it.
    QTRY_VERIFY(!menu.reading());
    QVERIFY(menu.isVisible());
}

void TestStartupMenu::whLessonsNeedTwoTypesAndNameTheTitle()
{
    EngineTestServices t(15);
    // Only question type 1 is on, so the first START must be refused with the message below and
    // open no lesson.
    t.options.gWhTypes = {0, 1, 0, 0, 0, 0, 0};
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.ch3dWH[1]->isChecked());
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(!menu.reading());
    QCOMPARE(t.boxes.shown.back().title, std::string("Select 2 or more types"));
    QCOMPARE(t.boxes.shown.back().text, std::string("You must select at least 2 question types to contrast"));
    // The click lands 12 pixels in from the left at mid-height of box 3; with it two types are on,
    // and the title changes to the start prompt.
    QTest::mouseClick(menu.ch3dWH[3], Qt::LeftButton, {}, QPoint(12, menu.ch3dWH[3]->height() / 2));
    QVERIFY(menu.ch3dWH[3]->isChecked());
    QCOMPARE(menu.lblFormTitle->text(), QString("Click the [Start Lesson] button to begin the lesson"));
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    // With types 1 and 3 on, the lesson title names both question words in order, each followed by
    // a space.
    QCOMPARE(menu.reading()->session().snapshot().lesson.Title, std::string("Who Where "));
    // The types in use are saved under Wh Types Last Used: Where, which was ticked, is stored as
    // 1, and What, which was not, is never written, so its default comes back.
    QCOMPARE(t.settings.GetSetting("", "Wh Types Last Used", "Where", ""), std::string("1"));
    QCOMPARE(t.settings.GetSetting("", "Wh Types Last Used", "What", "unset"), std::string("unset"));
    shoot(*menu.reading(), "reading-wh");
}

void TestStartupMenu::therapyOptionsCopyOnOkAndExcludeMemoryWithHiddenCue()
{
    EngineTestServices t(2);
    // frmHints is opened on its own here, without the menu, and reads and writes the same fake
    // options.
    frmHints hints(t.services);
    hints.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hints));
    // The window title carries the fake client's name.
    QCOMPARE(hints.windowTitle(), QString("More Therapy Options for Test Client"));
    QCOMPARE(hints.cmbSeconds->count(), 92);
    shoot(hints, "therapy-options");
    hints.chkHideVisualCue->setChecked(true);
    // Setting the index does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it by hand to run the window's reaction.
    hints.cmbSeconds->setCurrentIndex(6);
    emit hints.cmbSeconds->activated(6);
    // A memory delay while the visual cue is hidden is refused: the warning shows, the delay goes
    // back to index 0 and the hide box is cleared.
    QVERIFY(hints.lblMemoryWarning->isVisible());
    QCOMPARE(hints.cmbSeconds->currentIndex(), 0);
    QVERIFY(!hints.chkHideVisualCue->isChecked());
    QTest::mouseClick(hints.chkMuteFeedback, Qt::LeftButton);
    QVERIFY(t.options.gMuteFeedbackSounds); // at once, before OK
    // These three changes stay in the window only: timeToDisplayPrompt still reads -1 until OK is
    // clicked. OK then stores seconds index 6 as 5, exercise limit index 10 as 10, and hint order
    // slot 1 as 1.
    hints.cmbVisualHint[1]->setCurrentIndex(1);
    hints.cmbSeconds->setCurrentIndex(6);
    hints.cmbExcerciseLimit->setCurrentIndex(10);
    QCOMPARE(t.options.timeToDisplayPrompt, -1);
    QTest::mouseClick(hints.Command3D1, Qt::LeftButton);
    QCOMPARE(t.options.timeToDisplayPrompt, 5);
    QCOMPARE(t.options.giExcerciseLimit, 10);
    QCOMPARE(t.app.visualHintOrder[1], 1);
}

void TestStartupMenu::aScreenReaderTicksTheBoxesAsAClickDoes()
{
    // Qt's accessible action toggles a box without a click: the program must follow it.
    const auto readerToggles = [](QAbstractButton* box) {
        // A QVERIFY failure inside the lambda leaves the lambda only; the comparisons after each
        // call still catch a box that did not change.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    EngineTestServices t(4);
    frmHints hints(t.services);
    hints.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hints));
    // The starting values are kept so the test holds whatever the fake options begin with; each
    // toggle must flip its option.
    const bool muted = t.options.gMuteFeedbackSounds;
    const bool capitals = t.options.gCapitalizeContent;
    readerToggles(hints.chkMuteFeedback);
    readerToggles(hints.chkDisplayAllinUpperCase);
    QCOMPARE(t.options.gMuteFeedbackSounds, !muted);
    QCOMPARE(t.options.gCapitalizeContent, !capitals);
    // A hidden cue and a memory delay still exclude each other when the box is ticked so.
    hints.cmbSeconds->setCurrentIndex(6);
    emit hints.cmbSeconds->activated(6);
    QVERIFY(!hints.chkHideVisualCue->isChecked());
    readerToggles(hints.chkHideVisualCue);
    QVERIFY(hints.lblMemoryWarning->isVisible());
    QCOMPARE(hints.cmbSeconds->currentIndex(), 0);
    QVERIFY(!hints.chkHideVisualCue->isChecked());
    // The options window is closed before the menu is built over the same services, so module 4's
    // randomize box is checked on a fresh menu.
    hints.close();

    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.chkRandomize->isVisible());
    const bool random = t.options.randomQuestionOrder;
    readerToggles(menu.chkRandomize);
    QCOMPARE(t.options.randomQuestionOrder, !random);
}

void TestStartupMenu::menuEntriesShowTheirMessages()
{
    EngineTestServices t(1);
    // A saved QuickTip entry is planted first so that showing all tips can be seen to delete it;
    // the lookup then returns its default.
    t.settings.SaveSetting("", "CueCards", "You can use the keyboard", "0");
    frmStartUp menu(t.services);
    // The menu is never shown here; actions found by object name are triggered on the hidden
    // window.
    menu.findChild<QAction*>("mnuShowAllQuickTips")->trigger();
    QCOMPARE(t.boxes.shown.back().text, std::string("All QuickTips now enabled."));
    QCOMPARE(t.boxes.shown.back().title, std::string("QuickTips Enabled"));
    QCOMPARE(t.settings.GetSetting("", "CueCards", "You can use the keyboard", "gone"), std::string("gone"));
    // Toolbar button 2 shows the instructions message; rfind with a start of 0 tests that the text
    // begins with the given sentence.
    QTest::mouseClick(menu.Cmd3dToolBar[2], Qt::LeftButton);
    QCOMPARE(t.boxes.shown.back().title, std::string("Instructions"));
    QVERIFY(t.boxes.shown.back().text.rfind("Select one lesson from the list to the left.", 0) == 0);
    // The way to more help that the message names is on the menu bar.
    QVERIFY(t.boxes.shown.back().text.find("choose Help > Help with this program") != std::string::npos);
    QCOMPARE(menu.findChild<QAction*>("mnuHelpHelp")->text().remove('&'), QStringLiteral("Help with this program"));
    // The start-up tip says where MORE OPTIONS is, and it is there.
    const auto tip = startupTip(3, ModuleProfile::forModule(1), false);
    QVERIFY(tip && tip->content.find("(located at the top left of the screen)") != std::string::npos);
    // The window is set to its design size so the position check is made on the layout the tip
    // describes: MORE OPTIONS must sit in the top-left quarter.
    menu.resize(frmStartUp::designSize());
    const QPoint more = menu.Cmd3dToolBar[1]->mapTo(&menu, QPoint());
    QVERIFY(more.x() < menu.width() / 2 && more.y() < menu.height() / 2);
    // The fake input box answers the prompt with spaces around the mark; both the option and the
    // saved setting keep it trimmed to a single underscore.
    t.boxes.typedAnswers = {" _ "};
    menu.mnuHintChar->trigger();
    QCOMPARE(t.options.hintPlaceholder, std::string("_"));
    QCOMPARE(t.settings.GetSetting("", "Options", "Hint Placeholder", ""), std::string("_"));
    // Choosing entry 2 of the hints-for-fill-in menu stores 2 in the option and in the Options
    // section at once.
    menu.mnuHintsSettings[2]->trigger();
    QCOMPARE(t.options.gHintsForFillin, 2);
    QCOMPARE(t.settings.GetSetting("", "Options", "Hints for Fillin", ""), std::string("2"));
}


void TestStartupMenu::aPreviousLessonBeyondThisModuleSelectsTheFirst()
{
    // The client's settings file is shared by the modules: module 11 may have saved 12.
    EngineTestServices t(1);
    // 12 is above module 1's 8 lesson buttons, so the menu selects button 1 and writes 1 back to
    // the option.
    t.options.gPreviousLesson = 12;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.Option3D1[1]->isChecked());
    QCOMPARE(t.options.gPreviousLesson, 1);
    // Button 1 (tutor1) is not among the test lessons: any lesson started proves START acted.
    menu.Option3D1[3]->setChecked(true);
    t.options.gPreviousLesson = 12;
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QCOMPARE(menu.reading()->session().snapshot().lesson.FileStem, std::string("tutor2"));
}

void TestStartupMenu::startStartsTheLessonShownSelected()
{
    EngineTestServices t(1);
    t.options.gPreviousLesson = 3; // Word Matching (tutor2, multiple choice)
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.Option3D1[3]->isChecked());
    t.options.gPreviousLesson = 6; // changed behind the menu's back
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QCOMPARE(menu.reading()->session().snapshot().lesson.Title, std::string("Word Matching:  Multiple Choice"));
    // START writes the lesson it started back as the previous lesson, undoing the change made
    // behind the menu.
    QCOMPARE(t.options.gPreviousLesson, 3);
}

void TestStartupMenu::anotherClientBringsItsOwnChoicesToTheMenu()
{
    // Each case is a module plus the settings saved in the second client's file, written as
    // section and key joined by a slash.
    struct Case {
        int module;
        std::vector<std::pair<std::string, std::string>> saved; // "section/key" = value
    };
    const Case cases[] = {
        {1, {{"General/Previous Lesson", "5"}, {"Options/Hints for Fillin", "0"}}},
        {4, {{"General/Previous Lesson", "2"}, {"Options/Random Question Order", "True"}}},
        {15, {{"WH Words to Contrast/wh1", "0"}, {"WH Words to Contrast/wh2", "1"},
              {"WH Words to Contrast/wh3", "0"}, {"WH Words to Contrast/wh4", "0"},
              {"WH Words to Contrast/wh5", "1"}, {"WH Words to Contrast/wh6", "1"}}},
    };
    for (const Case& c : cases) {
        EngineTestServices t(c.module);
        // These values differ from the saved ones, so each check below can pass only if the menu
        // reloaded from the second client's file after the switch.
        t.options.gPreviousLesson = 3;
        t.options.randomQuestionOrder = false;
        t.options.gWhTypes = {0, 1, 0, 1, 0, 0, 0};
        // The second client's own settings file, as the client list names it.
        const std::string clientFile = t.paths.appWriteDir + "/Client7.ini";
        for (const auto& [where, value] : c.saved) {
            const auto slash = where.find('/');
            // The split is at the first slash: "WH Words to Contrast/wh1" gives section "WH Words
            // to Contrast" and key "wh1".
            t.settings.SaveSetting(clientFile, where.substr(0, slash), where.substr(slash + 1), value);
        }
        // The lambda captures t by reference and the file name by copy. It points the app at the
        // new file as a client selection would, and the menu must reload after it runs.
        t.services.selectClient = [&t, clientFile](QWidget*) {
            t.app.gIniFileName = clientFile;
            t.clientName = "Second Client";
        };
        frmStartUp menu(t.services);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.findChild<QAction*>("mnuSelectClientName")->trigger();
        // For module 1, previous lesson 5 checks button 5 and Hints for Fillin 0 checks hint entry
        // 0; START then opens lesson 5's title.
        if (c.module == 1) {
            QVERIFY(menu.Option3D1[5]->isChecked());
            QVERIFY(menu.mnuHintsSettings[0]->isChecked());
            QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
            QVERIFY(menu.reading());
            QCOMPARE(menu.reading()->session().snapshot().lesson.Title,
                     std::string("Picture-Word Matching, Nouns:  Multiple Choice"));
        } else if (c.module == 4) {
            // For module 4, the saved previous lesson 2 and random order True both show on the
            // fresh menu.
            QVERIFY(menu.Option3D1[2]->isChecked());
            QVERIFY(menu.chkRandomize->isChecked());
        } else {
            // wh2, wh5 and wh6 were saved as 1, so of boxes 1 to 6 exactly 2, 5 and 6 are checked;
            // types 1 and 3 from the option defaults are gone.
            for (int i = 1; i <= 6; ++i)
                QCOMPARE(menu.ch3dWH[static_cast<std::size_t>(i)]->isChecked(), i == 2 || i == 5 || i == 6);
        }
    }
}

void TestStartupMenu::whTypesStayAsTheyWereWhenFewerThanTwoAreChecked()
{
    EngineTestServices t(15);
    // Types 1 and 3 start on; the click on box 3 leaves only one.
    t.options.gWhTypes = {0, 1, 0, 1, 0, 0, 0};
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(menu.ch3dWH[3], Qt::LeftButton, {}, QPoint(12, menu.ch3dWH[3]->height() / 2));
    QVERIFY(!menu.ch3dWH[3]->isChecked());
    // START is refused as before. The option array keeps both types on and nothing is saved under
    // Wh Types Last Used, so unticking alone changes no stored state.
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(!menu.reading());
    QCOMPARE(t.boxes.shown.back().title, std::string("Select 2 or more types"));
    QCOMPARE(t.options.gWhTypes, (std::array<std::int16_t, 7>{0, 1, 0, 1, 0, 0, 0}));
    QCOMPARE(t.settings.GetSetting("", "Wh Types Last Used", "Who", "unset"), std::string("unset"));
}

void TestStartupMenu::instructionsShowAtLessonStartAndFromTheLessonsHelp()
{
    EngineTestServices t(1);
    t.options.gPreviousLesson = 3; // Word Matching (multiple choice)
    // Both options are on so the test can see the sentence cue timer held back while the
    // instructions are up, and started after.
    t.options.displayInstructions = true;
    t.options.playSentenceCueAutomatically = true;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    // The screen is modal: look at it and answer it from a timer.
    QStringList seen;
    // One entry for each time the instructions screen is seen: its text, its tick box state, and
    // whether the cue timer was already running.
    QList<bool> ticked;
    QList<bool> cueTimerRan;
    // While untick is true, the poller clears the box before closing, which turns the option off
    // for later lessons.
    bool untick = true;
    QTimer poll;
    poll.setInterval(20);
    // The START click opens the screen modally and does not return until it closes, so this 20 ms
    // timer keeps firing inside the modal loop. It records the screen and presses its first
    // toolbar button to close it.
    connect(&poll, &QTimer::timeout, [&] {
        auto* screen = qobject_cast<frmInstructions*>(QApplication::activeModalWidget());
        // Polls that find no visible instructions screen do nothing, so the timer can run for the
        // whole test.
        if (!screen || !screen->isVisible())
            return;
        seen << screen->lblInstructions->text();
        shoot(*screen, QString("instructions-%1").arg(seen.size()));
        ticked << screen->chk3dDisplayInstructions->isChecked();
        // menu.reading() is dereferenced here, so the lesson window must already exist when its
        // instructions appear.
        cueTimerRan << menu.reading()->findChild<QTimer*>("tmrPlaySentenceCue")->isActive();
        if (untick)
            QTest::mouseClick(screen->chk3dDisplayInstructions, Qt::LeftButton, {},
                              QPoint(12, screen->chk3dDisplayInstructions->height() / 2));
        QTest::mouseClick(screen->Cmd3dToolBar[0], Qt::LeftButton);
    });
    poll.start();

    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    // Exactly one screen was seen at start, and it was ticked before the poller cleared it. The
    // cue timer was idle then but is active once the screen has closed.
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen[0].contains("Press the <Space Bar> or the Down arrow key to move between the choices"),
             qPrintable(seen[0]));
    QVERIFY(seen[0].contains("press the <ESC> key"));
    QCOMPARE(ticked[0], true);
    QVERIFY2(!t.options.displayInstructions, "the check box switched the option off");
    QVERIFY2(!cueTimerRan[0], "the exercise's sentence cue waits behind the instructions");
    QVERIFY(menu.reading()->findChild<QTimer*>("tmrPlaySentenceCue")->isActive());

    // From the lesson's Help menu, whatever the option.
    untick = false;
    // From the lesson's own Help entry, the screen shows even with the option now off, and its box
    // comes up unticked to match.
    menu.reading()->findChild<QAction*>("mnuInstructions")->trigger();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(ticked[1], false);

    // With the option off, the next lesson starts without it.
    menu.reading()->close();
    QTRY_VERIFY(!menu.reading());
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QVERIFY(menu.reading());
    QCOMPARE(seen.size(), 2);
}


void TestStartupMenu::theWeeksPracticeFollowsTheClientTheLessonAndTheGoal()
{
    EngineTestServices t(1); // today: Saturday 2026-03-07
    tutor::testing::FakeHistory history;
    // The last argument is the minutes practised, as the expected text shows; only the 12 falls in
    // the current week, so client 4 has 12 minutes of a 60-minute goal.
    history.add(4, 1, "tutor2", "2026-02-27", 50, 1, 40); // last week: not counted
    history.add(4, 1, "tutor2", "2026-03-02", 50, 1, 12);
    history.add(9, 1, "tutor2", "2026-03-06", 50, 1, 30);
    // Goals are keyed by the client number as text; client 9 has none, so its line has no "of"
    // part.
    history.goals["4"] = 60;
    std::string number = "4";
    t.services.history = &history;
    // The menu reads the client number through this pointer, so changing number later changes the
    // client it reports on.
    t.services.clientNumber = &number;
    // Client selection switches the number to 9, and the dose line updates at once to client 9's
    // 30 minutes.
    t.services.selectClient = [&](QWidget*) {
        number = "9";
        t.clientName = "Second Client";
    };
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(menu.lblDose->isVisible());
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 12 of 60 minutes"));

    menu.findChild<QAction*>("mnuSelectClientName")->trigger();
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 30 minutes"));

    // A lesson adds its minutes; the menu says so when it comes back.
    QTest::mouseDClick(menu.Option3D1[3], Qt::LeftButton);
    Reading* reading = menu.reading();
    QVERIFY(reading);
    // The lesson's entry is added before play. When the menu comes back it recounts 30 + 4.6 =
    // 34.6 minutes, shown rounded as 35.
    history.add(9, 1, "tutor2", "2026-03-07", 100, 0, 4.6);
    playRightToTheEnd(reading);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!menu.reading());
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 35 minutes"));

    // A client number that names no one has no line.
    number = "";
    // refreshPracticeDose is called directly since nothing else changed; an empty number hides the
    // line.
    menu.refreshPracticeDose();
    QVERIFY(!menu.lblDose->isVisible());
}

void TestStartupMenu::theMenuNamesTheSelectedClient()
{
    EngineTestServices t(1);
    t.clientName = "Ann Lee";
    frmStartUp menu(t.services);
    // A fixed window size gives the width check on the client label a known base.
    menu.resize(1280, 720);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QLabel* client = menu.clientLabel();
    QVERIFY(client && client->isVisible());
    QCOMPARE(client->text(), QStringLiteral("Client: Ann Lee"));
    QCOMPARE(client->accessibleName(), QStringLiteral("Client: Ann Lee"));

    // Another client chosen: the menu says so at once. A long name is cut to fit, whole in
    // the tooltip and for a screen reader.
    const std::string longName = "Maximiliana Wilhelmina Featherstonehaugh-Cholmondeley of Little Snoring";
    // This selection only renames the client; the label must follow without the menu being
    // rebuilt.
    t.services.selectClient = [&t, longName](QWidget*) { t.clientName = longName; };
    menu.findChild<QAction*>("mnuSelectClientName")->trigger();
    const QString whole = QStringLiteral("Client: ") + QString::fromStdString(longName);
    QCOMPARE(client->accessibleName(), whole);
    QCOMPARE(client->toolTip(), whole);
    QVERIFY2(client->text().startsWith(QStringLiteral("Client: Maximiliana")), qPrintable(client->text()));
    // A cut name ends in the ellipsis character U+2026, and the label stays under half the
    // window's width.
    QVERIFY2(client->text().endsWith(QChar(0x2026)), qPrintable(client->text()));
    QVERIFY(client->width() < menu.width() / 2);
    // The step line beside it keeps its room.
    QVERIFY(!client->geometry().intersects(menu.lblFormTitle->geometry()));
}

void TestStartupMenu::aFirstShortLessonShowsItsSeconds()
{
    EngineTestServices t(1);
    tutor::testing::FakeHistory history;
    // Client 6 has a goal of 0, which shows like no goal: the line has no "of" part.
    std::string number = "6";
    t.services.history = &history;
    t.services.clientNumber = &number;
    history.goals["6"] = 0;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 0 minutes"));

    QTest::mouseDClick(menu.Option3D1[3], Qt::LeftButton);
    Reading* reading = menu.reading();
    QVERIFY(reading);
    // 35/60 of a minute is under one minute, so the dose is given in seconds: 35 seconds.
    history.add(6, 1, "tutor2", "2026-03-07", 100, 0, 35.0 / 60);
    playRightToTheEnd(reading);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(!menu.reading());
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 35 seconds"));

    // Once a goal is set, the seconds stay and the goal is added in minutes.
    history.goals["6"] = 30;
    menu.refreshPracticeDose();
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 35 seconds of 30 minutes"));
}

void TestStartupMenu::progressChartsOpenForTheSelectedClient()
{
    EngineTestServices t(1);
    std::string number = "4";
    t.services.clientNumber = &number;
    t.clientName = "Ann Lee";
    {
        // Without a history there is nothing to chart, and the menu says where results are.
        frmStartUp menu(t.services);
        QVERIFY(!menu.lblDose->isVisible());
        QAction* charts = menu.findChild<QAction*>("mnuProgressCharts");
        QVERIFY(charts);
        QCOMPARE(charts->text(), QStringLiteral("Progress over &time (charts)..."));
        // With no history, the action shows a message pointing to "Show progress data" and adds no
        // ProgressScreen child.
        charts->trigger();
        QCOMPARE(t.boxes.shown.back().title, std::string("Progress over time"));
        QVERIFY(t.boxes.shown.back().text.find("Show progress data") != std::string::npos);
        QVERIFY(!menu.findChild<ProgressScreen*>());
    }
    // The first menu was destroyed at the end of its block; this one gets a history with one entry
    // each for clients 4 and 5.
    tutor::testing::FakeHistory history;
    history.add(4, 1, "tutor2", "2026-03-02", 50, 1, 12);
    history.add(5, 1, "tutor2", "2026-03-03", 50, 1, 12);
    t.services.history = &history;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.findChild<QAction*>("mnuProgressCharts")->trigger();
    auto* screen = menu.findChild<ProgressScreen*>();
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    QCOMPARE(screen->windowTitle(), QStringLiteral("Progress over time: Ann Lee"));
    // Only client 4's entry counts for the selected client, so the summary reads one lesson.
    QCOMPARE(screen->summary()->text(), QStringLiteral("1 lesson."));
    // A goal set there shows on the menu at once.
    QTimer::singleShot(50, [] {
        if (auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            ask->findChild<QSpinBox*>()->setValue(45);
            ask->accept();
        }
    });
    screen->goalButton()->click();
    // The new goal reaches the menu without a refresh call: 12 minutes of 45.
    QCOMPARE(menu.lblDose->text(), QStringLiteral("This week: 12 of 45 minutes"));
    screen->closeButton()->click();
    // Closing removes the screen later, so QTRY_VERIFY waits until it is no longer a child of the
    // menu.
    QTRY_VERIFY(!menu.findChild<ProgressScreen*>());
}

// QTEST_MAIN builds the QApplication the widgets need and runs each private slot in turn.
QTEST_MAIN(TestStartupMenu)
#include "tst_startup_menu.moc"
