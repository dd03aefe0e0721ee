/*
 * A raised panel that hides either the answer area or the cue area of the exercise screen, placed
 * from the cue area's box, the control below the answers and the form's width. showMemoryCover
 * stores where to cover and the texts, then places the cover, fits its message and shows it;
 * covering the cue area also emits recallStarted. While the cover is shown, event filters on the
 * form, the cue box and the control below re-place it whenever one of them moves or resizes. A
 * click on the message emits instructionsClicked.
 */
#include "ui/screens/MemoryCover.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>

#include "engine/MemoryTraining.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

MemoryCover::MemoryCover(QWidget* form, QWidget* displayBox, QWidget* below)
    : QFrame(form)
    , m_form(form)
    , m_displayBox(displayBox)
    , m_below(below)
    , m_caption(new QLabel(this))
    , m_message(new QLabel(this))
{
    setObjectName("pnlHideQuestion");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    const DrawnPair ink = schemed(Qt::black, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::Window, ink.background);
    p.setColor(QPalette::WindowText, ink.text);
    setPalette(p);

    m_caption->setObjectName("pnlHideQuestionCaption");
    m_caption->setAlignment(Qt::AlignCenter);
    QFont big = m_caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_caption->setFont(big);

    m_message->setObjectName("lblMsg");
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setWordWrap(true);
    QFont mid = m_message->font();
    mid.setPointSizeF(mid.pointSizeF() * 1.3);
    m_message->setFont(mid);
    m_message->setCursor(Qt::PointingHandCursor);
    m_message->installEventFilter(this);
    m_caption->installEventFilter(this); // its font follows the window

    // The screen's layout may move the cue area after the cover is placed.
    m_form->installEventFilter(this);
    m_displayBox->installEventFilter(this);
    if (m_below)
        m_below->installEventFilter(this);
    hide();
}

ScreenRect MemoryCover::cueAreaRect() const
{
    const QPoint topLeft = m_displayBox->mapTo(m_form, QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), m_displayBox->width(), m_displayBox->height()};
}

void MemoryCover::place()
{
    // The answers end at the top of the control below, in form coordinates; without one, at the
    // form contents' bottom + 1, since bottom() is the last pixel row.
    const int answerBottom =
        m_below ? m_below->mapTo(m_form, QPoint(0, 0)).y() : m_form->contentsRect().bottom() + 1;
    const ScreenRect cue = cueAreaRect();
    const int formWidth = m_form->contentsRect().width();
    ScreenRect r = MemoryTraining::coverRect(m_place, cue, answerBottom, formWidth);
    // A printed page may stand beside the answers rather than above them: then the cover
    // hides what is beside the page, or the page itself.
    const int cueRight = cue.left + cue.width;
    // Example: form 800 wide, cue from 20 and 400 wide, so cueRight = 420 < 600. The answer cover
    // becomes {421, cue.top, 379, answerBottom - cue.top}; the cue cover becomes {0, cue.top, 420,
    // cue.height}.
    if (cueRight < formWidth * 3 / 4) {
        if (m_place == MemoryCoverPlace::AnswerArea)
            r = {cueRight + 1, cue.top, std::max(0, formWidth - cueRight - 1), std::max(0, answerBottom - cue.top)};
        else
            r = {0, cue.top, cueRight, cue.height};
    }
    setGeometry(r.left, r.top, r.width, r.height);
    // Raised so it stays over its siblings on the form.
    raise();
}

void MemoryCover::showMemoryCover(MemoryCoverPlace where, const std::string& caption, const std::string& instructions)
{
    m_place = where;
    m_caption->setText(ui::toQString(caption));
    QString text = ui::toQString(instructions);
    // Reduced to bare newlines, so that fitMessage can strip the leading blank lines one '\n' at a
    // time.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_fullMessage = text;
    m_message->setText(text);
    // Placing comes before fitting, because fitting measures the text against the message label's
    // size.
    place();
    fitMessage();
    show();
    if (where == MemoryCoverPlace::CueArea)
        emit recallStarted();
}

bool MemoryCover::memoryCoverVisible() const
{
    // Tests the cover's own hidden flag, so this is true after show() even while the form itself
    // is not visible.
    return !isHidden();
}

int MemoryCover::memoryCoverTop() const
{
    // In form coordinates, since the form is the parent.
    return y();
}

bool MemoryCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease) {
        emit instructionsClicked();
        return true;
    }
    // Caption events end here, so the caption's own resizes never re-place the cover; only a font
    // change lays out the labels again.
    if (watched == m_caption) {
        if (event->type() == QEvent::FontChange)
            placeLabels();
        return QFrame::eventFilter(watched, event);
    }
    if (watched != m_message && !isHidden() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QFrame::eventFilter(watched, event);
}

void MemoryCover::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeLabels();
}

void MemoryCover::placeLabels()
{
    // Example: a 300-high cover with a caption hint of 30 gets a 42-high caption at y 4 and a
    // message at y 46 that is 250 high, leaving 4 pixels at the bottom.
    const int captionHeight = std::min(height(), m_caption->sizeHint().height() + 12);
    m_caption->setGeometry(4, 4, std::max(0, width() - 8), captionHeight);
    m_message->setGeometry(4, 4 + captionHeight, std::max(0, width() - 8), std::max(0, height() - captionHeight - 8));
    fitMessage();
}

void MemoryCover::fitMessage()
{
    // The empty lines before the instructions only move them down the cover. Where the cover
    // is short (a laptop's window, the smallest window) they go, so that "click here or press
    // the <Enter> ..." is never cut off at the window's edge.
    QString text = m_fullMessage;
    // Skipped when the full text already fits and is shown. Otherwise the full text goes back
    // first, so a cover that has grown gets its blank lines back; then leading newlines are
    // dropped until the text fits or none is left.
    if (m_message->heightForWidth(m_message->width()) > m_message->height() || m_message->text() != text) {
        m_message->setText(text);
        while (m_message->heightForWidth(m_message->width()) > m_message->height() && text.startsWith(QLatin1Char('\n'))) {
            text.remove(0, 1);
            m_message->setText(text);
        }
    }
}

} // namespace tutor::ui
