#include <QApplication>
#include <QFont>

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/InstalledLayout.h"
#include "app/ModuleProfile.h"
#include "app/ProgramArguments.h"
#include "ui/app/TutorProgram.h"

namespace {

// The launcher a module's windows belong to, so that a desktop shows the module's own entry
// and icon for them; empty for numbers without a launcher.
QString desktopEntryFor(const tutor::CommandLine& line)
{
    return QString::fromStdString(tutor::ModuleProfile::fromCommandLine(line).desktopEntry());
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and mistakes are answered before the toolkit starts: no display is needed.
    const tutor::ProgramArguments arguments =
        tutor::ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (arguments.action) {
    case tutor::ProgramArguments::Action::ShowHelp:
        std::cout << tutor::ProgramUsage();
        return 0;
    case tutor::ProgramArguments::Action::ShowVersion:
        std::cout << tutor::ProgramVersionLine();
        return 0;
    case tutor::ProgramArguments::Action::Refuse:
        std::cerr << "lexavo-tutor: " << arguments.error << "\n" << tutor::ProgramUsage();
        return 2;
    case tutor::ProgramArguments::Action::Run:
        break;
    }

    // The toolkit sees only its own options; the tutor's words never reach it.
    std::vector<std::string> toolkitWords{argv[0]};
    toolkitWords.insert(toolkitWords.end(), arguments.toolkitArguments.begin(), arguments.toolkitArguments.end());
    std::vector<char*> toolkitArgv;
    for (std::string& word : toolkitWords)
        toolkitArgv.push_back(word.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitWords.size());

    QApplication application(toolkitArgc, toolkitArgv.data());
    QApplication::setOrganizationName(QStringLiteral("lexavo-tutor"));
    QApplication::setDesktopFileName(desktopEntryFor(tutor::ReadCommandLine(arguments.commandLine)));
    // Our users read slowly and may see poorly: a large, plain base font, whatever the desktop's.
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSize(13);
    QApplication::setFont(base);

    const std::string executableDir = QCoreApplication::applicationDirPath().toStdString();
    tutor::ui::TutorProgram program(tutor::ProgramReadFolder(executableDir), arguments.commandLine);
    program.start();
    return QApplication::exec();
}
