/*
 * Builds the main menu window and carries out what its presenter asks. The window is the
 * presenter's MainMenuView, so the presenter drives the lesson buttons, question-type boxes, hint
 * menu and step text through the view methods. User choices go back to the presenter from signal
 * handlers guarded by m_ignoreClick. START LESSON, Enter or a double-click on a lesson, and the
 * Review button each open an exercise window tracked in m_reading. When that window reports
 * lessonClosed, lessonEnded saves its size and brings the menu back. The dose line, review count
 * and client lessons follow the selected client number.
 */
#include "ui/screens/frmStartUp.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "engine/HintPlaceholder.h"
#include "engine/LessonSession.h"
#include "history/HistoryQueries.h"
#include "history/ProgressPresenter.h"
#include "menu/MainMenuPresenter.h"
#include "history/ReviewQueries.h"
#include "review/ReviewRule.h"
#include "reviewlesson/ReviewLesson.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/platform/TextCodec.h"
#include "ui/screens/EngineAdapters.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/ProgressScreen.h"
#include "ui/screens/Reading.h"
#include "ui/screens/LessonMaker.h"
#include "ui/screens/MyLessons.h"
#include "ui/screens/frmHints.h"
#include "ui/platform/ColourSchemeQt.h"

using tutor::ui::fromQString;
using tutor::ui::toQString;

