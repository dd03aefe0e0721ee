// The real offline voice says something on the private virtual sound device
// (scripts/with-virtual-audio.sh): its sound arrives at the virtual microphone. Both ways the
// program can speak are tried: the flite library streamed to the device, and Qt TextToSpeech.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

#include <functional>
#include <memory>

#include "support/SoundTestSupport.h"
#include "support/VirtualMicrophone.h"
#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "ui/platform/SpeechQt.h"
#ifdef TUTOR_HAVE_FLITE
#include "ui/platform/SpeechFlite.h"
#endif

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// A passage long enough that it is still being spoken after the start signal, the first sound and
// a further 300 ms, so that stop and a new utterance have something to interrupt.
const char* const kPassage =
    "Once upon a time there was a little girl who lived in a village near the forest. Whenever she went out, "
    "the little girl wore a red riding cloak, so everyone in the village called her Little Red Riding Hood.";

using MakeVoice = std::function<std::unique_ptr<SyntheticVoice>(SystemMessages&)>;

} // namespace

// QTest::addColumn and QFETCH only carry registered metatypes, so the factory type must be
// declared before the data function can use it as a column.
Q_DECLARE_METATYPE(MakeVoice)

class TestSoundDeviceSpeech : public QObject {
    Q_OBJECT
private:
    // Member order matters: messages takes references to boxes and clock, so both must be built
    // first. Each test makes its own Rig, so its log, timer and microphone start fresh.
    struct Rig {
        QTemporaryDir dir;
        ScriptedBoxes boxes;
        SystemClock clock;
        SystemMessages messages{boxes, clock};
        QElapsedTimer timer;
        VirtualMicrophone mic;
        // The log files go to the temporary directory, so each test reads only what its own voice
        // logged. The timer is started before the microphone is handed it.
        Rig()
        {
            messages.setLogFiles((dir.path() + "/tutor.log").toStdString(), (dir.path() + "/old.log").toStdString());
            timer.start();
            mic.listen(timer);
            QThread::msleep(200); // the microphone's stream settles
        }
        // Gives an empty string when the log file does not exist, so a "does not contain" check
        // passes when nothing was logged.
        QString log() const
        {
            QFile f(dir.path() + "/tutor.log");
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        }
        // Nothing louder than the noise floor reaches the microphone for this long.
        bool quietFor(int ms)
        {
            // Reset first, so that only sound after this call counts. The loop pumps events in
            // slices of up to 10 ms and returns false at the first sound heard.
            mic.reset();
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < ms) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                if (mic.heardAtNs() >= 0)
                    return false;
            }
            return true;
        }
    };

    // A null device means the virtual sound setup is absent.
    static bool haveDevice() { return !VirtualMicrophone::device().isNull(); }

private slots:
    void init()
    {
        // init runs before each test function, so every test skips instead of failing when there
        // is no virtual microphone.
        if (!haveDevice())
            QSKIP("no virtual microphone: run through scripts/with-virtual-audio.sh (ctest does)");
    }

    void theOfflineVoiceIsHeardOnTheDevice_data()
    {
        QTest::addColumn<MakeVoice>("make");
#ifdef TUTOR_HAVE_FLITE
        // This row only exists in builds with the flite library.
        QTest::newRow("flite library") << MakeVoice([](SystemMessages& m) -> std::unique_ptr<SyntheticVoice> {
            return std::make_unique<SpeechFlite>(m);
        });
#endif
        QTest::newRow("Qt TextToSpeech") << MakeVoice([](SystemMessages& m) -> std::unique_ptr<SyntheticVoice> {
            // Returns null when Qt has no flite engine; the test function treats null as a reason
            // to skip.
            if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
                return nullptr;
            return std::make_unique<SpeechQt>(m);
        });
    }

    void theOfflineVoiceIsHeardOnTheDevice()
    {
        QFETCH(MakeVoice, make);
        Rig rig;
        auto speech = make(rig.messages);
        if (!speech)
            QSKIP("the flite speech plugin is not installed (qt6-speech-flite-plugin)");
        QVERIFY2(speech->ready(), "the engine did not start");
        QVERIFY(!speech->voiceNames().isEmpty());

        // The spy is made before sayAndWait, because started is emitted during that call and would
        // be missed otherwise.
        QSignalSpy started(speech.get(), &SyntheticVoice::started);
        // sayAndWait returns only when the utterance is over, so speaking() is already false. The
        // microphone may still hear it later, hence the retry for up to 3 s.
        speech->sayAndWait("The cat sat on the mat.", SpeechVoice{});
        QCOMPARE(started.count(), 1);
        QVERIFY(!speech->speaking());
        // The device carried it: the microphone fed from the output heard it.
        QTRY_VERIFY_WITH_TIMEOUT(rig.mic.heardAtNs() >= 0, 3000);
        QVERIFY(speech->ready());
        QVERIFY2(!rig.log().contains(QStringLiteral("Synthetic speech")), qPrintable(rig.log()));
    }

