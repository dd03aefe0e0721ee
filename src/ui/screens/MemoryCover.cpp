#include "ui/screens/MemoryCover.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "ui/platform/TextCodec.h"

namespace tutor {

MemoryCover::MemoryCover(QWidget* form, QWidget* displayBox, QWidget* userMessage)
    : QFrame(form)
    , m_form(form)
    , m_displayBox(displayBox)
    , m_userMessage(userMessage)
    , m_caption(new QLabel(this))
    , m_message(new QLabel(this))
{
    setObjectName("pnlHideQuestion");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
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
    hide();
}

ScreenRect MemoryCover::cueAreaRect() const
{
    const QPoint topLeft = m_displayBox->mapTo(m_form, QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), m_displayBox->width(), m_displayBox->height()};
}

int MemoryCover::userMessageTop() const
{
    return m_userMessage->mapTo(m_form, QPoint(0, 0)).y();
}

int MemoryCover::innerWidth() const
{
    return m_form->contentsRect().width();
}

void MemoryCover::showMemoryCover(const ScreenRect& where, const std::string& caption, const std::string& instructions)
{
    setGeometry(where.left, where.top, where.width, where.height);
    m_caption->setText(ui::toQString(caption));
    QString text = ui::toQString(instructions);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_message->setText(text);
    raise();
    show();
}

bool MemoryCover::memoryCoverVisible() const
{
    return !isHidden();
}

int MemoryCover::memoryCoverTop() const
{
    return y();
}

bool MemoryCover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease) {
        emit instructionsClicked();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void MemoryCover::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int captionHeight = std::min(height(), m_caption->sizeHint().height() + 12);
    m_caption->setGeometry(4, 4, std::max(0, width() - 8), captionHeight);
    m_message->setGeometry(4, 4 + captionHeight, std::max(0, width() - 8), std::max(0, height() - captionHeight - 8));
}

} // namespace tutor