namespace tutor::ui {

namespace {

// How long the lesson-start tips wait after a lesson opens, in milliseconds; startLesson explains
// why they wait.
constexpr int kLessonTipDelayMs = 600;

// Replaces the button's own style sheet with one colour rule, the colour passed through the active
// scheme. Padding and the focus border still come from the window's sheet built by focusStyle.
void setTextColor(QPushButton* button, const char* color)
{
    button->setStyleSheet(QString("QPushButton { color: %1; }").arg(schemedText(QColor(color)).name()));
}

// Rebuilt on each call because the border colour depends on the scheme in force. The scheme-change
// handler in the constructor calls it again to restyle the window.
QString focusStyle()
{
    return QString("QPushButton { padding: 8px 18px; min-height: 44px; }"
                   "QPushButton:focus, QRadioButton:focus, QCheckBox:focus { border: 3px solid %1; }"
                   "QRadioButton::indicator, QCheckBox::indicator { width: 26px; height: 26px; }")
        .arg(schemedBorder(QColor(0, 0, 200)).name());
}

} // namespace

// The presenter is made in the initializer list, before buildScreen reads headings, lessons and
// flags from it. It is given this window as its MainMenuView.
frmStartUp::frmStartUp(EngineServices& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_presenter(std::make_unique<MainMenuPresenter>(services.app, services.options, services.settings,
                                                      services.boxes, services.messages, services.clientName,
                                                      static_cast<MainMenuView&>(*this)))
    , m_settings(std::make_unique<StoreLessonSettings>(services.settings))
    , m_fonts(this, designSize())
{
    setObjectName("frmStartUp");
    QFont base("DejaVu Sans");
    base.setPointSizeF(18);
    setFont(base);
    setStyleSheet(focusStyle());
    // A failure while building is logged through SysMsg, and construction carries on with the
    // widgets already made.
    try {
        buildScreen();
        buildMenus();
        // A scheme chosen while the menu shows redraws its own colours at once.
        connect(&ColourSchemeQt::instance(), &ColourSchemeQt::changed, this, [this] {
            setStyleSheet(focusStyle());
            Image1->setStyleSheet(QString("QLabel { color: %1; }").arg(schemedText(QColor(0, 0, 0x8b)).name()));
            // The emphasised property remembers whether START LESSON was highlighted, so its
            // colour is redone in the same state under the new scheme.
            emphasiseStart(Command3D1->property("emphasised").toBool());
        });
        // Style sheets stop the base font from reaching the children.
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->testAttribute(Qt::WA_SetFont))
                w->setFont(base);
    } catch (const std::exception& e) {
        services.messages.SysMsg(std::string("Error frmStartup.FormLoad line 0 ") + e.what(), kLog);
    }
    // Called only after every child has its font, so the captured fonts are the finished design.
    m_fonts.captureDesignFonts();
    m_fonts.holdMinimumSize();
    setWindowTitle(toQString(services.app.gProductTitle));
    // On a laptop screen the design size is taller than the screen: START LESSON must not
    // fall below its bottom edge. A title bar's height is left free for the frame.
    QSize opening = designSize();
    // For example, a 1024x768 design on a screen with a 1366x728 free area gives an area of
    // 1366x688. The height is too large, so the window opens at 1024x688, but never smaller than
    // its minimum size.
    if (const QScreen* display = screen()) {
        const QSize area = display->availableGeometry().size() - QSize(0, 40);
        if (opening.width() > area.width() || opening.height() > area.height())
            opening = opening.boundedTo(area).expandedTo(minimumSize());
    }
    resize(opening);
    m_fonts.update();

    // The presenter loads only once the widgets and menus it works through exist. The two
    // refreshes then fill the client line, the Review button, the dose line and the client's
    // lessons.
    m_presenter->load();
    refreshPracticeDose();
    refreshMyLessons();

    Command3D1->setFocus();
    emphasiseStart(false);
    if (services.help)
        services.help->installHelpKey(this);
}

frmStartUp::~frmStartUp()
{
    // The exercise window is created without a parent, so Qt's ownership tree does not delete it
    // with this window; it is deleted here instead.
    delete m_reading.data();
}

int frmStartUp::lessonIndexOfButton(int button) const
{
    return m_presenter->lessonRowOfButton(button);
}

// Button numbers start at 1 because slot 0 of Option3D1 is an empty placeholder. Out-of-range
// numbers, and every number in question-type mode where only the placeholder exists, are ignored.
// m_ignoreClick stops the toggled handler from reporting this back to the presenter that asked for
// it.
void frmStartUp::selectLesson(int button)
{
    if (button < 1 || button >= static_cast<int>(Option3D1.size()))
        return;
    m_ignoreClick = true;
    Option3D1[static_cast<std::size_t>(button)]->setChecked(true);
    m_ignoreClick = false;
}

// Boxes 1 to 6 follow the flags at the same indexes; a box is ticked only when its flag is exactly
// 1.
void frmStartUp::checkWhTypes(const WhQuestions::TypeFlags& checked)
{
    m_ignoreClick = true;
    for (int i = 1; i <= 6; ++i)
        if (QCheckBox* box = ch3dWH[static_cast<std::size_t>(i)])
            box->setChecked(checked[static_cast<std::size_t>(i)] == 1);
    m_ignoreClick = false;
}

// Unlike the lesson buttons, this box is silenced with a QSignalBlocker, which lets its signals
// through again when it goes out of scope.
void frmStartUp::checkRandomOrder(bool on)
{
    const QSignalBlocker quiet(chkRandomize); // the presenter's own answer, not a choice
    chkRandomize->setChecked(on);
}

void frmStartUp::checkHintsSetting(int item)
{
    // Out-of-range items are clamped: 5 checks item 2 and -1 checks item 0. The action group
    // unchecks the others.
    mnuHintsSettings[static_cast<std::size_t>(std::clamp(item, 0, 2))]->setChecked(true);
}

void frmStartUp::showNextStep(const std::string& text)
{
    lblFormTitle->setText(toQString(text));
}

void frmStartUp::emphasiseStart(bool on)
{
    // The state is kept as a property so the scheme-change handler can redraw the button the same
    // way.
    Command3D1->setProperty("emphasised", on);
    setTextColor(Command3D1, on ? "#0000c8" : "black");
}

// Lays the window out from top to bottom: toolbar and title, step line with the client name, group
// heading, then either the question-type boxes or the lesson buttons. Below those come the
// client's own lessons, random order, Review, and a row with the loading note, the dose line and
// START LESSON. Creation follows this order, which is also the default Tab order.
void frmStartUp::buildScreen()
{
    const MainMenuPresenter& menu = *m_presenter;
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(24, 12, 24, 16);
    column->setSpacing(10);

    auto* toolbar = new QHBoxLayout;
    const char* toolCaptions[3] = {"E&xit Program", "&More Options...", "H&elp"};
    const char* toolHints[3] = {"Exit from this program", "options to make lessons easier or harder",
                                "Get help and instructions for this program"};
    // Button i calls toolbarClicked(i): 0 exits, 1 opens the therapy options, 2 shows the
    // instructions. The accessible name drops the & that marks the Alt key.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(toolCaptions[i], central);
        b->setObjectName(QString("Cmd3dToolBar%1").arg(i));
        b->setAccessibleName(QString(toolCaptions[i]).remove('&'));
        b->setAccessibleDescription(toolHints[i]);
        hoverHint(b, toolHints[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { toolbarClicked(i); });
        Cmd3dToolBar[static_cast<std::size_t>(i)] = b;
        toolbar->addWidget(b);
    }
    toolbar->addStretch();
    Image1 = new QLabel(toQString(m_services.app.gProductTitle), central);
    Image1->setObjectName("Image1");
    Image1->setAccessibleName("About this program");
    Image1->setCursor(Qt::PointingHandCursor);
    QFont titleFont = font();
    // A long title ("Synonyms, Antonyms, and Homonyms") must still fit beside the toolbar.
    titleFont.setPointSizeF(m_services.app.gProductTitle.size() > 30 ? 15 : 20);
    titleFont.setBold(true);
    Image1->setFont(titleFont);
    Image1->setStyleSheet(QString("QLabel { color: %1; }").arg(schemedText(QColor(0, 0, 0x8b)).name()));
    // Releasing the mouse on the title opens the About window; see eventFilter.
    Image1->installEventFilter(this);
    toolbar->addWidget(Image1);
    column->addLayout(toolbar);

    lblFormTitle = new QLabel("Select a Lesson.... ", central);
    lblFormTitle->setObjectName("lblFormTitle");
    lblFormTitle->setAccessibleName("Next step");
    QFont stepFont = font();
    stepFont.setPointSizeF(22);
    lblFormTitle->setFont(stepFont);
    hoverHint(lblFormTitle, "Click on one of the lessons below, then click the START LESSON button");
    // Whose lessons these are, always in view: results and settings go to this client.
    lblClient = new QLabel(central);
    lblClient->setObjectName("lblClient");
    QFont clientFont = font();
    clientFont.setPointSizeF(16);
    clientFont.setBold(true);
    lblClient->setFont(clientFont);
    lblClient->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblClient->setTextInteractionFlags(Qt::NoTextInteraction);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(lblFormTitle, 1);
    stepRow->addWidget(lblClient);
    column->addLayout(stepRow);
    showClientName();

    lblGroupHeading = new QLabel(toQString(menu.groupHeading()), central);
    lblGroupHeading->setObjectName("lblGroupHeading");
    QFont headFont = font();
    headFont.setBold(true);
    lblGroupHeading->setFont(headFont);
    column->addWidget(lblGroupHeading);

    auto* lessonsBox = new QWidget(central);
    auto* grid = new QGridLayout(lessonsBox);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(6);
    // Slot 0 stays empty so that each lesson's number equals its index in Option3D1.
    Option3D1.assign(1, nullptr);
    // In question-type mode the grid holds six check boxes instead of lesson buttons, and
    // Option3D1 keeps only its placeholder.
    if (menu.asksWhTypes()) {
        pnlWH = new QWidget(central);
        pnlWH->setObjectName("pnlWH");
        auto* wh = new QVBoxLayout(pnlWH);
        lblWH = new QLabel("Select two or more question types for this lesson\r\n"
                           "(The more you select, the harder the lesson will be)",
                           pnlWH);
        lblWH->setObjectName("lblWH");
        lblWH->setWordWrap(true);
        wh->addWidget(lblWH);
        for (int i = 1; i <= 6; ++i) {
            const QString word = toQString(MainMenuPresenter::whTypeName(i));
            auto* box = new QCheckBox(word, pnlWH);
            box->setObjectName(QString("ch3dWH%1").arg(i));
            box->setAccessibleName(QString("%1 questions").arg(word));
            box->setChecked(menu.whTypesChecked()[static_cast<std::size_t>(i)] == 1);
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
                if (!m_ignoreClick)
                    m_presenter->whTypeChecked(i, on);
            });
            ch3dWH[static_cast<std::size_t>(i)] = box;
            wh->addWidget(box);
        }
        grid->addWidget(pnlWH, 0, 0);
    } else {
        for (int side = 0; side < 2; ++side) {
            const std::string heading = menu.columnHeading(side);
            // A side with no heading gets no heading label, but lessons placed in that column
            // still show.
            if (heading.empty())
                continue;
            auto* head = new QLabel(toQString(heading), lessonsBox);
            head->setStyleSheet("QLabel { font-weight: bold; text-decoration: underline; }");
            grid->addWidget(head, 0, side);
        }
        // Each column counts its own rows from 1, below the heading row 0. Every lesson's column
        // must be 0 or 1 to index this array.
        int rows[2] = {1, 1};
        auto* group = new QButtonGroup(this);
        for (const MenuLesson& lesson : menu.lessons()) {
            // Read before the push, so the first lesson is number 1, the next 2, and so on.
            const int number = static_cast<int>(Option3D1.size());
            auto* button = new QRadioButton(toQString(lesson.caption), lessonsBox);
            if (menu.compactCaptions()) {
                QFont captionFont("DejaVu Sans");
                captionFont.setPointSizeF(16);
                button->setFont(captionFont);
            }
            button->setObjectName(QString("Option3D1_%1").arg(number));
            button->setAccessibleName(toQString(lesson.title));
            button->setProperty("tag", lesson.row);
            button->installEventFilter(this);
            // One exclusive group spans both columns, so only one lesson in the whole grid is
            // checked at a time.
            group->addButton(button, number);
            // Only the newly checked button reports to the presenter. The toggled(false) of the
            // button it replaces is ignored.
            connect(button, &QRadioButton::toggled, this, [this, number](bool on) {
                if (on && !m_ignoreClick)
                    m_presenter->lessonClicked(number);
            });
            grid->addWidget(button, rows[lesson.column]++, lesson.column);
            Option3D1.push_back(button);
        }
        // The stretch goes in the first row below the longer column. Columns of 5 and 3 lessons
        // end with rows {6, 4}, so row 6 takes the spare height and keeps the buttons at the top.
        grid->setRowStretch(std::max(rows[0], rows[1]), 1);
    }
    column->addWidget(lessonsBox, 1);

    // The client's own lessons, below the module's; they start through START LESSON too.
    m_myLessons = new MyLessons(m_services.app.gModule, central);
    // Choosing a made lesson tells the presenter; startAsked goes straight to startLesson, which
    // prefers a made lesson over the module's.
    connect(m_myLessons, &MyLessons::lessonSelected, this, [this] { m_presenter->madeLessonClicked(); });
    connect(m_myLessons, &MyLessons::startAsked, this, [this] { startLesson(); });
    column->addWidget(m_myLessons);

    chkRandomize = new QCheckBox("Random question order", central);
    chkRandomize->setObjectName("chkRandomize");
    chkRandomize->setChecked(m_services.options.randomQuestionOrder);
    // The box is built even when hidden, so checkRandomOrder can still set it.
    chkRandomize->setVisible(menu.offersRandomOrder());
    hoverHint(chkRandomize, "Makes lessons more challenging by showing questions in random order");
    // Toggled, not clicked: a screen reader's action ticks a box without a click.
    connect(chkRandomize, &QCheckBox::toggled, this, [this](bool on) { m_presenter->randomOrderChecked(on); });
    column->addWidget(chkRandomize);

    // The review of the items due today, above START LESSON and before it in the Tab order.
    cmdReview = new QPushButton(central);
    cmdReview->setObjectName("cmdReview");
    cmdReview->setMinimumSize(260, 60);
    QFont reviewFont = font();
    reviewFont.setPointSizeF(20);
    reviewFont.setBold(true);
    cmdReview->setFont(reviewFont);
    cmdReview->setAutoDefault(false);
    cmdReview->hide();
    connect(cmdReview, &QPushButton::clicked, this, [this] { startReview(); });
    auto* reviewRow = new QHBoxLayout;
    reviewRow->addStretch();
    reviewRow->addWidget(cmdReview);
    column->addLayout(reviewRow);

    auto* startRow = new QHBoxLayout;
    // Shown only while startLesson builds the exercise window.
    lblMsg = new QLabel("Loading Lesson...", central);
    lblMsg->setObjectName("lblMsg");
    lblMsg->hide();
    Command3D1 = new QPushButton("Start Lesson", central);
    Command3D1->setObjectName("Command3D1");
    Command3D1->setAccessibleName("Start Lesson");
    Command3D1->setMinimumSize(260, 70);
    QFont startFont = font();
    startFont.setPointSizeF(24);
    startFont.setBold(true);
    Command3D1->setFont(startFont);
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, [this] { startLesson(); });
    // Stays hidden until refreshPracticeDose finds both a lesson history and a valid client
    // number.
    lblDose = new QLabel(central);
    lblDose->setObjectName("lblDose");
    lblDose->setAccessibleName("Practice this week");
    lblDose->setWordWrap(true);
    lblDose->hide();
    startRow->addWidget(lblMsg);
    startRow->addWidget(lblDose, 1);
    startRow->addStretch();
    startRow->addWidget(Command3D1);
    column->addLayout(startRow);
}

