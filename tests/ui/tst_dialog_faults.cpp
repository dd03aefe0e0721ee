/*
 * Checks layout and lifetime faults in the response box, the cue card and the hover hint under Qt
 * Test. The response box's OK button must stay inside a box shown over a large-font screen whose
 * buttons are tall. The cue card's check box must keep its whole caption at several widths. A
 * hover hint must close with its control. Modal waits are driven from inside by callbacks queued
 * with soon. m_boxes, m_clock and m_messages are class members shared by every test function, and
 * m_messages is declared after the two it is built from.
 */
#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/SystemMessages.h"
#include "core/fakes/Fakes.h"
#include "core/guidance/FakeTipSettings.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/dialogs/frmMsg.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// Runs f once the event loop is running (inside a modal wait).
void soon(std::function<void()> f, int ms = 0)
{
    // With qApp as the context object, the callback is dropped only if the application is gone. ms
    // gives the dialog time to appear and lay out before f looks at it.
    QTimer::singleShot(ms, qApp, std::move(f));
}

// The pointer entering a control, as the platform reports it.
void enter(QWidget* control)
{
    // Local, scene and global positions all name the same point, 5 pixels in from the control's
    // top-left corner, so a receiver reading any of them finds the pointer inside. sendEvent
    // delivers the event before it returns.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(control, &e);
}

// geometry() is in parent coordinates, so the answer is meaningful only for widgets with the same
// parent.
bool overlap(const QWidget* a, const QWidget* b)
{
    return a->geometry().intersects(b->geometry());
}

} // namespace

class DialogFaultsTest : public QObject {
    Q_OBJECT

    TempHome m_home;
    FakeMessageBoxes m_boxes;
    FakeClock m_clock;
    SystemMessages m_messages{m_boxes, m_clock};

private slots:

