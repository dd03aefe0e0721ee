#include "ui/screens/Reading.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/UserOptions.h"
#include "content/Cipher.h"
#include "diagnosis/TypedErrors.h"
#include "engine/EngineKey.h"
#include "engine/KeyRouting.h"
#include "engine/LessonSession.h"
#include "engine/MemoryStoryWh.h"
#include "sound/SpokenHelp.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/platform/AccessibleRoles.h"
#include "ui/platform/TextCodec.h"

using tutor::ui::fromQString;
using tutor::ui::toQString;
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/EngineAdapters.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/PageFullScreen.h"
#include "ui/screens/PageView.h"
#include "ui/screens/StoryFontMenu.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/WhHintPicture.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

namespace {

// Colours as drawn. Two of the rules' colours are drawn a shade different so that text keeps
// a contrast of at least 7:1: blue text and the gray of the choices not picked.
QColor drawn(Rgb c)
{
    if (c == kBlue)
        return QColor(0, 0, 200);
    if (c == kGray)
        return QColor(192, 192, 192);
    return QColor(c.r, c.g, c.b);
}

// A text and background the session chose, as the colour scheme in use draws them.
DrawnPair drawnPair(Rgb text, Rgb background)
{
    return schemed(drawn(text), drawn(background));
}

// The focus mark: the program's blue, or the scheme's frame colour.
QString focusColour()
{
    return schemedBorder(QColor(0, 0, 200)).name();
}

constexpr double kCuePoints = 26;     // large cues print at twice this
constexpr int kChoiceMinimumHeight = 56; // at the design size
constexpr double kChoicePoints = 26;  // the wide layout prints at 0.7 of it
constexpr double kAnswerPoints = 26;
constexpr double kMessagePoints = 20;
constexpr double kListPoints = 22;
constexpr int kWhHintHeight = 96;      // pixels at the design size

// A choice's least height: its design height shrunk with the window, but never less than its
// text's line with the frame and padding round it (the text must stay whole).
int choiceMinimumHeight(const QLabel* label, double ratio)
{
    // A wrapped line takes its full line height, which can be a little more than the font's.
    const int line = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::TextWordWrap, "Xg").height();
    return std::min(kChoiceMinimumHeight, std::max(qRound(kChoiceMinimumHeight * ratio), line + 16));
}

} // namespace

