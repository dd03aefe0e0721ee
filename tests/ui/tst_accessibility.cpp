// What a screen reader and a low-vision user get from the screens themselves: the feedback box
// is an alert (readers speak it wherever the focus is), and a high-contrast scheme reaches the
// exercise screen's own colours, not just the application's palette.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <map>

#include "engine/LessonSession.h"
#include "layout/ColourSchemes.h"
#include "support/EngineTestServices.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/platform/AccessibleRoles.h"
#include "ui/platform/ColourSchemeQt.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

LessonInfo wordLesson(EngineTestServices& t)
{
    LessonInfo lesson;
    lesson.Title = "Test";
    lesson.FileStem = "tutor2";
    lesson.IsMultipleChoice = 1;
    lesson.Prompt = "the matching word";
    lesson.DataDir = t.app.gDataDir;
    return lesson;
}

// The colour most of a widget's pixels have, as drawn.
QColor mostDrawn(QWidget* w)
{
    const QImage image = w->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ++counts[image.pixel(x, y)];
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

// Shows the exercise screen and starts its lesson; false when the window never showed.
LessonInfo pictureLesson(EngineTestServices& t)
{
    LessonInfo lesson = wordLesson(t);
    lesson.FileStem = "tutor6"; // p:red.bmp, answer red: the picture's file is named after its answer
    lesson.IsGraphic = 1;
    return lesson;
}

// The list of choices as a reader gets it, and its items' names, places and states.
struct ChoicesAsRead {
    QAccessible::Role role = QAccessible::NoRole;
    QStringList names;
    QStringList places;
    int focused = -1;
    int selected = -1;
    int focusedCount = 0;
};

ChoicesAsRead readChoices(Reading& r)
{
    ChoicesAsRead out;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(r.Picture1);
    if (!list)
        return out;
    out.role = list->role();
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        if (!item || item->role() != QAccessible::ListItem || item->parent() != list || list->indexOfChild(item) != i)
            continue;
        out.names << item->text(QAccessible::Name);
        out.places << item->text(QAccessible::Description);
        if (item->state().focused) {
            out.focused = i;
            ++out.focusedCount;
        }
        if (item->state().selected)
            out.selected = i;
    }
    return out;
}

// A key to the choices, past the screen's half-second guard against repeated keys.
void keyToChoices(EngineTestServices& t, Reading& r, Qt::Key key)
{
    t.tick();
    QTest::keyClick(r.Picture1, key);
    QCoreApplication::processEvents();
}

bool startOnScreen(Reading& r)
{
    r.show();
    if (!QTest::qWaitForWindowExposed(&r))
        return false;
    r.StartLesson();
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void theFeedbackBoxIsAnAlertAndOtherDialogsAreNot();
    void aHighContrastSchemeReachesTheExerciseScreenAndGoesAway();
    void theOptionsMenuChoosesTheSchemeForTheClient();
    void theChoicesShowWhenTheyHaveTheKeyboard();
    void theChoicesAreAListWhoseItemTheKeysReachIsFocused_data();
    void theChoicesAreAListWhoseItemTheKeysReachIsFocused();
    void aNewExerciseIsAnnouncedWithItsInstructionAndCue();
    void aNewExercisesChoicesAreNewItemsForReaders();
    void aPictureCueNeverTellsItsAnswer();
    void aWrongAnswerAndTheShownAnswerAreAnnounced();
};

void TestAccessibility::theFeedbackBoxIsAnAlertAndOtherDialogsAreNot()
{
    EngineTestServices t(1);
    frmMsg box(t.messages, nullptr, t.app.gDataDir);
    QAccessibleInterface* boxInterface = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(boxInterface);
    QCOMPARE(boxInterface->role(), QAccessible::AlertMessage);
    QCOMPARE(boxInterface->text(QAccessible::Name), QString("Tutor Feedback"));

    QDialog plain;
    QAccessibleInterface* plainInterface = QAccessible::queryAccessibleInterface(&plain);
    QVERIFY(plainInterface);
    QCOMPARE(plainInterface->role(), QAccessible::Dialog);
}

