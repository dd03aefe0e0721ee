/*
 * Shows a centred start-up window with the product title and a status line, coloured through the
 * active scheme, and closes it when a single-shot timer fires. startUnloadTimer arms the timer. On
 * timeout the window runs the unload hook, marks the close as the program's own and calls close().
 * closeEvent always accepts, and runs the user-close callback only when that mark is not set, that
 * is, for a close that did not come from the timer.
 */
#include "ui/screens/frmSplash.h"

#include <algorithm>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

frmSplash::frmSplash(const QString& productTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(productTitle);
    setObjectName(QStringLiteral("frmSplash"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    const DrawnPair ink = schemed(Qt::black, Qt::white);
    pal.setColor(QPalette::Window, ink.background);
    pal.setColor(QPalette::WindowText, ink.text);
    setPalette(pal);

    auto* title = new QLabel(productTitle, this);
    title->setObjectName(QStringLiteral("lblProductTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    QFont statusFont = m_status->font();
    statusFont.setPointSize(18);
    m_status->setFont(statusFont);
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::WindowText, schemedText(QColor(0, 0, 255)));
    m_status->setPalette(statusPalette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(24);
    layout->addWidget(m_status);
    layout->addStretch();

    resize(640, 360);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // rect().center() is relative to the window, so subtracting it from the centre of the
        // screen's free area gives the top-left corner that centres the 640x360 window.
        move(area.center() - rect().center());
    }

    m_tmrUnload = new QTimer(this);
    m_tmrUnload->setSingleShot(true);
    connect(m_tmrUnload, &QTimer::timeout, this, [this] {
        if (m_onUnload)
            m_onUnload();
        m_closingByProgram = true;
        close();
    });
}

void frmSplash::setStatus(const QString& text)
{
    m_status->setText(text);
}

void frmSplash::startUnloadTimer(int ms)
{
    // A negative delay is treated as 0, which fires on the next pass of the event loop. Calling
    // this again restarts the timer from the new delay.
    m_tmrUnload->start(std::max(ms, 0));
}

void frmSplash::closeEvent(QCloseEvent* event)
{
    event->accept();
    // When the timer closes the window, m_closingByProgram is already true, so the user-close
    // callback is skipped.
    if (!m_closingByProgram && m_onUserClose)
        m_onUserClose();
}

} // namespace tutor::ui
