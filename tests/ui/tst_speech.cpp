// Synthetic speech on the screens: the exercise screen's Read aloud switch and its spoken
// choices, the client's speech settings, and a missing engine. A voice that writes down what
// it is asked to say stands in for the real one, which tst_sound_device_speech hears.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "engine/LessonSession.h"
#include "sound/SpokenHelp.h"
#include "support/EngineTestServices.h"
#include "ui/dialogs/SpeechSettingsBox.h"
#include "ui/platform/SpeechQt.h"
#ifdef TUTOR_HAVE_FLITE
#include "ui/platform/SpeechFlite.h"
#endif
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

class WrittenVoice : public Speaker {
public:
    QStringList said;
    SpeechVoice lastVoice;
    bool isReady = true;
    bool ready() const override { return isReady; }
    void say(const std::string& text, const SpeechVoice& voice) override
    {
        lastVoice = voice;
        said << QString::fromStdString(text);
    }
    void sayAndWait(const std::string& text, const SpeechVoice& voice) override { say(text, voice); }
    void waitUntilQuiet() override {}
    void stop() override { said << QStringLiteral("(stop)"); }
};

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void readAloudIsKeptForTheClientAndChoicesAreSaidOnRequest();
    void theSpeechSettingsGoIntoTheClientsOptions();
    void withoutAnEngineTheProgramSaysSoOnceAndStaysSilent();
    void theOfflineVoiceIsLoadedWhenFirstWanted();
};