void TestAccessibility::aHighContrastSchemeReachesTheExerciseScreenAndGoesAway()
{
    struct Case {
        ColourScheme scheme;
        QColor background;
        QColor text;
    };
    const Case cases[] = {
        {ColourScheme::LightOnBlack, QColor(0, 0, 0), QColor(255, 255, 255)},
        {ColourScheme::DarkOnWhite, QColor(255, 255, 255), QColor(0, 0, 0)},
    };
    const QColor standardWindow = QApplication::palette().color(QPalette::Window);
    for (const Case& c : cases) {
        ColourSchemeQt::instance().apply(c.scheme);
        QCOMPARE(QApplication::palette().color(QPalette::Window), c.background);
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), c.text);
        EngineTestServices t(1);
        Reading r(t.services, wordLesson(t));
        QVERIFY(startOnScreen(r));
        // The choices and the cue box are drawn in the lesson's own white in the standard look.
        QCOMPARE(mostDrawn(r.lblChoices[0]), c.background);
        QCOMPARE(mostDrawn(r.picDisplayBox), c.background);
        QCOMPARE(mostDrawn(&r), c.background);
    }
    ColourSchemeQt::instance().apply(ColourScheme::Standard);
    QCOMPARE(QApplication::palette().color(QPalette::Window), standardWindow);
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    QCOMPARE(mostDrawn(r.lblChoices[0]), QColor(Qt::white));
    QCOMPARE(r.palette().color(QPalette::Window), standardWindow);
}

void TestAccessibility::theOptionsMenuChoosesTheSchemeForTheClient()
{
    EngineTestServices t(1);
    t.options.colourScheme = "Dark on white"; // as loaded from the client's settings
    frmStartUp menu(t.services);
    auto* schemes = menu.findChild<QMenu*>("mnuColourScheme");
    QVERIFY(schemes);
    QStringList captions;
    QAction* lightOnBlack = nullptr;
    QAction* program = nullptr;
    for (QAction* a : schemes->actions()) {
        captions << a->text().remove('&');
        if (a->text().contains("black"))
            lightOnBlack = a;
        if (a->text().contains("Program"))
            program = a;
        // The client's own scheme is the one ticked.
        QCOMPARE(a->isChecked(), a->text().contains("on white"));
    }
    QCOMPARE(captions, (QStringList{"Program colours", "Dark text on white", "Light text on black"}));

    lightOnBlack->trigger();
    QCOMPARE(t.options.colourScheme, std::string("Light on black"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::black));
    // The menu's own coloured title follows at once.
    QVERIFY2(menu.Image1->styleSheet().contains(QColor(0, 255, 255).name()), qPrintable(menu.Image1->styleSheet()));

    program->trigger();
    QCOMPARE(t.options.colourScheme, std::string("Standard"));
    QVERIFY(menu.Image1->styleSheet().contains(QColor(0, 0, 0x8b).name()));
}

void TestAccessibility::theChoicesShowWhenTheyHaveTheKeyboard()
{
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    // Along the top of the choices' area: the focus colour, or the window's own.
    const auto framed = [&r] {
        const QImage image = r.pnlChoicesArea->grab().toImage();
        const QColor window = r.palette().color(QPalette::Window);
        int marked = 0;
        for (int x = 0; x < image.width(); ++x)
            marked += QColor(image.pixel(x, 1)) != window ? 1 : 0;
        return marked > image.width() * 9 / 10;
    };
    r.Picture1->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(r.Picture1->hasFocus());
    QVERIFY2(framed(), "the choices show no focus frame while they have the keyboard");
    r.cmbQuestionNum->setFocus();
    QCoreApplication::processEvents();
    QVERIFY2(!framed(), "the choices keep a focus frame after the focus left them");
}

void TestAccessibility::theChoicesAreAListWhoseItemTheKeysReachIsFocused_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("reached");
    // Down moves on from the choice it is on, Up back; Space too; a first key shows the first.
    QTest::newRow("down, down, up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << QList<int>{0, 1, 0};
    QTest::newRow("up from nothing wraps to the last") << QList<int>{Qt::Key_Up, Qt::Key_Up} << QList<int>{3, 2};
    QTest::newRow("space") << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Space} << QList<int>{0, 1, 2};
    QTest::newRow("down past the end wraps") << QList<int>{Qt::Key_Up, Qt::Key_Down} << QList<int>{3, 0};
}

void TestAccessibility::theChoicesAreAListWhoseItemTheKeysReachIsFocused()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, reached);
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    QVERIFY(r.Picture1->hasFocus());
    ChoicesAsRead read = readChoices(r);
    QCOMPARE(read.role, QAccessible::List);
    // The shown choices, by their words and places; none is on yet.
    QStringList words;
    for (ChoiceLabel* l : r.lblChoices)
        words << l->text();
    QCOMPARE(read.names, words);
    QCOMPARE(read.places, (QStringList{"1 of 4", "2 of 4", "3 of 4", "4 of 4"}));
    QCOMPARE(read.focused, -1);
    QCOMPARE(read.selected, -1);
    for (int i = 0; i < keys.size(); ++i) {
        keyToChoices(t, r, static_cast<Qt::Key>(keys[i]));
        QCOMPARE(r.session().snapshot().selected, reached[i]);
        read = readChoices(r);
        QCOMPARE(read.focused, reached[i]);
        QCOMPARE(read.focusedCount, 1);
        QCOMPARE(read.selected, reached[i]);
    }
    // With the focus elsewhere the choice stays selected but is no longer the focused one.
    r.cmbQuestionNum->setFocus();
    QCoreApplication::processEvents();
    read = readChoices(r);
    QCOMPARE(read.focused, -1);
    QCOMPARE(read.selected, reached.back());
}