void frmStartUp::buildMenus()
{
    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("mnuOptions");
    auto* testSound = options->addAction("&Test Sound ");
    testSound->setObjectName("mnuTestSound");
    connect(testSound, &QAction::triggered, this, [this] {
        // Each of these service hooks is optional; with none set, the menu item does nothing.
        if (m_services.runSoundTest)
            m_services.runSoundTest(this);
    });
    auto* volume = options->addAction("Set Sound &Volume");
    volume->setObjectName("mnuSoundVolume");
    connect(volume, &QAction::triggered, this, [this] {
        if (m_services.setSoundVolume)
            m_services.setSoundVolume(this);
    });
    auto* sounds = options->addAction("&Change how sound is played");
    sounds->setObjectName("mnuSounds");
    connect(sounds, &QAction::triggered, this, [this] {
        // The presenter may refuse the change, for instance after asking the user, and then no
        // hook is called.
        if (!m_presenter->confirmSoundMethodChange())
            return;
        if (m_services.changeSoundMethod)
            m_services.changeSoundMethod(this);
    });
    mnuCues = options->addAction("&More Therapy Options");
    mnuCues->setObjectName("mnuCues");
    connect(mnuCues, &QAction::triggered, this, [this] { openTherapyOptions(); });
    auto* maker = options->addAction("Make a &lesson...");
    maker->setObjectName("mnuMakeLesson");
    connect(maker, &QAction::triggered, this, [this] { openLessonMaker(); });

    QMenu* look = options->addMenu("Colour &Scheme");
    look->setObjectName("mnuColourScheme");
    auto* lookGroup = new QActionGroup(this);
    const std::pair<const char*, ColourScheme> looks[] = {{"&Program colours", ColourScheme::Standard},
                                                          {"&Dark text on white", ColourScheme::DarkOnWhite},
                                                          {"&Light text on black", ColourScheme::LightOnBlack}};
    for (const auto& [caption, scheme] : looks) {
        QAction* a = look->addAction(caption);
        a->setCheckable(true);
        // The scheme saved in the options decides which entry starts checked; the action group
        // keeps exactly one checked after that.
        a->setChecked(colourSchemeFromSetting(m_services.options.colourScheme) == scheme);
        lookGroup->addAction(a);
        // A structured binding cannot be captured directly before C++20, so it is copied in
        // through an init-capture.
        connect(a, &QAction::triggered, this, [this, scheme = scheme] {
            m_services.options.colourScheme = settingOfColourScheme(scheme);
            ColourSchemeQt::instance().apply(scheme);
        });
    }

    QMenu* hints = options->addMenu("&Old Hints");
    hints->setObjectName("mnuHints");
    // Keeping the submenu's own action lets the whole Old Hints menu be enabled or disabled at
    // once.
    mnuHints = hints->menuAction();
    auto* hintGroup = new QActionGroup(this);
    const char* hintCaptions[3] = {"No Hints", "Show Hint button (Default)", "Always give Hint (first letter of word)"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = hints->addAction(hintCaptions[i]);
        a->setObjectName(QString("mnuHintsSettings%1").arg(i));
        a->setCheckable(true);
        hintGroup->addAction(a);
        // Indexes 0 to 2 match the range checkHintsSetting clamps to.
        connect(a, &QAction::triggered, this, [this, i] { m_presenter->hintsSettingChosen(i); });
        mnuHintsSettings[static_cast<std::size_t>(i)] = a;
    }
    hints->addSeparator();
    auto* whatIs = hints->addAction("What is a Hint?");
    whatIs->setObjectName("mnuWhatisHint");
    connect(whatIs, &QAction::triggered, this, [this] {
        const MenuCueCard card = MainMenuPresenter::hintExplanation();
        // Without a cue-card service the same heading and text show in a plain message box.
        if (m_services.cueCards)
            m_services.cueCards->CueCardDisplay(this, card.options, card.heading, card.content);
        else
            m_services.boxes.show(card.content, vbInformation, card.heading);
    });
    mnuHintChar = options->addAction("&Change Hint Placeholder");
    mnuHintChar->setObjectName("mnuHintChar");
    connect(mnuHintChar, &QAction::triggered, this,
            [this] { ChangeHintPlaceholder(m_services.boxes, m_services.options, *m_settings); });

    QMenu* stats = options->addMenu("&Progress Tracking...");
    stats->setObjectName("mnuStatistics");
    auto* progress = stats->addAction("&Show progress data (statistics)");
    progress->setObjectName("mnuShowProgressData");
    connect(progress, &QAction::triggered, this, [this] {
        if (m_services.showProgressData)
            m_services.showProgressData(this);
    });
    auto* charts = stats->addAction("Progress over &time (charts)...");
    charts->setObjectName("mnuProgressCharts");
    connect(charts, &QAction::triggered, this, [this] { showProgressCharts(); });
    auto* client = stats->addAction("Select client name");
    client->setObjectName("mnuSelectClientName");
    connect(client, &QAction::triggered, this, [this] {
        // The presenter hears of the change before and after the selection. The dose line and
        // client lessons are then redone, since both depend on the client number.
        m_presenter->clientChanging();
        if (m_services.selectClient)
            m_services.selectClient(this);
        m_presenter->clientChanged();
        refreshPracticeDose();
        refreshMyLessons();
    });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelp");
    auto* helpHelp = help->addAction("&Help with this program");
    helpHelp->setObjectName("mnuHelpHelp");
    connect(helpHelp, &QAction::triggered, this, [this] {
        if (m_services.help)
            m_services.help->HelpActivate();
    });
    auto* tips = help->addAction("Show All QuickTips");
    tips->setObjectName("mnuShowAllQuickTips");
    connect(tips, &QAction::triggered, this, [this] { m_presenter->showAllQuickTips(); });
    auto* about = help->addAction("&Info about this program...");
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, [this] {
        if (m_services.showAbout)
            m_services.showAbout(this);
        else
            m_presenter->showAboutText();
    });
    auto* exit = help->addAction("E&xit Program");
    exit->setObjectName("mnuExit");
    // Goes through toolbarClicked(0), so the menu item exits exactly as the Exit Program button
    // does.
    connect(exit, &QAction::triggered, this, [this] { toolbarClicked(0); });

    // All three hint items follow the same presenter flag.
    mnuHints->setEnabled(m_presenter->offersHintOptions());
    mnuCues->setEnabled(m_presenter->offersHintOptions());
    mnuHintChar->setEnabled(m_presenter->offersHintOptions());
}

