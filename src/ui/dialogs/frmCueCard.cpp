/*
 * Shows a pale, always-on-top tip card with a heading, read-only tip text, a "Do not show again"
 * box, Close and NO buttons, and two timers. Close, NO, any non-modifier key, a frame close while
 * visible and any reject() all end up emitting doneRequested rather than hiding the card, so the
 * receiver of that signal stores the box and hides it. arrange lays every control out from the
 * card's current size. It runs after construction, on each show and after each resize.
 * startFlashing drives tmrFlash, whose timeouts call flash to toggle the highlight.
 */
#include "ui/dialogs/frmCueCard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <exception>

#include "app/SystemMessages.h"
#include "ui/platform/LayoutFormResize.h"
#include "ui/platform/TagText.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

namespace {
// Only the starting size: arrange always works from the live width() and height(), so the card
// lays out correctly at any size.
constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 300;
} // namespace

// messages may be null: resizeEvent checks it before logging and otherwise drops the error.
frmCueCard::frmCueCard(SystemMessages* messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("frmCueCard"));
    setWindowTitle(QStringLiteral("Quick Tip"));
    setMinimumSize(260, 200);
    // A pale card colour sets the tip apart from the screen it explains.
    QPalette card = palette();
    const DrawnPair cardInk = schemed(Qt::black, QColor(255, 250, 224));
    card.setColor(QPalette::Window, cardInk.background);
    card.setColor(QPalette::WindowText, cardInk.text);
    setPalette(card);
    setAutoFillBackground(true);

    lblHeading = new QLabel(this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setWordWrap(true);
    lblHeading->setTextFormat(Qt::PlainText);
    QFont hf = lblHeading->font();
    hf.setPointSizeF(15);
    hf.setBold(true);
    lblHeading->setFont(hf);
    setTag(lblHeading, QStringLiteral("font resize=false;"));

    lblContent = new QPlainTextEdit(this);
    lblContent->setObjectName(QStringLiteral("lblContent"));
    lblContent->setReadOnly(true);
    lblContent->setAccessibleName(QStringLiteral("Tip"));
    // ClickFocus keeps the tip text out of the tab order, so only a click gives it focus.
    lblContent->setFocusPolicy(Qt::ClickFocus);
    QFont cf = lblContent->font();
    cf.setPointSizeF(13);
    lblContent->setFont(cf);

    chkDoNotShowThisTip = new QCheckBox(QStringLiteral("Do &not show again"), this);
    chkDoNotShowThisTip->setObjectName(QStringLiteral("chkDoNotShowThisTip"));
    cmdDone = new QPushButton(QStringLiteral("&Close "), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    cmdDoNotShowAgain = new QPushButton(QStringLiteral("NO"), this);
    cmdDoNotShowAgain->setObjectName(QStringLiteral("cmdDoNotShowAgain"));
    // With autoDefault off, focusing NO does not make it the button Enter presses.
    cmdDoNotShowAgain->setAutoDefault(false);
    lblChoice = new QLabel(QStringLiteral("Turn tips on from the menu: Help>Show..Quick Tips."), this);
    lblChoice->setObjectName(QStringLiteral("lblChoice"));
    lblChoice->setWordWrap(true);
    for (QWidget* w : {static_cast<QWidget*>(chkDoNotShowThisTip), static_cast<QWidget*>(cmdDone),
                       static_cast<QWidget*>(cmdDoNotShowAgain)})
        setTag(w, QStringLiteral("stretch=false"));

    tmrExpire = new QTimer(this);
    tmrExpire->setObjectName(QStringLiteral("tmrExpire"));
    // The card connects nothing to tmrExpire; it only makes it single-shot.
    tmrExpire->setSingleShot(true);
    tmrFlash = new QTimer(this);
    tmrFlash->setObjectName(QStringLiteral("tmrFlash"));
    // Each timeout toggles once, so one full on-off flash takes a second.
    tmrFlash->setInterval(500);

    connect(cmdDone, &QPushButton::clicked, this, &frmCueCard::doneRequested);
    // "NO": never show this tip again.
    connect(cmdDoNotShowAgain, &QPushButton::clicked, this, [this] {
        // The box is checked before the signal, so a receiver that stores the box on doneRequested
        // reads it as set.
        chkDoNotShowThisTip->setChecked(true);
        emit doneRequested();
    });
    connect(tmrFlash, &QTimer::timeout, this, &frmCueCard::flash);

    setTag(this, QStringLiteral("width=%1;height=%2").arg(kDesignWidth * 15).arg(kDesignHeight * 15));
    resize(kDesignWidth, kDesignHeight);
    // Gives the controls geometry before the first show.
    arrange();
}

void frmCueCard::startFlashing(bool on)
{
    if (on) {
        tmrFlash->start();
    } else {
        // Stopping resets the phase to off, so the next start's first timeout turns the highlight
        // on.
        tmrFlash->stop();
        m_flashOn = false;
        cmdDone->setStyleSheet(QString());
        chkDoNotShowThisTip->setStyleSheet(QString());
    }
}

void frmCueCard::flash()
{
    m_flashOn = !m_flashOn;
    // The flash swaps the button's colours, so it shows in every scheme.
    const DrawnPair ink = schemed(Qt::black, Qt::white);
    cmdDone->setStyleSheet(m_flashOn ? QStringLiteral("QPushButton { background: %1; color: %2; }")
                                           .arg(ink.text.name(), ink.background.name())
                                     : QString());
    // The check box gets a colour in both phases; only startFlashing(false) empties its style
    // sheet.
    chkDoNotShowThisTip->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }")
                                           .arg((m_flashOn ? schemedWarning(QColor(192, 0, 0)) : ink.text).name()));
}

