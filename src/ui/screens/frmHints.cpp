/*
 * Builds a modal dialog from the current therapy options and writes the choices back only on OK.
 * The constructor reads one TherapyOptions snapshot and sets every combo box and check box from
 * it. applyAndClose builds a fresh snapshot from the live options, overwrites it with the
 * controls' values and passes it to applyTo before accepting. The mute and capitals boxes skip
 * that path: they write straight into the user options as they toggle, so Cancel leaves them
 * changed. checkMemoryConflict runs whenever the display-prompt list or the hidden-cue box
 * changes, and lets TherapyOptions settle any clash between the two.
 */
#include "ui/screens/frmHints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/UserOptions.h"
#include "engine/TherapyOptions.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/platform/TextCodec.h"
#include "ui/screens/EngineServices.h"
#include "ui/platform/ColourSchemeQt.h"
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using tutor::ui::toQString;

namespace tutor::ui {

namespace {

// Adds the entries in order, so an entry's position in the vector is its index in the box. Callers
// rely on this to map stored option values to and from currentIndex. An empty vector gives an
// empty box whose currentIndex is -1.
QComboBox* listOf(const std::vector<std::string>& entries, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const auto& e : entries)
        box->addItem(toQString(e));
    return box;
}

} // namespace

frmHints::frmHints(EngineServices& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName("frmHints");
    setWindowTitle(toQString("More Therapy Options for " + services.clientName));
    QFont base("DejaVu Sans");
    base.setPointSizeF(16);
    setFont(base);
    // The focus-border colour goes through the colour scheme in force when the dialog is built.
    // Nothing here restyles the dialog if the scheme changes while it is open.
    setStyleSheet("QPushButton { padding: 6px 16px; min-height: 40px; }"
                  "QComboBox:focus, QCheckBox:focus, QPushButton:focus { border: 3px solid " +
                  schemedBorder(QColor(0, 0, 200)).name() + "; }"
                  "QCheckBox::indicator { width: 24px; height: 24px; }");
    // This snapshot seeds all the controls below. The options are not read again until OK is
    // pressed.
    const TherapyOptions current = TherapyOptions::from(services.options, services.app);

    // The options scroll on a screen too small for all of them (a laptop at twice the scale);
    // OK and Cancel stay in view below them.
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("scrOptions");
    scroll->setAccessibleName("Options");
    scroll->setFocusPolicy(Qt::NoFocus); // the options in it take the focus, and it follows them
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets body take the scroll area's full width, so the forms fill it instead
    // of keeping their hint width.
    scroll->setWidgetResizable(true);
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(body);
    // Stretch factor 1 gives the scroll area all the extra height, so the button row added last
    // keeps its own height at the bottom.
    outer->addWidget(scroll, 1);

    auto* frHints = new QGroupBox("Hints for Fill-In -the-Blank questions", this);
    frHints->setObjectName("frHints");
    frHints->setToolTip("Controls hints given after each incorrect answer");
    auto* hintForm = new QFormLayout(frHints);
    const char* hintLabels[4] = {"Pre-Hint -before first attempt", "Hint #1", "Hint #2", "Hint #3"};
    const char* hintTips[4] = {"Hint shown at start of exercise (before user's first answer attempt)",
                               "Shown after first incorrect answer.", "", ""};
    // Creates one box per hint step, all filled from the same hintEntries list. Box i reads
    // visualHint[i], so index 0 is the pre-hint and 1 to 3 are the hints after wrong answers. An
    // empty tip string is skipped, so no blank tooltip is set.
    for (int i = 0; i < 4; ++i) {
        QComboBox* box = listOf(TherapyOptions::hintEntries(), frHints);
        box->setObjectName(QString("cmbVisualHint%1").arg(i));
        box->setAccessibleName(hintLabels[i]);
        box->setCurrentIndex(current.visualHint[static_cast<std::size_t>(i)]);
        if (*hintTips[i])
            box->setToolTip(hintTips[i]);
        hintForm->addRow(hintLabels[i], box);
        cmbVisualHint[static_cast<std::size_t>(i)] = box;
    }
    column->addWidget(frHints);

    auto* fraMemory = new QGroupBox("Memory Practice", this);
    fraMemory->setObjectName("fraMemoryOptions");
    auto* memoryForm = new QFormLayout(fraMemory);
    cmbSeconds = listOf(TherapyOptions::secondsEntries(), fraMemory);
    cmbSeconds->setObjectName("cmbSeconds");
    cmbSeconds->setAccessibleName("Display prompt");
    cmbSeconds->setCurrentIndex(current.secondsPosition);
    // activated fires only for a choice the user makes, not for setCurrentIndex calls. The calls
    // here and in checkMemoryConflict therefore do not re-enter the check.
    connect(cmbSeconds, &QComboBox::activated, this, [this] { checkMemoryConflict(); });
    memoryForm->addRow("Display prompt", cmbSeconds);
    // Starts hidden; only checkMemoryConflict shows it.
    lblMemoryWarning = new QLabel("You can not simultaneously Hide Visual Cue AND use Memory Options.", fraMemory);
    lblMemoryWarning->setObjectName("lblMemoryWarning");
    lblMemoryWarning->setStyleSheet(
        QString("QLabel { color: %1; font-weight: bold; }").arg(schemedWarning(QColor(0xa0, 0, 0)).name()));
    lblMemoryWarning->setWordWrap(true);
    lblMemoryWarning->hide();
    memoryForm->addRow(lblMemoryWarning);
    column->addWidget(fraMemory);

    auto* choicesRow = new QHBoxLayout;
    auto* choicesLabel = new QLabel("Display no more than", this);
    choicesRow->addWidget(choicesLabel);
    cmbChoices = listOf({"2", "3", "4"}, this);
    cmbChoices->setObjectName("cmbChoices");
    cmbChoices->setAccessibleName("Number of choices for multiple-choice questions");
    // The entries 2, 3 and 4 sit at indexes 0, 1 and 2. A stored value of 3 choices selects index
    // 1, and applyAndClose adds the 2 back.
    cmbChoices->setCurrentIndex(current.choices - 2);
    choicesLabel->setBuddy(cmbChoices); // readers take a list's label from its buddy, not its name
    choicesRow->addWidget(cmbChoices);
    choicesRow->addWidget(new QLabel("choices for Multiple-Choice questions", this));
    choicesRow->addStretch();
    column->addLayout(choicesRow);

    chkRandomize = new QCheckBox("Show excercises in RANDOM ORDER", this);
    chkRandomize->setObjectName("chkRandomize");
    chkRandomize->setChecked(current.randomOrder);
    column->addWidget(chkRandomize);

    auto* fraRepetition = new QGroupBox(" Repetition Practice", this);
    fraRepetition->setObjectName("fraRepetition");
    auto* repForm = new QFormLayout(fraRepetition);
    // Index 0 is All and index n is n exercises. The stored exerciseLimit therefore serves
    // directly as the list index: a limit of 25 selects the entry "25" at index 25.
    std::vector<std::string> limits = {"All"};
    for (int n = 1; n <= 100; ++n)
        limits.push_back(std::to_string(n));
    cmbExcerciseLimit = listOf(limits, fraRepetition);
    cmbExcerciseLimit->setObjectName("cmbExcerciseLimit");
    cmbExcerciseLimit->setAccessibleName("Exercises per lesson");
    cmbExcerciseLimit->setCurrentIndex(current.exerciseLimit);
    repForm->addRow("Exercises per lesson", cmbExcerciseLimit);
    // Entries 0 to 10, so the index equals the number of extra repetitions.
    std::vector<std::string> repeats;
    for (int n = 0; n <= 10; ++n)
        repeats.push_back(std::to_string(n));
    cmbExcerciseRepeat = listOf(repeats, fraRepetition);
    cmbExcerciseRepeat->setObjectName("cmbExcerciseRepeat");
    cmbExcerciseRepeat->setAccessibleName("Extra repetitions of the lesson");
    cmbExcerciseRepeat->setCurrentIndex(current.exerciseRepeat);
    repForm->addRow("Extra repetitions", cmbExcerciseRepeat);
    Command1 = new QPushButton("How to use ...", fraRepetition);
    Command1->setObjectName("Command1");
    // The text only explains the two lists above; it reads and changes no options.
    connect(Command1, &QPushButton::clicked, this, [this] {
        m_services.boxes.show("Choose how many exercises a lesson shows (All, or the first 1 to 100 of them) and how "
                              "many times the whole lesson is repeated after its last exercise.\n"
                              "With random order on, a limited lesson is a different random set each time.\n"
                              "These settings last until the program is closed.",
                              vbInformation, "Repetition Practice");
    });
    repForm->addRow(Command1);
    column->addWidget(fraRepetition);

    auto* fraAudio = new QGroupBox("Listening and display", this);
    fraAudio->setObjectName("fraAudio");
    auto* audio = new QVBoxLayout(fraAudio);
    chkHideVisualCue = new QCheckBox("Hide Visual Cue (auditory comprehension task)", fraAudio);
    chkHideVisualCue->setObjectName("chkHideVisualCue");
    chkHideVisualCue->setChecked(current.hideVisualCue);
    // Toggled, not clicked, here and below: a screen reader's action ticks a box without a click.
    connect(chkHideVisualCue, &QCheckBox::toggled, this, [this] { checkMemoryConflict(); });
    audio->addWidget(chkHideVisualCue);
    chkAutoPlayVerbalHint = new QCheckBox("Play Sentence Cue automatically.", fraAudio);
    chkAutoPlayVerbalHint->setObjectName("chkAutoPlayVerbalHint");
    chkAutoPlayVerbalHint->setChecked(current.autoPlaySentenceCue);
    audio->addWidget(chkAutoPlayVerbalHint);
    auto* muteRow = new QHBoxLayout;
    chkMuteFeedback = new QCheckBox("Mute the feedback sounds", fraAudio);
    chkMuteFeedback->setObjectName("chkMuteFeedback");
    chkMuteFeedback->setChecked(services.options.gMuteFeedbackSounds);
    // Writes the setting at once rather than in applyAndClose, so the change stays even if the
    // dialog is cancelled.
    connect(chkMuteFeedback, &QCheckBox::toggled, this, [this](bool on) { m_services.options.gMuteFeedbackSounds = on; });
    muteRow->addWidget(chkMuteFeedback);
    cmdChangeFeedbackSounds = new QPushButton("Change Feedback Sounds...", fraAudio);
    cmdChangeFeedbackSounds->setObjectName("cmdChangeFeedbackSounds");
    // The hook is optional; with none set, the button does nothing.
    connect(cmdChangeFeedbackSounds, &QPushButton::clicked, this, [this] {
        if (m_services.changeFeedbackSounds)
            m_services.changeFeedbackSounds(this);
    });
    muteRow->addWidget(cmdChangeFeedbackSounds);
    audio->addLayout(muteRow);
    chkDisplayAllinUpperCase = new QCheckBox("Capitalize all cues and answers (show everything in UPPER CASE) *", fraAudio);
    chkDisplayAllinUpperCase->setObjectName("chkDisplayAllinUpperCase");
    chkDisplayAllinUpperCase->setChecked(services.options.gCapitalizeContent);
    // Like mute, this writes at once and is not undone by Cancel.
    connect(chkDisplayAllinUpperCase, &QCheckBox::toggled, this,
            [this](bool on) { m_services.options.gCapitalizeContent = on; });
    audio->addWidget(chkDisplayAllinUpperCase);
    column->addWidget(fraAudio);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command3D1 = new QPushButton("OK", this);
    Command3D1->setObjectName("Command3D1");
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, [this] { applyAndClose(); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(Command3D1);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);

    // Children whose font was never set explicitly get the 16-point base font; a widget given its
    // own font keeps it.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(base);

    // Every control speaks its own tip through the hover-hint window when there is one.
    if (services.hoverHints) {
        // Each non-empty tooltip moves to the hoverHint property and the plain tooltip is cleared,
        // so Qt's own tooltip no longer pops up for that control.
        for (QWidget* w : findChildren<QWidget*>()) {
            if (!w->toolTip().isEmpty()) {
                const QString tip = w->toolTip();
                w->setToolTip({});
                w->setProperty("hoverHint", tip);
            }
        }
    }

    // As large as the options need, but never larger than the screen (less a title bar).
    const QMargins m = outer->contentsMargins();
    // Width is the options' width plus a vertical scroll bar. Height is the options plus the
    // layout spacing and the OK button's height. For example, a 500x900 body with a 15-pixel bar,
    // spacing 6, a 40-pixel button and 9-pixel margins wants 533x964.
    QSize wanted(body->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width(),
                 body->sizeHint().height() + outer->spacing() + Command3D1->sizeHint().height());
    wanted += QSize(m.left() + m.right(), m.top() + m.bottom());
    // On a screen whose free area is 1366x728, the bound is 1366x688, so 533x964 becomes 533x688
    // and the options scroll.
    if (const QScreen* display = screen())
        wanted = wanted.boundedTo(display->availableGeometry().size() - QSize(0, 40));
    resize(wanted);
}