// Returns the number only when it is 1 to 9 decimal digits; anything else gives an empty string,
// which every caller treats as no client. "0042" is kept as it is, while "12a" and the ten-digit
// "1234567890" both give "".
std::string frmStartUp::selectedClientNumber() const
{
    if (!m_services.clientNumber)
        return {};
    const std::string& number = *m_services.clientNumber;
    if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return number;
}

void frmStartUp::refreshMyLessons()
{
    if (!m_myLessons)
        return;
    // The made-lesson buttons join the module lessons' exclusive group, so a single choice covers
    // both sets. In question-type mode there is no group to join.
    QButtonGroup* group = Option3D1.size() > 1 ? Option3D1[1]->group() : nullptr;
    // Read before refresh, since refresh rebuilds the made-lesson buttons.
    const std::optional<LessonInfo> was = m_myLessons->chosen();
    m_myLessons->refresh(m_services.clientsFolder ? m_services.clientsFolder() : std::string(),
                         selectedClientNumber(), group);
    // The lesson chosen before stays chosen while it is still there; else the module's.
    bool kept = false;
    for (std::size_t i = 0; was && i < m_myLessons->lessons().size(); ++i)
        if (madeLessonInfo(m_myLessons->lessons()[i]).DataDir == was->DataDir) {
            m_myLessons->buttons()[i]->setChecked(true);
            kept = true;
        }
    // The previous made lesson has gone, so the presenter is asked to show its options.
    if (was && !kept)
        m_presenter->showOptions();
}