Reading::Reading(EngineServices& services, LessonInfo lesson, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_lesson(std::move(lesson))
    , m_fonts(this, designSize())
{
    setObjectName("Reading");
    resize(designSize());
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont base("DejaVu Sans");
    base.setPointSizeF(18);
    setFont(base);
    setStyleSheet(QString("QPushButton { padding: 8px 18px; min-height: 44px; }"
                          "QPushButton:focus, QLineEdit:focus, QComboBox:focus, QTextEdit:focus { border: 3px solid %1; }"
                          // The choices take the keyboard through a 1-pixel holder: their area
                          // shows where the focus is.
                          "QFrame#pnlChoices { border: 3px solid transparent; }"
                          "QFrame#pnlChoices[keyboardFocus=\"true\"] { border-color: %1; }"
                          "QScrollArea#pnlPage:focus { border: 3px solid %1; }")
                      .arg(focusColour()));
    m_choiceBackground.fill(kWhite);
    m_choiceText.fill(kBlack);

    buildControls();
    buildMenus();
    // Style sheets stop the base font from reaching the children; give it to each control
    // that has no size of its own.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->testAttribute(Qt::WA_SetFont))
            w->setFont(base);
    // The story box scales its font itself: it reports the size chosen, not the size drawn.
    m_fonts.captureDesignFonts({txtDisplay});
    m_fonts.holdMinimumSize();
    applyFontScale();

    m_settings = std::make_unique<StoreLessonSettings>(services.settings);
    m_feedback = std::make_unique<QtFeedbackPort>(services.messages, services.feedbackSound, services.app.gDataDir,
                                                  drawsFrom(services.random), this);
    m_feedback->setResponseBoxGuide([this] { return responseBoxGuide(); });
    m_pieces = std::make_unique<MemoryStoryWh>(MemoryStoryWh::Regions{*this, *this, *this}, *pnlHideQuestion,
                                               *txtDisplay, *picWhHint, services.messages, *m_settings);
    SessionPorts ports;
    ports.memory = m_pieces.get();
    ports.story = m_pieces.get();
    ports.whHint = m_pieces.get();
    ports.results = services.extensions;
    m_session = std::make_unique<LessonSession>(
        EngineContext{services.app, services.options, services.messages, *m_settings,
                      services.feedback ? *services.feedback : static_cast<FeedbackPort&>(*m_feedback), services.sound,
                      services.waiter, services.clock, services.random, services.words, ports,
                      std::string(usableCipherKey(services.cipherKey)), true, services.speech},
        *this, m_lesson);
    // Its word list and pronunciation load at the first wrong typed answer of the run.
    m_session->setTypedAnswerDiagnoser(&programTypedAnswerDiagnoser());

    for (EngineTimer t : {EngineTimer::ClearThePrompt, EngineTimer::PlaySentenceCue, EngineTimer::Blink,
                          EngineTimer::Timer1}) {
        auto* timer = new QTimer(this);
        m_timers[t] = timer;
        connect(timer, &QTimer::timeout, this, [this, t] { m_session->onTimer(t); });
    }
    m_timers[EngineTimer::ClearThePrompt]->setObjectName("tmrClearThePrompt");
    m_timers[EngineTimer::PlaySentenceCue]->setObjectName("tmrPlaySentenceCue");
    m_timers[EngineTimer::Blink]->setObjectName("tmrBlink");
    m_timers[EngineTimer::Timer1]->setObjectName("Timer1");

    if (services.help)
        services.help->installHelpKey(this);
}

Reading::~Reading()
{
    // Out of every layout while the page is not beside its answers, so nothing else frees it.
    if (!m_pageBeside)
        delete m_besideAnswers;
}

void Reading::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    pnlUserMessage = new QLabel(central);
    pnlUserMessage->setObjectName("pnlUserMessage");
    markAsLiveMessage(pnlUserMessage); // before anything asks for its accessible face
    pnlUserMessage->setAccessibleName("Instructions and messages");
    pnlUserMessage->setWordWrap(true);
    QFont mf = font();
    mf.setPointSizeF(kMessagePoints);
    pnlUserMessage->setFont(mf);
    pnlUserMessage->setMinimumHeight(64);
    pnlUserMessage->installEventFilter(this);
    top->addWidget(pnlUserMessage, 1);
    // Read aloud: what plays by itself (instructions, feedback, the story as the cursor
    // moves) is spoken where nothing was recorded. Kept with the client's sound settings.
    // In the top row, which is always there: the switch takes no height from the cue.
    chkReadAloud = new QCheckBox("Read &aloud", central);
    chkReadAloud->setObjectName("chkReadAloud");
    chkReadAloud->setAccessibleName("Read aloud");
    chkReadAloud->setToolTip("Speaks instructions and messages where the lesson has no recording. "
                             "F5 or a right-click says a choice or the story sentence.");
    chkReadAloud->setChecked(m_services.options.speakByItself);
    // The box as tall as the caption's letters, so it is as easy to see and hit as the words;
    // it follows the font the screen's scaling gives it later, and the row never squeezes it.
    fitReadAloudBox();
    chkReadAloud->installEventFilter(this);
    chkReadAloud->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    connect(chkReadAloud, &QCheckBox::toggled, this, [this](bool on) { readAloudToggled(on); });
    top->addWidget(chkReadAloud);
    top->addSpacing(24);
    auto* numberLabel = new QLabel("Exercise", central);
    top->addWidget(numberLabel);
    cmbQuestionNum = new QComboBox(central);
    cmbQuestionNum->setObjectName("cmbQuestionNum");
    cmbQuestionNum->setAccessibleName("Exercise number");
    cmbQuestionNum->setMinimumWidth(110);
    numberLabel->setBuddy(cmbQuestionNum);
    cmbQuestionNum->installEventFilter(this);
    connect(cmbQuestionNum, &QComboBox::activated, this,
            [this](int i) { m_session->onQuestionSelected(cmbQuestionNum->itemData(i).toInt()); });
    top->addWidget(cmbQuestionNum);
    column->addLayout(top);
    // Empty (and so taking no room) until a printed page is laid out beside its question and
    // choices.
    m_beside = new QHBoxLayout;
    m_beside->setSpacing(12);
    m_besideAnswers = new QVBoxLayout;
    m_besideAnswers->setSpacing(8);
    column->addLayout(m_beside, 1);

    pnlDisplayBox = new QFrame(central);
    pnlDisplayBox->setObjectName("pnlDisplayBox");
    pnlDisplayBox->setFrameShape(QFrame::Box);
    pnlDisplayBox->setStyleSheet(QString("QFrame#pnlDisplayBox { background: %1; border: 2px solid %2; }")
                                     .arg(schemed(Qt::black, Qt::white).background.name(),
                                          schemedBorder(QColor(0x40, 0x40, 0x40)).name()));
    auto* cueLayout = new QVBoxLayout(pnlDisplayBox);
    cueLayout->setContentsMargins(4, 4, 4, 4);
    picDisplayBox = new CueCanvas(pnlDisplayBox);
    QFont cf = font();
    cf.setPointSizeF(kCuePoints);
    picDisplayBox->setFont(cf);
    cueLayout->addWidget(picDisplayBox, 1);
    pnlPage = new PageView(pnlDisplayBox);
    // The library prints its pages' body text 18 px high: never under 14 px on the screen.
    pnlPage->setLeastFitScale(14.0 / 18.0);
    Image1 = pnlPage->label();
    pnlPage->hide();
    connect(pnlPage, &PageView::clicked, this, [this] { showPageFullScreen(); });
    cueLayout->addWidget(pnlPage, 1);
    auto* storyRow = new QHBoxLayout;
    txtDisplay = new StoryTextBox(pnlDisplayBox);
    txtDisplay->setAccessibleName("Story");
    txtDisplay->viewport()->installEventFilter(this);
    txtDisplay->hide();
    storyRow->addWidget(txtDisplay, 1);
    auto* scrolls = new QVBoxLayout;
    cmdScrollUp = new QPushButton("Page Up", pnlDisplayBox);
    cmdScrollUp->setObjectName("cmdScroll0");
    cmdScrollUp->setAccessibleName("Scroll the story up");
    cmdScrollDown = new QPushButton("Page Down", pnlDisplayBox);
    cmdScrollDown->setObjectName("cmdScroll1");
    cmdScrollDown->setAccessibleName("Scroll the story down");
    cmdScrollUp->hide();
    cmdScrollDown->hide();
    connect(cmdScrollUp, &QPushButton::clicked, this, [this] {
        m_pieces->onScrollClicked(*m_session, 0);
    });
    connect(cmdScrollDown, &QPushButton::clicked, this, [this] {
        m_pieces->onScrollClicked(*m_session, 1);
    });
    scrolls->addWidget(cmdScrollUp);
    scrolls->addWidget(cmdScrollDown);
    scrolls->addStretch();
    storyRow->addLayout(scrolls);
    cueLayout->addLayout(storyRow);
    column->addWidget(pnlDisplayBox, 5);

    lblClue = new QLabel(central);
    lblClue->setObjectName("lblClue");
    lblClue->setAccessibleName("Clue");
    lblClue->setWordWrap(true);
    lblClue->setAlignment(Qt::AlignCenter);
    QFont clueFont = font();
    clueFont.setPointSizeF(22);
    lblClue->setFont(clueFont);
    lblClue->hide();
    column->addWidget(lblClue);

    lblHintCaption = new QLabel(central);
    lblHintCaption->setObjectName("lblHintCaption");
    lblHintCaption->hide();
    column->addWidget(lblHintCaption);

    picWhHint = new WhHintPicture(central);
    picWhHint->setAccessibleName("Question word hint");
    picWhHint->setFixedHeight(kWhHintHeight);
    picWhHint->hide();
    column->addWidget(picWhHint);

    // Typed answer.
    pnlFillin = new QFrame(central);
    pnlFillin->setObjectName("pnlFillin");
    auto* fill = new QVBoxLayout(pnlFillin);
    fill->setContentsMargins(0, 0, 0, 0);
    picMissingLetters = new QLabel(pnlFillin);
    picMissingLetters->setObjectName("picMissingLetters");
    picMissingLetters->setAccessibleName("Letters found so far");
    picMissingLetters->setAlignment(Qt::AlignCenter);
    QFont mono("DejaVu Sans Mono");
    mono.setPointSizeF(kAnswerPoints);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    picMissingLetters->setFont(mono);
    picMissingLetters->hide();
    fill->addWidget(picMissingLetters);
    picCues = new ListHintCanvas(pnlFillin);
    picCues->hide();
    fill->addWidget(picCues);
    txtFillin = new QLineEdit(pnlFillin);
    txtFillin->setObjectName("txtFillin");
    txtFillin->setAccessibleName("Your answer");
    QFont af = font();
    af.setPointSizeF(kAnswerPoints);
    txtFillin->setFont(af);
    txtFillin->setAlignment(Qt::AlignCenter);
    txtFillin->setMinimumHeight(64);
    txtFillin->installEventFilter(this);
    connect(txtFillin, &QLineEdit::textEdited, this, [this] { m_session->onFillinChanged(); });
    fill->addWidget(txtFillin);
    auto* hintRow = new QHBoxLayout;
    cmdHint = new QPushButton("Show Hint", pnlFillin);
    cmdHint->setObjectName("cmdHint");
    cmdHint->setAccessibleName("Show Hint");
    cmdHint->setToolTip("Shows a written hint. {down arrow key}");
    connect(cmdHint, &QPushButton::clicked, this, [this] { m_session->onHintClicked(); });
    cmdVerbalHint = new QPushButton("&Replay Hint", pnlFillin);
    cmdVerbalHint->setObjectName("cmdVerbalHint");
    cmdVerbalHint->setAccessibleName("Replay Hint");
    cmdVerbalHint->setToolTip("Speaks a hint");
    cmdVerbalHint->hide();
    connect(cmdVerbalHint, &QPushButton::clicked, this, [this] { m_session->onVerbalHintClicked(); });
    hintRow->addStretch();
    hintRow->addWidget(cmdHint);
    hintRow->addWidget(cmdVerbalHint);
    hintRow->addStretch();
    fill->addLayout(hintRow);
    column->addWidget(pnlFillin, 3);

    // Multiple choice.
    pnlChoicesArea = new QFrame(central);
    pnlChoicesArea->setObjectName("pnlChoices");
    m_choicesRow = new QHBoxLayout(pnlChoicesArea);
    m_choicesRow->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(pnlChoicesArea);
    m_choicesColumn = new QVBoxLayout(holder);
    m_choicesColumn->setContentsMargins(0, 0, 0, 0);
    m_choicesColumn->setSpacing(10);
    for (int i = 0; i < 4; ++i) {
        auto* label = new ChoiceLabel(i, holder);
        label->setObjectName(QString("lblChoices%1").arg(i));
        label->setAccessibleName(QString("Choice %1").arg(i + 1));
        label->setMinimumHeight(kChoiceMinimumHeight);
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(2);
        connect(label, &ChoiceLabel::clicked, this, [this](int index) { m_session->onChoiceClick(index); });
        connect(label, &ChoiceLabel::doubleClicked, this,
                [this](int index) { m_session->onChoiceDoubleClick(index); });
        connect(label, &ChoiceLabel::hovered, this, [this](int index) { m_session->onChoiceMouseMove(index); });
        connect(label, &ChoiceLabel::speakRequested, this, [this](int index) { m_session->onSpeakChoice(index); });
        lblChoices[static_cast<std::size_t>(i)] = label;
        m_choicesColumn->addWidget(label);
        applyChoiceStyle(i);
    }
    m_choicesRow->addStretch(1);
    m_choicesRow->addWidget(holder, 8);
    m_choicesRow->addStretch(1);
    column->addWidget(pnlChoicesArea, 4);

    m_choiceList = new ChoiceList(lblChoices, central);
    Picture1 = m_choiceList;
    Picture1->setObjectName("Picture1");
    Picture1->setAccessibleName("Choices");
    Picture1->setAccessibleDescription("The arrow keys or Space move over the choices, Enter answers");
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setFixedSize(1, 1);
    Picture1->installEventFilter(this);
    column->addWidget(Picture1);

    auto* bottom = new QHBoxLayout;
    cmdSpeakCue = new QPushButton("Say Hint", central);
    cmdSpeakCue->setObjectName("cmdSpeakCue");
    cmdSpeakCue->setAccessibleName("Say Hint");
    cmdSpeakCue->setToolTip("Speaks a Hint. {F2 key}");
    cmdSpeakCue->hide();
    connect(cmdSpeakCue, &QPushButton::clicked, this, [this] { m_session->onSpeakCueClicked(); });
    cmdSpeakAnswer = new QPushButton("Say Answer", central);
    cmdSpeakAnswer->setObjectName("cmdSpeakAnswer");
    cmdSpeakAnswer->setAccessibleName("Say Answer");
    cmdSpeakAnswer->setToolTip("Or Press {F3} Key");
    cmdSpeakAnswer->hide();
    connect(cmdSpeakAnswer, &QPushButton::clicked, this, [this] { m_session->onSpeakAnswerClicked(); });
    cmdNext = new QPushButton("Next >>", central);
    cmdNext->setObjectName("cmdNext");
    cmdNext->setAccessibleName("Next exercise");
    cmdNext->hide();
    connect(cmdNext, &QPushButton::clicked, this, [this] { m_session->onNextClicked(); });
    bottom->addWidget(cmdSpeakCue);
    bottom->addWidget(cmdSpeakAnswer);
    bottom->addStretch();
    bottom->addWidget(cmdNext);
    column->addLayout(bottom);

    // The answer area reaches the bottom of the screen (the message line is at the top).
    pnlHideQuestion = new MemoryCover(central, pnlDisplayBox, nullptr);
    connect(pnlHideQuestion, &MemoryCover::recallStarted, this, [this] {
        if (m_services.cueCards && m_services.cueCards->isShowing())
            m_services.cueCards->HideCueCard();
    });
    connect(pnlHideQuestion, &MemoryCover::instructionsClicked, this,
            [this] { m_pieces->onMemoryInstructionsClicked(*m_session); });

    for (QPushButton* b : {cmdHint, cmdVerbalHint, cmdSpeakCue, cmdSpeakAnswer, cmdNext, cmdScrollUp, cmdScrollDown})
        b->installEventFilter(this);
}

