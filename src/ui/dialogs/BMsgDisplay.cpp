/*
 * Builds and shows the program's single message box from a message text and an option string.
 * Bmsg_Display has MessageBoxOptions read the options against the screen size in twips and then
 * fills the frmBMsg that form() creates on first use. It fits the message font to the screen, lays
 * out the picture, label and buttons in pixels, and lets placeMessageBox decide where the framed
 * window goes. The form is kept between calls and each call resets its result, so result() reports
 * the latest box, or 0 before any box exists. Exceptions are logged through SystemMessages, and
 * the current result is returned.
 */
#include "ui/dialogs/BMsgDisplay.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>

#include "app/SystemMessages.h"
#include "layout/MessageBoxOptions.h"
#include "layout/Twips.h"
#include "ui/dialogs/frmBMsg.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

using ui::toQString;
using ui::toDisplayText;

namespace {

// Uses the primary screen when there is no parent or the parent has no screen, and a fixed
// 1280x1024 rectangle when no screen can be found at all.
QRect screenRect(QWidget* parent)
{
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
}

// Adds a half before truncating, so a non-negative 22.6 pixels becomes 23 and 22.4 becomes 22.
int px(double twips)
{
    return static_cast<int>(twipsToPixels(twips) + 0.5);
}

} // namespace

BMsgDisplay::BMsgDisplay(SystemMessages& messages, QWidget* parent)
    : m_messages(messages)
    , m_parent(parent)
{
}

BMsgDisplay::~BMsgDisplay()
{
    // data() is null when Qt has already destroyed the form along with its parent, and deleting
    // null does nothing.
    delete m_form.data();
}

frmBMsg* BMsgDisplay::form()
{
    // Made with the parent given at construction and reused by every later call. Widgets keep what
    // the previous box set unless this call sets them again.
    if (!m_form)
        m_form = new frmBMsg(m_parent);
    return m_form;
}

int BMsgDisplay::result() const
{
    // With no form there has been no box, so the answer is "none".
    return m_form ? m_form->result() : 0;
}

