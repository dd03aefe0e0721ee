// The sound screens on the offscreen platform, with a player that only writes down what
// it was asked to play.
#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/SoundTestSupport.h"
#include "support/TempHome.h"
#include "app/AppState.h"
#include "app/Clock.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "sound/FeedbackSounds.h"
#include "sound/SoundPlayback.h"
#include "sound/SoundTest.h"
#include "sound/SoundToolLauncher.h"
#include "sound/SoundTools.h"
#include "sound/SoundTypeSetting.h"
#include "sound/WavPlayer.h"
#include "ui/dialogs/RecorderWindow.h"
#include "ui/dialogs/frmChangeFeedbackSounds.h"
#include "ui/dialogs/frmSndVol.h"
#include "ui/dialogs/frmSoundSelection.h"
#include "ui/dialogs/SoundServicesQt.h"
#include "ui/dialogs/SoundToolLauncherQt.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include <QApplication>
#include <QTimer>
#include <QPointer>
#include <functional>

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// Records each request as "sync <path>", "async <path>" or "beep" and reports success with no
// error, so tests compare the exact sequence of sounds a screen asked for.
class JournalPlayer : public WavPlayer {
public:
    std::vector<std::string> played;
    bool playBlocking(const std::string& path) override
    {
        played.push_back("sync " + path);
        return true;
    }
    bool playAsync(const std::string& path) override
    {
        played.push_back("async " + path);
        return true;
    }
    void stop() override {}
    void beep() override { played.push_back("beep"); }
    std::string lastError() const override { return {}; }
};

// Keeps the sound type in memory; store always succeeds, and an empty string means nothing has
// been stored.
class MemorySetting : public SoundTypeSetting {
public:
    std::string stored;
    std::string load() override { return stored; }
    bool store(const std::string& type) override
    {
        stored = type;
        return true;
    }
};

// Records each launch as "mixer playback", "mixer recording" or "recorder <path>", always
// reporting success, so tests check which tool a button opened.
class JournalLauncher : public SoundToolLauncher {
public:
    std::vector<std::string> started;
    bool startVolumeControl(bool recording) override
    {
        started.push_back(recording ? "mixer recording" : "mixer playback");
        return true;
    }
    bool startRecorder(const std::string& path) override
    {
        started.push_back("recorder " + path);
        return true;
    }
};

// Member order matters: messages, feedback, playback and tools each take references to members
// declared above them. gDataDir ends in a slash because data() appends names straight onto it;
// stest.wav is written because the selection screen plays it.
struct Rig {
    QTemporaryDir dir;
    ScriptedBoxes boxes;
    SystemClock clock;
    SystemMessages messages{boxes, clock};
    InstantWaiter waiter;
    AppState app;
    UserOptions options;
    JournalPlayer player;
    // Returning the low bound makes the random choice fixed; for bounds 1 and 5 it always gives 1.
    FeedbackSounds feedback{app, messages, [](int low, int) { return low; }};
    SoundPlayback playback{app, options, player, waiter, messages, feedback};
    MemorySetting setting;
    JournalLauncher launcher;
    SoundTools tools{launcher, boxes, messages};
    Rig()
    {
        app.gDataDir = dir.path().toStdString() + "/";
        messages.setLogFiles(dir.filePath("Tutor.log").toStdString(), dir.filePath("old.log").toStdString());
        writeTone(data("stest.wav"), 100);
    }
    std::string data(const std::string& name) const { return app.gDataDir + name; }
};

// Runs a hook at the first wait, as clicks that arrive while a screen waits.
class HookWaiter : public EventWaiter {
public:
    // Runs once, at the first wait, to play the part of input that arrives while a screen is
    // waiting.
    std::function<void()> atFirstWait;
    void waitMs(int) override
    {
        if (atFirstWait) {
            // The hook is moved out and cleared before it runs, so a wait it triggers itself, and
            // any later wait, returns at once without running it again.
            auto hook = std::move(atFirstWait);
            atFirstWait = nullptr;
            hook();
        }
    }
};

// Clicks an option on its circle, as a user does (its centre may lie past its caption).
void clickOption(QRadioButton* option)
{
    // x = 8 falls on the indicator circle; on a wide option the centre can lie on empty space past
    // the caption text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// Ticks or chooses a control through its accessible action, as a screen reader does: Qt
// toggles it without a click.
void readerToggles(QAbstractButton* button)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    // QVERIFY in a void helper returns only from the helper; the test is marked failed, but the
    // caller goes on.
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
}

} // namespace

