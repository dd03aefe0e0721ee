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
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "catalogue/LessonCatalogue.h"
#include "content/Numbers.h"
#include "engine/HintPlaceholder.h"
#include "engine/LessonSession.h"
#include "engine/WhQuestions.h"
#include "layout/WindowPlacement.h"
#include "ui/dialogs/CueCards.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/Tooltips.h"
#include "ui/platform/TextCodec.h"
#include "ui/screens/EngineAdapters.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/Reading.h"
#include "layout/WindowPlacement.h"
#include "ui/screens/frmHints.h"

using tutor::ui::fromQString;
using tutor::ui::toQString;

namespace tutor {

namespace {
// Where the client's settings keep the exercise screen's size.
constexpr const char* kExerciseWindow = "Exercise Window";
constexpr const char* kWindowSize = "Size";
constexpr int kLessonTipDelayMs = 600;
} // namespace

namespace {

const char* const kWhWords[7] = {"", "Who", "What", "Where", "Why", "When", "How"};

void setTextColor(QPushButton* button, const char* color)
{
    button->setStyleSheet(QString("QPushButton { color: %1; }").arg(color));
}

} // namespace

frmStartUp::frmStartUp(EngineServices& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_catalogue(std::make_unique<LessonCatalogue>(services.messages))
    , m_settings(std::make_unique<StoreLessonSettings>(services.settings))
    , m_fonts(this, designSize())
{
    setObjectName("frmStartUp");
    QFont base("DejaVu Sans");
    base.setPointSizeF(18);
    setFont(base);
    setStyleSheet("QPushButton { padding: 8px 18px; min-height: 44px; }"
                  "QPushButton:focus, QRadioButton:focus, QCheckBox:focus { border: 3px solid #0000c8; }"
                  "QRadioButton::indicator, QCheckBox::indicator { width: 26px; height: 26px; }");
    try {
        buildScreen();
        buildMenus();
        // Style sheets stop the base font from reaching the children.
        for (QWidget* w : findChildren<QWidget*>())
            if (!w->testAttribute(Qt::WA_SetFont))
                w->setFont(base);
    } catch (const std::exception& e) {
        services.messages.SysMsg(std::string("Error frmStartup.FormLoad line 0 ") + e.what(), kLog);
    }
    m_fonts.captureDesignFonts();
    m_fonts.holdMinimumSize();
    setWindowTitle(toQString(services.app.gProductTitle));
    // On a laptop screen the design size is taller than the screen: START LESSON must not
    // fall below its bottom edge. A title bar's height is left free for the frame.
    QSize opening = designSize();
    if (const QScreen* display = screen()) {
        const QSize area = display->availableGeometry().size() - QSize(0, 40);
        if (opening.width() > area.width() || opening.height() > area.height())
            opening = opening.boundedTo(area).expandedTo(minimumSize());
    }
    resize(opening);
    m_fonts.update();

    showOptions();

    Command3D1->setFocus();
    setTextColor(Command3D1, "black");
    if (services.help)
        services.help->installHelpKey(this);
}

frmStartUp::~frmStartUp()
{
    delete m_reading.data();
}

void frmStartUp::showOptions()
{
    UserOptions& options = m_services.options;
    const int module = m_services.app.gModule;
    // Selected by the screen itself: not counted as the user's click.
    m_ignoreClick = true;
    const int buttons = static_cast<int>(Option3D1.size()) - 1;
    if (buttons > 0) {
        // The settings file is shared by the modules: a lesson saved by another module may
        // lie beyond this one's buttons.
        if (options.gPreviousLesson < 1 || options.gPreviousLesson > buttons)
            options.gPreviousLesson = 1;
        Option3D1[static_cast<std::size_t>(options.gPreviousLesson)]->setChecked(true);
    }
    for (int i = 1; i <= 6; ++i)
        if (QCheckBox* box = ch3dWH[static_cast<std::size_t>(i)])
            box->setChecked(options.gWhTypes[static_cast<std::size_t>(i)] == 1);
    chkRandomize->setChecked(options.randomQuestionOrder);
    // Story and functional reading lessons are all multiple choice: no typed-answer hints.
    if (module == 3 || module == 4)
        options.gHintsForFillin = 0;
    const int item = std::clamp<int>(options.gHintsForFillin, 0, 2);
    mnuHintsSettings[static_cast<std::size_t>(item)]->setChecked(true);
    m_ignoreClick = false;
}

int frmStartUp::selectedButton() const
{
    for (std::size_t i = 1; i < Option3D1.size(); ++i)
        if (Option3D1[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

int frmStartUp::lessonIndexOfButton(int button) const
{
    return button >= 1 && button < static_cast<int>(m_buttonIndex.size()) ? m_buttonIndex[static_cast<std::size_t>(button)]
                                                                          : 0;
}

void frmStartUp::buildScreen()
{
    const int module = m_services.app.gModule;
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(24, 12, 24, 16);
    column->setSpacing(10);

    auto* toolbar = new QHBoxLayout;
    const char* toolCaptions[3] = {"E&xit Program", "&More Options...", "H&elp"};
    const char* toolHints[3] = {"Exit from this program", "options to make lessons easier or harder",
                                "Get help and instructions for this program"};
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
    Image1->setStyleSheet("QLabel { color: #00008b; }");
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
    column->addWidget(lblFormTitle);

    lblGroupHeading = new QLabel(toQString(LessonCatalogue::groupHeading(module)), central);
    lblGroupHeading->setObjectName("lblGroupHeading");
    QFont headFont = font();
    headFont.setBold(true);
    lblGroupHeading->setFont(headFont);
    column->addWidget(lblGroupHeading);

    auto* lessonsBox = new QWidget(central);
    auto* grid = new QGridLayout(lessonsBox);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(6);
    Option3D1.assign(1, nullptr);
    m_buttonIndex.assign(1, 0);
    if (module == 15) {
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
            auto* box = new QCheckBox(kWhWords[i], pnlWH);
            box->setObjectName(QString("ch3dWH%1").arg(i));
            box->setAccessibleName(QString("%1 questions").arg(kWhWords[i]));
            box->setChecked(m_services.options.gWhTypes[static_cast<std::size_t>(i)] == 1);
            connect(box, &QCheckBox::clicked, this, [this] { whClicked(); });
            ch3dWH[static_cast<std::size_t>(i)] = box;
            wh->addWidget(box);
        }
        grid->addWidget(pnlWH, 0, 0);
    } else {
        const bool single = module == 3;
        auto* mcHead = new QLabel(single ? LessonCatalogue::kParagraphColumn : LessonCatalogue::kMultipleChoiceColumn,
                                  lessonsBox);
        auto* fiHead = new QLabel(LessonCatalogue::kFillInColumn, lessonsBox);
        mcHead->setStyleSheet("QLabel { font-weight: bold; text-decoration: underline; }");
        fiHead->setStyleSheet("QLabel { font-weight: bold; text-decoration: underline; }");
        grid->addWidget(mcHead, 0, 0);
        if (!single)
            grid->addWidget(fiHead, 0, 1);
        else
            fiHead->hide();
        int rows[2] = {1, 1};
        auto* group = new QButtonGroup(this);
        for (int index : LessonCatalogue::rowsForModule(module)) {
            const LessonInfo& row = m_catalogue->lesson(index);
            const int number = static_cast<int>(Option3D1.size());
            auto* button = new QRadioButton(toQString(LessonCatalogue::buttonCaption(row.Title)), lessonsBox);
            if (module == 11) {
                // Fifteen long captions in two columns: a little smaller, so none is cut off.
                QFont captionFont("DejaVu Sans");
                captionFont.setPointSizeF(16);
                button->setFont(captionFont);
            }
            button->setObjectName(QString("Option3D1_%1").arg(number));
            button->setAccessibleName(toQString(row.Title));
            button->setProperty("tag", index);
            button->installEventFilter(this);
            group->addButton(button, number);
            connect(button, &QRadioButton::toggled, this, [this, number](bool on) {
                if (on)
                    optionClicked(number);
            });
            const int col = (single || row.IsMultipleChoice == 1) ? 0 : 1;
            grid->addWidget(button, rows[col]++, col);
            Option3D1.push_back(button);
            m_buttonIndex.push_back(index);
        }
        grid->setRowStretch(std::max(rows[0], rows[1]), 1);
    }
    column->addWidget(lessonsBox, 1);

    chkRandomize = new QCheckBox("Random question order", central);
    chkRandomize->setObjectName("chkRandomize");
    chkRandomize->setChecked(m_services.options.randomQuestionOrder);
    chkRandomize->setVisible(module == 4);
    hoverHint(chkRandomize, "Makes lessons more challenging by showing questions in random order");
    connect(chkRandomize, &QCheckBox::clicked, this,
            [this](bool on) { m_services.options.randomQuestionOrder = on; });
    column->addWidget(chkRandomize);

    auto* startRow = new QHBoxLayout;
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
    startRow->addWidget(lblMsg);
    startRow->addStretch();
    startRow->addWidget(Command3D1);
    column->addLayout(startRow);
}

void frmStartUp::buildMenus()
{
    const int module = m_services.app.gModule;
    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("mnuOptions");
    auto* testSound = options->addAction("&Test Sound ");
    testSound->setObjectName("mnuTestSound");
    connect(testSound, &QAction::triggered, this, [this] {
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
        if (m_services.boxes.show("Do you want to change how sound is played?", vbYesNo | vbQuestion,
                                  "Change how sound is played") != vbYes)
            return;
        if (m_services.changeSoundMethod)
            m_services.changeSoundMethod(this);
    });
    mnuCues = options->addAction("&More Therapy Options");
    mnuCues->setObjectName("mnuCues");
    connect(mnuCues, &QAction::triggered, this, [this] { openTherapyOptions(); });

    QMenu* hints = options->addMenu("&Old Hints");
    hints->setObjectName("mnuHints");
    mnuHints = hints->menuAction();
    auto* hintGroup = new QActionGroup(this);
    const char* hintCaptions[3] = {"No Hints", "Show Hint button (Default)", "Always give Hint (first letter of word)"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = hints->addAction(hintCaptions[i]);
        a->setObjectName(QString("mnuHintsSettings%1").arg(i));
        a->setCheckable(true);
        hintGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { setHintsForFillin(i); });
        mnuHintsSettings[static_cast<std::size_t>(i)] = a;
    }
    hints->addSeparator();
    auto* whatIs = hints->addAction("What is a Hint?");
    whatIs->setObjectName("mnuWhatisHint");
    connect(whatIs, &QAction::triggered, this, [this] {
        const std::string text =
            "Hints help with typed answers (Fill in the Blank).  A hint shows part of the answer, such as its first "
            "letter."
            "~~Example:~If the picture is an apple, the hint would be 'A----'"
            "~~To choose which hints are given, and whether the Hint button is shown, click MORE OPTIONS.";
        if (m_services.cueCards)
            m_services.cueCards->CueCardDisplay(this, "top=.2;left=.2;width=.4;height=.4;always show=-1",
                                                "What are Hints?", text);
        else
            m_services.boxes.show(text, vbInformation, "What are Hints?");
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
    auto* client = stats->addAction("Select client name");
    client->setObjectName("mnuSelectClientName");
    connect(client, &QAction::triggered, this, [this] {
        SaveOptions(m_services.options, m_services.app, m_services.settings);
        if (m_services.selectClient)
            m_services.selectClient(this);
        LoadOptions(m_services.options, m_services.app, m_services.settings);
        // The menu shows the choices of the client now in use.
        showOptions();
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
    connect(tips, &QAction::triggered, this, [this] { showAllQuickTips(); });
    auto* about = help->addAction("&Info about this program...");
    about->setObjectName("mnuAbout");
    connect(about, &QAction::triggered, this, [this] {
        if (m_services.showAbout)
            m_services.showAbout(this);
        else
            m_services.boxes.show(m_services.app.gProductTitle + "\n" + m_services.app.gVersion, vbInformation,
                                  "About");
    });
    auto* exit = help->addAction("E&xit Program");
    exit->setObjectName("mnuExit");
    connect(exit, &QAction::triggered, this, [this] { toolbarClicked(0); });

    if (module == 1 || module == 2 || module == 11) {
        const std::string saved = m_services.settings.GetSetting("", "Options", "Hints for Fillin", "1");
        m_services.options.gHintsForFillin = static_cast<std::int16_t>(dec(saved));
        mnuCues->setEnabled(true);
    } else if (module == 3 || module == 4) {
        mnuHints->setEnabled(false);
        mnuCues->setEnabled(false);
        mnuHintChar->setEnabled(false);
    }
}

void frmStartUp::hoverHint(QWidget* control, const QString& text)
{
    control->installEventFilter(this);
    // The shared hover-hint window: its hint closes when the control hides or goes away.
    if (m_services.hoverHints)
        setHoverHint(control, text, m_services.hoverHints);
    else
        control->setToolTip(text);
}

bool frmStartUp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == Image1) {
        if (m_services.showAbout)
            m_services.showAbout(this);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QRadioButton*>(watched)) {
            startLesson();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t i = 1; i < Option3D1.size(); ++i)
            if (watched == Option3D1[i]) {
                Option3D1[i]->setChecked(true);
                optionClicked(static_cast<int>(i));
                startLesson();
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmStartUp::optionClicked(int button)
{
    if (m_ignoreClick)
        return;
    if (!Option3D1[static_cast<std::size_t>(button)]->isChecked())
        return;
    m_services.options.gPreviousLesson = static_cast<std::int16_t>(button);
    lblFormTitle->setText("Now click the START LESSON button");
    setTextColor(Command3D1, "#0000c8");
}

void frmStartUp::whClicked()
{
    int checked = 0;
    for (int i = 1; i <= 6; ++i)
        if (ch3dWH[static_cast<std::size_t>(i)]->isChecked())
            ++checked;
    if (checked >= 2) {
        lblFormTitle->setText("Click the [Start Lesson] button to begin the lesson");
        setTextColor(Command3D1, "#0000c8");
    }
}

void frmStartUp::toolbarClicked(int index)
{
    switch (index) {
    case 0:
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
        showInstructionsMessage();
        return;
    default:
        return;
    }
}

void frmStartUp::openTherapyOptions()
{
    frmHints hints(m_services, this);
    hints.exec();
}

void frmStartUp::showInstructionsMessage()
{
    std::string text;
    if (m_services.app.gModule != 15) {
        text = "Select one lesson from the list to the left.\n"
               "Click on the <Start Lesson> button\n"
               "For more help: click <OK> then press <F1> or choose Help > Help with this program from the menu";
    } else {
        text = "This program will ask 'Who, What, etc. ' questions.\n"
               "Example:  What is he hitting?\n"
               "   CHOICES:\n"
               "     -Tomorrow\n"
               "     -In the park\n"
               "     -The ball      <<<<< Correct Answer\n"
               "SELECT all of the WH Question Types that you would like the program to display.  Select them by "
               "clicking them.  Selected items will have a check mark to thier left.\n"
               "\n"
               "HOW TO CHANGE THE DIFFICULTY\n"
               "The more 'WH' Question Types you choose, the more choices are displayed, making the lesson more "
               "difficult.";
    }
    m_services.boxes.show(text, vbOKOnly, "Instructions");
}

void frmStartUp::showAllQuickTips()
{
    m_services.settings.WritePrivateProfileString("CueCards", std::nullopt, std::nullopt, m_services.app.gIniFileName);
    m_services.settings.WritePrivateProfileString("Did You Know", std::nullopt, std::nullopt,
                                                  m_services.app.gIniFileName);
    m_services.messages.SysMsg("All QuickTips now enabled.,,QuickTips Enabled", kShow);
}

void frmStartUp::setHintsForFillin(int item)
{
    m_services.options.gHintsForFillin = static_cast<std::int16_t>(item);
    mnuHintsSettings[static_cast<std::size_t>(item)]->setChecked(true);
    m_services.settings.SaveSetting("", "Options", "Hints for Fillin", std::to_string(item));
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
        const int module = m_services.app.gModule;
        lblFormTitle->setText("Select a Lesson...");
        LessonInfo lesson;
        int selected = 0;
        if (module != 15) {
            // The lesson shown selected is the one started.
            int button = selectedButton();
            if (button == 0 && Option3D1.size() > 1) {
                Option3D1[1]->setChecked(true);
                button = 1;
            }
            selected = lessonIndexOfButton(button);
            if (selected == 0)
                return;
            m_services.options.gPreviousLesson = static_cast<std::int16_t>(button);
            lesson = m_catalogue->lesson(selected);
        } else {
            lesson = m_catalogue->lesson(27);
            WhQuestions::TypeFlags checked{};
            for (int i = 1; i <= 6; ++i)
                checked[static_cast<std::size_t>(i)] = ch3dWH[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
            const auto title = WhQuestions::chooseTypes(checked, m_services.options.gWhTypes);
            if (!title) {
                m_services.boxes.show("You must select at least 2 question types to contrast", vbExclamation,
                                      "Select 2 or more types");
                return;
            }
            lesson.Title = *title;
            for (int i = 1; i <= 6; ++i)
                if (m_services.options.gWhTypes[static_cast<std::size_t>(i)] == 1)
                    m_services.settings.SaveSetting("", "Wh Types Last Used", kWhWords[i], "1");
            lesson.FileStem = "wh";
            lesson.IsGraphic = 0;
            lesson.IsMultipleChoice = 1;
        }
        lesson.WideLayout = (module == 11 && selected >= 44) ? 1 : 0;
        lesson.DataDir = m_services.app.gDataDir;

        if (m_services.app.soundType.empty() && m_services.runSoundTest)
            m_services.runSoundTest(this);
        if (m_services.clientName.empty() && m_services.selectClient)
            m_services.selectClient(this);

        QApplication::processEvents();
        lblMsg->show();
        if (m_reading) {
            m_reading->disconnect(this);
            m_reading->close();
            m_reading->deleteLater();
        }
        auto* reading = new Reading(m_services, lesson);
        m_reading = reading;
        reading->setAttribute(Qt::WA_DeleteOnClose, false);
        reading->setWindowTitle(toQString(m_services.app.gProductTitle + " : " + lesson.Title));
        connect(reading, &Reading::lessonClosed, this, [this] { lessonEnded(); });
        lblMsg->hide();
        placeExerciseScreen(*reading);
        reading->raise();
        reading->activateWindow();
        QApplication::processEvents();
        emit lessonStarted(reading);
        reading->StartLesson();
        if (!m_reading)
            return;

        if (m_services.options.displayInstructions && !reading->session().ended())
            reading->showInstructions();
        // The lesson-start tips once per run: a patient starting lesson after lesson needs them
        // once, not over every first exercise. They wait until the screen has taken its final
        // size (a window manager maximizes it a moment later), so that they can keep clear of it.
        if (lesson.IsMultipleChoice == 1 && !m_lessonTipShown) {
            QTimer::singleShot(kLessonTipDelayMs, reading, [this, reading, module] {
                if (m_reading != reading || reading->session().ended() || m_lessonTipShown)
                    return;
                bool shown = false;
                if (module == 3)
                    shown = reading->showTip("top=.5;left=.7 ;width=.3;height=.5;expire=25;modal=1",
                                             "Reading Cursor helps you read",
                                             "The READING CURSOR highlights one word at a time.~~USE the Reading "
                                             "Cursor by pressing the left or right ARROW KEY on your keyboard.",
                                             false);
                if (!shown)
                    shown = reading->showTip(
                        "top=.6;left=.7 ;width=.3;height=.4;expire=13", "You can use the keyboard",
                        "You can use the <Space bar> and <Enter> keys on the keyboard to choose an answer"
                        "~~For more help, click  'Quick Instructions' in the menu at the top of the screen",
                        false);
                m_lessonTipShown = shown;
            });
        }
        QApplication::processEvents();
    } catch (const std::exception& e) {
        m_services.messages.SysMsg(std::string("Error in Command3D1_Click() V0 ") + e.what(), kLog);
    }
}

void frmStartUp::placeExerciseScreen(Reading& reading)
{
    const QScreen* display = reading.screen() ? reading.screen() : screen();
    const QRect area = display ? display->availableGeometry() : QRect(QPoint(), Reading::designSize());
    const WindowSize available{area.width(), area.height()};
    const auto saved =
        savedWindowSize(m_services.settings.GetSetting("", kExerciseWindow, kWindowSize, ""), available);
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
    const bool whole = reading.isMaximized() || reading.isFullScreen() ||
                       (frame.width() >= area.width() && frame.height() >= area.height());
    m_services.settings.SaveSetting(
        "", kExerciseWindow, kWindowSize,
        windowSizeToStore({reading.width(), reading.height()}, whole, {area.width(), area.height()}));
}

void frmStartUp::lessonEnded()
{
    if (m_reading) {
        rememberExerciseScreen(*m_reading);
        m_reading->deleteLater();
    }
    m_reading = nullptr;
    show();
    raise();
    activateWindow();
    Command3D1->setFocus();
}

void frmStartUp::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_fonts.update();
}

void frmStartUp::closeEvent(QCloseEvent* event)
{
    if (m_exiting || !m_services.exitProgram) {
        event->accept();
        return;
    }
    event->ignore();
    m_exiting = true;
    m_services.exitProgram();
}

} // namespace tutor
