/*
 * Assembles the engine and screen services over fakes and a temporary folder, with feedback
 * captured by RecordingFeedback and waits made instant by NoWait. EngineTestServices owns each
 * dependency as a member and hands references to them to ui::EngineServices. Its members'
 * declaration order is therefore also their construction order, and each must stay after what it
 * uses. The constructor then fills the data folder and fixes the settings that would otherwise
 * vary between runs.
 */
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "base/RandomNumbers.h"
#include "core/fakes/Fakes.h"
#include "engine/FeedbackPort.h"
#include "engine/WordLists.h"
#include "sound/NullSoundSink.h"
#include "ui/screens/EngineServices.h"

namespace tutor::testing {

// The response box replaced by a recorder; a hook runs while it "waits".
class RecordingFeedback : public FeedbackPort {
public:
    std::vector<std::string> texts;
    std::function<void()> during;
    void ShowFeedback(const std::string& text, int, const std::string&, bool) override
    {
        texts.push_back(text);
        if (during) {
            // The hook is moved out and cleared before it runs, so it fires once and may set a new
            // hook or cause further feedback without calling itself again.
            auto hook = std::move(during);
            during = nullptr;
            hook();
        }
    }
    int Bmsg_Display(const std::string&, const std::string&, const std::string&) override { return 0; }
};

class NoWait : public EventWaiter {
public:
    void waitMs(int) override {}
};

// Everything the screens need, over a temporary home and a copy of the engine fixtures
// with two small pictures.
struct EngineTestServices {
    // Declared first, because paths and everything built on it read root.path() while they are
    // constructed.
    TempDir root;
    FakeMessageBoxes boxes;
    FakeClock clock;
    NoWait waiter;
    SystemMessages messages{boxes, clock};
    AppState app;
    PlatformPaths paths = PlatformPaths::underRoot(root.path(), root.path());
    SettingsStore settings{app, paths, messages};
    UserOptions options;
    RandomNumbers random;
    NullSoundSink sound;
    WordLists words;
    std::string clientName = "Test Client";
    RecordingFeedback feedback;
    // Constructed last, since it takes references to nearly every member above.
    ui::EngineServices services{app, settings, messages, options, boxes, waiter, clock, random, sound, words, clientName};

    explicit EngineTestServices(int module)
    {
        qputenv("HOME", QByteArray::fromStdString(root.path()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(root.path() + "/config"));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(root.path() + "/data-home"));
        const QString data = QString::fromStdString(root.path() + "/data/");
        QDir().mkpath(data);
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
        // A fixed seed and an unshuffled question order make the exercises and their choices
        // repeat from run to run.
        random.seed(3);
        // From here on, feedback lands in feedback.texts instead of a box.
        services.feedback = &feedback;
    }

    // Keys within half a second of each other are ignored by the exercise screen.
    void tick() { clock.ms += 600; }
};

} // namespace tutor::testing