// Fills a scratch TherapyOptions with just the two clashing values and lets resolveMemoryConflict
// adjust them. When it reports a change, the warning shows and both controls take the adjusted
// values. The setChecked call fires toggled, which runs this method again with those values.
void frmHints::checkMemoryConflict()
{
    TherapyOptions t;
    t.secondsPosition = cmbSeconds->currentIndex();
    t.hideVisualCue = chkHideVisualCue->isChecked();
    if (t.resolveMemoryConflict()) {
        lblMemoryWarning->show();
        cmbSeconds->setCurrentIndex(t.secondsPosition);
        chkHideVisualCue->setChecked(t.hideVisualCue);
    }
}

// Starts from the live options, so any field without a control here keeps its stored value, and
// then copies each control in. Indexes carry across unchanged except choices, which is shifted by
// 2 (index 1 gives 3 choices). applyTo writes the result back before accept closes the dialog as
// accepted.
void frmHints::applyAndClose()
{
    TherapyOptions t = TherapyOptions::from(m_services.options, m_services.app);
    for (int i = 0; i < 4; ++i) {
        const int selected = cmbVisualHint[static_cast<std::size_t>(i)]->currentIndex();
        // A hint box with no selection (currentIndex -1) leaves that step's stored value alone.
        if (selected >= 0)
            t.visualHint[static_cast<std::size_t>(i)] = selected;
    }
    t.secondsPosition = cmbSeconds->currentIndex();
    t.choices = cmbChoices->currentIndex() + 2;
    t.randomOrder = chkRandomize->isChecked();
    t.exerciseLimit = cmbExcerciseLimit->currentIndex();
    t.exerciseRepeat = cmbExcerciseRepeat->currentIndex();
    t.autoPlaySentenceCue = chkAutoPlayVerbalHint->isChecked();
    t.hideVisualCue = chkHideVisualCue->isChecked();
    t.applyTo(m_services.options, m_services.app);
    accept();
}

} // namespace tutor::ui