void frmStartUp::openLessonMaker()
{
    const std::string number = selectedClientNumber();
    const std::string folder = m_services.clientsFolder ? m_services.clientsFolder() : std::string();
    // A lesson is always made for one client, so it needs both a valid client number and a clients
    // folder.
    if (number.empty() || folder.empty()) {
        m_services.boxes.show("Choose a client first: a lesson is made for one client.\n\n"
                              "Use Options > Progress Tracking... > Select client name.",
                              vbOKOnly | vbInformation, "Make a lesson");
        return;
    }
    LessonMaker maker(m_services, folder, number, this);
    if (m_services.help)
        m_services.help->installHelpKey(&maker);
    // The list is refreshed each time the maker reports a change, and once more after the modal
    // dialog closes.
    connect(&maker, &LessonMaker::lessonsChanged, this, [this] { refreshMyLessons(); });
    maker.exec();
    refreshMyLessons();
}

void frmStartUp::showClientName()
{
    if (!lblClient)
        return;
    const QString line = toQString(MainMenuPresenter::clientLine(m_services.clientName));
    // A long name is cut with "..." at about a third of the window; the whole of it stays in
    // the tooltip and in what a screen reader says.
    const int room = std::max(240, width() / 3);
    // A window 900 pixels wide gives 300 pixels of room; one 600 wide gives 200, which is raised
    // to the 240 floor.
    lblClient->setText(lblClient->fontMetrics().elidedText(line, Qt::ElideRight, room));
    lblClient->setMaximumWidth(room + 8);
    lblClient->setToolTip(line);
    lblClient->setAccessibleName(line);
}

