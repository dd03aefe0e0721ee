// The real offline voice (Qt TextToSpeech with flite) says something on the private virtual
// sound device (scripts/with-virtual-audio.sh): its sound arrives at the virtual microphone.
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTextToSpeech>

#include "SoundTestSupport.h"
#include "VirtualMicrophone.h"
#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "ui/platform/SpeechQt.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

class TestSoundDeviceSpeech : public QObject {
    Q_OBJECT
private slots:
    void theOfflineVoiceIsHeardOnTheDevice()
    {
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
            QSKIP("the flite speech plugin is not installed (qt6-speech-flite-plugin)");
        if (VirtualMicrophone::device().isNull())
            QSKIP("no virtual microphone: run through scripts/with-virtual-audio.sh (ctest does)");
        ScriptedBoxes boxes;
        SystemClock clock;
        SystemMessages messages(boxes, clock);
        SpeechQt speech(messages);
        QVERIFY2(speech.ready(), "the flite engine did not start");
        QVERIFY(!speech.voiceNames().isEmpty());

        QElapsedTimer timer;
        timer.start();
        VirtualMicrophone mic;
        mic.listen(timer);
        QSignalSpy started(&speech, &SpeechQt::started);
        speech.sayAndWait("The cat sat on the mat.", SpeechVoice{});
        QCOMPARE(started.count(), 1);
        QVERIFY(!speech.speaking());
        // The device carried it: the microphone fed from the output heard it.
        QTRY_VERIFY_WITH_TIMEOUT(mic.heardAtNs() >= 0, 3000);
        mic.finish();
        QVERIFY(speech.ready());
    }
};

QTEST_MAIN(TestSoundDeviceSpeech)
#include "tst_sound_device_speech.moc"