std::int16_t BMsgDisplay::Bmsg_Display(const std::string& message, const std::string& options, const std::string& title,
                                       double leastPoints)
{
    try {
        frmBMsg* f = form();
        // Without this reset, a non-modal call would return the button pressed in the previous
        // box.
        f->resetResult();
        const QRect screen = screenRect(m_parent);
        // The lambda gives the option reader a way to check that an image path is an existing
        // file, so a missing file can be logged here as a warning.
        const MessageBoxOptions o = MessageBoxOptions::read(
            message, options, pixelsToTwips(screen.width()), pixelsToTwips(screen.height()),
            [](const std::string& path) { return QFileInfo(toQString(path)).isFile(); });
        if (o.imageMissing)
            m_messages.SysMsg("Warning in Bmsg_Display : image file not found: " + o.imageAsked, kLog);

        // Clears any countdown left by an earlier box. The interval changes only when this box
        // expires, and the timer starts only after layout and placement.
        f->tmrCloseForm->stop();
        if (o.expirationSeconds > 0)
            f->tmrCloseForm->setInterval(o.expirationSeconds * 1000);

        f->lblMsg->setText(toDisplayText(o.message));
        f->setWindowTitle(toQString(title));

        f->cmdOK->setText(toQString(o.okCaption));
        f->cmdOK->setVisible(o.okVisible);
        f->cmdCancel->setText(toQString(o.cancelCaption));
        f->cmdCancel->setVisible(o.cancelVisible);
        // A caption wider than the minimum gets room for its text in the present font.
        const int okWidth = std::max(px(o.okWidth), f->cmdOK->sizeHint().width());
        // Cancel's floor is always the minimum width. OK's floor comes from its option width.
        const int cancelWidth = std::max(px(MessageBoxOptions::kButtonMinWidth), f->cmdCancel->sizeHint().width());
        // Buttons are at least 30 pixels high even when the style suggests less.
        const int buttonHeight = std::max(30, f->cmdOK->sizeHint().height());

        QFont font = f->lblMsg->font();
        // The message is never smaller than the screen behind it. With leastPoints 14 and a
        // smaller design size, 14 points is used.
        font.setPointSizeF(std::max(leastPoints, o.veryLargeFont ? MessageBoxOptions::kVeryLargeFontPoints
                                                                  : frmBMsg::kDesignFontPoints));
        f->lblMsg->setFont(font);

        int imageWidth = 0;
        int imageHeight = 0;
        if (!o.image.empty()) {
            QPixmap picture(toQString(o.image));
            if (!picture.isNull()) {
                f->Image1->setPixmap(picture);
                // The picture area adds kMargin on each side of the picture, and the label starts
                // after it.
                imageWidth = picture.width() + 2 * frmBMsg::kMargin;
                imageHeight = picture.height() + 2 * frmBMsg::kMargin;
                f->Image1->setGeometry(0, 0, imageWidth, imageHeight);
                f->Image1->show();
            } else {
                f->Image1->hide();
            }
        } else {
            f->Image1->hide();
        }

        // imageWidth stays 0 when no image is asked for or the file does not load. The label then
        // starts at the margin.
        const int labelLeft = imageWidth > 0 ? imageWidth : frmBMsg::kMargin;
        const int labelWidth = frmBMsg::kDesignLabelWidth;
        double h = 0;
        // Each trial size is set on the label, which is then measured at the fixed label width
        // plus a margin, in twips. fitMessageFont returns the size to use and leaves the message
        // height in h.
        const double points = fitMessageFont(
            font.pointSizeF(), screen.height(),
            [&](double size) {
                QFont trial = f->lblMsg->font();
                trial.setPointSizeF(size);
                f->lblMsg->setFont(trial);
                return pixelsToTwips(f->lblMsg->heightForWidth(labelWidth) + frmBMsg::kMargin);
            },
            h);
        // The trial lambda leaves the label in the last size it tried, so the chosen size is set
        // again.
        font.setPointSizeF(points);
        f->lblMsg->setFont(font);

        const int messageHeight = px(h);
        const int formWidth = labelLeft + labelWidth + frmBMsg::kMargin;
        const int formHeight = px(messageBoxFormHeight(h, pixelsToTwips(imageHeight)));
        f->setFixedSize(formWidth, formHeight);
        f->lblMsg->setGeometry(labelLeft, frmBMsg::kMargin, labelWidth, messageHeight - frmBMsg::kMargin);

        const int buttonTop = px(messageBoxButtonTop(h, pixelsToTwips(formHeight), pixelsToTwips(buttonHeight)));
        const int gap = 16;
        // Centres the visible buttons as one group. OK 100, Cancel 90 and the 16-pixel gap make
        // 206, so in a 400-pixel form x starts at 97.
        const int total = (o.okVisible ? okWidth : 0) + (o.cancelVisible ? cancelWidth : 0) +
                          (o.okVisible && o.cancelVisible ? gap : 0);
        int x = (formWidth - total) / 2;
        if (o.okVisible) {
            f->cmdOK->setGeometry(x, buttonTop, okWidth, buttonHeight);
            x += okWidth + gap;
        }
        if (o.cancelVisible)
            f->cmdCancel->setGeometry(x, buttonTop, cancelWidth, buttonHeight);
        // Image2 is a 6-pixel strip across the bottom edge of the form.
        f->Image2->setGeometry(0, formHeight - 6, formWidth, 6);

        const QRect frame = f->frameGeometry();
        // The window manager's frame counts toward placement. It is treated as zero while unknown
        // or smaller than the client area.
        const int frameExtraW = frame.width() - f->width() > 0 ? frame.width() - f->width() : 0;
        const int frameExtraH = frame.height() - f->height() > 0 ? frame.height() - f->height() : 0;
        const BoxPosition pos = placeMessageBox(o.top, o.left, pixelsToTwips(formWidth + frameExtraW),
                                                pixelsToTwips(formHeight + frameExtraH), pixelsToTwips(screen.width()),
                                                pixelsToTwips(screen.height()));
        // placeMessageBox works relative to the screen, so the screen's origin is added for
        // multi-monitor layouts.
        f->move(screen.x() + px(pos.left), screen.y() + px(pos.top));

        if (o.expirationSeconds > 0)
            f->tmrCloseForm->start();
        if (o.modal) {
            f->setModal(true);
            // exec blocks until a button, the close box or the timer ends the box.
            f->exec();
            return static_cast<std::int16_t>(f->result());
        }
        f->setModal(false);
        f->show();
        f->raise();
        f->activateWindow();
        f->update();
        // The result was reset above, so this is normally 0. The buttons set the real result
        // later.
        return static_cast<std::int16_t>(f->result());
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in Bmsg_Display : ") + e.what() + ",,", kLog);
        // Returns whatever the form holds, or 0 when it was never created.
        return static_cast<std::int16_t>(result());
    }
}

} // namespace tutor::ui