void TestSpeech::readAloudIsKeptForTheClientAndChoicesAreSaidOnRequest()
{
    EngineTestServices t(1);
    t.app.soundType = "SOUNDCARD2";
    WrittenVoice voice;
    SpokenHelp help(t.sound, &voice, t.options, t.app);
    t.services.speech = &help;
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    menu.Option3D1[3]->setChecked(true); // Word Matching, multiple choice
    QTest::mouseClick(menu.Command3D1, Qt::LeftButton);
    QPointer<Reading> reading = menu.reading();
    QVERIFY(reading);
    QVERIFY(QTest::qWaitForWindowExposed(reading));
    QCheckBox* box = reading->chkReadAloud;
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("Read &aloud"));
    QVERIFY(!box->isChecked());
    QVERIFY2(voice.said.isEmpty(), "nothing plays by itself before Read aloud");

    // Its mnemonic turns it on; the client's settings file keeps it at once.
    reading->activateWindow();
    QTest::keyClick(reading, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(box->isChecked());
    QVERIFY(t.options.speakByItself);
    QCOMPARE(t.settings.GetSetting("", "Speech", "Read Aloud", ""), std::string("True"));
    // It begins with the instruction on the screen now.
    QVERIFY(!reading->pnlUserMessage->text().isEmpty());
    QCOMPARE(voice.said, QStringList{reading->pnlUserMessage->text()});

    // A right-click says the choice under the pointer; F5 the highlighted one.
    ChoiceLabel* second = reading->lblChoices[1];
    QTest::mouseClick(second, Qt::RightButton, {}, second->rect().center());
    QCOMPARE(voice.said.constLast(), second->text());
    t.tick();
    QTest::keyClick(reading->Picture1, Qt::Key_Space);
    t.tick();
    QTest::keyClick(reading->Picture1, Qt::Key_F5);
    QCOMPARE(voice.said.constLast(), reading->lblChoices[0]->text());
    // A right-click on the message line says it.
    QTest::mouseClick(reading->pnlUserMessage, Qt::RightButton);
    QCOMPARE(voice.said.constLast(), reading->pnlUserMessage->text());

    // Off again: what is being said stops.
    QTest::keyClick(reading, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(!box->isChecked());
    QCOMPARE(voice.said.constLast(), QStringLiteral("(stop)"));
    QCOMPARE(t.settings.GetSetting("", "Speech", "Read Aloud", ""), std::string("False"));
    reading->close();
}

void TestSpeech::theSpeechSettingsGoIntoTheClientsOptions()
{
    UserOptions options;
    WrittenVoice voice;
    SpeechSettingsBox box(options, &voice, {QStringLiteral("kal"), QStringLiteral("slt")});
    QVERIFY(box.chkSpeakWhenAsked()->isChecked());
    QVERIFY(!box.chkReadAloud()->isChecked());
    QVERIFY(!box.lblNoEngine()->isVisibleTo(&box));
    box.chkSpeakWhenAsked()->click();
    box.chkReadAloud()->click();
    box.cmbVoice()->setCurrentIndex(box.cmbVoice()->findText(QStringLiteral("slt")));
    box.sldRate()->setValue(-3);
    box.sldVolume()->setValue(70);
    QVERIFY(!options.speakWhenAsked);
    QVERIFY(options.speakByItself);
    QCOMPARE(options.speechVoice, std::string("slt"));
    QCOMPARE(options.speechRate, std::int16_t(-3));
    QCOMPARE(options.speechVolume, std::int16_t(70));
    box.cmdTryVoice()->click();
    QCOMPARE(voice.said.size(), 1);
    QCOMPARE(voice.lastVoice.name, std::string("slt"));
    QCOMPARE(voice.lastVoice.rate, -3);
    QCOMPARE(voice.lastVoice.volume, 70);
    // Shown again, the box starts from what was chosen.
    SpeechSettingsBox again(options, &voice, {QStringLiteral("kal"), QStringLiteral("slt")});
    QCOMPARE(again.cmbVoice()->currentText(), QStringLiteral("slt"));
    QCOMPARE(again.sldRate()->value(), -3);
    QVERIFY(again.chkReadAloud()->isChecked());

    if (const QByteArray shots = qgetenv("TUTOR_SHOTS"); !shots.isEmpty()) {
        again.resize(again.sizeHint().expandedTo(QSize(700, 0)));
        again.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/speech-settings.png"));
    }

    // Without an engine the box says so, and there is nothing to try.
    SpeechSettingsBox none(options, nullptr, {});
    QVERIFY(none.lblNoEngine()->isVisibleTo(&none));
    QVERIFY(!none.cmdTryVoice()->isEnabled());
}

void TestSpeech::withoutAnEngineTheProgramSaysSoOnceAndStaysSilent()
{
    EngineTestServices t(1);
    const std::string log = t.home.root().toStdString() + "/tutor.log";
    t.messages.setLogFiles(log, t.home.root().toStdString() + "/old.log");
    SpeechQt speech(t.messages, QStringLiteral("no-such-engine"));
    QVERIFY(!speech.ready());
    speech.say("hello", {});
    speech.sayAndWait("hello", {});
    speech.waitUntilQuiet();
    QVERIFY(speech.voiceNames().isEmpty());
    QFile f(QString::fromStdString(log));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QCOMPARE(text.count(QStringLiteral("Synthetic speech is off")), 1);
    // The rules then let only recordings be heard.
    t.app.soundType = "SOUNDCARD2";
    SpokenHelp help(t.sound, &speech, t.options, t.app);
    QVERIFY(!help.speaksWhenAsked());
    QCOMPARE(help.offer(SpokenItem::Choice, SpeechRequest::Asked, "", "cat", false), SpeechOutcome::Silent);
}

namespace {

bool mapped(const QString& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(library);
}

} // namespace

void TestSpeech::theOfflineVoiceIsLoadedWhenFirstWanted()
{
#ifndef TUTOR_HAVE_FLITE
    QSKIP("built without the flite library");
#else
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("no /proc on this system");
    EngineTestServices t(1);
    // Made, stopped and asked about nothing: the program's start and a session without speech.
    auto speech = std::make_unique<SpeechFlite>(t.messages);
    speech->stop();
    QVERIFY(!speech->speaking());
    QVERIFY2(!mapped(QStringLiteral("libflite")), "the engine was loaded before anything was to be said");
    // The first question whether it can speak loads the engine and one voice only.
    QVERIFY(speech->ready());
    QVERIFY(mapped(QStringLiteral("libflite.so")));
    QVERIFY(mapped(QStringLiteral("libflite_cmu_us_slt")));
    QVERIFY(!mapped(QStringLiteral("libflite_cmu_us_rms")));
    QCOMPARE(speech->voiceNames().first(), QStringLiteral("slt"));
#endif
}

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
