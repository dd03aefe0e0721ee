/*
 * A sound-type screen that serves as the view for a SoundSelection presenter it owns and drives. A
 * cover frame sits over the list of sound-type radio options. The presenter sets the cover's
 * message and sound name, and slides the cover upward through coverHeight, setCoverTop and
 * repaintNow until it is hidden. Picking a radio option passes its type index to the presenter,
 * unless a trial is running. The OK answers close the dialog only when the presenter agrees.
 * Closing is refused while the presenter is busy. The first showEvent positions the dialog and
 * calls load().
 */
#include "ui/dialogs/frmSoundSelection.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "sound/SoundPlayback.h"
#include "sound/SoundSelection.h"

namespace tutor::ui {

// The presenter is built before the constructor body runs, so the view methods, which use widgets
// created below, only work once the constructor has finished.
frmSoundSelection::frmSoundSelection(SoundPlayback& playback, SoundTypeSetting& setting, EventWaiter& waiter,
                                     SystemMessages& messages, QWidget* parent)
    : QDialog(parent)
    , m_presenter(std::make_unique<SoundSelection>(*this, playback, setting, waiter, messages))
{
    setWindowTitle(QStringLiteral("Test your sound and speakers"));

    // The advanced choices, under the cover.
    auto* label1 = new QLabel(QStringLiteral("Advanced Sound Test"), this);
    QFont big = label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label1->setFont(big);
    auto* label2 = new QLabel(QStringLiteral("Click a white circle (below) and you will hear how that sound type.  "
                                             "Try each type. After you select the best one, click the OK button."),
                              this);
    label2->setWordWrap(true);

    auto* list = new QVBoxLayout;
    // The recommended entry (index 4) is listed first.
    for (const int index : {4, 0, 1, 2, 3}) {
        auto* option = new QRadioButton(QString::fromLatin1(SoundSelection::captionForIndex(index)), this);
        m_options[static_cast<std::size_t>(index)] = option;
        list->addWidget(option);
        // Toggled, not clicked: a screen reader's action and the arrow keys select without a click.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (!on)
                return;
            // Re-checking the option on trial with its signals blocked undoes the new choice
            // (radio buttons sharing a parent are exclusive) without running this handler again.
            if (m_presenter->busy()) {
                // A choice during a trial: the option on trial stays the one shown.
                QRadioButton* tried = m_options[static_cast<std::size_t>(m_tried)];
                const QSignalBlocker quiet(tried);
                tried->setChecked(true);
                return;
            }
            // The index is recorded before the presenter is told, so a choice made during this
            // trial reverts to this option.
            m_tried = index;
            m_presenter->chooseType(index);
        });
    }

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_instructions = new QPushButton(QStringLiteral("Instructions"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_instructions);
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(label2);
    layout->addLayout(list);
    layout->addStretch();
    layout->addLayout(buttons);

    // The cover: a simple question first.
    m_cover = new QFrame(this);
    // The cover fills its own background so the options beneath it do not show through.
    m_cover->setAutoFillBackground(true);
    m_cover->setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(QStringLiteral("Sound Test"), m_cover);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* image = new QLabel(m_cover);
    const QPixmap speaker = style()->standardIcon(QStyle::SP_MediaVolume).pixmap(64, 64);
    // The pixmap is scaled to 64 × 64 keeping its aspect ratio, in case the style returns a
    // different size.
    image->setPixmap(speaker.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setAlignment(Qt::AlignCenter);
    m_lblMsg = new QLabel(m_cover);
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setWordWrap(true);
    QFont msgFont = m_lblMsg->font();
    msgFont.setPointSizeF(msgFont.pointSizeF() * 1.3);
    m_lblMsg->setFont(msgFont);
    m_lblSoundName = new QLabel(m_cover);
    m_lblSoundName->setAlignment(Qt::AlignCenter);
    m_cmdOK2 = new QPushButton(QStringLiteral("OK, I heard speech"), m_cover);
    m_heardNothing = new QPushButton(QStringLiteral("No, I heard nothing"), m_cover);
    // Large answers for a first-run question.
    for (QPushButton* b : {m_cmdOK2, m_heardNothing}) {
        b->setFont(msgFont);
        b->setMinimumHeight(48);
    }
    auto* coverButtons = new QHBoxLayout;
    coverButtons->addWidget(m_cmdOK2);
    coverButtons->addWidget(m_heardNothing);
    auto* coverLayout = new QVBoxLayout(m_cover);
    coverLayout->addStretch();
    coverLayout->addWidget(title);
    coverLayout->addWidget(image);
    coverLayout->addWidget(m_lblMsg);
    coverLayout->addWidget(m_lblSoundName);
    coverLayout->addStretch();
    coverLayout->addLayout(coverButtons);
    m_cover->raise();

    // The trial type starts as the recommended one, which load() sets.
    {
        // The recommended option is checked with its signals blocked, so chooseType is not called
        // before load().
        const QSignalBlocker quiet(m_options[4]);
        m_options[4]->setChecked(true);
    }

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        if (m_presenter->ok())
            accept();
    });
    connect(m_cmdOK2, &QPushButton::clicked, this, [this] {
        if (m_presenter->heardSpeech())
            accept();
    });
    connect(m_heardNothing, &QPushButton::clicked, this, [this] { m_presenter->heardNothing(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // rejected fires only for closes that got past the reject() override below, so cancel() never
    // runs during a trial.
    connect(this, &QDialog::rejected, this, [this] { m_presenter->cancel(); });
    connect(m_instructions, &QPushButton::clicked, this, [this] { m_presenter->instructions(); });

    resize(480, 380);
}

// The destructor is defined here, where SoundSelection is a complete type, as unique_ptr requires.
frmSoundSelection::~frmSoundSelection() = default;

bool frmSoundSelection::confirmAndShow(MessageBoxes& boxes, SoundPlayback& playback, SoundTypeSetting& setting,
                                       EventWaiter& waiter, SystemMessages& messages, QWidget* parent)
{
    // If the user declines the warning, no dialog is built.
    if (!SoundSelection::confirmChange(boxes))
        return false;
    frmSoundSelection form(playback, setting, waiter, messages, parent);
    // The dialog's result is not used: once the change is confirmed, the function returns true
    // however the dialog closed.
    form.exec();
    return true;
}

void frmSoundSelection::reject()
{
    // Cancel, Escape and the window's close button all pass through here and are ignored while a
    // trial is running.
    if (m_presenter->busy())
        return;
    QDialog::reject();
}

void frmSoundSelection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring and load() happen only on the first show; later shows after a hide skip them.
    if (m_loaded)
        return;
    m_loaded = true;
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The dialog is placed a third of the way down. Example: a 1080-high area and a 380-high
        // dialog give y = 700 / 3 = 233.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 3);
    }
    m_presenter->load();
}

void frmSoundSelection::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The cover keeps its current top, which may be partway through a slide, while its width and
    // height follow the dialog.
    m_cover->setGeometry(0, m_cover->y(), width(), height());
}

void frmSoundSelection::setMessage(const std::string& text)
{
    m_lblMsg->setText(QString::fromStdString(text));
}

void frmSoundSelection::setSoundName(const std::string& text)
{
    m_lblSoundName->setText(QString::fromStdString(text));
}

int frmSoundSelection::coverHeight() const
{
    return m_cover->height();
}

void frmSoundSelection::setCoverTop(int top)
{
    // Once top ≤ -height (for example -380 for a 380-high cover), the cover is entirely above the
    // dialog and is hidden, so it no longer takes clicks.
    m_cover->move(0, top);
    if (top <= -m_cover->height())
        m_cover->hide();
}

void frmSoundSelection::repaintNow()
{
    // repaint paints immediately rather than waiting to be scheduled, so each step of a slide is
    // shown even if no events are processed between steps.
    m_cover->repaint();
}

} // namespace tutor::ui
