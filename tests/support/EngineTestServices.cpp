/*
 * Sets up an engine screen's test services. A recorder keeps every feedback text and runs a hook
 * once. The constructor stocks the temporary home's lesson library and pins the program state.
 */
#include "EngineTestServices.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace tutor::testing {

void RecordingFeedback::ShowFeedback(const std::string& text, int, const std::string&, bool)
{
    texts.push_back(text);
    if (during) {
        // The hook is cleared before it runs, so it fires only once and can install a new hook for
        // the next message without that one being wiped.
        auto hook = std::move(during);
        during = nullptr;
        hook();
    }
}

EngineTestServices::EngineTestServices(int module)
{
    const QString data = home.libraryDir();
    QDir().mkpath(QString::fromStdString(paths.appWriteDir));
    for (const QString& name : QDir(TUTOR_TEST_FIXTURES "/engine").entryList(QDir::Files))
        QFile::copy(TUTOR_TEST_FIXTURES "/engine/" + name, data + name);
    QImage red(120, 90, QImage::Format_RGB32);
    red.fill(QColor(200, 0, 0));
    red.save(data + "red.bmp", "BMP");
    QImage blue(60, 40, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 200));
    blue.save(data + "blue.bmp", "BMP");
    app.useModule(module);
    app.gDataDir = data.toStdString();
    app.gAppBaseName = "Tutor";
    app.gIniFileName = "Tutor1.ini";
    app.gProductTitle = "Tutor";
    app.soundType = "NONE";
    app.visualHintOrder = {0, 2, 3, 4};
    options.randomQuestionOrder = false;
    random.seed(3);
    services.feedback = &feedback;
}

} // namespace tutor::testing
