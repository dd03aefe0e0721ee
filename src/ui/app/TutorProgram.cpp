#include "ui/app/TutorProgram.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Startup.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/frmSplash.h"

namespace tutor::ui {

namespace {

// Until the lesson menu exists, a calm window that names the module and lets the user leave.
class PlainMainWindow : public QMainWindow {
public:
    PlainMainWindow(ProgramContext& context)
        : m_context(context)
    {
        setWindowTitle(toQString(context.app.gProductTitle));
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        auto* title = new QLabel(toQString(context.app.gModuleTitle), central);
        QFont f = title->font();
        f.setPointSize(24);
        title->setFont(f);
        auto* exitButton = new QPushButton(tr("E&xit Program"), central);
        exitButton->setMinimumSize(200, 56);
        connect(exitButton, &QPushButton::clicked, this, [this] { m_context.exitProgram(); });
        layout->addWidget(title);
        layout->addStretch();
        layout->addWidget(exitButton, 0, Qt::AlignRight);
        setCentralWidget(central);
        resize(1000, 720);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        m_context.exitProgram();
    }

private:
    ProgramContext& m_context;
};

} // namespace

TutorProgram::TutorProgram(const std::string& executableDir, const std::string& commandLine)
    : m_context(std::make_unique<ProgramContext>())
{
    m_context->paths = PlatformPaths::fromEnvironment(executableDir);
    m_context->commandLine = commandLine;
    m_context->exitProgram = [this] { ExitProgram(); };
    m_endProcess = [] { QCoreApplication::exit(0); };
}

TutorProgram::~TutorProgram()
{
    // The windows call back into the context: they go first.
    delete m_splash.data();
    delete m_mainMenu.data();
}

void TutorProgram::showLog()
{
    TextFileViewer::showFile(toQString(m_context->messages.logPath()), tr("Program log"));
}

void TutorProgram::start()
{
    ProgramContext& c = *m_context;
    MainStartup(c.commandLine, c.app, c.settings, c.messages, c.clock, [this] { showLog(); });
    c.boxes.setDefaultTitle(c.app.gProductTitle);
    QApplication::setApplicationName(toQString(c.app.applicationTitle.empty() ? c.app.gProductTitle
                                                                             : c.app.applicationTitle));

    c.messages.CodeOutline(4, "Loading Splash Screen");
    m_splash = new frmSplash(toQString(c.app.gProductTitle));
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->setStatus(tr("Loading..."));
    m_splash->setOnUnload(
        [this] { m_context->messages.CodeOutline(6, "Preparing to unload the Splash Form, tmrUnload"); });
    // Closing the splash before the menu takes over ends the program without saving.
    m_splash->setOnUserClose([this] { m_endProcess(); });
    m_splash->show();

    APP_START();
}

QWidget* TutorProgram::createMainMenu()
{
    return new PlainMainWindow(*m_context);
}

void TutorProgram::APP_START()
{
    ProgramContext& c = *m_context;
    if (!AppStart(c.options, c.app, c.settings, m_appStarted))
        return;
    m_mainMenu = createMainMenu();
    m_mainMenu->show();
    QCoreApplication::processEvents();
    if (m_splash) {
        // The splash stays in front of the menu for its last two seconds.
        m_splash->raise();
        m_splash->startUnloadTimer();
    }
}

void TutorProgram::ExitProgram()
{
    if (m_exiting)
        return;
    m_exiting = true;
    ProgramContext& c = *m_context;
    if (m_mainMenu)
        m_mainMenu->hide();
    if (!SaveOptions(c.options, c.app, c.settings))
        c.messages.SysMsg("Your settings could not be saved.,48,Settings not saved", kShow | kLog);
    m_endProcess();
}

} // namespace tutor::ui
