/*
 * Shows Quick Tip cue cards in a single frmCueCard window created on first use. CueCardDisplay
 * reads placement options against the parent's size and asks CueCardSwitches whether the tip is
 * switched off. It then fills and sizes the card, moves it clear of the rectangles in TipRoom, and
 * shows it modal or non-modal. While the card is up, an application-wide event filter closes it on
 * Escape or on a click elsewhere. Closing through done() stores the "do not show this tip" box,
 * while expiry and HideCueCard only hide the card. The frame a window manager adds is guessed at
 * first, then measured after kFrameSettleMs, and the card is placed again if needed.
 */
#include "ui/dialogs/CueCards.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <exception>

#include "app/SystemMessages.h"
#include "layout/ClearPlacement.h"
#include "guidance/CueCardRules.h"
#include "base/OptionString.h"
#include "app/ModuleProfile.h"
#include "guidance/StartupTips.h"
#include "layout/Twips.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

using ui::toQString;
using ui::fromQString;
using ui::toDisplayText;

namespace {

// Closes the card when the user presses Escape or clicks anywhere that is not the card: a tip
// must never stand between a patient and the lesson.
class OutsideWatcher : public QObject {
public:
    OutsideWatcher(QWidget* card, std::function<void()> close)
        : m_card(card)
        , m_close(std::move(close))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the whole application and sees every object's events, so it does
        // nothing while there is no visible card.
        if (!m_card || !m_card->isVisible())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Comparing window() makes clicks on any of the card's child widgets count as on the card.
        const bool onCard = widget && widget->window() == m_card;
        if (event->type() == QEvent::MouseButtonPress && widget && !onCard) {
            m_close();
            return false; // the click still does what it was meant to
        }
        // Escape on the card itself is left to the card. Elsewhere it is consumed, so the screen
        // underneath does not also react to it.
        if (event->type() == QEvent::KeyPress && !onCard &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_close();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_card;
    std::function<void()> m_close;
};

// How long a window manager takes to put its frame round a new window.
constexpr int kFrameSettleMs = 150;

// Converts a Qt rectangle to the plain PixelRect the placement functions take.
PixelRect pixels(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

CueCards::CueCards(TipSettings& settings, SystemMessages& messages, Tooltips* hints)
    : m_settings(settings)
    , m_messages(messages)
    , m_hints(hints)
{
}

CueCards::~CueCards()
{
    // The filter calls done() on this object, so it must come off the application before this
    // object goes away.
    watchOutside(false);
    delete m_card.data();
}

void CueCards::watchOutside(bool on)
{
    // The filter is installed once, and only when there is a card and a running application.
    if (on && !m_outside && m_card && qApp) {
        m_outside = std::make_unique<OutsideWatcher>(m_card, [this] { done(); });
        qApp->installEventFilter(m_outside.get());
    } else if (!on && m_outside) {
        // Often called from inside the watcher's own filter: let it finish first.
        QObject* watcher = m_outside.release();
        if (qApp)
            qApp->removeEventFilter(watcher);
        // deleteLater leaves the actual deletion to the event loop.
        watcher->deleteLater();
    }
}

frmCueCard* CueCards::card()
{
    if (!m_card) {
        // Created with no parent, so it is a top-level window that does not die with any screen;
        // the destructor deletes it.
        m_card = new frmCueCard(&m_messages, nullptr);
        // The card's own close request takes the same path as Escape or an outside click, so the
        // switch is stored in one place.
        QObject::connect(m_card, &frmCueCard::doneRequested, m_card, [this] { done(); });
        // Expiry only hides the card and leaves the "do not show" box unsaved. A modal card needs
        // done(0) so exec returns.
        QObject::connect(m_card->tmrExpire, &QTimer::timeout, m_card, [this] {
            m_card->startFlashing(false);
            m_card->hide(); // expired: nothing stored
            watchOutside(false);
            if (m_card->isModal())
                m_card->done(0);
        });
        if (m_hints) {
            setHoverHint(m_card->chkDoNotShowThisTip, QStringLiteral("Check this box to disable *this* QuickTip"), m_hints);
            setHoverHint(m_card->cmdDone,
                         QStringLiteral("Close this Quick Tip. It will appear again next time you run the program"), m_hints);
            setHoverHint(m_card->cmdDoNotShowAgain, QStringLiteral("You'll never see this tip again if you click here."),
                         m_hints);
            setHoverHint(m_card->lblChoice, QStringLiteral("Select this option to re-enable all tips that have been disabled"),
                         m_hints);
            setHoverHint(m_card->lblContent, QStringLiteral("QuickTip text"), m_hints);
            setHoverHint(m_card->lblHeading, QStringLiteral("QuickTip"), m_hints);
        }
    }
    return m_card;
}

bool CueCards::isShowing() const
{
    return m_card && m_card->isVisible();
}

bool CueCards::CueCardDisplay(QWidget* parent, const std::string& options, const std::string& heading,
                              const std::string& content, const TipRoom& room)
{
    try {
        frmCueCard* c = card();
        // Kept so HideCueCard can give focus back to the screen the tip opened over.
        m_parent = parent;

        QRect inner;
        QRect outer;
        if (parent) {
            // inner is the parent's client area in global coordinates, and outer includes its
            // frame. Without a parent, both are the whole primary screen.
            inner = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
            outer = parent->frameGeometry();
        } else {
            const QScreen* s = QGuiApplication::primaryScreen();
            inner = outer = s ? s->geometry() : QRect(0, 0, 1280, 1024);
        }
        const CueCardPlacement p =
            CueCardPlacement::read(options, pixelsToTwips(inner.width()), pixelsToTwips(inner.height()),
                                   pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));

        CueCardSwitches switches(m_settings);
        // Checked after the options are read, because "always show" overrides a switched-off tip.
        if (!switches.shouldShow(heading, p.alwaysShow))
            return false;

        // A tip that always shows cannot be switched off, so both controls that would switch it
        // off are hidden.
        c->chkDoNotShowThisTip->setVisible(!p.alwaysShow);
        c->cmdDoNotShowAgain->setVisible(!p.alwaysShow);
        if (p.expireSeconds > 0) {
            c->tmrExpire->setInterval(p.expireSeconds * 1000);
            c->tmrExpire->start();
        } else {
            c->tmrExpire->stop();
        }
        c->lblHeading->setText(toQString(heading));
        c->lblContent->setPlainText(toDisplayText(expandLineBreaks(content)));
        // Each new tip starts with the box unchecked, whatever the last card left.
        c->chkDoNotShowThisTip->setChecked(false);

        // The frame a window manager puts round the card is part of what must stay clear. Until
        // a card has been shown its frame is unknown: the last card's, or the parent's, is the
        // best guess (and the card is placed again once its own is known).
        int frameW = std::max(0, c->frameGeometry().width() - c->width());
        int frameH = std::max(0, c->frameGeometry().height() - c->height());
        if (frameW == 0 && frameH == 0) {
            QSize guess = m_lastFrame;
            // With no earlier card, the parent window's frame is the guess. A 1024x768 window
            // inside a 1032x797 frame gives 8x29.
            if (guess.isEmpty() && parent)
                guess = parent->window()->frameGeometry().size() - parent->window()->size();
            frameW = std::max(0, guess.width());
            frameH = std::max(0, guess.height());
        }
        // The options give the framed size, so the frame is taken off to size the widget. For
        // example, 300 pixels with an 8-pixel frame gives 292, but never less than the card's
        // minimum.
        const int width = std::max(c->minimumWidth(), static_cast<int>(twipsToPixels(p.width)) - frameW);
        const int height = std::max(c->minimumHeight(), static_cast<int>(twipsToPixels(p.height)) - frameH);
        c->resize(width, height);
        c->arrange(); // the same size skips the resize, not the new texts and boxes
        // Room for the card's own caption bar below the parent's.
        int top = outer.top() + static_cast<int>(twipsToPixels(p.top)) + frameH * 3 / 2;
        int left = outer.left() + static_cast<int>(twipsToPixels(p.left));
        // With nothing to keep clear, the position from the options stands as it is.
        if (!room.keepClear.empty()) {
            const QScreen* display = parent ? parent->screen() : QGuiApplication::primaryScreen();
            const QRect area = display ? display->availableGeometry() : outer;
            std::vector<PixelRect> keepClear;
            for (const QRect& r : room.keepClear)
                keepClear.push_back(pixels(r));
            // The rectangle to place includes the frame, so the border cannot overlap the lesson
            // either.
            const auto placed = placeClear({left, top, width + frameW, height + frameH}, pixels(area), keepClear);
            if (placed) {
                left = placed->x;
                top = placed->y;
            } else if (room.leaveOutWhenNoRoom) {
                c->tmrExpire->stop();
                m_messages.SysMsg("Quick Tip '" + heading + "' left out: no room beside the lesson", kLog);
                return false;
            } else {
                const PixelRect least =
                    placeLeastCovering({left, top, width + frameW, height + frameH}, pixels(area), keepClear);
                left = least.x;
                top = least.y;
            }
        }
        c->move(left, top);
        if (!room.keepClear.empty())
            QTimer::singleShot(kFrameSettleMs, c, [this, c, room, guessed = QSize(frameW, frameH)] {
                placeAgainWithItsFrame(c, room, guessed);
            });

        c->startFlashing(p.modal);
        c->cmdDone->setFocus();
        // Installed before exec, which blocks until the card closes, so a modal card can still be
        // closed by Escape or an outside click.
        watchOutside(true);
        if (p.modal) {
            c->setModal(true);
            c->exec();
        } else {
            c->setModal(false);
            c->show();
            c->raise();
            c->activateWindow();
        }
        // True means the tip was shown; for a modal card it has also already closed.
        return true;
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in CueCardDisplay : ") + e.what() + ",,", kLog);
    }
    return false;
}

void CueCards::placeAgainWithItsFrame(frmCueCard* card, const TipRoom& room, QSize guessed)
{
    // The card may have been closed or have expired during the delay.
    if (!card || !card->isVisible())
        return;
    const QRect outer = card->frameGeometry();
    const QSize frame = outer.size() - card->size();
    // A measured frame becomes the guess for the next card.
    if (!frame.isEmpty())
        m_lastFrame = frame;
    // If the guess was right, the first placement already accounted for the real frame.
    if (frame == guessed)
        return;
    bool covers = false;
    // The card is moved only when its real frame now overlaps something to keep clear.
    for (const QRect& r : room.keepClear)
        covers = covers || outer.intersects(r);
    if (!covers)
        return;
    const QScreen* display = card->screen() ? card->screen() : QGuiApplication::primaryScreen();
    const QRect area = display ? display->availableGeometry() : outer;
    std::vector<PixelRect> keepClear;
    for (const QRect& r : room.keepClear)
        keepClear.push_back(pixels(r));
    const auto placed = placeClear(pixels(outer), pixels(area), keepClear);
    if (placed) {
        card->move(placed->x, placed->y);
    } else if (room.leaveOutWhenNoRoom) {
        m_messages.SysMsg("Quick Tip '" + fromQString(card->lblHeading->text()) + "' left out: no room beside the lesson",
                          kLog);
        // HideCueCard also stops the timer and gives focus back to the parent.
        HideCueCard();
    } else {
        const PixelRect least = placeLeastCovering(pixels(outer), pixels(area), keepClear);
        card->move(least.x, least.y);
    }
}

bool CueCards::TryCueCard(QWidget* parent, const std::string& options, const std::string& heading,
                          const std::string& content, const TipRoom& room)
{
    CueCardSwitches switches(m_settings);
    // Runs the same switch check as CueCardDisplay, reading "always show" straight from the
    // options. This happens before card() is called, so a switched-off tip never creates the
    // window.
    if (!switches.shouldShow(heading, tagNumber(options, "always show") != 0))
        return false;
    return CueCardDisplay(parent, options, heading, content, room);
}

void CueCards::done()
{
    // Nothing to close when no card was ever made or it has been destroyed.
    if (!m_card)
        return;
    try {
        const std::string heading = fromQString(m_card->lblHeading->text());
        // The switch is stored under the heading text shown on the card. A failure is logged, and
        // the card still closes.
        CueCardSwitches(m_settings).storeSwitchOff(heading, m_card->chkDoNotShowThisTip->isChecked());
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in frmCueCard_SaveSettings : ") + e.what() + ",,", kLog);
    }
    m_card->tmrExpire->stop();
    m_card->startFlashing(false);
    // Ends a modal card's exec with 0. A non-modal card is only hidden.
    if (m_card->isModal() && m_card->isVisible())
        m_card->done(0);
    m_card->hide();
    watchOutside(false);
}

void CueCards::HideCueCard()
{
    try {
        if (m_card) {
            m_card->tmrExpire->stop();
            m_card->startFlashing(false);
            if (m_card->isModal() && m_card->isVisible())
                m_card->done(0);
            m_card->hide();
        }
        watchOutside(false);
        // Returns activation and focus to the screen the last tip opened over, if it still exists.
        if (m_parent) {
            m_parent->activateWindow();
            m_parent->setFocus();
        }
        // Processes pending events so the hide and the focus change take effect before the caller
        // goes on.
        QCoreApplication::processEvents();
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in HideCueCard : ") + e.what() + ",,", kLog);
    }
}

void CueCards::showAllTips()
{
    CueCardSwitches(m_settings).showAllTips(m_messages);
}

void CueCards::ShowATip(QWidget* parent, const ModuleProfile& module, bool plus, const RandomDraw& random)
{
    try {
        // Draws a slot between 1 and 10, or uses slot 1 when no random draw is supplied.
        // startupTip may have no tip for that slot, and then nothing is shown.
        const int slot = random ? random(1, 10) : 1;
        const auto tip = startupTip(slot, module, plus);
        if (tip)
            CueCardDisplay(parent, kStartupTipOptions, tip->title, tip->content);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in ShowATip : ") + e.what() + ",,", kLog);
    }
}

} // namespace tutor::ui
