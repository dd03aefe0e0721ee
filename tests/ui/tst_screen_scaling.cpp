/*
 * Checks that the tutor's screens scale their fonts and layout with the window. Each screen is
 * opened on fake services, resized with resizedTo, and its controls' point sizes are compared with
 * the design sizes times the window's growth and the 96-over-dpi correction. growAndComeBack runs
 * the shared check of growing by half and coming back. textFaults and cutChartTexts look for text
 * that does not fit, overlaps or is cut short. The fit test at 1.5 and 2 times re-runs this
 * executable once per entry of kScaledRuns, passing the scale and screen through the environment,
 * and each child process does the checks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractScrollArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <memory>
#include <vector>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "clients/Clients.h"
#include "clients/LessonResults.h"
#include "clients/ProgressRecord.h"
#include "clients/StatisticsPresenter.h"
#include "core/fakes/FakeHistory.h"
#include "core/fakes/Fakes.h"
#include "support/HomeServices.h"
#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "layout/FormLayout.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/platform/ElidedLabel.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/ProgressScreen.h"
#include "ui/screens/Reading.h"
#include "ui/screens/Statistics.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/WhHintPicture.h"
#include "ui/screens/frmHints.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// A control and its font size at the design size on a 96 dpi screen.
struct Probe {
    // Label used in failure messages.
    const char* name;
    QWidget* control;
    // The expected size at another window size is this value times the window's growth times 96
    // over the screen's dpi.
    double designPoints;
};

// Falls back to 96 when the form has no screen yet, which makes the dpi correction 1.
double dpiOf(QWidget& form)
{
    return form.screen() ? form.screen()->logicalDotsPerInchX() : 96;
}

// The factor the screens' fonts should carry at the window's present size.
double expectedFactor(QWidget& form, QSize design)
{
    // Passes kScreenMinimumFontRatio as the floor; the shrink test expects 0.75 times the dpi
    // correction once the window stops at its smallest size.
    return formFontFactor(design.width(), design.height(), form.width(), form.height(), dpiOf(form),
                          kScreenMinimumFontRatio);
}

// Returns false when the form never reaches the size within two seconds, for example when a
// minimum size or the screen holds it back.
bool resizedTo(QWidget& form, QSize size)
{
    form.resize(size);
    // qWaitFor keeps processing events while it polls, so the resize can arrive through the event
    // loop.
    return QTest::qWaitFor([&] { return form.size() == size; }, 2000);
}

// Opens at the design size, grows to 1.5 times it and comes back: each probe's font follows
// the window, and comes back to the very size it had.
void growAndComeBack(QWidget& form, QSize design, const std::vector<Probe>& probes)
{
    // A failing QVERIFY here returns from this helper only, so callers that go on afterwards still
    // run their later checks.
    QVERIFY(resizedTo(form, design));
    // The correction from design points to drawn points: 1 on a 96 dpi screen, 2/3 on a 144 dpi
    // one, where a 24 pt design font is expected at 16 pt.
    const double atDesign = 96 / dpiOf(form);
    std::vector<double> before;
    for (const Probe& p : probes) {
        QVERIFY2(qFuzzyCompare(p.control->font().pointSizeF(), p.designPoints * atDesign),
                 qPrintable(QString("%1: %2").arg(p.name).arg(p.control->font().pointSizeF())));
        // The exact sizes are kept so that the return trip can be checked with ==, not with a
        // fuzzy compare.
        before.push_back(p.control->font().pointSizeF());
    }

    QVERIFY(resizedTo(form, design * 1.5));
    // Lets any work the resize posted run before the fonts are read.
    QCoreApplication::processEvents();
    for (const Probe& p : probes)
        QVERIFY2(qFuzzyCompare(p.control->font().pointSizeF(), p.designPoints * 1.5 * atDesign), p.name);

    QVERIFY(resizedTo(form, design));
    QCoreApplication::processEvents();
    // Exact equality: a grow-and-shrink round trip must not leave even a rounding drift in any
    // font.
    for (std::size_t i = 0; i < probes.size(); ++i)
        QVERIFY2(probes[i].control->font().pointSizeF() == before[i], probes[i].name);
}

// A lesson read from a file named by stem in the services' data directory; multipleChoice picks
// answer choices over a typed answer, whose box txtFillin the tests then expect.
LessonInfo lessonOf(const std::string& stem, bool multipleChoice, EngineTestServices& t)
{
    LessonInfo lesson;
    lesson.Title = "Test";
    lesson.FileStem = stem;
    lesson.IsMultipleChoice = multipleChoice ? 1 : 0;
    lesson.Prompt = "the matching word";
    // Must be the services' own directory, where writeLesson writes and where fixtures are copied.
    lesson.DataDir = t.app.gDataDir;
    return lesson;
}

void writeLesson(EngineTestServices& t, const char* name, const char* text)
{
    // The name is appended with no separator, so gDataDir is expected to end with one.
    QFile file(QString::fromStdString(t.app.gDataDir) + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope, so the text is on disk before a lesson reads it.
    file.write(text);
}

// What is wrong with the text of a window as drawn: a label or button whose text does not fit its
// rectangle, a text control that overlaps a sibling, or one that reaches past the window's edge.
QStringList textFaults(QWidget& window)
{
    QStringList faults;
    const QRect inside = window.rect();
    // Names a control by its object name, or its class when it has none, plus the first 30
    // characters of its text.
    auto name = [](const QWidget* w) {
        return QString("%1 \"%2\"").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                                         w->property("text").toString().left(30));
    };
    std::vector<QWidget*> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // isVisibleTo is relative to the window, so a control counts even while the window itself
        // is hidden; zero-width controls are skipped.
        if (!w->isVisibleTo(&window) || w->width() <= 0)
            continue;
        QString text;
        int room = 0;
        bool wraps = false;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Rich text is skipped, because the width of its markup is not the width it draws.
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            if (label->buddy()) // the letter's mark is not drawn
                text.replace(QRegularExpression("&(.)"), "\\1");
            // Room for the text is the contents width, less the margin on both sides and the
            // indent.
            room = label->contentsRect().width() - 2 * label->margin() - label->indent();
            wraps = label->wordWrap();
            if (wraps) {
                const QRect needed = label->fontMetrics().boundingRect(
                    QRect(0, 0, std::max(1, room), 100000), int(label->alignment()) | Qt::TextWordWrap, text);
                // One pixel of slack absorbs rounding.
                if (!text.isEmpty() && needed.height() > label->contentsRect().height() + 1)
                    faults << QString("%1: wrapped text needs %2 px of height, has %3 of %4")
                                  .arg(name(w)).arg(needed.height()).arg(label->contentsRect().height())
                                  .arg(label->height());
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // Every '&' is dropped as a mnemonic mark, so a literal "&&" is measured with none.
            text = button->text().remove('&');
            if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
                // The caption's room beside the indicator, as the style lays it out (a box
                // sized to the font is wider than the usual one).
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
                room = button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                             : QStyle::SE_CheckBoxContents,
                                                       &option, button).width();
            } else {
                // Plain buttons get a fixed 8 px allowance for their frame.
                room = button->width() - 8;
            }
        } else {
            // Other controls, such as line edits, are neither measured nor checked for overlap.
            continue;
        }
        if (text.isEmpty())
            continue;
        // Only controls with text take part in the overlap check below.
        texts.push_back(w);
        if (!wraps) {
            int widest = 0;
            for (const QString& line : text.split('\n'))
                widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
            // Each line is measured on its own and the widest is compared with one pixel of slack:
            // 121 px of text fits in 120 px of room, 122 px does not.
            if (widest > room + 1)
                faults << QString("%1: text needs %2 px, has %3").arg(name(w)).arg(widest).arg(room);
        }
        bool scrolls = false; // a control in a scroll area may lie outside the window's view
        // Walks up to the window; one scroll area anywhere on the way exempts the control from the
        // edge check.
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            scrolls = scrolls || qobject_cast<QAbstractScrollArea*>(p);
        // mapTo gives the control's top-left in window coordinates, so the rectangle can be
        // compared with the window's own.
        if (!scrolls && !inside.contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())))
            faults << QString("%1: reaches past the window's edge").arg(name(w));
    }
    // Pairs are compared only among siblings, because geometry() is in the parent's coordinates.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i]->parentWidget() == texts[j]->parentWidget() &&
                texts[i]->geometry().intersects(texts[j]->geometry()))
                faults << QString("%1 overlaps %2").arg(name(texts[i]), name(texts[j]));
    return faults;
}

// The scaled runs: the screen and the factor of each (a factor of 2 on a 1920 x 1080 screen
// leaves 960 x 540 to lay the screens out in).
struct ScaledRun {
    // The name of an offscreen screen description, read from the fixtures as <screen>.json.
    const char* screen;
    // Passed unchanged as QT_SCALE_FACTOR.
    const char* factor;
};
constexpr ScaledRun kScaledRuns[] = {
    {"offscreen-1920x1080", "1.5"}, {"offscreen-1920x1080", "2"},
    {"offscreen-2560x1440", "1.5"}, {"offscreen-2560x1440", "2"},
};
// Set only in the child processes; while it is empty, the fit test spawns the runs instead of
// checking.
constexpr const char* kScaledRunVariable = "TUTOR_SCALED_RUN";

// A cue too long for one line of the cue box at the design size and at 1.5 times it.
const char* const kLongCue = "The quick brown fox jumps over the lazy dog by the river bank at noon";

// A client with months of lessons in three modules, some with cues and some brought in from an
// older record, and items to work on.
void fillHistory(tutor::testing::FakeHistory& history, int client)
{
    // Forty lessons, two days apart, rotating through modules 1, 2 and 3 with one lesson stem
    // each; the other figures vary with the day.
    for (int day = 0; day < 40; ++day) {
        const std::string date = QDate(2026, 1, 5).addDays(day * 2).toString(Qt::ISODate).toStdString();
        history.add(client, 1 + day % 3, day % 3 == 0 ? "words1" : day % 3 == 1 ? "sent1" : "story1", date, 30 + day,
                    (day % 6) * 0.9, 12 + day % 9);
    }
    history.add(client, 1, "", "2025-12-01", 35, 0, 0, true);
    const std::string number = std::to_string(client);
    // Items and goals are keyed by the client's number as a string, not as an int.
    history.items = {{number, {1, "words1", "cup", "cup", 5, 4, 3, "2026-03-05 10:01:02", ""}},
                     {number, {2, "sent1", "The dog runs to the gate.", "runs", 3, 2, 2, "2026-03-03 10:00:00", ""}}};
    history.goals[number] = 60;
}

// The lesson results screen of a client, filled from three answered exercises.
struct ResultsScreen : tutor::testing::HomeServices {
    // Members are built in declaration order after the HomeServices base: record needs the base's
    // clients and clock, presenter needs record, and screen needs presenter, so reordering them
    // would pass unbuilt objects.
    ProgressRecord record{clients, clock};
    StatisticsPresenter presenter{clients, record};
    Statistics screen{presenter, clients, clock};

    explicit ResultsScreen(const std::string& client)
        : HomeServices(1)
    {
        app.gProductTitle = "Lexavo Tutor 1 :Words";
        clients.state() = ClientState{client, "4"};
        LessonResults r;
        r.ExercisesAnswered = 3;
        // The counts add up to 3 (2 + 1), matching ExercisesAnswered.
        r.CorrectAfterTries = {0, 2, 0, 0, 1};
        r.visualHintNames = {"", "Missing Letter(s)", "List of choices", "Answer highlighted in list"};
        r.WrittenHintsOn = true;
        r.module = ModuleProfile::forModule(1);
        r.lessonTitle = "Everyday Objects";
        r.clientName = client;
        // The long-name test waits for this screen to be exposed without calling show, so it
        // relies on this call to show the window.
        screen.ShowLessonResults(r);
    }
};

// Texts the chart library cut short ("...") because the chart had no room for them: its title
// and its axes' labels (a legend's entries may be shortened on a narrow chart).
QStringList cutChartTexts(QChartView* view)
{
    QStringList cut;
    // A view without a scene has nothing drawn, so nothing is reported.
    if (!view->scene())
        return cut;
    // The legend's own text items are left out through the ancestor check below.
    const QGraphicsItem* legend = view->chart()->legend();
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && !legend->isAncestorOf(item))
            if (text->toPlainText().endsWith(QStringLiteral("...")) || text->toPlainText().endsWith(QChar(0x2026)))
                cut << QString("%1: \"%2\"").arg(view->objectName(), text->toPlainText());
    return cut;
}

} // namespace

// QTest runs these slots in declaration order, each on fresh objects it builds itself.
class TestScreenScaling : public QObject {
    Q_OBJECT
private slots:
    void mainMenuFontsFollowTheWindowAndComeBack();
    void exerciseFontsFollowTheWindowAndComeBack();
    void storyFontFollowsTheWindowButKeepsItsChosenSize();
    void theCueIsLaidOutAgainWithTheFontAsDrawn();
    void fontsShrinkWithTheWindowButNotBelowThreeQuarters();
    void everyTextFitsAtOneAndAHalfAndTwiceTheScale();
    void aLongClientNameNeverWidensTheResultsOrProgressWindows();
};

void TestScreenScaling::mainMenuFontsFollowTheWindowAndComeBack()
{
    EngineTestServices t(1);
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The test screen is smaller than the design, so the menu opened smaller: start from it.
    QVERIFY(resizedTo(menu, frmStartUp::designSize()));
    // Design points per control: the resize to the design size above makes them the starting
    // sizes.
    growAndComeBack(menu, frmStartUp::designSize(),
                    {{"Command3D1", menu.Command3D1, 24},
                     {"lblFormTitle", menu.lblFormTitle, 22},
                     {"Image1", menu.Image1, 20},
                     {"Option3D1_1", menu.Option3D1[1], 18},
                     {"Cmd3dToolBar0", menu.Cmd3dToolBar[0], 18}});
}

void TestScreenScaling::exerciseFontsFollowTheWindowAndComeBack()
{
    EngineTestServices t(1);
    Reading choices(t.services, lessonOf("tutor2", true, t));
    choices.show();
    QVERIFY(QTest::qWaitForWindowExposed(&choices));
    choices.StartLesson();
    const double atDesign = 96 / dpiOf(choices);
    // The list hint's size scales like the controls' fonts: 22 pt at the design size.
    QCOMPARE(choices.listHintPoints(), 22 * atDesign);
    growAndComeBack(choices, Reading::designSize(),
                    {{"picDisplayBox", choices.picDisplayBox, 26},
                     {"lblChoices0", choices.lblChoices[0], 26},
                     {"lblChoices3", choices.lblChoices[3], 26},
                     {"pnlUserMessage", choices.pnlUserMessage, 20},
                     {"lblClue", choices.lblClue, 22},
                     {"picWhHint", choices.picWhHint, 18},
                     {"pnlHideQuestion caption", choices.pnlHideQuestion->caption(), QApplication::font().pointSizeF() * 1.6}});
    // Pixel sizes scale too, without the dpi correction: 96 px at the design size, and 144 = 96 ×
    // 1.5 after growing.
    QCOMPARE(choices.picWhHint->height(), 96);

    QVERIFY(resizedTo(choices, Reading::designSize() * 1.5));
    QCOMPARE(choices.picWhHint->height(), 144);
    QCOMPARE(choices.listHintPoints(), 22 * 1.5 * atDesign);
    // The large cue is twice the scaled size.
    QCOMPARE(choices.picDisplayBox->cueFont(true).pointSizeF(), 2 * 26 * 1.5 * atDesign);

    // A second set of services, so the typed-answer lesson does not share state with the one
    // above.
    EngineTestServices typed(1);
    Reading fillin(typed.services, lessonOf("tutor2", false, typed));
    fillin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fillin));
    fillin.StartLesson();
    QVERIFY(fillin.txtFillin->isVisible());
    growAndComeBack(fillin, Reading::designSize(),
                    {{"txtFillin", fillin.txtFillin, 26}, {"picMissingLetters", fillin.picMissingLetters, 26}});
}

void TestScreenScaling::storyFontFollowsTheWindowButKeepsItsChosenSize()
{
    EngineTestServices t(3);
    // Every fixture file of the memory lesson is copied into the data directory; the macro is a
    // string literal joined at compile time.
    for (const QString& name : QDir(TUTOR_TEST_FIXTURES "/memory").entryList(QDir::Files))
        QFile::copy(TUTOR_TEST_FIXTURES "/memory/" + name, QString::fromStdString(t.app.gDataDir) + name);
    LessonInfo lesson = lessonOf("level1", true, t);
    lesson.Prompt = "the answer to the question";
    Reading r(t.services, lesson);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QVERIFY(r.txtDisplay->isVisible());
    // storyFontSize is the chosen size, not the scaled one drawn.
    QCOMPARE(r.txtDisplay->storyFontSize(), 20);

    growAndComeBack(r, Reading::designSize(), {{"txtDisplay", r.txtDisplay, 20}});

    // A size chosen while the window is large is the size kept, and shown scaled.
    QVERIFY(resizedTo(r, Reading::designSize() * 1.5));
    // The chosen 24 is kept unscaled and drawn at 24 × 1.5 × 96/dpi: 36 pt on a 96 dpi screen.
    r.setStoryFont("", 24);
    QCOMPARE(r.txtDisplay->storyFontSize(), 24);
    QCOMPARE(r.txtDisplay->font().pointSizeF(), 24 * 1.5 * 96 / dpiOf(r));
    // Page arithmetic in lines of the chosen font: the same count of lines the box shows.
    const double shownLine = QFontMetricsF(r.txtDisplay->font()).lineSpacing();
    // Lines per page worked out from the story's own measure must round to the lines the viewport
    // shows at the drawn font.
    QCOMPARE(qRound(r.txtDisplay->storyBoxHeight() / r.txtDisplay->measureLineHeight()),
             qRound(r.txtDisplay->viewport()->height() / shownLine));
}

void TestScreenScaling::theCueIsLaidOutAgainWithTheFontAsDrawn()
{
    EngineTestServices t(1);
    // Comma-separated rows ending in CRLF; the first field of the first row is the long cue.
    writeLesson(t, "scale.txt",
                (std::string(kLongCue) + ",dog,cat,cow,pig,,,,,,,\r\n"
                                         "cat,cat,dog,cow,pig,,,,,,,\r\n")
                    .c_str());
    Reading r(t.services, lessonOf("scale", true, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    QCoreApplication::processEvents();

    CueCanvas* cue = r.picDisplayBox;
    QCOMPARE(cue->printedText(), QString(kLongCue));
    // At the design size the cue wraps into exactly two lines.
    QCOMPARE(static_cast<int>(cue->printed().lines.size()), 2);
    const std::string first = cue->printed().lines[0].text;
    const int designLine = cue->measure(first, false).height;
    // The lines stack from the top: the second starts one first-line height down.
    QCOMPARE(cue->printed().lines[1].y, designLine);

    QVERIFY(resizedTo(r, Reading::designSize() * 1.5));
    QCoreApplication::processEvents();
    // The second line sits under the first as the first is drawn now, not as it was.
    QCOMPARE(static_cast<int>(cue->printed().lines.size()), 2);
    const int grownLine = cue->measure(cue->printed().lines[0].text, false).height;
    // The growth is 1.5, so above 1.3 leaves room for rounding of the font's metrics.
    QVERIFY2(grownLine > designLine * 1.3, qPrintable(QString("%1 -> %2").arg(designLine).arg(grownLine)));
    QCOMPARE(cue->printed().lines[1].y, grownLine);
    QCOMPARE(cue->printedText(), QString(kLongCue));

    QVERIFY(resizedTo(r, Reading::designSize()));
    QCoreApplication::processEvents();
    // Back at the design size, the layout is exactly the original one.
    QCOMPARE(cue->printed().lines[1].y, designLine);
}

void TestScreenScaling::fontsShrinkWithTheWindowButNotBelowThreeQuarters()
{
    EngineTestServices t(1);
    Reading r(t.services, lessonOf("tutor2", true, t));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    r.StartLesson();
    const double atDesign = 96 / dpiOf(r);

    // 0.85 lies above the floor, so the fonts follow: 26 × 0.85 = 22.1 pt at 96 dpi.
    r.resize(Reading::designSize() * 0.85);
    QVERIFY(QTest::qWaitFor([&] { return r.size() == Reading::designSize() * 0.85; }, 2000));
    QCOMPARE(r.picDisplayBox->font().pointSizeF(), 26 * 0.85 * atDesign);

    // Half the design size: the window stops at three quarters of it, and so do the fonts.
    r.resize(Reading::designSize() / 2);
    // The smallest size the window accepts.
    const QSize floor(825, 615);
    QVERIFY(QTest::qWaitFor([&] { return r.size() == floor; }, 2000));
    // At the floor the factor is 0.75, times the dpi correction, however much smaller the request
    // was.
    QCOMPARE(expectedFactor(r, Reading::designSize()), 0.75 * atDesign);
    QCOMPARE(r.picDisplayBox->font().pointSizeF(), 26 * 0.75 * atDesign);
    QCOMPARE(r.lblChoices[0]->font().pointSizeF(), 26 * 0.75 * atDesign);
}

void TestScreenScaling::everyTextFitsAtOneAndAHalfAndTwiceTheScale()
{
    if (qEnvironmentVariableIsEmpty(kScaledRunVariable)) {
        // The scale factor is fixed when the application starts: each run is a process of its own.
        QStringList failed;
        for (const ScaledRun& run : kScaledRuns) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Makes the child take the checking branch below instead of spawning runs again.
            env.insert(kScaledRunVariable, "1");
            env.insert("QT_SCALE_FACTOR", run.factor);
            // Runs on the offscreen platform with the screen geometry from the fixture file.
            env.insert("QT_QPA_PLATFORM", QString("offscreen:configfile=" TUTOR_TEST_FIXTURES "/%1.json").arg(run.screen));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            // Passing the slot's name makes the child run only this test.
            child.start(QCoreApplication::applicationFilePath(), {"everyTextFitsAtOneAndAHalfAndTwiceTheScale"});
            // Allows five minutes per run; a timeout, a crash or a nonzero exit all count as a
            // failure.
            if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
                failed << QString("%1 at %2").arg(run.screen, run.factor);
        }
        QVERIFY2(failed.isEmpty(), qPrintable("text does not fit on " + failed.join(", ")));
        // The parent checks nothing at its own scale.
        return;
    }
    // The room left by the scale: 1920 x 1080 at a factor of 2 gives 960 x 540.
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    QStringList faults;
    // A failing QVERIFY inside this lambda returns from the lambda only; the faults found so far
    // still reach the final check.
    auto look = [&](QWidget& window, const QString& what) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        if (window.width() > area.width() || window.height() > area.height())
            faults << QString("%1: %2 x %3 is larger than the screen's %4 x %5")
                          .arg(what).arg(window.width()).arg(window.height()).arg(area.width()).arg(area.height());
        for (const QString& f : textFaults(window))
            faults << what + ": " + f;
    };

    EngineTestServices t(1);
    {
        frmStartUp menu(t.services);
        look(menu, "main menu");
    }
    {
        Reading choices(t.services, lessonOf("tutor2", true, t));
        // The exercise screens are set to fill the whole area before they are shown.
        choices.setGeometry(QRect(QPoint(), area));
        choices.show();
        QVERIFY(QTest::qWaitForWindowExposed(&choices));
        choices.StartLesson();
        look(choices, "exercise screen, choices");
    }
    {
        EngineTestServices typed(1);
        Reading fillin(typed.services, lessonOf("tutor2", false, typed));
        fillin.setGeometry(QRect(QPoint(), area));
        fillin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fillin));
        fillin.StartLesson();
        look(fillin, "exercise screen, typed answer");
    }
    {
        frmHints hints(t.services);
        look(hints, "more therapy options");
    }
    {
        ResultsScreen results("Ann Lee");
        look(results.screen, "lesson results");
        QVERIFY(results.screen.isVisible());
    }
    {
        tutor::testing::FakeHistory history;
        fillHistory(history, 4);
        tutor::testing::FakeMessageBoxes boxes;
        tutor::testing::FakeClock clock;
        ProgressScreen progress(history, "4", "Ann Lee", clock, boxes);
        look(progress, "progress");
        QVERIFY(progress.showsCharts());
        // Waits briefly so that the charts have laid out their labels before they are checked.
        QTest::qWait(50); // the charts lay out their labels once shown
        // TUTOR_SHOTS, when set, names a directory for screenshots tagged with the area's width
        // and the scale.
        if (!qEnvironmentVariableIsEmpty("TUTOR_SHOTS"))
            progress.grab().save(qEnvironmentVariable("TUTOR_SHOTS") + QString("/progress-scaled-%1-%2.png")
                                     .arg(area.width()).arg(qgetenv("QT_SCALE_FACTOR").constData()));
        for (QChartView* view : progress.findChildren<QChartView*>())
            if (!qEnvironmentVariableIsEmpty("TUTOR_SHOTS"))
                view->grab().save(qEnvironmentVariable("TUTOR_SHOTS") + QString("/progress-scaled-%1-%2-%3.png")
                                      .arg(area.width()).arg(qgetenv("QT_SCALE_FACTOR").constData())
                                      .arg(view->objectName()));
        for (QChartView* view : progress.findChildren<QChartView*>())
            for (const QString& cut : cutChartTexts(view))
                faults << "progress: cut short: " + cut;
        // Visible buttons must lie wholly inside the window.
        for (QPushButton* b : progress.findChildren<QPushButton*>())
            if (b->isVisible() && !QRect(QPoint(), progress.size()).contains(QRect(b->mapTo(&progress, QPoint()), b->size())))
                faults << "progress: " + b->objectName() + " is outside the window";
        // The lesson's name is whole in its column.
        QTableWidget* table = progress.table();
        for (int row = 0; row < table->rowCount(); ++row) {
            // Column 2 holds the lesson's name; its text is compared with the whole column width,
            // with no allowance for padding.
            const QString lesson = table->item(row, 2)->text();
            if (table->fontMetrics().horizontalAdvance(lesson) > table->columnWidth(2))
                faults << QString("progress: the lesson \"%1\" is cut in a column %2 px wide")
                              .arg(lesson).arg(table->columnWidth(2));
        }
    }
    // All faults are reported in one message, with the scale and the area.
    QVERIFY2(faults.isEmpty(), qPrintable(QString("at %1 on %2 x %3:\n  ")
                                              .arg(qgetenv("QT_SCALE_FACTOR").constData())
                                              .arg(area.width()).arg(area.height()) +
                                          faults.join("\n  ")));
}

void TestScreenScaling::aLongClientNameNeverWidensTheResultsOrProgressWindows()
{
    const QString longName = QString("Maria-Theresa ").repeated(21) + "Z"; // 295 characters
    QVERIFY(longName.size() >= 290);
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();

    // The results screen as wide with the long name as with a short one.
    int shortWidth = 0;
    {
        ResultsScreen results("Ann Lee");
        QVERIFY(QTest::qWaitForWindowExposed(&results.screen));
        // The wider of the width and the minimum hint, so that the long-name screen is held to the
        // looser of the two.
        shortWidth = std::max(results.screen.width(), results.screen.minimumSizeHint().width());
    }
    {
        ResultsScreen results(longName.toStdString());
        QVERIFY(QTest::qWaitForWindowExposed(&results.screen));
        Statistics& screen = results.screen;
        QVERIFY2(screen.width() <= shortWidth && screen.width() <= area.width(),
                 qPrintable(QString("results %1 px wide, %2 with a short name").arg(screen.width()).arg(shortWidth)));
        QVERIFY(screen.minimumSizeHint().width() <= shortWidth);
        // Buttons 0 and 2 of the tool bar must stay inside the window even with the long name.
        for (QPushButton* b : {screen.toolBarButton(0), screen.toolBarButton(2)})
            QVERIFY2(screen.rect().contains(QRect(b->mapTo(&screen, QPoint()), b->size())), qPrintable(b->text()));
        // The whole name where it is asked for: the tool tip and what a screen reader reads.
        auto* title = qobject_cast<ElidedLabel*>(screen.label2());
        QVERIFY(title);
        // The drawn text is shortened, while fullText keeps the whole name.
        QVERIFY(title->isElided());
        QVERIFY(title->text().size() < title->fullText().size());
        QVERIFY(title->fullText().endsWith(longName));
        QVERIFY(title->toolTip().endsWith(longName));
        QVERIFY(title->accessibleName().endsWith(longName));
        // What is drawn fits the label's contents.
        QVERIFY(title->fontMetrics().horizontalAdvance(title->text()) <= title->contentsRect().width());
    }

    // The progress screen likewise, with lessons and with none.
    for (bool lessons : {true, false}) {
        tutor::testing::FakeHistory history;
        if (lessons)
            fillHistory(history, 4);
        tutor::testing::FakeMessageBoxes boxes;
        tutor::testing::FakeClock clock;
        // A short-name screen on the same history is the baseline for widths.
        ProgressScreen shortOne(history, "4", "Ann Lee", clock, boxes);
        shortOne.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shortOne));
        ProgressScreen progress(history, "4", longName.toStdString(), clock, boxes);
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QVERIFY2(progress.minimumSizeHint().width() <= shortOne.minimumSizeHint().width(),
                 qPrintable(QString("progress needs %1 px, %2 with a short name")
                                .arg(progress.minimumSizeHint().width())
                                .arg(shortOne.minimumSizeHint().width())));
        QVERIFY2(progress.width() <= shortOne.width(),
                 qPrintable(QString("%1 px, %2 with a short name").arg(progress.width()).arg(shortOne.width())));
        // The window title stays under 100 characters, even with a 295-character name.
        QVERIFY(progress.windowTitle().size() < 100);
        QVERIFY(progress.closeButton()->geometry().right() < progress.width());
        auto* title = progress.findChild<ElidedLabel*>("lblTitle");
        QVERIFY(title);
        QVERIFY(title->toolTip().endsWith(longName));
        QVERIFY(title->accessibleName().endsWith(longName));
        if (!lessons)
            QVERIFY(progress.emptyText()->accessibleDescription().contains(longName));
    }
}

// QTEST_MAIN creates the application and runs the slots; the .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestScreenScaling)
#include "tst_screen_scaling.moc"