void Reading::buildMenus()
{
    QMenu* lesson = menuBar()->addMenu("&Lesson");
    auto* exit = lesson->addAction("E&xit this lesson");
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, [this] { m_session->onExitMenu(); });
    auto* options = lesson->addAction("&Options...");
    options->setObjectName("mnuOptions");
    connect(options, &QAction::triggered, this, [this] { m_session->onOptionsMenu(); });
    auto* stats = lesson->addAction("Lesson &Results...");
    stats->setObjectName("mnuStatistics");
    connect(stats, &QAction::triggered, this, [this] { m_session->onStatisticsMenu(); });

    QMenu* view = menuBar()->addMenu("&View");
    mnuZoomSet = view->addMenu("&Zoom picture");
    mnuZoomSet->setObjectName("mnuZoomSet");
    auto* zoomGroup = new QActionGroup(this);
    const char* zoomNames[3] = {"&Normal size", "&Larger (110%)", "La&rgest (120%)"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuZoomSet->addAction(zoomNames[i]);
        a->setObjectName(QString("mnuZoom%1").arg(i));
        a->setCheckable(true);
        zoomGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { m_session->onZoom(i); });
        mnuZoom[static_cast<std::size_t>(i)] = a;
    }
    auto* gray = view->addAction("&Gray background for the clue");
    gray->setObjectName("mnuGrayBackgroundClue");
    connect(gray, &QAction::triggered, this, [this] { m_session->onGrayBackgroundClue(); });
    mnuFullPage = view->addAction("Show the &picture full screen");
    mnuFullPage->setObjectName("mnuFullPage");
    // F11 itself is taken in forwardKey: with no picture on show it stays a story key.
    mnuFullPage->setText(mnuFullPage->text() + "\tF11");
    mnuFullPage->setEnabled(false);
    connect(mnuFullPage, &QAction::triggered, this, [this] { showPageFullScreen(); });
    mnuFont = view->addAction("Story &font...");
    mnuFont->setObjectName("mnuFont");
    connect(mnuFont, &QAction::triggered, this, [this] { chooseStoryFont(); });
    mnuHintChar = view->addAction("&Change Hint Placeholder");
    mnuHintChar->setObjectName("mnuHintChar");
    connect(mnuHintChar, &QAction::triggered, this, [this] { m_session->onHintCharMenu(); });

    QMenu* sound = menuBar()->addMenu("&Sound");
    auto* volume = sound->addAction("Set Sound &Volume");
    volume->setObjectName("mnuVolume");
    connect(volume, &QAction::triggered, this, [this] {
        if (m_services.setSoundVolume)
            m_services.setSoundVolume(this);
    });

    QMenu* help = menuBar()->addMenu("&Help");
    auto* instructions = help->addAction("&Instructions");
    instructions->setObjectName("mnuInstructions");
    connect(instructions, &QAction::triggered, this, [this] { showInstructions(); });
    auto* quick = help->addAction("&Quick Instructions");
    quick->setObjectName("mnuQuickInstructions");
    connect(quick, &QAction::triggered, this, [this] {
        const std::string text = "You can use the <Space bar> and <Enter> keys on the keyboard to choose an answer";
        showTip("top=.6;left=.7 ;width=.3;height=.4;always show=-1", "You can use the keyboard", text, true);
    });
    auto* helpHelp = help->addAction("&Help with this program");
    helpHelp->setObjectName("mnuHelp");
    connect(helpHelp, &QAction::triggered, this, [this] {
        if (m_services.help)
            m_services.help->HelpActivate();
    });
    auto* about = help->addAction("&Info about this program...");
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, [this] {
        if (m_services.showAbout)
            m_services.showAbout(this);
    });
}