class TestSoundScreens : public QObject {
    Q_OBJECT
private slots:
    // Opening replaces BEEP with SOUNDCARD2, plays stest.wav asynchronously and covers the choices
    // with the question; OK then stores that type.
    void selection_opens_with_the_recommended_type_and_its_test_sound()
    {
        Rig rig;
        rig.app.soundType = "BEEP";
        frmSoundSelection form(rig.playback, rig.setting, rig.waiter, rig.messages);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Test your sound and speakers"));
        QCOMPARE(rig.app.soundType, std::string("SOUNDCARD2"));
        QCOMPARE(rig.player.played, std::vector<std::string>{"async " + rig.data("stest.wav")});
        QCOMPARE(form.lblMsg()->text(), QStringLiteral("Did you hear the speech?"));
        QVERIFY(form.pnlCover()->isVisible());
        QVERIFY(form.opnSoundType(4)->isChecked());

        QTest::mouseClick(form.cmdOK2(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(rig.setting.stored, std::string("SOUNDCARD2"));
    }

    // Command3D2 is the "heard nothing" answer. Choosing option 2 tries BEEP with four beeps, and
    // Command3D1 cancels, putting the stored SOUNDCARD back into both the app state and the
    // setting.
    void heard_nothing_uncovers_the_choices_and_a_trial_then_cancel_restores_the_stored_type()
    {
        Rig rig;
        rig.setting.stored = "SOUNDCARD";
        frmSoundSelection form(rig.playback, rig.setting, rig.waiter, rig.messages);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Command3D2(), Qt::LeftButton);
        QCOMPARE(form.lblMsg()->text(), QStringLiteral("We must now test your sound more completely."));
        QVERIFY(!form.pnlCover()->isVisible());
        QVERIFY(form.opnSoundType(2)->isVisible());

        rig.player.played.clear();
        clickOption(form.opnSoundType(2));
        QCOMPARE(rig.app.soundType, std::string("BEEP"));
        QCOMPARE(rig.player.played, (std::vector<std::string>{"beep", "beep", "beep", "beep"}));
        QCOMPARE(form.lblSoundName()->text(), QString());

        QTest::mouseClick(form.Command3D1(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(rig.app.soundType, std::string("SOUNDCARD"));
        QCOMPARE(rig.setting.stored, std::string("SOUNDCARD"));
    }

    // Answering No to the warning box means confirmAndShow returns false without opening the
    // screen or playing anything.
    void the_warning_decides_whether_the_selection_opens()
    {
        Rig rig;
        rig.boxes.answers = {vbNo};
        QVERIFY(!frmSoundSelection::confirmAndShow(rig.boxes, rig.playback, rig.setting, rig.waiter, rig.messages));
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        QCOMPARE(rig.boxes.shown[0].title, std::string("Experienced users only"));
        QVERIFY(rig.player.played.empty());
    }

    // Each click plays its file synchronously from the data directory, named by group and number
    // (tagain2.wav, correct3.wav); Record then opens the recorder on the last sound clicked.
    void feedback_screen_plays_the_clicked_sound_and_records_over_the_last_one()
    {
        Rig rig;
        rig.app.soundType = "SOUNDCARD2";
        frmChangeFeedbackSounds form(rig.app, rig.options, rig.playback, rig.tools, rig.boxes);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        using Group = ChangeFeedbackSounds::Group;
        QCOMPARE(form.option(Group::Correct, 1)->text(), QStringLiteral("Correct #1 {played 40% of time}"));
        QCOMPARE(form.option(Group::TryAgain, 5)->text(), QStringLiteral("Try Again #5"));
        clickOption(form.option(Group::TryAgain, 2));
        clickOption(form.option(Group::Correct, 3));
        QCOMPARE(rig.player.played, (std::vector<std::string>{"sync " + rig.data("tagain2.wav"),
                                                               "sync " + rig.data("correct3.wav")}));
        QTest::mouseClick(form.cmdRECORD(), Qt::LeftButton);
        QCOMPARE(rig.launcher.started, std::vector<std::string>{"recorder " + rig.data("correct3.wav")});
    }

    // An accessible toggle must behave like a click: the sound plays, Record takes the chosen file
    // without asking, and the mute box flips the option.
    void a_screen_reader_chooses_the_sound_and_mutes_as_a_click_does()
    {
        Rig rig;
        rig.app.soundType = "SOUNDCARD2";
        frmChangeFeedbackSounds form(rig.app, rig.options, rig.playback, rig.tools, rig.boxes);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        using Group = ChangeFeedbackSounds::Group;
        readerToggles(form.option(Group::Wrong, 2));
        QVERIFY(form.option(Group::Wrong, 2)->isChecked());
        QCOMPARE(rig.player.played, std::vector<std::string>{"sync " + rig.data("wrong2.wav")});
        QTest::mouseClick(form.cmdRECORD(), Qt::LeftButton);
        QCOMPARE(rig.launcher.started, std::vector<std::string>{"recorder " + rig.data("wrong2.wav")});
        QVERIFY2(rig.boxes.shown.empty(), "Record asked for a sound the reader had chosen");

        // The current value is read first, so the check holds whatever UserOptions starts with.
        const bool muted = rig.options.gMuteFeedbackSounds;
        readerToggles(form.chkMuteFeedback());
        QCOMPARE(rig.options.gMuteFeedbackSounds, !muted);
    }

    // The hook runs during the BEEP trial's first wait. Every click and key it sends must be
    // ignored, so the screen stays open, option 3 stays unchecked and nothing is stored; OK after
    // the trial stores BEEP.
    void clicks_during_a_trial_wait_are_ignored()
    {
        Rig rig;
        rig.setting.stored = "SOUNDCARD";
        HookWaiter waiter;
        frmSoundSelection form(rig.playback, rig.setting, waiter, rig.messages);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.Command3D2(), Qt::LeftButton);
        QVERIFY(form.opnSoundType(2)->isVisible());
        bool waited = false;
        waiter.atFirstWait = [&] {
            waited = true;
            clickOption(form.opnSoundType(3));
            QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
            QTest::mouseClick(form.Command3D1(), Qt::LeftButton);
            QTest::keyClick(&form, Qt::Key_Escape);
        };
        clickOption(form.opnSoundType(2));
        QVERIFY(waited);
        QVERIFY2(form.isVisible(), "OK, Cancel and Escape during the trial did not close the screen");
        QCOMPARE(rig.app.soundType, std::string("BEEP"));
        QCOMPARE(rig.setting.stored, std::string("SOUNDCARD"));
        QVERIFY(form.opnSoundType(2)->isChecked());
        QVERIFY(!form.opnSoundType(3)->isChecked());
        // After the trial the buttons work again.
        QTest::mouseClick(form.cmdOK(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(rig.setting.stored, std::string("BEEP"));
    }

    void closing_the_feedback_screen_asks_before_an_unsaved_recording_is_lost()
    {
        Rig rig;
        rig.app.soundType = "SOUNDCARD2";
        SoundToolLauncherQt launcher(rig.boxes);
        SoundTools tools(launcher, rig.boxes, rig.messages);
        frmChangeFeedbackSounds form(rig.app, rig.options, rig.playback, tools, rig.boxes);
        // Application modality is set because the question about an unsaved recording must still
        // work while this screen blocks other windows.
        form.setWindowModality(Qt::ApplicationModal); // as when it is opened from a menu
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        clickOption(form.option(ChangeFeedbackSounds::Group::Correct, 3));
        QTest::mouseClick(form.cmdRECORD(), Qt::LeftButton);
        // QPointer becomes null if the recorder is deleted, which the last check allows as well as
        // a hidden window.
        QPointer<RecorderWindow> recorder = form.findChild<RecorderWindow*>();
        QVERIFY(recorder && recorder->isVisible());
        // Nothing recorded yet: the screen closes without a question.
        {
            // A second screen, with no take of its own, closes on Done without a question while
            // the first one's recorder is open.
            frmChangeFeedbackSounds other(rig.app, rig.options, rig.playback, tools, rig.boxes);
            other.show();
            QTest::mouseClick(other.cmdDone(), Qt::LeftButton);
            QVERIFY(!other.isVisible());
        }
        RecordingTake take;
        // Four 16-bit samples are enough to make the take count as an unsaved recording.
        const std::int16_t samples[4] = {100, -100, 200, -200};
        take.append(reinterpret_cast<const char*>(samples), sizeof samples);
        recorder->setTakeForTest(take);
        rig.boxes.shown.clear();

        // Each close attempt asks once: No keeps the screen and recorder, by Done or by Escape;
        // Yes on the third attempt closes both.
        rig.boxes.answers = {vbNo};
        QTest::mouseClick(form.cmdDone(), Qt::LeftButton);
        QVERIFY2(form.isVisible(), "No keeps the screen and the recording");
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        QCOMPARE(rig.boxes.shown.back().title, std::string("Sound Recorder"));
        QVERIFY(recorder && recorder->isVisible());

        rig.boxes.answers = {vbNo};
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(rig.boxes.shown.size(), std::size_t(2));

        rig.boxes.answers = {vbYes};
        QTest::mouseClick(form.cmdDone(), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(rig.boxes.shown.size(), std::size_t(3));
        QVERIFY(!recorder || !recorder->isVisible());
    }

    // The box starts from the stored flag, and one click clears it in the options at once.
    void mute_box_shows_and_sets_the_flag()
    {
        Rig rig;
        rig.options.gMuteFeedbackSounds = true;
        frmChangeFeedbackSounds form(rig.app, rig.options, rig.playback, rig.tools, rig.boxes);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.chkMuteFeedback()->isChecked());
        QTest::mouseClick(form.chkMuteFeedback(), Qt::LeftButton);
        QVERIFY(!rig.options.gMuteFeedbackSounds);
    }

    // Adjust Volume opens the playback mixer. Retest with two No answers keeps the window and ends
    // with the "sound problems" box; one Yes accepts it and stores SOUNDCARD2.
    void retest_window_closes_when_the_voice_is_heard()
    {
        Rig rig;
        int opened = 0;
        SoundTest test(rig.app, rig.playback, rig.setting, rig.boxes, rig.tools, [&] { ++opened; });
        frmSndVol form(test);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.lblMsg()->text().startsWith(QStringLiteral("Click on [ADJUST VOLUME] to set volume.")));
        QTest::mouseClick(form.cmdVolume(), Qt::LeftButton);
        QCOMPARE(rig.launcher.started, std::vector<std::string>{"mixer playback"});

        rig.boxes.answers = {vbNo, vbNo};
        QTest::mouseClick(form.cmdRetest(), Qt::LeftButton);
        QVERIFY(form.isVisible());
        QCOMPARE(rig.boxes.shown.back().title, std::string("Computer has sound problems"));

        rig.boxes.answers = {vbYes};
        QTest::mouseClick(form.cmdRetest(), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(rig.setting.stored, std::string("SOUNDCARD2"));
    }

    void the_sound_test_without_its_file_goes_straight_to_the_retest_window()
    {
        // TempHome gives a library directory without the sound test file, so runSoundTest goes
        // straight to the retest window.
        TempHome home;
        ScriptedBoxes boxes;
        SystemClock clock;
        SystemMessages messages(boxes, clock);
        InstantWaiter waiter;
        AppState app;
        app.gDataDir = home.libraryDir().toStdString();
        UserOptions options;
        PlatformPaths paths = home.paths();
        SettingsStore settings(app, paths, messages);
        RandomNumbers random;
        SoundServicesQt sound(app, options, settings, boxes, waiter, messages, drawsFrom(random));

        QString seen;
        // A zero-delay timer fires only after runSoundTest has entered the modal window's event
        // loop, so it finds that window, records its title and closes it without an answer.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal) {
                seen = modal->windowTitle();
                modal->close();
            }
        });
        sound.runSoundTest(nullptr);
        QCOMPARE(seen, QStringLiteral("Retest Sound?"));
        QVERIFY(boxes.shown.empty());
        // Closed without an answer: sound is still tried this run, and nothing is stored.
        QCOMPARE(app.soundType, std::string("SOUNDCARD2"));
        // The default "unset" coming back shows that no SoundType key was written.
        QCOMPARE(settings.GetSetting("carvetta", "Sound", "SoundType", "unset"), std::string("unset"));

        // "Continue without sound" is stored, so the next start does not test again.
        QTimer::singleShot(0, [&] {
            // Clicking Continue without sound on the second run stores NONE both in the app state
            // and in the settings.
            if (auto* form = qobject_cast<frmSndVol*>(QApplication::activeModalWidget()))
                QTest::mouseClick(form->cmdWithoutSound(), Qt::LeftButton);
        });
        sound.runSoundTest(nullptr);
        QCOMPARE(app.soundType, std::string("NONE"));
        QCOMPARE(settings.GetSetting("carvetta", "Sound", "SoundType", ""), std::string("NONE"));
    }

    // Each of the four buttons is at least as wide as its text needs and lies wholly inside the
    // window.
    void the_retest_window_fits_its_texts()
    {
        Rig rig;
        SoundTest test(rig.app, rig.playback, rig.setting, rig.boxes, rig.tools, [] {});
        frmSndVol form(test);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QPushButton* b : {form.cmdVolume(), form.cmdRetest(), form.Command1(), form.cmdWithoutSound()}) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            QVERIFY(form.rect().contains(b->geometry()));
        }
        // The message label must be at least as tall as its wrapped text needs at its current
        // width, or lines would be cut off.
        QVERIFY(form.lblMsg()->height() >= form.lblMsg()->heightForWidth(form.lblMsg()->width()));
    }
};

QTEST_MAIN(TestSoundScreens)
#include "tst_sound_screens.moc"