void TestAccessibility::aNewExerciseIsAnnouncedWithItsInstructionAndCue()
{
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    QCoreApplication::processEvents();
    const QString instruction = r.pnlUserMessage->text().simplified();
    QVERIFY(!instruction.isEmpty());
    // The first exercise's cue is "cat"; after it the next one's, "apple".
    QCOMPARE(r.lastAnnouncement(), instruction + "  Exercise text: cat");
    r.session().QuestionNext();
    QCoreApplication::processEvents();
    QCOMPARE(r.lastAnnouncement(), r.pnlUserMessage->text().simplified() + "  Exercise text: apple");
}

void TestAccessibility::aNewExercisesChoicesAreNewItemsForReaders()
{
    // A reader stays silent when the focus "moves" to the item it is on: the first choice of
    // the next exercise must not be the last exercise's first choice under a new name.
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    keyToChoices(t, r, Qt::Key_Down);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(r.Picture1);
    QVERIFY(list && list->childCount() == 4);
    QList<QAccessible::Id> before;
    for (int i = 0; i < 4; ++i)
        before << QAccessible::uniqueId(list->child(i));
    QCOMPARE(list->child(0)->text(QAccessible::Name), r.lblChoices[0]->text());
    r.session().QuestionNext();
    QCoreApplication::processEvents();
    keyToChoices(t, r, Qt::Key_Down);
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* item = list->child(i);
        QVERIFY(item);
        QVERIFY2(!before.contains(QAccessible::uniqueId(item)), qPrintable(QString::number(i)));
        QCOMPARE(item->text(QAccessible::Name), r.lblChoices[static_cast<std::size_t>(i)]->text());
    }
    QCOMPARE(readChoices(r).focused, 0);
}

void TestAccessibility::aPictureCueNeverTellsItsAnswer()
{
    EngineTestServices t(1);
    Reading r(t.services, pictureLesson(t));
    r.resize(1280, 1000);
    QVERIFY(startOnScreen(r));
    QCoreApplication::processEvents();
    QVERIFY(r.Image1->isVisible());
    QCOMPARE(QFileInfo(r.picturePath()).completeBaseName(), QString("red"));
    const QString answer = QString::fromStdString(r.session().snapshot().texts.answer);
    QCOMPARE(answer, QString("red"));
    // What a reader can learn of the picture and the exercise before an answer is given.
    QStringList told{r.lastAnnouncement()};
    for (QWidget* w : r.findChildren<QWidget*>()) {
        if (!w->isVisible() || w == r.Picture1 || qobject_cast<ChoiceLabel*>(w))
            continue; // the choices name every word on offer, the answer among them
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (face)
            told << face->text(QAccessible::Name) << face->text(QAccessible::Description);
    }
    for (const QString& text : told)
        QVERIFY2(!text.contains(answer, Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(r.lastAnnouncement().endsWith("Exercise picture"), qPrintable(r.lastAnnouncement()));
}

void TestAccessibility::aWrongAnswerAndTheShownAnswerAreAnnounced()
{
    EngineTestServices t(1);
    Reading r(t.services, wordLesson(t));
    QVERIFY(startOnScreen(r));
    const QString answer = QString::fromStdString(r.session().snapshot().texts.answer);
    // A wrong choice, twice: the first time the message asks for another try, the second time
    // the answer is shown and said.
    for (int miss = 0; miss < 2; ++miss) {
        do
            keyToChoices(t, r, Qt::Key_Down);
        while (r.session().snapshot().choices[static_cast<std::size_t>(r.session().snapshot().selected)] == r.session().snapshot().texts.answer);
        keyToChoices(t, r, Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString message = r.pnlUserMessage->text().simplified();
        QVERIFY(!message.isEmpty());
        QVERIFY2(r.lastAnnouncement().startsWith(message), qPrintable(r.lastAnnouncement() + " / " + message));
        if (miss == 0)
            QVERIFY2(!r.lastAnnouncement().contains("Correct answer: "), qPrintable(r.lastAnnouncement()));
    }
    QVERIFY(r.pnlUserMessage->text().contains("Correct answer displayed"));
    QCOMPARE(r.lastAnnouncement(), r.pnlUserMessage->text().simplified() + "  Correct answer: " + answer);
    // The shown answer is the choice the list is on.
    const ChoicesAsRead read = readChoices(r);
    QVERIFY(read.selected >= 0);
    QCOMPARE(read.names[read.selected], answer);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
