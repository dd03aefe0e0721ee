// What a screen reader and a low-vision user get from the screens themselves: the feedback box
// is an alert (readers speak it wherever the focus is), and a high-contrast scheme reaches the
// exercise screen's own colours, not just the application's palette.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <map>

#include "engine/LessonSession.h"
#include "layout/ColourSchemes.h"
#include "ui/EngineTestServices.h"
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