// Hides the dose line when there is no lesson history or no valid client number; otherwise it
// shows this week's minutes against the client's weekly goal.
void frmStartUp::refreshPracticeDose()
{
    // The client may have changed since the menu last showed: its name first.
    showClientName();
    refreshReview();
    const std::string number = selectedClientNumber();
    if (!lblDose || !m_services.history || number.empty()) {
        if (lblDose)
            lblDose->hide();
        return;
    }
    const HistoryQueries& history = *m_services.history;
    const std::string today = historyDate(m_services.clock.localNow());
    const double minutes = minutesThisWeek(history.weeklyMinutes({number, 0, {}}, today));
    lblDose->setText(toQString(practiceDoseLine(minutes, history.weeklyGoalMinutes(number))));
    lblDose->show();
}

void frmStartUp::refreshReview()
{
    if (!cmdReview)
        return;
    const std::string number = selectedClientNumber();
    int due = 0;
    // Without a review service or a valid client, the count stays 0 and the button stays hidden.
    if (m_services.review && !number.empty()) {
        // flushHistory runs before the due items are counted.
        if (m_services.flushHistory)
            m_services.flushHistory();
        due = m_services.review->dueCount(number, m_services.app.gModule, historyDate(m_services.clock.localNow()));
    }
    // The accessible name has no &, while the visible text's & makes Alt+R press the button.
    const QString caption = QString("Review (%1)").arg(due);
    cmdReview->setText(QString("&Review (%1)").arg(due));
    cmdReview->setAccessibleName(caption);
    cmdReview->setAccessibleDescription("Practise again the exercises that are due today");
    // The plural follows the count: 1 gives "exercise", 3 gives "exercises".
    cmdReview->setToolTip(QString("Practise again the %1 exercise%2 due today (Alt+R)").arg(due).arg(due == 1 ? "" : "s"));
    cmdReview->setVisible(due > 0);
}

void frmStartUp::showProgressCharts()
{
    const std::string number = selectedClientNumber();
    if (!m_services.history || number.empty()) {
        m_services.boxes.show("The lesson history could not be opened, so there are no charts to show.\n\n"
                              "Each lesson's results are still kept in the client's progress record: choose "
                              "\"Show progress data (statistics)\" to read them.",
                              vbOKOnly | vbInformation, "Progress over time");
        return;
    }
    auto* screen = new ProgressScreen(*m_services.history, number, m_services.clientName, m_services.clock,
                                      m_services.boxes, this);
    // The progress screen deletes itself when closed, so nothing here keeps or frees it.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (m_services.review) {
        if (m_services.flushHistory)
            m_services.flushHistory();
        screen->showReview(*m_services.review, m_services.app.gModule);
    }
    // A weekly goal changed on that screen redraws the dose line here at once.
    connect(screen, &ProgressScreen::weeklyGoalChanged, this, [this] { refreshPracticeDose(); });
    if (m_services.help)
        m_services.help->installHelpKey(screen);
    screen->open();
}

void frmStartUp::hoverHint(QWidget* control, const QString& text)
{
    // The filter is installed on every hinted control, so eventFilter also sees their Enter
    // presses.
    control->installEventFilter(this);
    // The shared hover-hint window: its hint closes when the control hides or goes away.
    if (m_services.hoverHints)
        setHoverHint(control, text, m_services.hoverHints);
    else
        control->setToolTip(text);
}

