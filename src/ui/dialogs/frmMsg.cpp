#include "ui/dialogs/frmMsg.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <exception>

#include "app/SystemMessages.h"
#include "sound/SoundSink.h"
#include "layout/ClearPlacement.h"
#include "layout/ResponseBoxRules.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/AccessibleRoles.h"

// The built-in feedback pictures live in the screens' static library.
static void initFeedbackPictures()
{
    Q_INIT_RESOURCE(feedback_pictures);
}

namespace tutor::ui {

using ui::toQString;
using ui::fromQString;
using ui::toDisplayText;

namespace {

// A lesson folder without its own feedback pictures gets the program's.
QPixmap builtInPicture(const QString& file, const QSize& size)
{
    const QString stem = QFileInfo(file).completeBaseName();
    QSvgRenderer svg(QStringLiteral(":/dialogs/feedback/%1.svg").arg(stem));
    if (!svg.isValid())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    svg.render(&painter);
    return picture;
}

constexpr int kWidth = 560;
constexpr int kHeight = 250;
constexpr int kPictureSize = 112;
constexpr int kNarrowWidth = 480; // narrower, the picture goes above the message
constexpr int kGrowPauseMs = 6;
constexpr int kFrameSettleMs = 150; // how long a window manager takes to frame a new window

} // namespace

frmMsg::frmMsg(SystemMessages& messages, SoundSink* sound, std::string dataDir, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_sound(sound)
    , m_dataDir(std::move(dataDir))
{
    initFeedbackPictures();
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Tutor Feedback"));
    markAsAlert(this);
    setFixedSize(kWidth, kHeight);

    m_pictureRect = QRect(16, (kHeight - kPictureSize) / 2 - 20, kPictureSize, kPictureSize);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setGeometry(m_pictureRect);
    Image1->hide();

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setTextFormat(Qt::PlainText);


    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    arrange(kWidth);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    tmrSoundEffect = new QTimer(this);
    tmrSoundEffect->setObjectName(QStringLiteral("tmrSoundEffect"));
    tmrSoundEffect->setInterval(100);
    tmrSoundEffect->setSingleShot(true);
    tmrCloseForm = new QTimer(this);
    tmrCloseForm->setObjectName(QStringLiteral("tmrCloseForm"));
    tmrCloseForm->setInterval(2000);

    connect(Timer1, &QTimer::timeout, this, [this] {
        try {
            requestClose();
        } catch (const std::exception& e) {
            m_messages.SysMsg(std::string("Error in frmResponseTimer1 : ") + e.what() + ",,", kLog);
        }
    });
    connect(tmrSoundEffect, &QTimer::timeout, this, [this] {
        try {
            tmrSoundEffect_Timer();
        } catch (const std::exception& e) {
            m_animating = false;
            m_messages.SysMsg(std::string("Error in tmrSoundEffect_Timer : ") + e.what() + ",,", kLog);
        }
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { requestClose(); });
}

void frmMsg::arrange(int width)
{
    m_width = width;
    // The screen the box opens over may give buttons a taller style, and the message its
    // largest font: the box grows to hold both, so OK is never cut off.
    constexpr int kMargin = 12;
    constexpr int kBottomMargin = 18;
    cmdOK->ensurePolished();
    const QSize ok = cmdOK->sizeHint().expandedTo(cmdOK->minimumSize()).expandedTo(QSize(110, 38));
    const QScreen* screen =
        parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 1024;
    const int rest = kMargin + kMargin + ok.height() + kBottomMargin;
    if (width < kNarrowWidth) {
        // Narrow (beside a page): the picture above the message, which gets the whole width.
        m_pictureRect = QRect((width - kPictureSize) / 2, kMargin, kPictureSize, kPictureSize);
        const int labelTop = m_pictureRect.bottom() + kMargin;
        const int labelWidth = width - 2 * kMargin;
        const int labelHeight = std::clamp(lblMsg->heightForWidth(labelWidth), lblMsg->fontMetrics().height(),
                                           std::max(80, screenHeight * 3 / 4 - rest - labelTop));
        const int height = labelTop + labelHeight + rest;
        setFixedSize(width, height);
        lblMsg->setGeometry(kMargin, labelTop, labelWidth, labelHeight);
        cmdOK->setGeometry((width - ok.width()) / 2, height - kBottomMargin - ok.height(), ok.width(), ok.height());
        return;
    }
    m_pictureRect = QRect(16, (kHeight - kPictureSize) / 2 - 20, kPictureSize, kPictureSize);
    const int labelLeft = m_pictureRect.right() + kMargin;
    const int labelWidth = width - labelLeft - 16;
    const int designLabelHeight = kHeight - 80;
    const int labelHeight = std::clamp(lblMsg->heightForWidth(labelWidth), designLabelHeight,
                                       std::max(designLabelHeight, screenHeight * 3 / 4 - rest));
    const int height = std::max(kHeight, labelHeight + rest);
    setFixedSize(width, height);
    lblMsg->setGeometry(labelLeft, kMargin, labelWidth, labelHeight);
    cmdOK->setGeometry((width - ok.width()) / 2, height - kBottomMargin - ok.height(), ok.width(), ok.height());
}

void frmMsg::placeOnScreen()
{
    if (m_guide) {
        const ResponseBoxGuide guide = m_guide();
        if (guide.screen.isValid()) {
            auto rects = [](const std::vector<QRect>& from, std::vector<PictureRect>& to) {
                for (const QRect& r : from)
                    if (r.isValid())
                        to.push_back({r.x(), r.y(), r.width(), r.height()});
            };
            std::vector<PictureRect> keepClear;
            rects(guide.keepClear, keepClear);
            std::vector<PictureRect> everything = keepClear;
            rects(guide.rather, everything);
            const PictureRect area{guide.screen.x(), guide.screen.y(), guide.screen.width(), guide.screen.height()};
            // The frame a window manager adds is part of what must fit. Until the box has been
            // shown its own is unknown: the exercise screen's is the best guess.
            QSize frame = frameGeometry().size() - size();
            if (frame.isEmpty() && parentWidget())
                frame = parentWidget()->window()->frameGeometry().size() - parentWidget()->window()->size();
            // Still unknown under a window manager: where the frame will go is a guess too, so
            // what must stay clear gets a title bar's room all round.
            if (frame.width() <= 0 && frame.height() <= 0 && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                const int bar = fontMetrics().height() + 8;
                for (std::vector<PictureRect>* rs : {&keepClear, &everything})
                    for (PictureRect& r : *rs)
                        r = {r.left - bar / 4, r.top - bar, r.width + bar / 2, r.height + 2 * bar};
            }

            const int full = std::min(m_width, guide.screen.width());
            // Narrower boxes (the text wraps) fit beside a page or a short cue.
            int longestWord = 0;
            for (const QString& word : lblMsg->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                longestWord = std::max(longestWord, lblMsg->fontMetrics().horizontalAdvance(word));
            // Clear of everything when there is room; else clear of what it must never cover.
            for (const std::vector<PictureRect>* clear : {&everything, &keepClear}) {
                if (clear == &keepClear && everything.size() == keepClear.size())
                    break;
                for (int width = full; width >= std::min(full, 240); width -= 40) {
                    arrange(width);
                    if (lblMsg->width() < longestWord)
                        break; // narrower would break a word

                    const int w = width + std::max(0, frame.width());
                    const int h = height() + std::max(0, frame.height());
                    const auto place = placeResponseBox(area, w, h, *clear, guide.screen.x() + (guide.screen.width() - w) / 2,
                                                        guide.screen.y() + (guide.screen.height() - h) / 8);
                    if (place) {
                        // move() places the frame's top-left corner.
                        move(place->left, place->top);
                        return;
                    }
                }
            }
            // Nowhere clear: the design width where it covers the least of what it must not.
            arrange(full);
            const int w = width() + std::max(0, frame.width());
            const int h = height() + std::max(0, frame.height());
            std::vector<PixelRect> mustNot;
            for (const PictureRect& r : keepClear)
                mustNot.push_back({r.left, r.top, r.width, r.height});
            const PixelRect least = placeLeastCovering(
                {guide.screen.x() + (guide.screen.width() - w) / 2, guide.screen.y() + std::max(0, (guide.screen.height() - h) / 8), w, h},
                {area.left, area.top, area.width, area.height}, mustNot);
            move(least.x, least.y);
            return;
        }
    }
    QScreen* screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 8);
}

void frmMsg::showResponse(const std::string& message, int displayMs, std::optional<SoundEvent> soundEvent)
{
    Timer1->stop();
    Timer1->setInterval(std::max(1, displayMs));
    Timer1->start();
    QFont font = lblMsg->font();
    double points = responseFontSize(message.size());
    int width = kWidth;
    if (m_guide) {
        // Never smaller than the screen's own text nor the answers it speaks about, and as much
        // larger as the screen's fonts have grown.
        const ResponseBoxGuide guide = m_guide();
        points = std::max({points * guide.growth, guide.screenText.pointSizeF(), guide.answerPoints});
        cmdOK->setFont(guide.screenText);
        width = static_cast<int>(kWidth * std::max(1.0, guide.growth));
    }
    font.setPointSizeF(points);
    lblMsg->setFont(font);
    lblMsg->setText(toDisplayText(message));
    setAccessibleDescription(lblMsg->text());
    arrange(width);
    if (isVisible())
        placeOnScreen();
    m_soundEvent = soundEvent;
    tmrSoundEffect->start();
    if (!isVisible()) {
        placeOnScreen();
        setModal(true);
        exec();
    }
}

void frmMsg::tmrSoundEffect_Timer()
{
    const std::optional<SoundEvent> event = m_soundEvent;
    const ResponsePicture picture = responsePicture(event, m_rightVariant ? m_rightVariant() : 1);
    if (picture.ok == OkButton::Hide)
        cmdOK->hide();
    else if (picture.ok == OkButton::Show)
        cmdOK->show();
    if (picture.file.empty())
        Image1->hide();

    QPointer<frmMsg> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return;
    if (m_sound && event)
        m_sound->MakeSound(*event);
    if (!alive)
        return;
    tmrSoundEffect->stop();
    if (!picture.file.empty())
        growPicture(toQString(m_dataDir + picture.file));
}

void frmMsg::growPicture(const QString& file)
{
    QPixmap pixmap(file);
    if (pixmap.isNull())
        pixmap = builtInPicture(file, m_pictureRect.size());
    if (pixmap.isNull()) {
        m_messages.SysMsg("Warning in tmrSoundEffect_Timer : picture not found: " + fromQString(file), kLog);
        Image1->hide();
        return;
    }
    Image1->setPixmap(pixmap);
    Image1->show();
    const std::vector<PictureRect> steps =
        pictureGrowSteps({m_pictureRect.x(), m_pictureRect.y(), m_pictureRect.width(), m_pictureRect.height()});
    QPointer<frmMsg> alive(this);
    m_animating = true;
    int n = 0;
    for (const PictureRect& r : steps) {
        Image1->setGeometry(r.left, r.top, r.width, r.height);
        Image1->repaint();
        QEventLoop pause;
        QTimer::singleShot(kGrowPauseMs, &pause, &QEventLoop::quit);
        pause.exec();
        if (!alive)
            return;
        emit pictureStep(++n);
        if (!alive)
            return;
    }
    m_animating = false;
}

bool frmMsg::requestClose()
{
    if (m_animating)
        return false;
    Timer1->stop();
    tmrSoundEffect->stop();
    tmrCloseForm->stop();
    done(QDialog::Accepted);
    return true;
}

void frmMsg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept(); // consumed, whatever happens
        requestClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmMsg::reject()
{
    // Escape and the window's close button follow the same rule as OK.
    requestClose();
}

void frmMsg::closeEvent(QCloseEvent* event)
{
    if (m_animating) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmMsg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Place it again with the frame counted once the window manager has put one round it,
    // which it does a moment after the window shows.
    if (m_guide) {
        placeOnScreen();
        QTimer::singleShot(kFrameSettleMs, this, [this] {
            if (isVisible() && frameGeometry().size() != size())
                placeOnScreen();
        });
    }
}

void frmMsg::hideEvent(QHideEvent* event)
{
    Timer1->stop();
    tmrSoundEffect->stop();
    Image1->clear();
    Image1->hide();
    QDialog::hideEvent(event);
}

} // namespace tutor::ui

