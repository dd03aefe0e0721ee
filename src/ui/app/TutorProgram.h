#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "ui/platform/QtEventWaiter.h"
#include "ui/platform/QtMessageBoxes.h"

#include <QWidget>

namespace tutor::ui {

}
#include "ui/screens/frmSplash.h"
namespace tutor::ui {

// Everything that lives for the whole run: program-wide state, options, settings,
// messages and the Qt adapters. Screens get it by reference.
struct ProgramContext {
    PlatformPaths paths;
    AppState app;
    SystemClock clock;
    QtMessageBoxes boxes;
    QtEventWaiter waiter;
    SystemMessages messages{boxes, clock};
    SettingsStore settings{app, paths, messages};
    UserOptions options;
    std::string commandLine;
    // Ends the run: unloads the screens, saves the options, stops the process.
    std::function<void()> exitProgram;
};

// The program's start and end: the start-up sequence, the splash window, the main menu and
// ExitProgram.
class TutorProgram : public QObject {
    Q_OBJECT
public:
    TutorProgram(const std::string& executableDir, const std::string& commandLine);
    ~TutorProgram() override;

    // Main: start-up, splash, client selection, APP_START. Returns false when the program
    // should end at once (the user closed the splash).
    void start();
    void ExitProgram();
    // How the run ends once the options are saved; tests replace it.
    void setEndProcess(std::function<void()> endProcess) { m_endProcess = std::move(endProcess); }

    ProgramContext& context() { return *m_context; }
    QWidget* mainMenu() const { return m_mainMenu; }
    frmSplash* splash() const { return m_splash; }

private:
    void APP_START();
    void showLog();
    QWidget* createMainMenu();

    std::unique_ptr<ProgramContext> m_context;
    QPointer<frmSplash> m_splash;
    QPointer<QWidget> m_mainMenu;
    std::function<void()> m_endProcess;
    bool m_appStarted = false;
    bool m_exiting = false;
};

} // namespace tutor::ui