bool frmStartUp::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse release on the title opens About when that hook exists, and is consumed either way.
    if (event->type() == QEvent::MouseButtonRelease && watched == Image1) {
        if (m_services.showAbout)
            m_services.showAbout(this);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on any watched radio button, including every lesson button, starts the lesson
        // instead of being passed on.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QRadioButton*>(watched)) {
            startLesson();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Slot 0 is skipped because it is the placeholder.
        for (std::size_t i = 1; i < Option3D1.size(); ++i)
            if (watched == Option3D1[i]) {
                Option3D1[i]->setChecked(true);
                // Called explicitly because a button that is already checked fires no toggled
                // signal when checked again.
                m_presenter->lessonClicked(static_cast<int>(i));
                startLesson();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmStartUp::toolbarClicked(int index)
{
    switch (index) {
    case 0:
        // Set first so that the close events that follow are accepted by closeEvent.
        m_exiting = true;
        if (m_services.exitProgram)
            m_services.exitProgram();
        else
            close();
        return;
    case 1:
        openTherapyOptions();
        return;
    case 2:
        m_presenter->showInstructions();
        return;
    default:
        return;
    }
}

void frmStartUp::openTherapyOptions()
{
    // A modal dialog on the stack; it is destroyed when exec returns.
    frmHints hints(m_services, this);
    hints.exec();
}

void frmStartUp::startLesson()
{
    // A lesson already open comes forward: Enter on the menu behind it must not restart it
    // and lose what the patient has done so far.
    if (m_reading && m_reading->isVisible()) {
        m_reading->raise();
        m_reading->activateWindow();
        return;
    }
    try {
        // A made lesson chosen by the client takes precedence over the presenter's module lesson.
        // With neither chosen, nothing starts.
        const std::optional<LessonInfo> made = m_myLessons ? m_myLessons->chosen() : std::nullopt;
        const std::optional<LessonInfo> chosen = made ? made : m_presenter->lessonToStart();
        if (!chosen)
            return;
        const LessonInfo& lesson = *chosen;

        // The optional sound test and client choice both run before the lesson window is built.
        if (m_presenter->soundTestFirst() && m_services.runSoundTest)
            m_services.runSoundTest(this);
        if (m_presenter->clientChoiceFirst() && m_services.selectClient)
            m_services.selectClient(this);

        // Processing events lets the loading note paint before the slow construction that follows.
        QApplication::processEvents();
        lblMsg->show();
        if (m_reading) {
            // Disconnecting first stops the old window's lessonClosed from calling lessonEnded,
            // which would clear m_reading and reopen the menu.
            m_reading->disconnect(this);
            m_reading->close();
            m_reading->deleteLater();
        }
        auto* reading = new Reading(m_services, lesson);
        m_reading = reading;
        // The window is kept after it closes so that lessonEnded can read its size before deleting
        // it.
        reading->setAttribute(Qt::WA_DeleteOnClose, false);
        reading->setWindowTitle(toQString(m_presenter->lessonWindowTitle(lesson)));
        connect(reading, &Reading::lessonClosed, this, [this] { lessonEnded(); });
        lblMsg->hide();
        placeExerciseScreen(*reading);
        reading->raise();
        reading->activateWindow();
        QApplication::processEvents();
        // lessonStarted is emitted before StartLesson, so listeners have the window before any
        // exercise runs.
        emit lessonStarted(reading);
        reading->StartLesson();
        // StartLesson can end the lesson at once; lessonEnded has then cleared m_reading, and
        // nothing more is done with the window.
        if (!m_reading)
            return;

        if (m_services.options.displayInstructions && !reading->session().snapshot().ended)
            reading->showInstructions();
        // The lesson-start tips once per run: a patient starting lesson after lesson needs them
        // once, not over every first exercise. They wait until the screen has taken its final
        // size (a window manager maximizes it a moment later), so that they can keep clear of it.
        if (m_presenter->wantsLessonStartTip(lesson))
            QTimer::singleShot(kLessonTipDelayMs, reading,
                               [this, reading, lesson = lesson] { showLessonStartTip(reading, lesson); });
        QApplication::processEvents();
    } catch (const std::exception& e) {
        m_services.messages.SysMsg(std::string("Error in Command3D1_Click() V0 ") + e.what(), kLog);
    }
}

void frmStartUp::showLessonStartTip(Reading* reading, const LessonInfo& lesson)
{
    // The tip is dropped if another window has replaced this one, the lesson has ended, or the
    // presenter no longer wants it.
    if (m_reading != reading || reading->session().snapshot().ended || !m_presenter->wantsLessonStartTip(lesson))
        return;
    bool shown = false;
    // Tips are tried in order until one shows; the presenter is told whether any did.
    for (const MenuCueCard& tip : m_presenter->lessonStartTips()) {
        shown = reading->showTip(tip.options, tip.heading, tip.content, false);
        if (shown)
            break;
    }
    m_presenter->lessonStartTipShown(shown);
}

void frmStartUp::placeExerciseScreen(Reading& reading)
{
    const QScreen* display = reading.screen() ? reading.screen() : screen();
    // With no screen at all, the design size stands in for the free area.
    const QRect area = display ? display->availableGeometry() : QRect(QPoint(), Reading::designSize());
    // A saved size is used only when the presenter returns one for this area; otherwise the window
    // is maximized to the whole free area.
    const auto saved = m_presenter->savedExerciseSize({area.width(), area.height()});
    if (saved) {
        reading.resize(QSize(saved->width, saved->height).expandedTo(reading.minimumSize()));
        reading.show();
        return;
    }
    // Without a window manager a maximize request does nothing: be the screen's size anyway.
    reading.setGeometry(area);
    reading.showMaximized();
}

void frmStartUp::rememberExerciseScreen(const Reading& reading)
{
    const QScreen* display = reading.screen();
    if (!display)
        return;
    const QSize area = display->availableGeometry().size();
    const QSize frame = reading.frameGeometry().size();
    // A window counts as whole-screen when it is maximized, full screen, or its frame covers the
    // free area. For example, a 1366x740 frame on a 1366x728 area counts as whole.
    const bool whole = reading.isMaximized() || reading.isFullScreen() ||
                       (frame.width() >= area.width() && frame.height() >= area.height());
    m_presenter->rememberExerciseSize({reading.width(), reading.height()}, whole, {area.width(), area.height()});
}

void frmStartUp::lessonEnded()
{
    // The size is remembered before deleteLater, while the window still exists.
    if (m_reading) {
        rememberExerciseScreen(*m_reading);
        m_reading->deleteLater();
    }
    m_reading = nullptr;
    // The lesson just ended may have changed this week's minutes and the items due, so both are
    // redone before the menu shows.
    refreshPracticeDose();
    show();
    raise();
    activateWindow();
    Command3D1->setFocus();
}

void frmStartUp::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Fonts are rescaled first, and the client name is then cut again to the new width.
    m_fonts.update();
    showClientName();
}

void frmStartUp::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Each time the menu reappears, the dose line, client name and review count are redone.
    refreshPracticeDose();
}