void Reading::StartLesson()
{
    m_session->StartLesson();
}

void Reading::showInstructions()
{
    if (m_services.showInstructions) {
        m_services.showInstructions(this);
        return;
    }
    InstructionInputs in;
    in.module = m_services.app.profile;
    in.plus = m_services.app.gPlus;
    in.multipleChoice = m_lesson.IsMultipleChoice == 1;
    in.timeToDisplayPrompt = m_services.options.timeToDisplayPrompt;
    in.relation = m_session->snapshot().relationNumber;
    in.writtenHintVisible = !cmdHint->isHidden();
    in.spokenHintVisible = !cmdSpeakCue->isHidden();
    in.spokenAnswerVisible = !cmdSpeakAnswer->isHidden();
    HelpViewer* help = m_services.help;
    frmInstructions screen(
        m_services.messages, m_services.options.displayInstructions,
        [help] {
            if (help)
                help->HelpActivate();
        },
        m_services.hoverHints, this);
    screen.setInputs(in);
    // The exercise's timers (memory prompt, sentence cue) wait while the instructions cover it.
    std::vector<QTimer*> paused;
    for (auto& [_, timer] : m_timers)
        if (timer->isActive()) {
            timer->stop();
            paused.push_back(timer);
        }
    screen.exec();
    if (!m_closing)
        for (QTimer* timer : paused)
            timer->start();
}

void Reading::readAloudToggled(bool on)
{
    m_services.options.speakByItself = on;
    // Kept at once, so a client who turned it on finds it on next time whatever happens.
    m_services.settings.SaveSetting("", "Speech", "Read Aloud", on ? "True" : "False");
    if (!on && m_services.speech)
        m_services.speech->stop();
    // Turned on, it begins with what the screen asks now, rather than waiting for the next
    // instruction to come by itself.
    if (on && m_session)
        m_session->onSpeakMessageLine();
}

void Reading::chooseStoryFont()
{
    StoryFontMenu::Choice chosen;
    if (StoryFontMenu::ask(this, *txtDisplay, chosen))
        m_pieces->onStoryFontChosen(chosen.name, chosen.size);
}

// ---------------------------------------------------------------------------------------
// Keys: the screen sees every key first.

