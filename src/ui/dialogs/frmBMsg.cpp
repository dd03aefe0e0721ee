/*
 * Builds the "User Message" box's widgets and sets its result. OK and Cancel store 1 or 2 in
 * m_result and close with the same code. The close timer, and Escape when Cancel is hidden, close
 * with 0 and leave m_result untouched, so it reads 0 only after resetResult. When the box is
 * shown, focus goes to whichever button is visible.
 */
#include "ui/dialogs/frmBMsg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace tutor::ui {

frmBMsg::frmBMsg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBMsg"));
    setWindowTitle(QStringLiteral("User Message"));
    QFont designFont = font();
    designFont.setPointSizeF(kDesignFontPoints);
    // The 12-point design font is set on the dialog, so every child without its own font uses it.
    setFont(designFont);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so the message is never taken as markup; it can be selected with the mouse for
    // copying.
    lblMsg->setTextFormat(Qt::PlainText);
    lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->hide();

    // A calm band along the bottom edge.
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // A 64x6 gradient that setScaledContents stretches to whatever size the label is given.
    QPixmap band(64, 6);
    {
        QPainter p(&band);
        QLinearGradient g(0, 0, 64, 0);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(120, 180, 220));
        p.fillRect(band.rect(), g);
    }
    Image2->setPixmap(band);
    Image2->setScaledContents(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    soundType = new QLabel(this);
    soundType->setObjectName(QStringLiteral("soundType"));
    soundType->hide();

    tmrCloseForm = new QTimer(this);
    tmrCloseForm->setObjectName(QStringLiteral("tmrCloseForm"));
    // Single-shot and with no interval set here, so it only fires if it is given one and started.
    tmrCloseForm->setSingleShot(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmBMsg::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBMsg::cmdCancel_Click);
    connect(tmrCloseForm, &QTimer::timeout, this, [this] { done(0); });
    // Stopping the timer whenever the box finishes keeps a late expiry from closing it again.
    connect(this, &QDialog::finished, tmrCloseForm, &QTimer::stop);
}

void frmBMsg::cmdOK_Click()
{
    m_result = 1;
    done(1);
}

void frmBMsg::cmdCancel_Click()
{
    m_result = 2;
    done(2);
}

void frmBMsg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to OK if it is shown, otherwise to Cancel, so Enter or Space answers the button
    // that is there.
    if (cmdOK->isVisible())
        cmdOK->setFocus();
    else if (cmdCancel->isVisible())
        cmdCancel->setFocus();
}

void frmBMsg::keyPressEvent(QKeyEvent* event)
{
    // Escape answers Cancel when it is offered, otherwise just closes the box.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cmdCancel->isVisible())
            cmdCancel_Click();
        else
            done(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tutor::ui
