/*
 * Builds the feedback-sounds screen around a ChangeFeedbackSounds presenter that does the work.
 * Selecting a radio button calls choose, the mute box calls setMuted, and Record calls record. The
 * screen keeps each group's buttons so option() can find them, and it can take a speech settings
 * box above its bottom row. It will not close while one of its recorder windows refuses to, and it
 * centres itself each time it is shown.
 */
#include "ui/dialogs/frmChangeFeedbackSounds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/dialogs/RecorderWindow.h"

namespace tutor::ui {

frmChangeFeedbackSounds::frmChangeFeedbackSounds(const AppState& app, UserOptions& options, SoundSink& sound,
                                                 SoundTools& tools, MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent)
    , m_presenter(app, options, sound, tools, boxes)
{
    setWindowTitle(QStringLiteral("Record new Feedback sounds"));

    auto* label3 = new QLabel(QStringLiteral("Change Feedback Sounds"), this);
    QFont big = label3->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label3->setFont(big);
    auto* label1 = new QLabel(
        QStringLiteral("There are several \"feedback\" sounds for a correct answer, an incorrect answer,  and 'try "
                       "again' encouragement. Click on a sound below to hear it. Click the Record button below to "
                       "start the sound recorder, which works like a tape recorder."),
        this);
    label1->setWordWrap(true);

    // One selection across the three lists: the sound that Record would replace.
    m_choices = new QButtonGroup(this);
    m_choices->setExclusive(true);
    using Group = ChangeFeedbackSounds::Group;
    const auto makeGroup = [this](Group group, const QString& heading, std::vector<QRadioButton*>& buttons,
                                  auto caption) {
        auto* box = new QGroupBox(heading, this);
        auto* column = new QVBoxLayout(box);
        // Buttons are numbered from 1, as on the screen; button i goes to index i - 1 of its
        // vector.
        for (int i = 1; i <= ChangeFeedbackSounds::countOf(group); ++i) {
            auto* option = new QRadioButton(caption(i), box);
            buttons.push_back(option);
            m_choices->addButton(option);
            column->addWidget(option);
            // Toggled, not clicked: a screen reader's action and the arrow keys select without a click.
            connect(option, &QRadioButton::toggled, this, [this, group, i](bool on) {
                // Acting only on the button being checked keeps the previous button's switch-off
                // from calling choose.
                if (on)
                    m_presenter.choose(group, i);
            });
        }
        column->addStretch();
        return box;
    };
    auto* correct = makeGroup(Group::Correct, QStringLiteral("CORRECT feedback"), m_correct, [](int i) {
        static const char* const captions[] = {"Correct #1 {played 40% of time}", "Correct #2", "Correct #3",
                                               "Correct #4 "};
        // The Correct captions are a fixed table of four, indexed i - 1, so countOf(Correct) must
        // not exceed four.
        return QString::fromLatin1(captions[i - 1]);
    });
    auto* wrong = makeGroup(Group::Wrong, QStringLiteral("WRONG ANSWER feedback"), m_wrong,
                            [](int i) { return QStringLiteral("Wrong #%1").arg(i); });
    auto* tryAgain = makeGroup(Group::TryAgain, QStringLiteral("TRY AGAIN feedback"), m_tryAgain,
                               [](int i) { return QStringLiteral("Try Again #%1").arg(i); });
    // This expects at least one Correct sound.
    m_correct[0]->setToolTip(
        QStringLiteral("#1 played more often than the other Correct sounds; played 60% of the time"));

    m_mute = new QCheckBox(QStringLiteral("MUTE feedback sounds"), this);
    m_mute->setToolTip(QStringLiteral("Temporarily makes feedback (right/wrong) visual only."));
    // The checkbox starts from the presenter's saved mute state.
    m_mute->setChecked(m_presenter.muted());
    connect(m_mute, &QCheckBox::toggled, this, [this](bool on) { m_presenter.setMuted(on); });

    m_record = new QPushButton(QStringLiteral("Record new sound"), this);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    connect(m_record, &QPushButton::clicked, this, [this] { m_presenter.record(); });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    auto* groups = new QHBoxLayout;
    groups->addWidget(correct);
    groups->addWidget(wrong);
    groups->addWidget(tryAgain);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mute);
    buttons->addStretch();
    buttons->addWidget(m_record);
    buttons->addWidget(m_done);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label3);
    layout->addWidget(label1);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void frmChangeFeedbackSounds::addSpeechSettings(QWidget* box)
{
    // Beside the feedback sounds, above the buttons that close the screen.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->count() - 1, box);
    m_speech = box;
}

frmChangeFeedbackSounds::~frmChangeFeedbackSounds() = default;

QRadioButton* frmChangeFeedbackSounds::option(ChangeFeedbackSounds::Group group, int number) const
{
    // Any group other than Correct or Wrong reads the Try Again list.
    const std::vector<QRadioButton*>& list = group == ChangeFeedbackSounds::Group::Correct ? m_correct
                                             : group == ChangeFeedbackSounds::Group::Wrong ? m_wrong
                                                                                            : m_tryAgain;
    // A number outside 1 to the list's size gives null. For example, 1 is index 0.
    if (number < 1 || number > static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(number - 1)];
}

void frmChangeFeedbackSounds::done(int result)
{
    // findChildren searches every level of children. Each visible recorder is asked to close, and
    // the first one that refuses stops the screen from closing; recorders already closed stay
    // closed.
    for (RecorderWindow* recorder : findChildren<RecorderWindow*>())
        if (recorder->isVisible() && !recorder->close())
            return;
    QDialog::done(result);
}

void frmChangeFeedbackSounds::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Centres the screen on the available area. For example, an 800x600 screen on an area at
        // 0,0 of 1920x1040 is moved to 560,220.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

} // namespace tutor::ui
