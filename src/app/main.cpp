#include <QApplication>
#include <QFont>

#include <string>

#include "ui/app/TutorProgram.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("lexavo-tutor"));
    // Our users read slowly and may see poorly: a large, plain base font, whatever the desktop's.
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSize(13);
    QApplication::setFont(base);

    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

    tutor::ui::TutorProgram program(QCoreApplication::applicationDirPath().toStdString(), commandLine);
    program.start();
    return QApplication::exec();
}