void frmStartUp::closeEvent(QCloseEvent* event)
{
    // The first close with an exit hook is ignored and handed to exitProgram. Any close after
    // that, and any close without the hook, is accepted.
    if (m_exiting || !m_services.exitProgram) {
        event->accept();
        return;
    }
    event->ignore();
    m_exiting = true;
    m_services.exitProgram();
}

// Works like startLesson, but builds a composed lesson from the items due today. It has no
// client-choice step and no lesson-start tips.
void frmStartUp::startReview()
{
    if (m_reading && m_reading->isVisible()) {
        m_reading->raise();
        m_reading->activateWindow();
        return;
    }
    const std::string number = selectedClientNumber();
    if (!m_services.review || number.empty())
        return;
    try {
        if (m_services.flushHistory)
            m_services.flushHistory();
        const int module = m_services.app.gModule;
        // At most kReviewLimit due items are fetched, after the history has been flushed.
        const std::vector<ReviewItem> due = m_services.review->dueItems(
            number, module, historyDate(m_services.clock.localNow()), static_cast<int>(review::kReviewLimit));
        const LessonCatalogue catalogue(m_services.messages);
        ReviewLesson review = buildReviewLesson(module, due, catalogueLessons(catalogue, module, m_services.app.gDataDir),
                                                lessonFileReader(module, m_services.cipherKey));
        // Each due item missing from its lesson is logged and left out of the review.
        for (const std::string& line : review.leftOut)
            m_services.messages.SysMsg("Review: item left out, " + line, kLog);
        if (review.empty()) {
            m_services.boxes.show("The exercises due for review could not be found in their lessons.\n\n"
                                  "The program's log names them.",
                                  vbOKOnly | vbInformation, "Review");
            // The count is redone so the button reflects the items that could not be built.
            refreshReview();
            return;
        }
        if (m_presenter->soundTestFirst() && m_services.runSoundTest)
            m_services.runSoundTest(this);

        if (m_reading) {
            m_reading->disconnect(this);
            m_reading->close();
            m_reading->deleteLater();
        }
        auto* reading = new Reading(m_services, review.lesson);
        m_reading = reading;
        reading->setAttribute(Qt::WA_DeleteOnClose, false);
        reading->setWindowTitle(toQString(m_presenter->lessonWindowTitle(review.lesson)));
        // The composed lesson is handed to the session before StartLesson, which then runs it in
        // place of a lesson read from file.
        reading->session().useComposedLesson(std::move(review.composed));
        connect(reading, &Reading::lessonClosed, this, [this] { lessonEnded(); });
        placeExerciseScreen(*reading);
        reading->raise();
        reading->activateWindow();
        QApplication::processEvents();
        emit lessonStarted(reading);
        reading->StartLesson();
        if (!m_reading)
            return;
        if (m_services.options.displayInstructions && !reading->session().snapshot().ended)
            reading->showInstructions();
    } catch (const std::exception& e) {
        m_services.messages.SysMsg(std::string("Error in startReview ") + e.what(), kLog);
    }
}

} // namespace tutor::ui
