// The yardstick for start-up: a plain Qt Widgets window in a program that also links
// Qt Multimedia, as the tutor does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QAudioDevice>
#include <QMediaDevices>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* label = new QLabel(QStringLiteral("Ready"), &window);
    window.setCentralWidget(label);
    window.resize(640, 360);
    window.show();
    // Keep the Multimedia library really linked, without touching audio before the first paint.
    if (argc > 99)
        QMediaDevices::audioOutputs();
    return app.exec();
}