    // Over the exercise screen, whose style makes buttons tall, OK stays inside the box.
    void responseBoxHoldsItsOKButtonAtEveryFontSize_data()
    {
        // Row names give the font size expected for each message length. The last row repeats one
        // sentence six times.
        QTest::addColumn<QString>("message");
        QTest::newRow("36 pt") << "Exiting!";
        QTest::newRow("26 pt") << "Exiting lesson";
        QTest::newRow("22 pt") << "Exiting from this lesson";
        QTest::newRow("13.5 pt, long") << QString("Exiting from this lesson because the time is up and the "
                                                  "therapist asked for it. ")
                                              .repeated(6);
    }
    void responseBoxHoldsItsOKButtonAtEveryFontSize()
    {
        QFETCH(QString, message);
        QWidget screen;
        QFont base("DejaVu Sans");
        base.setPointSizeF(18);
        screen.setFont(base);
        // A style sheet on screen also reaches its child widgets, so the box parented below
        // inherits both the 18-point font and the 44-pixel minimum button height.
        screen.setStyleSheet("QPushButton { padding: 8px 18px; min-height: 44px; }");
        screen.resize(1000, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        frmMsg box(m_messages, nullptr, (m_home.path() + "/").toStdString(), &screen);
        bool okVisible = false;
        QRect boxRect, ok, label;
        int okMinimumHeight = 0, labelNeeds = 0;
        // Twenty milliseconds into the box's wait, this records the geometry while the box is up
        // and then clicks OK. requestClose is a fallback if the click left the box open, so the
        // test does not wait out the 60000 passed below.
        soon([&] {
            okVisible = box.cmdOK->isVisible();
            boxRect = box.rect();
            ok = box.cmdOK->geometry();
            okMinimumHeight = box.cmdOK->minimumSizeHint().height();
            label = box.lblMsg->geometry();
            labelNeeds = box.lblMsg->heightForWidth(label.width());
            QTest::mouseClick(box.cmdOK, Qt::LeftButton);
            if (box.isVisible())
                box.requestClose();
        }, 20);
        // showResponse returns only once the box has closed, so every check below reads values
        // captured inside the callback.
        box.showResponse(message.toStdString(), 60000, SoundEvent::Attention);
        QVERIFY(!box.isVisible());
        QVERIFY2(okVisible, "ATTENTION offers OK");
        QVERIFY2(boxRect.contains(ok), qPrintable(QString("OK %1,%2 %3x%4 in a box of %5x%6")
                                                     .arg(ok.x())
                                                     .arg(ok.y())
                                                     .arg(ok.width())
                                                     .arg(ok.height())
                                                     .arg(boxRect.width())
                                                     .arg(boxRect.height())));
        QVERIFY(ok.height() >= okMinimumHeight);
        QVERIFY(!label.intersects(ok));
        // The label must be at least as tall as its text needs at its own width, or the wrapped
        // message would be clipped.
        QVERIFY(label.height() >= labelNeeds);
    }

    // However narrow the card, "Do not show again" keeps its whole caption, clear of the buttons.
    void cueCardCheckBoxKeepsItsCaption_data()
    {
        // Widths run from 260 to 700 pixels.
        QTest::addColumn<int>("width");
        QTest::newRow("narrowest") << 260;
        QTest::newRow("narrow") << 320;
        QTest::newRow("design") << 400;
        QTest::newRow("wide") << 700;
    }
    void cueCardCheckBoxKeepsItsCaption()
    {
        QFETCH(int, width);
        FakeTipSettings settings;
        CueCards cards(settings, m_messages);
        // "~" separates the lines of the card's content.
        cards.CueCardDisplay(nullptr, "", "Using Hints", "line one~line two");
        frmCueCard* card = cards.card();
        card->resize(width, 300);
        QVERIFY(QTest::qWaitForWindowExposed(card));

        QCheckBox* box = card->chkDoNotShowThisTip;
        QVERIFY(box->isVisible());
        // A width below the size hint would cut the caption short. The message prints both widths.
        QVERIFY2(box->width() >= box->sizeHint().width(),
                 qPrintable(QString("%1 of %2 pixels").arg(box->width()).arg(box->sizeHint().width())));
        QVERIFY(card->rect().contains(box->geometry()));
        QVERIFY(!overlap(box, card->cmdDone));
        QVERIFY(!overlap(box, card->cmdDoNotShowAgain));
        QVERIFY(!overlap(box, card->lblContent));
        QVERIFY(!overlap(box, card->lblChoice));
        QVERIFY(card->rect().contains(card->cmdDone->geometry()));
        QVERIFY(card->rect().contains(card->lblChoice->geometry()));
        // Even at the narrowest width the content label keeps at least 20 pixels of height.
        QVERIFY(card->lblContent->height() >= 20);
        cards.HideCueCard();
    }

    // A hover hint goes with its control: the card closing by a key (no click to hide the hint)
    // or the control being destroyed closes it; another control going leaves it up.
    void hoverHintClosesWithItsControl_data()
    {
        // Three of the four ways must close the hint. Only hiding an unrelated control leaves it
        // up.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("staysUp");
        QTest::newRow("card closed by a key") << "key" << false;
        QTest::newRow("card hidden by the program") << "hide card" << false;
        QTest::newRow("control destroyed") << "destroy" << false;
        QTest::newRow("another control hidden") << "other" << true;
    }
    void hoverHintClosesWithItsControl()
    {
        QFETCH(QString, how);
        QFETCH(bool, staysUp);
        Tooltips hints(&m_messages);
        FakeTipSettings settings;
        CueCards cards(settings, m_messages, &hints);
        cards.CueCardDisplay(nullptr, "", "Using Hints", "line one~line two");
        frmCueCard* card = cards.card();
        QVERIFY(QTest::qWaitForWindowExposed(card));
        auto other = std::make_unique<QLabel>("elsewhere");
        setHoverHint(other.get(), "Another hint", &hints);
        other->show();

        QWidget* control = card->lblContent;
        // The pointer source tells Tooltips which widget is under the pointer. The lambda reads
        // control by reference, so reassigning control below changes its answer.
        hints.setPointerWindowSource([&] { return control; });
        enter(control);
        QTRY_VERIFY(hints.isVisible());
        QCOMPARE(hints.txtHelp->text(), QStringLiteral("QuickTip text"));

        if (how == "key") {
            QTest::keyClick(card, Qt::Key_X);
            QVERIFY(!card->isVisible());
        } else if (how == "hide card") {
            cards.HideCueCard();
        } else if (how == "destroy") {
            // control is cleared before the delete, so the pointer source never hands out the
            // destroyed widget.
            control = nullptr;
            delete card->lblContent;
            card->lblContent = nullptr;
        } else {
            other->hide();
        }
        QCOMPARE(hints.isVisible(), staysUp);
        // A later request works as before.
        if (!staysUp) {
            control = other.get();
            // Waiting past 250 ms means the next hint takes the delayed path rather than coming at
            // once. QTRY_VERIFY then waits for it to appear.
            QTest::qWait(300);
            enter(control);
            QTRY_VERIFY(hints.isVisible());
        }
        cards.HideCueCard();
    }
};

QTEST_MAIN(DialogFaultsTest)
#include "tst_dialog_faults.moc"
