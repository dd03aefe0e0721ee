/*
 * A dialog shown after a failed sound test that offers four ways on: adjust the volume, test
 * again, get help, or carry on without sound. Each button forwards to the SoundTest the dialog
 * holds by reference. The dialog closes itself only after "Continue without sound", or after a
 * retest that reports success. showModal builds the dialog on the stack and runs it to completion.
 * showEvent centres the dialog on the screen's available area each time it is shown.
 */
#include "ui/dialogs/frmSndVol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "sound/SoundTest.h"

namespace tutor::ui {

// The SoundTest is held by reference, so it must outlive the dialog.
frmSndVol::frmSndVol(SoundTest& test, QWidget* parent)
    : QDialog(parent)
    , m_test(test)
{
    setWindowTitle(QStringLiteral("Retest Sound?"));
    auto* title = new QLabel(QStringLiteral("Adjust Volume and try testing the sound again."), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    title->setFont(big);
    title->setWordWrap(true);

    m_volume = new QPushButton(QStringLiteral("Adjust Volume"), this);
    m_retest = new QPushButton(QStringLiteral("Test Sound again"), this);
    m_help = new QPushButton(QStringLiteral("Help with Sounds"), this);
    m_withoutSound = new QPushButton(QStringLiteral("Continue without sound"), this);

    m_lblMsg = new QLabel(this);
    m_lblMsg->setWordWrap(true);
    // The message is built from the volume button's caption as it reads, so the text names the
    // button the user actually sees.
    m_lblMsg->setText(QString::fromStdString(SoundTest::retestMessage(m_volume->text().toStdString())));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_volume);
    buttons->addWidget(m_retest);
    buttons->addWidget(m_help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_lblMsg);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_withoutSound, 0, Qt::AlignRight);

    connect(m_volume, &QPushButton::clicked, this, [this] { m_test.volume(); });
    connect(m_help, &QPushButton::clicked, this, [this] { m_test.help(); });
    // Choosing to go on without sound always closes the dialog, after the test has been told.
    connect(m_withoutSound, &QPushButton::clicked, this, [this] {
        m_test.continueWithoutSound();
        accept();
    });
    // A failed retest leaves the dialog open, so the user can adjust the volume and try again.
    connect(m_retest, &QPushButton::clicked, this, [this] {
        if (m_test.retest())
            accept();
    });
    // Wide enough for the three buttons and the message at the program's large font.
    resize(sizeHint().expandedTo(QSize(560, 280)));
}

void frmSndVol::showModal(SoundTest& test, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed as soon as exec returns.
    frmSndVol form(test, parent);
    form.exec();
}

void frmSndVol::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Example: with an available area at x 0 and width 1920 and a dialog 560 wide, the left
        // edge goes to (1920 - 560) / 2 = 680.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

} // namespace tutor::ui