bool Reading::forwardKey(QKeyEvent* event, bool fromTypingBox)
{
    if (event->key() == Qt::Key_F11 && mnuFullPage->isEnabled() && showPageFullScreen())
        return true;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    EngineKey key = EngineKey::Other;
    switch (event->key()) {
    case Qt::Key_Escape:
        key = EngineKey::Escape;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = EngineKey::Enter;
        break;
    case Qt::Key_Up:
        key = EngineKey::Up;
        break;
    case Qt::Key_Down:
        key = EngineKey::Down;
        break;
    case Qt::Key_Left:
        key = EngineKey::Left;
        break;
    case Qt::Key_Right:
        key = EngineKey::Right;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Shift+Tab move the keyboard focus between controls, as everywhere else;
        // Space and the arrow keys move the choice highlight.
        return false;
    case Qt::Key_Space:
        key = EngineKey::Space;
        break;
    case Qt::Key_F2:
        key = EngineKey::F2;
        break;
    case Qt::Key_F3:
        key = EngineKey::F3;
        break;
    case Qt::Key_F5:
        key = EngineKey::F5;
        break;
    case Qt::Key_F11:
        key = EngineKey::F11;
        break;
    case Qt::Key_PageUp:
        key = EngineKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = EngineKey::PageDown;
        break;
    case Qt::Key_Q:
        key = ctrl ? EngineKey::CtrlQ : EngineKey::Other;
        break;
    case Qt::Key_D:
        key = ctrl ? EngineKey::CtrlD : EngineKey::Other;
        break;
    case Qt::Key_N:
        key = ctrl ? EngineKey::CtrlN : EngineKey::Other;
        break;
    case Qt::Key_Z:
        key = (!fromTypingBox && !ctrl) ? EngineKey::Z : EngineKey::Other;
        break;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_F1:
        return false;
    default:
        break;
    }
    KeyRoutingState state;
    const SessionSnapshot now = m_session->snapshot();
    state.choices = now.mode == ResponseMode::Choices;
    state.answerShown = now.phase == AttemptPhase::AnswerShown;
    state.hintButtonVisible = cmdHint->isVisible();
    state.fromTypingBox = fromTypingBox;
    if (!sessionTakesKey(key, state))
        return false;
    m_session->onKey(key);
    return true;
}

