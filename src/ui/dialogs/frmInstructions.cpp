/*
 * Shows the instructions for a lesson in an always-on-top dialog. The constructor lays its
 * controls out on a 960 x 768 design, then load sizes the dialog to three quarters of the screen,
 * centres it and sets the check box from the caller's option. The check box writes straight back
 * to that option through a reference. Every show calls activate, which rebuilds the text from the
 * inputs given by setInputs, recentres the window and focuses Done. Keys other than modifiers and
 * H accept the dialog.
 */
#include "ui/dialogs/frmInstructions.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <exception>

#include "app/SystemMessages.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/platform/LayoutFormResize.h"
#include "ui/platform/TagText.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

using ui::toDisplayText;

namespace {
// Drawn at 960 x 768, three quarters of a 1280 x 1024 screen.
constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 768;

// Uses the widget's screen, then the primary screen, then a fixed 1280 x 1024 area when neither
// exists.
QRect screenRect(const QWidget* w)
{
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1280, 1024);
}
} // namespace

// messages and displayInstructions are held by reference, so both must outlive the dialog.
frmInstructions::frmInstructions(SystemMessages& messages, bool& displayInstructions, std::function<void()> help,
                                 Tooltips* hints, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_messages(messages)
    , m_displayInstructions(displayInstructions)
    , m_help(std::move(help))
{
    setObjectName(QStringLiteral("frmInstructions"));
    setWindowTitle(QStringLiteral("Instructions"));
    setTag(this, QStringLiteral("width=%1;height=%2").arg(kDesignWidth * 15).arg(kDesignHeight * 15));
    resize(kDesignWidth, kDesignHeight);

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblInstructions->setTextFormat(Qt::PlainText);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f = lblInstructions->font();
    f.setPointSizeF(13);
    lblInstructions->setFont(f);
    // Positions and sizes here are in the 960 x 768 design coordinates.
    lblInstructions->setGeometry(30, 24, 900, 620);

    chk3dDisplayInstructions = new QCheckBox(QStringLiteral("&Show these instructions before every lesson"), this);
    chk3dDisplayInstructions->setObjectName(QStringLiteral("chk3dDisplayInstructions"));
    chk3dDisplayInstructions->setGeometry(30, 680, 520, 36);
    QFont cf = chk3dDisplayInstructions->font();
    cf.setPointSizeF(12);
    chk3dDisplayInstructions->setFont(cf);

    Cmd3dToolBar[0] = new QPushButton(QStringLiteral("&Done"), this);
    Cmd3dToolBar[0]->setObjectName(QStringLiteral("Cmd3dToolBar0"));
    Cmd3dToolBar[0]->setGeometry(660, 672, 130, 48);
    Cmd3dToolBar[0]->setDefault(true);
    Cmd3dToolBar[1] = new QPushButton(QStringLiteral("&Help"), this);
    Cmd3dToolBar[1]->setObjectName(QStringLiteral("Cmd3dToolBar1"));
    Cmd3dToolBar[1]->setGeometry(805, 672, 130, 48);
    Cmd3dToolBar[1]->setAutoDefault(false);
    for (QPushButton* b : Cmd3dToolBar) {
        QFont bf = b->font();
        bf.setPointSizeF(12);
        b->setFont(bf);
    }
    if (hints) {
        setHoverHint(Cmd3dToolBar[0], QStringLiteral("Done"), hints);
        setHoverHint(Cmd3dToolBar[1], QStringLiteral("Click here for more help"), hints);
    }

    // The option changes the moment the box is toggled, not only when Done is pressed.
    connect(chk3dDisplayInstructions, &QCheckBox::toggled, this, [this](bool on) { m_displayInstructions = on; });
    connect(Cmd3dToolBar[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(Cmd3dToolBar[1], &QPushButton::clicked, this, [this] {
        if (m_help)
            m_help();
    });
    // load runs after the connection, so its setChecked passes through the toggled handler, which
    // writes back the same value.
    load();
}

void frmInstructions::load()
{
    try {
        const QRect s = screenRect(this);
        // On a 1920 x 1080 screen this asks for 1440 x 810.
        resize(s.width() * 3 / 4, s.height() * 3 / 4);
        FormResize(this, &m_messages);
        // A quarter of the height split in two puts the top an eighth down, which vertically
        // centres a three-quarter-high window: 1080 * 0.125 = 135 = (1080 - 810) / 2.
        move(s.x() + (s.width() - width()) / 2, s.y() + static_cast<int>(s.height() * 0.25 / 2));
        chk3dDisplayInstructions->setChecked(m_displayInstructions);
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in Finstruc_Load_err : ") + e.what() + ",,", kLog);
    }
}

void frmInstructions::activate()
{
    try {
        // The text is rebuilt on every activation, so setInputs must be called before the dialog
        // is shown.
        lblInstructions->setText(toDisplayText(instructionText(m_inputs)));
        const QRect s = screenRect(this);
        const QRect frame = frameGeometry();
        // Recentred on the frame geometry, which counts the window frame once the dialog is on
        // screen.
        move(s.x() + (s.width() - frame.width()) / 2, s.y() + (s.height() - frame.height()) / 2);
        Cmd3dToolBar[0]->setFocus();
    } catch (const std::exception& e) {
        m_messages.SysMsg(std::string("Error in Form_Activate : ") + e.what() + ",,", kLog);
    }
}

void frmInstructions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

void frmInstructions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize(this, &m_messages);
}

void frmInstructions::keyPressEvent(QKeyEvent* event)
{
    // Alt combinations and bare modifiers reach QDialog so the &-mnemonics on Show, Done and Help
    // work.
    if (event->modifiers() & Qt::AltModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
        QDialog::keyPressEvent(event);
        return;
    // H opens help and leaves the dialog open.
    case Qt::Key_H:
        event->accept();
        if (m_help)
            m_help();
        return;
    // Any other key, Escape included, closes the dialog as accepted.
    default:
        event->accept();
        accept();
    }
}

} // namespace tutor::ui