#ifdef TUTOR_HAVE_FLITE
    void everyVoiceSpeaksAndAnUnknownOneFallsBackToTheDefault()
    {
        Rig rig;
        SpeechFlite speech(rig.messages);
        QStringList names = speech.voiceNames();
        // Five known voices, then an unknown name and an empty one; both must still speak, which
        // shows the fallback to the default voice.
        QVERIFY2(names.contains(QString::fromLatin1(SpeechFlite::kDefaultVoice)), qPrintable(names.join(',')));
        QCOMPARE(names.size(), 5);
        names << QStringLiteral("no-such-voice") << QString();
        for (const QString& name : names) {
            QSignalSpy started(&speech, &SyntheticVoice::started);
            // Reset per name, so each voice has to be heard for itself and not pass on the sound
            // of the one before.
            rig.mic.reset();
            // The zero-volume test below passes a third value of 0 to get silence, so the 100 here
            // is the volume.
            speech.sayAndWait("Cat.", SpeechVoice{name.toStdString(), 0, 100});
            QVERIFY2(started.count() == 1, qPrintable(name));
            QTRY_VERIFY2_WITH_TIMEOUT(rig.mic.heardAtNs() >= 0, qPrintable(name), 3000);
        }
    }

    void stopCutsTheVoiceOffAtOnce()
    {
        Rig rig;
        SpeechFlite speech(rig.messages);
        QSignalSpy started(&speech, &SyntheticVoice::started);
        // say returns at once while the passage is still being made, so speaking() is already
        // true.
        speech.say(kPassage, SpeechVoice{});
        QVERIFY(speech.speaking());
        QVERIFY(started.wait(3000));
        QTRY_VERIFY_WITH_TIMEOUT(rig.mic.heardAtNs() >= 0, 3000);
        QTest::qWait(300);
        speech.stop();
        QVERIFY(!speech.speaking());
        // What was queued for the device goes with it, and the rest of the passage is never made.
        QTest::qWait(250);
        QVERIFY(rig.quietFor(1500));
        // A second started signal would mean more of the passage had been made after stop.
        QCOMPARE(started.count(), 1);
    }

    void aNewUtteranceCutsOffTheOneBeingSaid()
    {
        Rig rig;
        SpeechFlite speech(rig.messages);
        QSignalSpy started(&speech, &SyntheticVoice::started);
        speech.say(kPassage, SpeechVoice{});
        QVERIFY(started.wait(3000));
        // The short word replaces the passage: two started signals in all, and nothing speaking
        // once it returns.
        speech.sayAndWait("Cat.", SpeechVoice{});
        QCOMPARE(started.count(), 2);
        QVERIFY(!speech.speaking());
        // The passage (ten seconds) does not carry on after the word.
        QTest::qWait(250);
        QVERIFY(rig.quietFor(1500));
    }

    void volumeZeroIsSilentAndTextWithoutSoundEndsAtOnce()
    {
        Rig rig;
        SpeechFlite speech(rig.messages);
        rig.mic.reset();
        // Volume 0 must give no sound for 500 ms, and sayAndWait must still return.
        speech.sayAndWait("The cat sat on the mat.", SpeechVoice{{}, 0, 0});
        QVERIFY(!speech.speaking());
        QVERIFY(rig.quietFor(500));

        // Nothing to say: no sound, no wait for one, nothing logged.
        QSignalSpy started(&speech, &SyntheticVoice::started);
        // Text of spaces only gives no started signal, and no "did not start" line in the log.
        speech.sayAndWait("   ", SpeechVoice{});
        QVERIFY(!speech.speaking());
        QCOMPARE(started.count(), 0);
        QVERIFY2(!rig.log().contains(QStringLiteral("did not start")), qPrintable(rig.log()));
    }
#endif
};

QTEST_MAIN(TestSoundDeviceSpeech)
#include "tst_sound_device_speech.moc"