void frmCueCard::arrange()
{
    const int m = 10;
    const int w = width();
    const int h = height();
    // The heading keeps at least 28 px even when its text is empty.
    const int headingHeight = std::max(28, lblHeading->heightForWidth(w - 2 * m));
    lblHeading->setGeometry(m, m, w - 2 * m, headingHeight);
    const int buttonHeight = std::max(30, cmdDone->sizeHint().height());
    const int choiceHeight = lblChoice->heightForWidth(w - 2 * m);
    const int doneWidth = std::max(90, cmdDone->sizeHint().width());
    const int noWidth = std::max(50, cmdDoNotShowAgain->sizeHint().width());
    // A narrow card gives the check box a row of its own rather than cut its caption.
    const int besideButtons = w - 4 * m - doneWidth - noWidth;
    const QSize box = chkDoNotShowThisTip->sizeHint();
    // A hidden box never claims a row.
    const bool ownRow = !chkDoNotShowThisTip->isHidden() && box.width() > besideButtons;
    const int boxRow = ownRow ? box.height() + m / 2 : 0;
    // Example at h 300 with no box row, buttons 30 and a 17 px choice line: band 77, content from
    // y 43 at 180 high, buttons at y 233, choice line at y 268.
    const int bottomBand = boxRow + buttonHeight + choiceHeight + 3 * m;
    const int contentTop = m + headingHeight + m / 2;
    lblContent->setGeometry(m, contentTop, w - 2 * m, std::max(20, h - contentTop - bottomBand));
    const int rowTop = h - bottomBand + m;
    const int buttonTop = rowTop + boxRow;
    if (ownRow)
        chkDoNotShowThisTip->setGeometry(m, rowTop, w - 2 * m, box.height());
    else
        chkDoNotShowThisTip->setGeometry(m, rowTop, std::max(10, besideButtons), buttonHeight);
    cmdDoNotShowAgain->setGeometry(w - m - doneWidth - m - noWidth, buttonTop, noWidth, buttonHeight);
    cmdDone->setGeometry(w - m - doneWidth, buttonTop, doneWidth, buttonHeight);
    lblChoice->setGeometry(m, buttonTop + buttonHeight + m / 2, w - 2 * m, choiceHeight);
}

void frmCueCard::showEvent(QShowEvent* event)
{
    // The check box may have been shown or hidden since the last resize.
    arrange();
    QDialog::showEvent(event);
}

void frmCueCard::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // FormResize runs before arrange because arrange reads size hints and heights that depend on
    // the fonts FormResize changes.
    try {
        FormResize(this, m_messages); // scales the content's font with the card
        arrange();
    } catch (const std::exception& e) {
        if (m_messages)
            m_messages->SysMsg(std::string("Error in CueCard_Form_Resize : ") + e.what() + ",,", kLog);
    }
}

void frmCueCard::keyPressEvent(QKeyEvent* event)
{
    // Alt combinations go to QDialog so the &-mnemonics on the box and buttons still work.
    if (event->modifiers() & Qt::AltModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Bare modifier keys are ignored so pressing one does not end the card.
    if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control || event->key() == Qt::Key_Meta) {
        event->ignore();
        return;
    }
    // Every other key, Enter and Escape included, ends the card the same way Close does.
    event->accept();
    emit doneRequested();
}

void frmCueCard::closeEvent(QCloseEvent* event)
{
    // While visible, the close is refused and left to the receiver; only a hidden card takes
    // QDialog's own close handling.
    if (isVisible()) {
        event->ignore();
        emit doneRequested();
        return;
    }
    QDialog::closeEvent(event);
}

void frmCueCard::reject()
{
    // Overriding reject stops QDialog from hiding the card by itself.
    emit doneRequested();
}

} // namespace tutor::ui