void Reading::fitReadAloudBox()
{
    const int side = chkReadAloud->fontMetrics().height() * 3 / 4;
    const QString sheet = QString("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side);
    if (chkReadAloud->styleSheet() != sheet)
        chkReadAloud->setStyleSheet(sheet);
}

bool Reading::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        pnlChoicesArea->setProperty("keyboardFocus", event->type() == QEvent::FocusIn);
        pnlChoicesArea->style()->unpolish(pnlChoicesArea);
        pnlChoicesArea->style()->polish(pnlChoicesArea);
        pnlChoicesArea->update();
    }
    if (watched == chkReadAloud && event->type() == QEvent::FontChange)
        fitReadAloudBox();
    if (watched == cmbQuestionNum) {
        // Closed, the exercise selector ignores typing, arrows and the wheel (each would jump
        // to another exercise); Space, F4 and Alt+Down open it, and Tab moves on.
        if (event->type() == QEvent::Wheel)
            return true;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool alt = key->modifiers() & Qt::AltModifier;
            switch (key->key()) {
            case Qt::Key_Space:
            case Qt::Key_F4:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return false;
            case Qt::Key_Down:
            case Qt::Key_Up:
                if (alt)
                    return false;
                break;
            default:
                break;
            }
            if (!m_closing)
                forwardKey(key, false);
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    // Space presses the button that has the focus (Show Hint, Say Hint, Next...), as on any
    // screen: otherwise a keyboard user reaches a button with Tab and cannot press it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        qobject_cast<QPushButton*>(watched))
        return false;
    if (event->type() == QEvent::KeyPress && !m_closing)
        return forwardKey(static_cast<QKeyEvent*>(event), watched == txtFillin);
    if (event->type() == QEvent::MouseButtonPress && watched == pnlUserMessage) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            m_session->onSpeakMessageLine();
        else
            m_session->onUserMessageClicked();
        return true;
    }
    if (event->type() == QEvent::ContextMenu && txtDisplay && watched == txtDisplay->viewport() && !m_closing) {
        // The story box has no menu of its own worth keeping: a right-click reads aloud.
        m_session->onSpeakStorySentence();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Reading::keyPressEvent(QKeyEvent* event)
{
    if (!forwardKey(event, false))
        QMainWindow::keyPressEvent(event);
}

std::vector<QRect> Reading::tipKeepClear() const
{
    std::vector<QRect> out;
    auto add = [&out](const QWidget* w) {
        if (w && w->isVisible() && !w->size().isEmpty())
            out.emplace_back(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    // A label stretched across the screen: its text, not the whole width.
    auto addText = [&out](const QLabel* l) {
        if (!l || !l->isVisible() || l->text().trimmed().isEmpty())
            return;
        const QRect text = l->fontMetrics().boundingRect(
            l->contentsRect(), static_cast<int>(l->alignment()) | Qt::TextWordWrap, l->text());
        out.emplace_back(l->mapToGlobal(text.topLeft()), text.size());
    };
    addText(pnlUserMessage); // the instruction line
    addText(lblClue);        // the question about a page, the clue
    addText(lblHintCaption);
    add(picWhHint);
    add(picDisplayBox);
    // The page as drawn, and the part of the screen showing it.
    if (pnlPage->isVisible() && pnlPage->hasPicture()) {
        const QRect shown = pnlPage->pictureRect() & pnlPage->viewport()->rect();
        if (!shown.isEmpty())
            out.emplace_back(pnlPage->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    add(txtFillin);
    add(picMissingLetters);
    add(picCues);
    add(txtDisplay);
    for (const ChoiceLabel* choice : lblChoices)
        add(choice);
    return out;
}

bool Reading::showTip(const std::string& options, const std::string& heading, const std::string& content, bool asked)
{
    if (!m_services.cueCards || pnlHideQuestion->coversCue())
        return false;
    TipRoom room;
    room.keepClear = tipKeepClear();
    room.leaveOutWhenNoRoom = !asked;
    return m_services.cueCards->CueCardDisplay(this, options, heading, content, room);
}

void Reading::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A tip placed beside the lesson must not end up over it when the screen changes size.
    if (m_services.cueCards && m_services.cueCards->isShowing()) {
        const QRect tip = m_services.cueCards->card()->frameGeometry();
        for (const QRect& kept : tipKeepClear())
            if (tip.intersects(kept)) {
                m_services.cueCards->HideCueCard();
                break;
            }
    }
    applyFontScale();
    if (m_pictureLesson && wantsPageBeside() != m_pageBeside)
        arrangeCueArea(true);
}

void Reading::applyFontScale()
{
    if (!m_fonts.update())
        return;
    txtDisplay->setFontScale(m_fonts.factor());
    // The choices shrink with their text, so that all four stay whole in the smallest window.
    for (ChoiceLabel* label : lblChoices)
        label->setMinimumHeight(choiceMinimumHeight(label, m_fonts.ratio()));
    picWhHint->setFixedHeight(qRound(kWhHintHeight * m_fonts.ratio()));
    if (!picCues->entries().empty() && m_listHintDesignPoints > 0)
        placeListHint(picCues->entries(), m_listHintDesignPoints * m_fonts.factor());
}

void Reading::closeEvent(QCloseEvent* event)
{
    if (m_closing || m_session->snapshot().ended) {
        event->accept();
        return;
    }
    event->ignore();
    m_session->onClose();
}

ResponseBoxGuide Reading::responseBoxGuide() const
{
    ResponseBoxGuide guide;
    guide.screenText = pnlUserMessage->font();
    guide.growth = m_fonts.factor();
    if (pnlChoicesArea->isVisible())
        for (const ChoiceLabel* l : lblChoices)
            if (l->isVisible())
                guide.answerPoints = std::max(guide.answerPoints, l->font().pointSizeF());
    if (pnlFillin->isVisible())
        guide.answerPoints = std::max(guide.answerPoints, txtFillin->font().pointSizeF());
    if (txtDisplay->isVisible())
        guide.storyPoints = txtDisplay->font().pointSizeF();
    QWidget* client = centralWidget();
    guide.screen = QRect(client->mapToGlobal(QPoint()), client->size());
    auto keep = [&guide](const QWidget* w, const QRect& r) {
        if (w->isVisible() && !r.isEmpty())
            guide.keepClear.push_back(QRect(w->mapToGlobal(r.topLeft()), r.size()));
    };
    // A label's text, not the whole width it is stretched to.
    auto text = [](const QLabel* l) {
        return l->fontMetrics().boundingRect(l->contentsRect(), static_cast<int>(l->alignment()) | Qt::TextWordWrap,
                                             l->text());
    };
    if (pnlPage->hasPicture())
        keep(pnlPage->viewport(), pnlPage->pictureRect() & pnlPage->viewport()->rect());
    keep(pnlUserMessage, text(pnlUserMessage)); // the instruction line, which holds the hint
    keep(picDisplayBox, picDisplayBox->printedRect());
    // Of a story, the passage the hint points to must show; the rest is better left clear.
    keep(txtDisplay->viewport(), txtDisplay->highlightedRect());
    if (txtDisplay->isVisible())
        guide.rather.push_back(QRect(txtDisplay->mapToGlobal(QPoint()), txtDisplay->size()));
    keep(lblClue, text(lblClue));
    keep(lblHintCaption, text(lblHintCaption));
    keep(picWhHint, picWhHint->rect());
    keep(pnlFillin, pnlFillin->rect());
    for (const ChoiceLabel* l : lblChoices)
        keep(l, l->rect());
    return guide;
}

// ---------------------------------------------------------------------------------------
// ExerciseView

void Reading::setUserMessage(const std::string& text)
{
    const QString message = toQString(text);
    if (message == pnlUserMessage->text())
        return;
    pnlUserMessage->setText(message);
    m_announcement.message = message.simplified();
    announceSoon();
}

void Reading::announceSoon()
{
    // A new exercise sets its message, cue and choices in one go: readers hear them once, together,
    // when the screen has them all.
    if (!m_announceTimer) {
        m_announceTimer = new QTimer(this);
        m_announceTimer->setSingleShot(true);
        m_announceTimer->setInterval(0);
        connect(m_announceTimer, &QTimer::timeout, this, [this] { announceNow(); });
    }
    m_announceTimer->start();
}

void Reading::announceNow()
{
    QStringList parts;
    for (const QString& part : {m_announcement.message, m_announcement.cue, m_announcement.answer})
        if (!part.isEmpty())
            parts << part;
    m_announcement = {};
    if (parts.isEmpty())
        return;
    pnlUserMessage->setAccessibleDescription(parts.join("  "));
    announce(pnlUserMessage);
}

QString Reading::lastAnnouncement() const
{
    return pnlUserMessage->accessibleDescription();
}

std::string Reading::userMessage() const
{
    return fromQString(pnlUserMessage->text());
}

void Reading::arrangeCueArea(bool pictureLesson)
{
    m_pictureLesson = pictureLesson;
    placePageBeside(pictureLesson && wantsPageBeside());
    auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    // A picture (a printed page) takes all the height the answer area does not need; the
    // choices keep the room their text asks for.
    column->setStretchFactor(pnlDisplayBox, pictureLesson ? 1 : 4);
    column->setStretchFactor(pnlChoicesArea, pictureLesson ? 0 : 4);
    column->setStretchFactor(pnlFillin, pictureLesson ? 0 : 3);
    m_choicesColumn->setSpacing(pictureLesson ? 4 : 10);
    pnlPage->setVisible(pictureLesson);
    picDisplayBox->setVisible(!pictureLesson);
}

bool Reading::wantsPageBeside() const
{
    // A landscape window leaves a page only a strip under the question: beside it, the page
    // has the whole height.
    return width() > height();
}

// The widgets that follow the cue area down the screen, in their order there.
std::vector<QWidget*> Reading::answerWidgets() const
{
    return {lblClue, lblHintCaption, picWhHint, pnlFillin, pnlChoicesArea, Picture1};
}

void Reading::placePageBeside(bool beside)
{
    if (beside == m_pageBeside)
        return;
    m_pageBeside = beside;
    auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
    if (beside) {
        // The page on the left, two thirds of the width; the question and the choices beside
        // it, from the top, in the order they had down the screen.
        column->removeWidget(pnlDisplayBox);
        for (QWidget* w : answerWidgets())
            column->removeWidget(w);
        m_beside->addWidget(pnlDisplayBox, 2);
        for (QWidget* w : answerWidgets())
            m_besideAnswers->addWidget(w);
        m_besideAnswers->addStretch(1);
        m_beside->addLayout(m_besideAnswers, 1);
    } else {
        m_beside->removeWidget(pnlDisplayBox);
        for (QWidget* w : answerWidgets())
            m_besideAnswers->removeWidget(w);
        while (QLayoutItem* item = m_besideAnswers->takeAt(0))
            delete item; // the stretch
        m_beside->removeItem(m_besideAnswers);
        // Back where buildControls put them: after the (now empty) row beside.
        int at = column->indexOf(m_beside) + 1;
        column->insertWidget(at++, pnlDisplayBox, 5);
        for (QWidget* w : answerWidgets())
            column->insertWidget(at++, w, w == pnlFillin ? 3 : w == pnlChoicesArea ? 4 : 0);
    }
}

void Reading::clearCueText()
{
    picDisplayBox->clear();
}

TextSize Reading::cueBoxSize() const
{
    return {picDisplayBox->width(), picDisplayBox->height()};
}

TextSize Reading::measureCue(const std::string& text, bool large) const
{
    return picDisplayBox->measure(text, large);
}

void Reading::printCue(const CueLayout& layout)
{
    pnlPage->hide();
    picDisplayBox->show();
    picDisplayBox->setLayoutToPrint(layout);
    m_announcement.cue = picDisplayBox->accessibleName() + ": " + picDisplayBox->accessibleDescription();
    announceSoon();
}

std::optional<TextSize> Reading::pictureSize(const std::string& path) const
{
    QImageReader reader(toQString(path));
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return TextSize{size.width(), size.height()};
}

TextSize Reading::picturePanelSize() const
{
    return {pnlDisplayBox->width(), pnlDisplayBox->height()};
}

void Reading::showPicture(const std::string& path, int, int)
{
    // The size asked for is the picture fitted to the cue panel as it was at that moment; the
    // page view fits it to the room it has now, and again whenever that room changes (the
    // message line grows, the window is resized), so a page is never cut off.
    m_picturePath = toQString(path);
    QImageReader reader(m_picturePath);
    const QImage image = reader.read();
    picDisplayBox->clear();
    picDisplayBox->hide();
    pnlPage->setPicture(image);
    // A picture's file is named after its word, often the answer: readers are told only that
    // there is a picture.
    m_announcement.cue = Image1->accessibleName();
    announceSoon();
    pnlPage->show();
    mnuFullPage->setEnabled(!image.isNull());
    if (m_fullPage && m_fullPage->isVisible())
        m_fullPage->showPicture(image, pnlPage->zoom());
}

void Reading::clearPicture()
{
    pnlPage->clearPicture();
    m_picturePath.clear();
    mnuFullPage->setEnabled(false);
    if (m_fullPage)
        m_fullPage->hide();
}

bool Reading::showPageFullScreen()
{
    if (!pnlPage->hasPicture() || !pnlPage->isVisible() || m_closing)
        return false;
    // The memory cover hides the page on purpose: it is not shown whole-screen behind its back.
    if (pnlHideQuestion->isVisible() && pnlHideQuestion->geometry().intersects(pnlDisplayBox->geometry()))
        return false;
    if (!m_fullPage) {
        m_fullPage = new PageFullScreen(this);
        connect(m_fullPage, &QDialog::finished, this, [this] {
            if (pnlPage->isVisible())
                pnlPage->setFocus();
        });
    }
    if (screen())
        m_fullPage->setScreen(screen());
    m_fullPage->showPicture(pnlPage->picture(), 1.0);
    return true;
}

void Reading::setClue(const std::string& text, bool visible)
{
    lblClue->setText(toQString(text));
    lblClue->setVisible(visible && !text.empty());
}

void Reading::setClueColors(Rgb text, std::optional<Rgb> background)
{
    const DrawnPair ink = drawnPair(text, background.value_or(kWhite));
    QString style = "QLabel#lblClue { color: " + ink.text.name() + ";";
    if (background || ColourSchemeQt::instance().colours())
        style += " background: " + ink.background.name() + ";";
    lblClue->setStyleSheet(style + " }");
}

void Reading::setHintCaption(const std::string& text, bool visible)
{
    lblHintCaption->setText(toQString(text));
    lblHintCaption->setVisible(visible);
}

void Reading::setAnswerMode(bool multipleChoice)
{
    pnlChoicesArea->setVisible(multipleChoice);
    pnlFillin->setVisible(!multipleChoice);
    // The choices' keyboard stand-in is a stop on the Tab round only when there are choices.
    Picture1->setVisible(multipleChoice);
}

void Reading::setWideChoiceLayout(bool wide, bool module11)
{
    m_wide = wide;
    m_module11Wide = wide && module11;
    // Wide: 0.9 of the width, centred; module 11: 0.82, its left edge at (W - width) / 1.2.
    if (!wide) {
        m_choicesRow->setStretch(0, 1);
        m_choicesRow->setStretch(1, 8);
        m_choicesRow->setStretch(2, 1);
    } else if (module11) {
        m_choicesRow->setStretch(0, 15);
        m_choicesRow->setStretch(1, 82);
        m_choicesRow->setStretch(2, 3);
    } else {
        m_choicesRow->setStretch(0, 5);
        m_choicesRow->setStretch(1, 90);
        m_choicesRow->setStretch(2, 5);
    }
    m_choicePoints = wide ? 0.7 * kChoicePoints : kChoicePoints;
    for (int i = 0; i < 4; ++i)
        applyChoiceStyle(i);
}

void Reading::applyChoiceStyle(int index)
{
    ChoiceLabel* label = lblChoices[static_cast<std::size_t>(index)];
    QFont f = font();
    f.setPointSizeF(m_choicePoints);
    m_fonts.setDesignFont(label, f);
    // The font may have grown since the window last changed size.
    if (label->minimumHeight() < kChoiceMinimumHeight)
        label->setMinimumHeight(choiceMinimumHeight(label, m_fonts.ratio()));
    const Rgb bg = m_choiceBackground[static_cast<std::size_t>(index)];
    const Rgb fg = m_choiceText[static_cast<std::size_t>(index)];
    const DrawnPair ink = drawnPair(fg, bg);
    label->setStyleSheet("QLabel { background: " + ink.background.name() + "; color: " + ink.text.name() +
                         "; border: 2px solid " + schemedBorder(QColor(0x40, 0x40, 0x40)).name() +
                         "; padding: 6px; }");
}

void Reading::setChoiceCount(int visibleLabels)
{
    for (int i = 0; i < 4; ++i)
        lblChoices[static_cast<std::size_t>(i)]->setVisible(i < visibleLabels);
}

void Reading::setChoiceCaption(int index, const std::string& text)
{
    if (index < 0 || index > 3)
        return;
    lblChoices[static_cast<std::size_t>(index)]->setText(toQString(text));
    lblChoices[static_cast<std::size_t>(index)]->setAccessibleName(
        QString("Choice %1: %2").arg(index + 1).arg(toQString(text)));
    m_choiceList->choiceChanged(index);
}

void Reading::setCurrentChoice(int index)
{
    m_choiceList->setCurrent(index);
}

void Reading::answerShown(const std::string& answer)
{
    m_announcement.answer = "Correct answer: " + toQString(answer).simplified();
    announceSoon();
}

void Reading::setChoiceColors(int index, Rgb background, Rgb text)
{
    if (index < 0 || index > 3)
        return;
    m_choiceBackground[static_cast<std::size_t>(index)] = background;
    m_choiceText[static_cast<std::size_t>(index)] = text;
    applyChoiceStyle(index);
}

void Reading::setFillinText(const std::string& text)
{
    txtFillin->setText(toQString(text));
}

std::string Reading::fillinText() const
{
    return fromQString(txtFillin->text());
}

void Reading::setFillinBackground(Rgb color)
{
    const DrawnPair ink = drawnPair(kBlack, color);
    txtFillin->setStyleSheet("QLineEdit { background: " + ink.background.name() + "; color: " + ink.text.name() +
                             "; }");
}

void Reading::focusAnswer(bool typedAnswer)
{
    if (typedAnswer)
        txtFillin->setFocus();
    else
        Picture1->setFocus();
}

void Reading::moveCursorOntoChoices()
{
    if (isVisible() && pnlChoicesArea->isVisible())
        QCursor::setPos(pnlChoicesArea->mapToGlobal(pnlChoicesArea->rect().center()));
}

void Reading::setNextVisible(bool visible)
{
    cmdNext->setVisible(visible);
}

void Reading::setHintButtonVisible(bool visible)
{
    cmdHint->setVisible(visible);
}

bool Reading::hintButtonVisible() const
{
    return !cmdHint->isHidden();
}

void Reading::setSpeakCueVisible(bool visible)
{
    cmdSpeakCue->setVisible(visible);
}

void Reading::setSpeakAnswerVisible(bool visible)
{
    cmdSpeakAnswer->setVisible(visible);
}

void Reading::setVerbalHintVisible(bool visible)
{
    cmdVerbalHint->setVisible(visible);
}

void Reading::showMissingLetters(const std::string& pattern)
{
    picMissingLetters->setText(toQString(pattern));
    picMissingLetters->setAccessibleDescription(picMissingLetters->text());
    picMissingLetters->show();
}

void Reading::hideMissingLetters()
{
    picMissingLetters->clear();
    picMissingLetters->hide();
}

TextSize Reading::listHintBoxSize() const
{
    return {std::max(picCues->width(), pnlFillin->width()), picCues->height()};
}

int Reading::measureListText(const std::string& text, double points) const
{
    QFont f = picCues->font();
    f.setPointSizeF(points);
    return QFontMetrics(f).horizontalAdvance(toQString(text));
}

double Reading::listHintPoints() const
{
    return kListPoints * m_fonts.factor();
}

void Reading::showListHint(const std::vector<ListHintEntry>& entries, double points)
{
    // The session fits the list at the present scale; keep it at the design size so that it
    // follows the window from here.
    m_listHintDesignPoints = points / m_fonts.factor();
    placeListHint(entries, points);
    picCues->show();
}

void Reading::placeListHint(const std::vector<ListHintEntry>& entries, double points)
{
    picCues->setEntries(entries, points);
    QFont f = picCues->font();
    f.setPointSizeF(points);
    const int rows = static_cast<int>((entries.size() + 1) / 2);
    picCues->setMinimumHeight(16 + rows * (QFontMetrics(f).height() + 4));
}

void Reading::hideListHint()
{
    picCues->hide();
}

void Reading::setQuestionList(const std::vector<std::pair<std::string, int>>& entries)
{
    cmbQuestionNum->clear();
    for (const auto& [caption, data] : entries)
        cmbQuestionNum->addItem(toQString(caption), data);
}

int Reading::questionListCount() const
{
    return cmbQuestionNum->count();
}

void Reading::selectQuestion(int index)
{
    const QSignalBlocker block(cmbQuestionNum);
    cmbQuestionNum->setCurrentIndex(index);
}

void Reading::setZoomMenu(bool enabled, int checkedIndex)
{
    mnuZoomSet->setEnabled(enabled);
    static const double zooms[3] = {1.0, 1.1, 1.2};
    if (checkedIndex >= 0 && checkedIndex < 3) {
        mnuZoom[static_cast<std::size_t>(checkedIndex)]->setChecked(true);
        pnlPage->setZoom(zooms[checkedIndex]);
    }
}

void Reading::setHintCharMenuEnabled(bool enabled)
{
    mnuHintChar->setEnabled(enabled);
}

void Reading::setFontMenuEnabled(bool enabled)
{
    mnuFont->setEnabled(enabled);
}

void Reading::setStoryMode(bool on)
{
    txtDisplay->setVisible(on);
    cmdScrollUp->setVisible(on);
    cmdScrollDown->setVisible(on);
    if (on) {
        // A story is read down the screen, above its question (a story lesson may be marked
        // as one with pictures).
        m_pictureLesson = false;
        placePageBeside(false);
        picDisplayBox->hide();
        pnlPage->hide();
        mnuFullPage->setEnabled(false);
        auto* column = static_cast<QVBoxLayout*>(centralWidget()->layout());
        column->setStretchFactor(pnlDisplayBox, 7);
    }
}

void Reading::setStoryText(const std::string& text)
{
    picDisplayBox->hide();
    pnlPage->hide();
    txtDisplay->show();
    txtDisplay->setStoryText(text);
}

std::string Reading::storyText() const
{
    return txtDisplay->storyText();
}

void Reading::selectStoryText(int start, int length)
{
    txtDisplay->selectStoryText(start, length);
}

void Reading::setStoryFont(const std::string& name, int size)
{
    txtDisplay->setStoryFont(name, size > 0 ? size : 20);
}

void Reading::hideMemoryCover()
{
    pnlHideQuestion->hide();
}

void Reading::startTimer(EngineTimer timer, int milliseconds)
{
    QTimer* t = m_timers.at(timer);
    t->start(std::max(1, milliseconds));
}

void Reading::stopTimer(EngineTimer timer)
{
    m_timers.at(timer)->stop();
}

void Reading::closeScreen()
{
    m_closing = true;
    for (auto& [_, t] : m_timers)
        t->stop();
    if (m_fullPage)
        m_fullPage->hide();
    hide();
    emit lessonClosed();
}

} // namespace tutor::ui

