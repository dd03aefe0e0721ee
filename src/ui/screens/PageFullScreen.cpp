/*
 * Shows a cue picture full screen in a modal dialog: a PageView fills it above a bar of Larger,
 * Smaller and Back buttons. The two zoom buttons step the view's zoom by a factor of 1.25, and
 * Back rejects the dialog. showPicture sets the picture and its starting zoom, takes the whole
 * screen, then hands the view the keyboard.
 */
#include "ui/screens/PageFullScreen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/screens/PageView.h"

namespace tutor::ui {

PageFullScreen::PageFullScreen(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("PageFullScreen");
    setWindowTitle("Page");
    setModal(true);
    setStyleSheet("QDialog#PageFullScreen { background: white; }"
                  "QPushButton { padding: 8px 18px; min-height: 44px; }"
                  "QPushButton:focus { border: 3px solid #0000c8; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    m_view = new PageView(this);
    m_view->setObjectName("pnlFullPage");
    // Whole screen: a small picture may grow further than in its place on the exercise screen.
    m_view->setMaximumFitScale(4.0);
    m_view->setFreeZoom(true);
    column->addWidget(m_view, 1);
    auto* bar = new QHBoxLayout;
    auto* larger = new QPushButton("Larger (+)", this);
    larger->setObjectName("cmdLarger");
    auto* smaller = new QPushButton("Smaller (-)", this);
    smaller->setObjectName("cmdSmaller");
    m_close = new QPushButton("Back to the lesson (Esc)", this);
    m_close->setObjectName("cmdBack");
    QFont big = font();
    big.setPointSizeF(18);
    for (QPushButton* b : {larger, smaller, m_close}) {
        b->setFont(big);
        // With no auto-default button, Enter pressed in the dialog presses none of these.
        b->setAutoDefault(false);
    }
    bar->addWidget(larger);
    bar->addWidget(smaller);
    bar->addStretch();
    bar->addWidget(m_close);
    column->addLayout(bar);
    // PageView clamps zoom to 1..4: from 3.2, Larger gives 4.0, not 4.0 times 1.25; from 1.0,
    // Smaller stays at 1.0.
    connect(larger, &QPushButton::clicked, this, [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    connect(smaller, &QPushButton::clicked, this, [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void PageFullScreen::showPicture(const QImage& picture, double zoom)
{
    // Without a window manager a full-screen request does nothing: take the screen anyway.
    if (const QScreen* display = screen())
        setGeometry(display->geometry());
    // The picture first, at the view's old zoom and scrolled to its top left; setZoom then refits
    // it, unless the zoom is unchanged.
    m_view->setPicture(picture);
    m_view->setZoom(zoom);
    showFullScreen();
    raise();
    activateWindow();
    // The view's +, -, 0 and arrow keys work at once, without a click first.
    m_view->setFocus();
}

} // namespace tutor::ui
