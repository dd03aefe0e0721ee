/*
 * Exercises the dialog layer under Qt Test: the BMsgDisplay message box and its option string, the
 * frmMsg response box with its picture animation and sound, cue cards and their stored
 * switch-offs, and the Tooltips hover hint. It also covers resizing and centring of controls from
 * their tags, the instructions screen and the help viewer. Option strings are semicolon-separated
 * key=value pairs, and "~" in a message or card text becomes a line break. Modal calls are
 * answered from inside their wait by callbacks queued with soon, and RecordingSound captures
 * played sound events by name. initTestCase points the log under the temporary home, where later
 * tests read warnings back.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ModuleProfile.h"
#include "app/SystemMessages.h"
#include "core/fakes/Fakes.h"
#include "core/guidance/FakeTipSettings.h"
#include "sound/SoundSink.h"
#include "ui/dialogs/BMsgDisplay.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/dialogs/frmBMsg.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/dialogs/frmMsg.h"
#include "guidance/CueCardRules.h"
#include "ui/platform/LayoutFormResize.h"
#include "ui/platform/LayoutPlacement.h"
#include "ui/platform/TagText.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// A sound sink that records each event's name in order and ignores requests to play files.
class RecordingSound : public SoundSink {
public:
    std::vector<std::string> events;
    void MakeSound(SoundEvent soundEvent) override { events.push_back(soundEventName(soundEvent)); }
    void GenericPlayWavFile(const std::string&) override {}
};

// Runs f once the event loop is running (inside a modal wait).
void soon(std::function<void()> f, int ms = 0)
{
    // ms gives the dialog time to appear before f inspects or answers it.
    QTimer::singleShot(ms, qApp, std::move(f));
}

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT

    TempHome m_home;
    FakeMessageBoxes m_boxes;
    FakeClock m_clock;
    SystemMessages m_messages{m_boxes, m_clock};

private slots:
    void initTestCase()
    {
        // Set once before any test. Tutor.log is the file that the picture and FormResize tests
        // read back.
        m_messages.setLogFiles((m_home.path() + "/Tutor.log").toStdString(), (m_home.path() + "/old.log").toStdString());
    }

    // With no options the call returns 0 at once, leaving a non-modal box with both buttons and no
    // expiry timer. The box is centred on the primary screen to within 2 pixels.
    void messageBoxWithoutOptionsIsCentredNonModalWithBothButtons()
    {
        BMsgDisplay box(m_messages);
        QCOMPARE(box.Bmsg_Display("Hello~there", "", "Greeting"), std::int16_t(0));
        frmBMsg* f = box.form();
        QVERIFY(f->isVisible());
        QVERIFY(!f->isModal());
        QVERIFY(f->cmdOK->isVisible());
        QVERIFY(f->cmdCancel->isVisible());
        QCOMPARE(f->cmdOK->text(), QStringLiteral("OK"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Greeting"));
        QCOMPARE(f->lblMsg->text(), QStringLiteral("Hello\nthere"));
        QVERIFY(!f->tmrCloseForm->isActive());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(qAbs(f->frameGeometry().center().x() - screen.center().x()) <= 2);
        QVERIFY(qAbs(f->frameGeometry().center().y() - screen.center().y()) <= 2);
        QVERIFY(f->cmdOK->y() > f->lblMsg->geometry().bottom()); // buttons under the message
        // Its buttons still answer after the call returned.
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        // The answer is kept in result() after the call returned: 2 for Cancel, the same value a
        // modal Cancel returns.
        QCOMPARE(box.result(), 2);
        QVERIFY(!f->isVisible());
    }

    // Results are 1 for OK or Enter, 2 for Cancel or Escape, and 0 for Escape when Cancel is
    // hidden. ok=0 and cancel=0 hide a button, and OK=YES recaptions one. Keys are accepted in
    // either case.
    void messageBoxButtonsAndResults_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("okVisible");
        QTest::addColumn<bool>("cancelVisible");
        QTest::newRow("ok") << "modal=1" << "ok" << 1 << true << true;
        QTest::newRow("cancel") << "modal=1" << "cancel" << 2 << true << true;
        QTest::newRow("enter is OK") << "modal=1;cancel=0" << "enter" << 1 << true << false;
        QTest::newRow("escape is Cancel") << "modal=1;ok=0" << "escape" << 2 << false << true;
        QTest::newRow("escape without Cancel closes") << "modal=1;cancel=0" << "escape" << 0 << true << false;
        QTest::newRow("YES and NO") << "modal=1;OK=YES;cancel=NO" << "ok" << 1 << true << true;
    }
    void messageBoxButtonsAndResults()
    {
        QFETCH(QString, options);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(bool, okVisible);
        QFETCH(bool, cancelVisible);
        BMsgDisplay box(m_messages);
        bool seen = false;
        soon([&] {
            frmBMsg* f = box.form();
            // Checked inside the modal wait, before any button is pressed.
            seen = f->isModal() && f->cmdOK->isVisible() == okVisible && f->cmdCancel->isVisible() == cancelVisible;
            if (press == "ok")
                QTest::mouseClick(f->cmdOK, Qt::LeftButton);
            else if (press == "cancel")
                QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
            else if (press == "enter")
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, Qt::Key_Return);
            else
                QTest::keyClick(f, Qt::Key_Escape);
        }, 50);
        // In modal mode the call blocks until the queued press answers it.
        QCOMPARE(int(box.Bmsg_Display("Question?", options.toStdString(), "Title")), result);
        QVERIFY(seen);
    }

    void messageBoxCaptionsWidthsAndPlacement()
    {
        BMsgDisplay box(m_messages);
        // Fractions place the box relative to the screen: Left=.25 and Top=.5 give (width/4,
        // height/2).
        box.Bmsg_Display("Placed", "OK=YES;cancel=NO;Top=.5;Left=.25", "");
        frmBMsg* f = box.form();
        QCOMPARE(f->cmdOK->text(), QStringLiteral("YES"));
        QCOMPARE(f->cmdCancel->text(), QStringLiteral("NO"));
        QCOMPARE(f->cmdOK->width(), qMax(65, f->cmdOK->sizeHint().width())); // 975 twips, or room for the text
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(f->pos(), QPoint(screen.width() / 4, screen.height() / 2));
        box.Bmsg_Display("Placed", "ok=Continue with the lesson", "");
        // The caption is 24 characters long, so the width is 240 pixels rather than the size hint.
        QCOMPARE(f->cmdOK->width(), 24 * 10); // 150 twips a character
        // Here 300 is taken as twips. At 15 twips a pixel (975 twips gives 65 pixels) that is 20
        // pixels down, and with no Left the box sits at x 0.
        box.Bmsg_Display("Placed", "Top=300", "");
        QCOMPARE(f->pos(), QPoint(0, 20));
        // Left=-1 centres the box across the screen, while Top=.2 puts it a fifth of the way down.
        box.Bmsg_Display("Placed", "Left=-1;Top=.2", "");
        QCOMPARE(f->y(), screen.height() / 5);
        QVERIFY(qAbs(f->frameGeometry().center().x() - screen.center().x()) <= 2);
        f->close();
    }

    // expiration=1 closes a modal box by itself, and the call then returns 0.
    void messageBoxExpiresWithResultZero()
    {
        BMsgDisplay box(m_messages);
        QCOMPARE(int(box.Bmsg_Display("Soon gone", "modal=1;expiration=1", "")), 0);
        QVERIFY(!box.form()->isVisible());
    }

    // A missing picture hides the image and adds a warning to the log, without showing a box.
    void messageBoxLogsAMissingPicture()
    {
        BMsgDisplay box(m_messages);
        box.Bmsg_Display("Look", "image=" + (m_home.path() + "/none.bmp").toStdString(), "");
        QVERIFY(!box.form()->Image1->isVisible());
        QFile log(m_home.path() + "/Tutor.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Warning in Bmsg_Display : image file not found: "));
        box.form()->close();
    }

    // VERY LARGE gives 18 pt to a short message. The 800-word message, 4000 characters, drops to
    // 12 pt, and the form grows at least as tall as its label.
    void messageBoxVeryLargeFontAndLongMessage()
    {
        BMsgDisplay box(m_messages);
        box.Bmsg_Display("Big", "fontsize=VERY LARGE", "");
        QCOMPARE(box.form()->lblMsg->font().pointSizeF(), 18.0);
        std::string many;
        for (int i = 0; i < 800; ++i)
            many += "word ";
        box.Bmsg_Display(many, "fontsize=VERY LARGE", "");
        QCOMPARE(box.form()->lblMsg->font().pointSizeF(), 12.0);
        QVERIFY(box.form()->height() >= box.form()->lblMsg->height());
        box.form()->close();
    }

    // The picture is a valid 64×64 ICO saved as wrong.ico in the data folder. At animation steps 2
    // and 5, the close timer, requestClose, Return and close() are all tried, and all must be
    // refused while the picture grows. One WRONG sound plays, and no OK button is offered for a
    // wrong answer.
    void responseBoxRefusesToCloseWhileThePictureGrows()
    {
        QTemporaryDir data;
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(data.filePath("wrong.ico"), "ICO"));
        RecordingSound sound;
        frmMsg box(m_messages, &sound, (data.path() + "/").toStdString());

        std::vector<bool> refused;
        std::vector<bool> stillUp;
        int timerTicks = 0;
        connect(box.Timer1, &QTimer::timeout, this, [&] { ++timerTicks; });
        connect(&box, &frmMsg::pictureStep, this, [&](int step) {
            if (step == 2 || step == 5) {
                // The close timer fires in the middle of the animation...
                const int before = timerTicks;
                // A 1 ms restart makes the close timer fire now, and QTRY_VERIFY waits until the
                // tick has been seen. The restart at 60000 afterwards keeps it from firing again
                // during the test.
                box.Timer1->start(1);
                QTRY_VERIFY(timerTicks > before);
                // ... and OK, Enter and the window's close are refused as well.
                refused.push_back(!box.requestClose());
                QTest::keyClick(&box, Qt::Key_Return);
                box.close();
                stillUp.push_back(box.isVisible());
                box.Timer1->start(60000);
            }
        });
        // Spins the event loop until the animation has ended and a refusal was recorded; after
        // that, requestClose must succeed.
        soon([&] { QTRY_VERIFY(!box.animating() && !refused.empty()); box.requestClose(); }, 0);
        box.showResponse("Incorrect.  Try again", 60000, SoundEvent::Wrong);
        QCOMPARE(refused, (std::vector<bool>{true, true}));
        QCOMPARE(stillUp, (std::vector<bool>{true, true}));
        QVERIFY(!box.isVisible());
        QVERIFY(!box.animating());
        QCOMPARE(sound.events, (std::vector<std::string>{"WRONG"}));
        QVERIFY(box.cmdOK->isHidden());
    }

    // With an empty data folder there are no picture files, so the box must draw one of its own.
    // The variant source returning 2 picks which one.
    void responseBoxFallsBackToItsOwnPictures()
    {
        QTemporaryDir emptyData;
        frmMsg box(m_messages, nullptr, (emptyData.path() + "/").toStdString());
        box.setRightVariantSource([] { return 2; });
        bool pictureShown = false;
        connect(&box, &frmMsg::pictureStep, this, [&](int step) {
            if (step == 7) {
                pictureShown = box.Image1->isVisible() && !box.Image1->pixmap().isNull();
                // The close is queued instead of called directly, so it does not happen inside the
                // animation step that emitted the signal.
                QTimer::singleShot(0, &box, [&] { box.requestClose(); });
            }
        });
        box.showResponse("Right!", 60000, SoundEvent::Right);
        QVERIFY(pictureShown);
    }

    // A click on the control hides the hint and still reaches the button, counted exactly once.
    void hoverHintHidesOnAClickThatStillReachesTheControl()
    {
        Tooltips hints;
        QPushButton button("Start Lesson");
        button.resize(200, 60);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        hints.setPointerWindowSource([&] { return static_cast<QWidget*>(&button); });
        hints.request("Click to start", &button, false);
        QTRY_VERIFY(hints.isVisible());
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!hints.isVisible());
        QCOMPARE(clicked.count(), 1);
    }

    // Font size follows message length: 10 characters give 36 pt, 41 give 13.5 pt. An ATTENTION
    // response plays its sound and offers OK. The second call plays no sound and is closed by
    // Enter 200 ms in.
    void responseBoxFontByLengthAndAttentionOffersOK()
    {
        RecordingSound sound;
        frmMsg box(m_messages, &sound, (m_home.path() + "/").toStdString());
        soon([&] {
            QCOMPARE(box.lblMsg->font().pointSizeF(), 36.0);
            QTRY_VERIFY(!sound.events.empty());
            QVERIFY(box.cmdOK->isVisible()); // ATTENTION: the user may close it
            QTest::mouseClick(box.cmdOK, Qt::LeftButton);
        }, 20);
        box.showResponse("0123456789", 60000, SoundEvent::Attention);
        QVERIFY(!box.isVisible());
        QCOMPARE(sound.events, (std::vector<std::string>{"ATTENTION"}));
        soon([&] { QTest::keyClick(&box, Qt::Key_Enter); }, 200);
        box.showResponse(std::string(41, 'x'), 60000, std::nullopt);
        QCOMPARE(box.lblMsg->font().pointSizeF(), 13.5);
    }

    // TryCueCard returns whether the card was shown. Ticking the box and pressing Done stores "1"
    // under "Using Hints-Do Not Show" in section CueCards. After that, neither call shows the card
    // until "always show=-1" forces it or showAllTips lifts the switch-off.
    void cueCardSwitchedOffIsStoredAndHonoured()
    {
        FakeTipSettings settings;
        CueCards cards(settings, m_messages);
        QWidget parent;
        parent.resize(800, 600);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));

        QVERIFY(cards.TryCueCard(&parent, "top=.2;left=.2;width=.5;height=.5", "Using Hints", "line one~line two"));
        frmCueCard* card = cards.card();
        QVERIFY(card->isVisible());
        QCOMPARE(card->lblHeading->text(), QStringLiteral("Using Hints"));
        QCOMPARE(card->lblContent->toPlainText(), QStringLiteral("line one\nline two"));
        QVERIFY(card->chkDoNotShowThisTip->isVisible());
        // width=.5 of the 800-pixel parent is 400 pixels, allowing up to 8 pixels for the window
        // frame.
        QVERIFY(qAbs(card->frameGeometry().width() - 400) <= 8); // half the parent's width
        card->chkDoNotShowThisTip->setChecked(true);
        QTest::mouseClick(card->cmdDone, Qt::LeftButton);
        QVERIFY(!card->isVisible());
        QCOMPARE(settings.read("CueCards", "Using Hints-Do Not Show", ""), std::string("1"));

        QVERIFY(!cards.TryCueCard(&parent, "", "Using Hints", "again"));
        QVERIFY(!card->isVisible());
        cards.CueCardDisplay(&parent, "", "Using Hints", "again");
        QVERIFY(!card->isVisible());
        // Always show: shown, and the switch-off box is hidden.
        QVERIFY(cards.TryCueCard(&parent, "always show=-1", "Using Hints", "forced"));
        QVERIFY(card->isVisible());
        QVERIFY(card->chkDoNotShowThisTip->isHidden());
        QTest::keyClick(card, Qt::Key_X); // any key closes like Close
        QVERIFY(!card->isVisible());

        cards.showAllTips();
        QVERIFY(cards.TryCueCard(&parent, "", "Using Hints", "back again"));
        cards.HideCueCard();
        QVERIFY(!card->isVisible());
    }

    // expire=1 hides the card within 5 seconds and stores no switch-off, so the read falls back to
    // "none". "modal=TRUE" makes the card modal and flashing, while "modal=1" leaves it non-modal.
    void cueCardExpiresWithoutStoringAndModalFlashes()
    {
        FakeTipSettings settings;
        CueCards cards(settings, m_messages);
        cards.CueCardDisplay(nullptr, "expire=1", "Short", "gone soon");
        frmCueCard* card = cards.card();
        QVERIFY(card->isVisible());
        QVERIFY(!card->isModal());
        QTRY_VERIFY_WITH_TIMEOUT(!card->isVisible(), 5000);
        QCOMPARE(settings.read("CueCards", "Short-Do Not Show", "none"), std::string("none"));

        bool flashing = false;
        soon([&] {
            flashing = card->isModal() && card->tmrFlash->isActive();
            QTest::mouseClick(card->cmdDone, Qt::LeftButton);
        }, 50);
        cards.CueCardDisplay(nullptr, "modal=TRUE", "Modal", "blinks");
        QVERIFY(flashing);
        // Closing the card stops the flash timer.
        QVERIFY(!card->tmrFlash->isActive());
        cards.CueCardDisplay(nullptr, "modal=1", "Not modal", "still");
        QVERIFY(!card->isModal());
        cards.HideCueCard();
    }

    // The form's tag records 6000 by 4500 twips, which is 400 by 300 pixels. Widening to 800
    // doubles x and width (40→80, 100→200) and leaves heights alone. moveonly moves a control
    // without resizing it, and stretch=false leaves it where it was.
    void formResizeScalesControlsByTheirTags()
    {
        QWidget form;
        setTag(&form, "width=6000;height=4500"); // 400 x 300 pixels
        form.resize(400, 300);
        auto make = [&](const char* name, const char* tag) {
            auto* b = new QPushButton(name, &form);
            b->setObjectName(name);
            b->setGeometry(40, 30, 100, 20);
            QFont f = b->font();
            f.setPointSizeF(10);
            b->setFont(f);
            setTag(b, tag);
            return b;
        };
        QPushButton* plain = make("plain", "");
        QPushButton* moveOnly = make("moveOnly", "moveonly=true");
        QPushButton* fixed = make("fixed", "stretch=false");
        QPushButton* noFont = make("noFont", "font resize=false;");
        auto* combo = new QComboBox(&form);
        combo->setObjectName("cmbList");
        combo->setGeometry(40, 100, 100, combo->sizeHint().height());

        form.resize(800, 300);
        QVERIFY(FormResize(&form, nullptr));
        QCOMPARE(plain->geometry(), QRect(80, 30, 200, 20));
        // The width doubles but the font does not: at 96 logical dpi this stays 10 pt.
        QCOMPARE(plain->font().pointSizeF(), 10.0 * 96 / form.screen()->logicalDotsPerInchX());
        QCOMPARE(moveOnly->geometry(), QRect(80, 30, 100, 20));
        QCOMPARE(fixed->geometry(), QRect(40, 30, 100, 20));
        QCOMPARE(noFont->font().pointSizeF(), 10.0);
        QCOMPARE(combo->width(), 200);
        QCOMPARE(combo->x(), 80);
        // The tag is rewritten with the new size, 800 pixels being 12000 twips.
        QVERIFY(tagOf(&form).startsWith("width=12000;height=4500"));

        // Back and forth many times: proportions and fonts come back exactly.
        for (int i = 0; i < 10; ++i) {
            form.resize(333 + i * 7, 211 + i * 3);
            QVERIFY(FormResize(&form, nullptr));
        }
        form.resize(400, 300);
        QVERIFY(FormResize(&form, nullptr));
        QCOMPARE(plain->font().pointSizeF(), 10.0 * 96 / form.screen()->logicalDotsPerInchX());
        QCOMPARE(plain->geometry(), QRect(40, 30, 100, 20));
        QCOMPARE(moveOnly->geometry(), QRect(40, 30, 100, 20));
    }

    // The last argument chooses a tip number within the range it is given. Returning 1 when asked
    // for 1..10 gives the keyboard tip, while returning 3 gives a tip that module 3 does not show.
    // Once the keyboard tip is switched off, module 1 shows nothing either.
    void startupTipFollowsItsSlotAndModule()
    {
        FakeTipSettings settings;
        CueCards cards(settings, m_messages);
        cards.ShowATip(nullptr, ModuleProfile::forModule(3), false, [](int, int) { return 3; }); // hints tip: modules 1 and 2 only
        QVERIFY(!cards.isShowing());
        cards.ShowATip(nullptr, ModuleProfile::forModule(3), false, [](int low, int high) {
            return low == 1 && high == 10 ? 1 : 0;
        });
        QVERIFY(cards.isShowing());
        QCOMPARE(cards.card()->lblHeading->text(), QStringLiteral("Tips for using the KEYBOARD"));
        QVERIFY(cards.card()->lblContent->toPlainText().contains("READING CURSOR back and forth"));
        CueCardSwitches(settings).storeSwitchOff("Tips for using the KEYBOARD", true);
        cards.HideCueCard();
        cards.ShowATip(nullptr, ModuleProfile::forModule(1), false, [](int, int) { return 1; });
        QVERIFY(!cards.isShowing()); // switched off earlier
    }

    void centringAControlInsideOrOnASibling()
    {
        QWidget form;
        auto* frame = new QWidget(&form);
        frame->setGeometry(100, 50, 300, 201);
        auto* inside = new QWidget(frame);
        inside->setGeometry(0, 0, 101, 50);
        CenterControlInControl(inside, frame);
        // Centring inside the parent frame uses frame-local coordinates with integer halves:
        // (300−101)/2 = 99 and (201−50)/2 = 75.
        QCOMPARE(inside->pos(), QPoint(99, 75));
        auto* sibling = new QWidget(&form);
        sibling->setGeometry(0, 0, 100, 51);
        CenterControlInControl(sibling, frame);
        // A sibling is centred in the form's coordinates: 100 + (300−100)/2 = 200 and 50 +
        // (201−51)/2 = 125.
        QCOMPARE(sibling->geometry(), QRect(200, 125, 100, 51));
    }

    // Without width and height in the form's tag, FormResize returns false, logs an error and
    // leaves every control where it was.
    void formResizeWithoutTagLogsAndLeavesControls()
    {
        QWidget form;
        auto* b = new QPushButton("b", &form);
        b->setObjectName("b");
        b->setGeometry(10, 10, 50, 20);
        form.resize(500, 500);
        QVERIFY(!FormResize(&form, &m_messages));
        QCOMPARE(b->geometry(), QRect(10, 10, 50, 20));
        QFile log(m_home.path() + "/Tutor.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("Error in FormResize:  no .tag value for 'height' and 'width'"));
    }

    // Ticking the check box sets display through its reference. H calls the help callback once
    // without closing the screen, and Q closes it. Focus starts on the first toolbar button, and
    // the screen is three quarters of the screen width.
    void instructionsShowTheLessonsTextAndCloseOnAKey()
    {
        bool display = false;
        int helpCalls = 0;
        frmInstructions screen(m_messages, display, [&] { ++helpCalls; });
        InstructionInputs in;
        in.module = ModuleProfile::forModule(1);
        in.multipleChoice = false;
        in.writtenHintVisible = true;
        screen.setInputs(in);
        soon([&] {
            QVERIFY(screen.lblInstructions->text().startsWith("Type the answer into the box in the middle of the screen."));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(screen.Cmd3dToolBar[0]));
            QTest::keyClick(screen.chk3dDisplayInstructions, Qt::Key_Space); // ticks the box
            QTest::keyClick(&screen, Qt::Key_H);
            QVERIFY(screen.isVisible());
            QTest::keyClick(&screen, Qt::Key_Q);
        }, 50);
        screen.exec();
        QVERIFY(display);
        QCOMPARE(helpCalls, 1);
        const QRect s = screen.screen()->geometry();
        QCOMPARE(screen.width(), s.width() * 3 / 4);
    }

    // The first request only starts timShowHelp, and the hint appears when that timer fires.
    // Leaving the control hides it, and a request within 250 ms then shows at once. Empty text
    // shows "* No help *", and a request made with a button held down is ignored.
    void hoverHintsWaitThenComeAtOnce()
    {
        Tooltips hints;
        QWidget a;
        QWidget b;
        QWidget* under = &a;
        hints.setPointerWindowSource([&] { return under; });
        hints.request("Exit from this program", &a, false);
        QVERIFY(!hints.isVisible());
        QVERIFY(hints.timShowHelp->isActive());
        QTRY_VERIFY(hints.isVisible());
        QCOMPARE(hints.txtHelp->text(), QStringLiteral("Exit from this program"));
        under = &b;
        QTest::mouseMove(&b); // the pointer leaves the control
        // A move event is delivered straight to b, the widget the pointer source now reports.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &move);
        QVERIFY(!hints.isVisible());
        hints.request("", &b, false);
        QVERIFY(hints.isVisible()); // within 250 ms: at once
        QCOMPARE(hints.txtHelp->text(), QStringLiteral("* No help *"));
        hints.request("held", &a, true);
        QCOMPARE(hints.txtHelp->text(), QStringLiteral("* No help *")); // button down: ignored
    }

    void helpSaysWhenItsFileIsMissing()
    {
        HelpViewer help(m_home.path() + "/Tutor.html", m_messages);
        // m_boxes is shared by every test in the class, so earlier boxes are cleared before
        // counting.
        m_boxes.shown.clear();
        help.HelpActivate();
        QCOMPARE(m_boxes.shown.size(), std::size_t(1));
        // The message is the phrase followed directly by the path, with no space between.
        QCOMPARE(QString::fromStdString(m_boxes.shown[0].text), "Help file not found:" + m_home.path() + "/Tutor.html");
        QFile page(m_home.path() + "/Tutor.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1 id='x'>Help</h1></body></html>");
        page.close();
        // Once the page exists, asking for the anchor x opens a visible help window.
        help.HelpActivate("x");
        QVERIFY(help.window() && help.window()->isVisible());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
