// Every window that opens modally while the journey waits is answered by a pilot that looks
// at the screen as a person would, notes what it said, and answers with the mouse or the
// keyboard alone.

#include "JourneyHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QChart>
#include <QLineSeries>
#include <QTableWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PdfText.h"
#include "TempHome.h"
#include "app/Clock.h"
#include "engine/LessonSession.h"
#include "history/SqliteDb.h"
#include "sound/SpeechRules.h"
#include "sound/Speaker.h"
#include "sound/WavPlayer.h"
#include "ui/app/TutorProgram.h"
#include "ui/dialogs/frmBMsg.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/platform/TextFileViewer.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/MemoryCover.h"
#include "ui/screens/StoryTextBox.h"
#include "ui/screens/PageView.h"
#include "ui/screens/Reading.h"
#include "ui/screens/ProgressScreen.h"
#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"
#include "sound/WaveFile.h"
#include "ui/screens/EngineServices.h"
#include "ui/screens/LessonMaker.h"
#include "ui/screens/MyLessons.h"
#include "ui/screens/Statistics.h"
#include "ui/screens/frmClients.h"
#include "ui/screens/frmHints.h"
#include "ui/screens/frmStartUp.h"

namespace tutor::testing::journey {

namespace {

using tutor::ui::ChoiceLabel;
using tutor::ui::Reading;
using tutor::ui::frmStartUp;

// Real time, moved on by the journey between keys: the exercise screen ignores a key that
// follows the previous one within half a second, as a key repeat.
class JourneyClock final : public tutor::Clock {
public:
    // Only the monotonic count is shifted; the local date and time stay real, so dated records are
    // unaffected by the journey's advances.
    std::tm localNow() const override { return m_real.localNow(); }
    // Real milliseconds plus everything advance added. The offset only ever grows, so this value
    // never runs backwards between two keys.
    long long monotonicMs() const override { return m_real.monotonicMs() + m_offset; }
    void advance(long long ms) { m_offset += ms; }

private:
    tutor::SystemClock m_real;
    long long m_offset = 0;
};

// The sound device: every sound the program plays is written down instead.
class RecordingSoundDevice final : public tutor::WavPlayer {
public:
    // The list is shared with the journey, which reads it after the program has built and owns
    // this device through a factory.
    explicit RecordingSoundDevice(std::shared_ptr<QStringList> played) : m_played(std::move(played)) {}
    bool playBlocking(const std::string& path) override { return note(path); }
    bool playAsync(const std::string& path) override { return note(path); }
    void stop() override {}
    // A beep leaves the marker "<beep>", which heardByEar accepts as a sound effect and not as
    // lesson content.
    void beep() override { m_played->append(QStringLiteral("<beep>")); }
    std::string lastError() const override { return {}; }

private:
    bool note(const std::string& path)
    {
        // Keeps only the lower-cased file name, e.g. "/x/data/Correct1.WAV" becomes
        // "correct1.wav", so checks can compare by prefix whatever the folder or case. Every play
        // reports success.
        m_played->append(QFileInfo(QString::fromStdString(path)).fileName().toLower());
        return true;
    }
    std::shared_ptr<QStringList> m_played;
};

// --- By ear: the synthetic voice writes down what it says ---------------------------------
class VoiceRecorder final : public tutor::Speaker {
public:
    explicit VoiceRecorder(std::shared_ptr<QStringList> said) : m_said(std::move(said)) {}
    bool ready() const override { return true; }
    // Each utterance is appended whole, in order; the journey compares these strings with the cue,
    // answer, choices and feedback.
    void say(const std::string& text, const tutor::SpeechVoice&) override { m_said->append(QString::fromStdString(text)); }
    // Returns at once after recording, and waitUntilQuiet does nothing, so the program never
    // blocks waiting for speech.
    void sayAndWait(const std::string& text, const tutor::SpeechVoice& voice) override { say(text, voice); }
    void waitUntilQuiet() override {}
    void stop() override {}

private:
    std::shared_ptr<QStringList> m_said;
};

// The bundled library in a folder of its own, without a single recording of its lessons or
// feedback.
bool copyLibraryWithoutRecordings(const QString& programDir)
{
    namespace fs = std::filesystem;
    const fs::path from(TUTOR_DATA_DIR);
    const fs::path to = fs::path(programDir.toStdString()) / "data";
    std::error_code ec;
    // Failures are collected in ec, not thrown. The iterator below reuses ec, so an unopenable
    // source folder skips the loop and makes the result false.
    fs::create_directories(to, ec);
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::string ext = entry.path().extension().string();
        // The extension is lower-cased first, so ".WAV" files are skipped the same as ".wav".
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The sound set-up test keeps its own file: it checks the device, it is no lesson content.
        if (ext == ".wav" && entry.path().filename() != "soundok.wav")
            continue;
        // A link where the file system allows it: the pictures are large.
        fs::create_hard_link(entry.path(), to / entry.path().filename(), ec);
        // If the link fails, ec is set and a plain copy is tried. copy_file clears ec on success,
        // so only a failed copy stops the loop with false.
        if (ec && !fs::copy_file(entry.path(), to / entry.path().filename(), ec))
            return false;
    }
    // ec holds the outcome of the last call, so true means the final file was linked or copied.
    return !ec;
}
// ------------------------------------------------------------------------------------------

QString inputName(Input input)
{
    return input == Input::Mouse ? QStringLiteral("mouse") : QStringLiteral("keyboard");
}

// What a window said while the journey ran: its kind, title and text.
struct Said {
    QString kind;
    QString title;
    QString text;
};

// Drops the '&' mnemonic markers Qt keeps in captions, e.g. "&Options" becomes "Options", so
// captions compare as the user reads them.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The build's lesson library, beside the program as an installed copy has it.
QString programFolder()
{
    // absolutePath gives the folder that holds the data folder. The program is started from there,
    // the same layout copyLibraryWithoutRecordings builds under its own folder.
    return QFileInfo(QStringLiteral(TUTOR_DATA_DIR)).absolutePath();
}

bool libraryBuilt()
{
    // The presence of tutor1.txt is taken as the sign that the library was built; run and runMaker
    // skip the test without it.
    return QFile::exists(QStringLiteral(TUTOR_DATA_DIR "/tutor1.txt"));
}

// Keys and clicks as a person gives them. Keys go to whatever has the keyboard focus.
class Hands {
public:
    Hands(JourneyClock& clock, Input input) : m_clock(clock), m_input(input) {}
    Input input() const { return m_input; }
    bool keyboard() const { return m_input == Input::Keyboard; }

    // An open pop-up comes first so keys reach an open menu, then the focused control, then a
    // modal window, then the active window. Null when nothing is active.
    QWidget* focus() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* f = QApplication::focusWidget())
            return f;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return QApplication::activeWindow();
    }

    // Where the keyboard focus is, for a failure's message.
    QString describeFocus() const
    {
        QWidget* f = focus();
        if (!f)
            return QStringLiteral("nothing");
        return QStringLiteral("%1 \"%2\" in %3 \"%4\"")
            .arg(QString::fromLatin1(f->metaObject()->className()), f->objectName(),
                 QString::fromLatin1(f->window()->metaObject()->className()), f->window()->windowTitle());
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Every key moves the clock 700 ms, past the exercise screen's half-second repeat filter,
        // so two keys in a row both count.
        m_clock.advance(700);
        QWidget* target = focus();
        // With no target the key is dropped silently; callers detect that from what did or did not
        // change.
        if (target)
            QTest::keyClick(target, key, modifiers);
    }

    void type(const QString& text)
    {
        // One click per character, each 700 ms later. The focus is looked up again each time, so a
        // window that opens mid-word gets the rest.
        for (QChar c : text) {
            m_clock.advance(700);
            if (QWidget* target = focus())
                QTest::keyClick(target, c.toLatin1());
        }
    }

    void click(QWidget* w, QPoint at = QPoint())
    {
        m_clock.advance(700);
        // A null point means the widget's centre; callers pass e.g. (12, height/2) to aim near a
        // radio button's or check box's left edge.
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    }

    // Moves the focus with Tab (forward, then backward) until it reaches the control; false
    // when the control cannot be reached from the keyboard.
    bool tabTo(QWidget* target)
    {
        // At most 40 Tabs forward and then 40 Backtabs, 80 keys in the worst case. The check comes
        // before each key, so an already focused target costs none.
        for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Backtab}) {
            for (int i = 0; i < 40; ++i) {
                if (QApplication::focusWidget() == target)
                    return true;
                key(k);
            }
        }
        // With JOURNEY_DEBUG_TABS set, 25 more Tabs are sent and each focus is printed. Those keys
        // move the focus on, so the result is read again afterwards.
        if (QApplication::focusWidget() != target && qEnvironmentVariableIsSet("JOURNEY_DEBUG_TABS")) {
            for (int i = 0; i < 25; ++i) {
                QWidget* f = QApplication::focusWidget();
                qDebug() << "focus" << i << f << (f ? f->property("text") : QVariant()) << QApplication::activeWindow();
                key(Qt::Key_Tab);
            }
        }
        return QApplication::focusWidget() == target;
    }

    // Presses a button: a click, or Tab to it and the space bar.
    bool press(QAbstractButton* button)
    {
        // A mouse press always reports success: the click is sent whether or not the button
        // reacts.
        if (!keyboard()) {
            click(button);
            return true;
        }
        if (!tabTo(button))
            return false;
        // Space presses the focused button once tabTo has put the focus on it.
        key(Qt::Key_Space);
        return true;
    }

    // Picks an entry of a closed drop-down list: by the mouse through its pop-up list, by the
    // keyboard with the arrow keys once it has the focus.
    bool choose(QComboBox* box, int index)
    {
        if (!keyboard()) {
            // setCurrentIndex alone does not emit activated, so the signal is emitted by hand for
            // slots that listen only to a user's pick.
            box->setCurrentIndex(index); // what a click in the opened list leaves
            emit box->activated(index);
            return true;
        }
        if (!tabTo(box))
            return false;
        // One arrow key at a time towards the index, at most 200. An index of -1 from a failed
        // findText is never reached, so this returns false after 200 keys.
        for (int guard = 0; guard < 200 && box->currentIndex() != index; ++guard)
            key(box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        return box->currentIndex() == index;
    }

    // A menu entry by its path of captions: clicked in the menu bar and its pop-ups, or opened
    // with Alt and the title's letter and walked with the arrow keys and Enter.
    bool menu(QMainWindow* window, const QStringList& path)
    {
        QMenuBar* bar = window->menuBar();
        QAction* title = nullptr;
        // The last title whose plain caption equals the first path entry wins if captions repeat.
        for (QAction* a : bar->actions())
            if (plain(a->text()) == path.front())
                title = a;
        // Fails when no title matches or the title has no pop-up menu to walk.
        if (!title || !title->menu())
            return false;
        if (keyboard()) {
            const QString text = title->text();
            // The keyboard route needs a mnemonic; the letter after '&', lower-cased, goes with
            // Alt, e.g. "&Options" gives Alt+o. A title without '&' fails here.
            const int amp = text.indexOf(QLatin1Char('&'));
            if (amp < 0)
                return false;
            // The window is made active first so the Alt shortcut reaches its own menu bar; the
            // offscreen platform activates nothing by itself.
            window->activateWindow();
            QApplication::setActiveWindow(window);
            m_clock.advance(700);
            QTest::keyClick(window, text.at(amp + 1).toLower().toLatin1(), Qt::AltModifier);
        } else {
            click(bar, bar->actionGeometry(title).center());
        }
        QMenu* current = title->menu();
        for (int depth = 1; depth < path.size(); ++depth) {
            // Each level waits up to two seconds for its pop-up to show, and gives up with false
            // otherwise.
            if (!QTest::qWaitFor([&] { return current->isVisible(); }, 2000))
                return false;
            QAction* entry = nullptr;
            // Captions are compared after removing '&' and trimming; if two entries match, the
            // last one is used.
            for (QAction* a : current->actions())
                if (plain(a->text()).trimmed() == path.at(depth))
                    entry = a;
            if (!entry)
                return false;
            const bool last = depth == path.size() - 1;
            if (keyboard()) {
                // Down moves the active entry, at most 30 times; false if the entry never becomes
                // active.
                for (int guard = 0; guard < 30 && current->activeAction() != entry; ++guard)
                    key(Qt::Key_Down);
                if (current->activeAction() != entry)
                    return false;
                // Return triggers the final entry; Right opens the submenu of an entry on the way.
                if (last) {
                    key(Qt::Key_Return);
                } else {
                    key(Qt::Key_Right);
                }
            } else {
                // The mouse clicks the entry's centre, which triggers it or opens its submenu.
                click(current, current->actionGeometry(entry).center());
            }
            // The next level is walked in this entry's submenu.
            if (!last)
                current = entry->menu();
        }
        // True means the keys or clicks were sent; whether the action ran is checked by the
        // caller.
        return true;
    }

private:
    JourneyClock& m_clock;
    Input m_input;
};

// Answers the windows that open over the journey, the way a person would, and notes what
// they said. It acts from a timer, so it works while the journey waits in a modal window;
// anything that may itself wait is done from a fresh turn of the event loop.
class Pilot : public QObject {
public:
    explicit Pilot(Hands& hands) : m_hands(hands)
    {
        // Checks the screen every 15 ms. The timer keeps firing inside nested event loops, so it
        // also runs while the journey sits in a modal exec.
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    // Everything the pilot read, in the order the windows showed.
    QList<Said> said;
    // Dialogs of no known kind. A run fails at its end while this list is not empty.
    QStringList unexpected;
    // Answers to message boxes by their title (a button of the box); others take Yes or OK.
    QMap<QString, QMessageBox::StandardButton> answers;
    // Typed into the next input boxes, in order.
    QStringList typed;
    // The screens that belong to the journey's script.
    std::function<void(tutor::ui::frmClients*)> onClients;
    // When set, these callbacks drive their screens for the journey. When unset, poll falls back
    // to cancelling the screen or pressing its OK.
    std::function<void(tutor::ui::frmHints*)> onHints;
    std::function<void(QPrintDialog*)> onPrint;
    std::function<void(tutor::ui::LessonMaker*)> onMaker;
    // Modules 3 and 15 ask for pictures and stories in their own boxes: these close.
    bool closeCueCards = true;

    // True if any noted window of this kind had the part in its text or title.
    bool saw(const QString& kind, const QString& part) const
    {
        for (const Said& s : said)
            if (s.kind == kind && (s.text.contains(part) || s.title.contains(part)))
                return true;
        return false;
    }
    // A Quick Tip still on screen, which the pilot is about to close.
    static bool cueCardShowing()
    {
        // Scans every top-level widget, since a cue card can show without being the active modal
        // window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<tutor::ui::frmCueCard*>(w) && w->isVisible())
                return true;
        return false;
    }
    QString lastText(const QString& kind) const
    {
        // Searches from the newest entry back; empty when nothing of that kind was noted.
        for (auto it = said.crbegin(); it != said.crend(); ++it)
            if (it->kind == kind)
                return it->text;
        return {};
    }
    QString transcript() const
    {
        QString all;
        // Each text is cut to 200 characters so a long record does not flood a failure log.
        for (const Said& s : said)
            all += s.kind + QStringLiteral(" [") + s.title + QStringLiteral("] ") + s.text.left(200) + QLatin1Char('\n');
        return all;
    }

private:
    void note(const QString& kind, const QString& title, const QString& text) { said.append({kind, title, text}); }

    // Runs an action on a window once, from the event loop, while the pilot keeps watching.
    void act(QWidget* w, std::function<void()> action)
    {
        // Each window gets at most one pending action; further requests are ignored until it is
        // released.
        if (m_busy.contains(w))
            return;
        m_busy.insert(w);
        QPointer<QWidget> guard(w);
        // With w as the timer's context, the action runs on the next turn of the event loop and is
        // dropped if w is destroyed first; the guard covers deletion in between.
        QTimer::singleShot(0, w, [this, guard, action = std::move(action)] {
            if (guard)
                action();
            // The same window may come back with a new message: watch it again once hidden.
            QTimer::singleShot(50, this, [this, guard] { m_busy.remove(guard.data()); });
        });
    }

    void poll()
    {
        // The "busy" set only holds windows still on screen.
        for (auto it = m_busy.begin(); it != m_busy.end();) {
            QWidget* w = *it;
            bool alive = false;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t == w && t->isVisible())
                    alive = true;
            // erase returns the next position, so removing inside the loop keeps the iterator
            // valid.
            it = alive ? std::next(it) : m_busy.erase(it);
        }
        if (QApplication::activePopupWidget())
            return; // a menu is open: the journey is walking it
        // Cue cards are found among all visible top-level windows, before and apart from the modal
        // window handled below.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || m_busy.contains(w))
                continue;
            if (auto* card = qobject_cast<tutor::ui::frmCueCard*>(w)) {
                note(QStringLiteral("cue card"), card->lblHeading->text(), card->lblContent->toPlainText());
                // When cards stay open they are still marked busy, so each is noted once and not
                // again until poll prunes it after it hides.
                if (closeCueCards)
                    act(card, [this, card] { pressOrClose(card->cmdDone, card); });
                else
                    m_busy.insert(card);
            }
        }
        // Only the active modal window is answered on each turn, so nested dialogs are handled one
        // at a time, innermost first.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_busy.contains(modal))
            return;
        if (auto* box = qobject_cast<tutor::ui::frmMsg*>(modal)) {
            // Read once its sound has played and its picture has grown.
            if (box->animating() || box->tmrSoundEffect->isActive())
                return;
            // Noted only while the box is not busy. A box still on screen 50 ms after its answer
            // is read and answered again.
            note(QStringLiteral("feedback"), box->windowTitle(), box->lblMsg->text());
            act(box, [this, box] {
                // The mouse clicks OK when it shows. Otherwise Return is sent to the box.
                if (!m_hands.keyboard() && box->cmdOK->isVisible())
                    m_hands.click(box->cmdOK);
                else
                    QTest::keyClick(box, Qt::Key_Return);
            });
        } else if (auto* bmsg = qobject_cast<tutor::ui::frmBMsg*>(modal)) {
            note(QStringLiteral("message"), bmsg->windowTitle(), bmsg->lblMsg->text());
            act(bmsg, [this, bmsg] {
                if (!m_hands.keyboard() && bmsg->cmdOK->isVisible())
                    m_hands.click(bmsg->cmdOK);
                else
                    QTest::keyClick(bmsg, Qt::Key_Return);
            });
        } else if (auto* clients = qobject_cast<tutor::ui::frmClients*>(modal)) {
            // The client screen has no text worth keeping; only its title is noted.
            note(QStringLiteral("clients"), clients->windowTitle(), {});
            if (onClients)
                act(clients, [this, clients] { onClients(clients); });
            else
                act(clients, [this, clients] { pressOrClose(clients->cmdOK(), clients); });
        } else if (auto* hints = qobject_cast<tutor::ui::frmHints*>(modal)) {
            note(QStringLiteral("options"), hints->windowTitle(), {});
            if (onHints)
                act(hints, [this, hints] { onHints(hints); });
            else
                act(hints, [hints] { hints->reject(); });
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            note(QStringLiteral("print"), print->windowTitle(), {});
            if (onPrint)
                act(print, [this, print] { onPrint(print); });
            else
                act(print, [print] { print->reject(); });
        } else if (auto* viewer = qobject_cast<tutor::ui::TextFileViewer*>(modal)) {
            note(QStringLiteral("record"), viewer->windowTitle(), viewer->textView()->toPlainText());
            act(viewer, [this, viewer] {
                // The keyboard closes the record viewer with Escape, the mouse by accepting it.
                if (m_hands.keyboard())
                    QTest::keyClick(viewer, Qt::Key_Escape);
                else
                    viewer->accept();
            });
        } else if (auto* instructions = qobject_cast<tutor::ui::frmInstructions*>(modal)) {
            note(QStringLiteral("instructions"), instructions->windowTitle(), instructions->lblInstructions->text());
            // Instructions are always closed with Escape, whatever the input mode.
            act(instructions, [instructions] { QTest::keyClick(instructions, Qt::Key_Escape); });
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            note(QStringLiteral("question"), input->windowTitle(), input->labelText());
            act(input, [this, input] {
                // The next queued text is used up. With an empty queue nothing is typed, so Return
                // accepts whatever the box already held.
                const QString text = typed.isEmpty() ? QString() : typed.takeFirst();
                if (auto* edit = input->findChild<QLineEdit*>()) {
                    edit->setFocus();
                    // Selecting all first lets the typed text replace a default value.
                    edit->selectAll();
                    m_hands.type(text);
                }
                // Return goes to the control focused inside the dialog, or to the dialog when none
                // is focused.
                QTest::keyClick(input->focusWidget() ? input->focusWidget() : input, Qt::Key_Return);
            });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            note(QStringLiteral("box"), box->windowTitle(), box->text());
            act(box, [this, box] {
                QAbstractButton* answer = nullptr;
                // A title listed in answers picks that button, then Yes, then OK, then the first
                // button. For example, closeMaker maps "Make a lesson" to No.
                if (answers.contains(box->windowTitle()))
                    answer = box->button(answers.value(box->windowTitle()));
                for (auto b : {QMessageBox::Yes, QMessageBox::Ok})
                    if (!answer)
                        answer = box->button(b);
                if (!answer)
                    answer = box->buttons().value(0);
                // A button that Tab cannot reach is clicked directly so the box still closes.
                if (answer && !m_hands.press(answer))
                    answer->click();
            });
        } else if (auto* progress = qobject_cast<tutor::ui::ProgressScreen*>(modal)) {
            // The journey reads the progress screen and closes it itself.
            note(QStringLiteral("progress"), progress->windowTitle(), progress->summary()->text());
            // Marked busy with no action, so the pilot never closes it.
            m_busy.insert(progress);
        } else if (auto* maker = qobject_cast<tutor::ui::LessonMaker*>(modal)) {
            note(QStringLiteral("maker"), maker->windowTitle(), {});
            if (onMaker)
                act(maker, [this, maker] { onMaker(maker); });
            else
                act(maker, [maker] { maker->reject(); });
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // Nothing the journey expects: noted, and closed so the journey can go on.
            unexpected << dialog->metaObject()->className() + QStringLiteral(" \"") + dialog->windowTitle() + "\"";
            note(QStringLiteral("unexpected"), dialog->windowTitle(), {});
            // Rejecting lets the code that opened the dialog return to the journey.
            act(dialog, [dialog] { dialog->reject(); });
        }
    }

    // Presses the button when it exists, shows and can be reached. Otherwise the window is closed
    // so the journey is not stuck.
    void pressOrClose(QAbstractButton* button, QWidget* window)
    {
        if (button && button->isVisible() && m_hands.press(button))
            return;
        window->close();
    }

    Hands& m_hands;
    QTimer m_timer;
    // Windows with an action pending or deliberately left open. A destroyed window's pointer stays
    // until the next poll, since the delayed release then removes null.
    QSet<QWidget*> m_busy;
};

// A home of the journey's own, with the client folder and one client who already has a
// record: a journey must never touch it unless it chose that client.
struct Home : TempHome {
    // One whole earlier block, ending with its line of full stops as the program writes it.
    QByteArray earlierRecord = "SPEECH THERAPY TREATMENT STATISTICS FOR ---Bob Stone---\r\n"
                               "\r\n___________________________________________________________\r\n"
                               "an earlier lesson\r\n"
                               "...........................................................\r\n";

    // The list gives GENERAL CLIENT number 0 and Bob Stone number 1, and c1.txt holds Bob's
    // earlier record; client n's record lives in c<n>.txt.
    Home()
    {
        write(clientsDir() + QStringLiteral("bclients.txt"), "\"GENERAL CLIENT\",\"0\"\r\n\"Bob Stone\",\"1\"\r\n");
        write(clientsDir() + QStringLiteral("c1.txt"), earlierRecord);
    }

    QByteArray record(const QString& number) const
    {
        // Reads client number's record file, e.g. "1" reads c1.txt.
        return read(clientsDir() + QStringLiteral("c") + number + QStringLiteral(".txt"));
    }
    bool hasRecord(const QString& number) const
    {
        return QFile::exists(clientsDir() + QStringLiteral("c") + number + QStringLiteral(".txt"));
    }
};

using tutor::testing::pdfText;

// Saves a picture of a window when TUTOR_SHOTS names a folder.
void shoot(QWidget* w, const QString& name)
{
    const QByteArray folder = qgetenv("TUTOR_SHOTS");
    // Without TUTOR_SHOTS set, or without a widget, nothing is saved.
    if (folder.isEmpty() || !w)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    // grab renders the widget into a picture even on the offscreen platform, saved as <name>.png.
    w->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Window sizes: "smallest" is the smallest size the window allows.
QSize sizeFor(QWidget* w, const QString& size)
{
    if (size == QLatin1String("smallest"))
        return w->minimumSize().expandedTo(QSize(1, 1));
    const QStringList wh = size.split(QLatin1Char('x'));
    // "1100x700" gives 1100 by 700; a missing or malformed part becomes 0.
    return {wh.value(0).toInt(), wh.value(1).toInt()};
}

bool resizeTo(QWidget* w, const QString& size)
{
    const QSize target = sizeFor(w, size);
    w->resize(target);
    // A resize may take effect only after events are handled; the wait then allows up to two
    // seconds.
    QCoreApplication::processEvents();
    // False when the window keeps another size, e.g. one asked to go below its minimum.
    return QTest::qWaitFor([&] { return w->size() == target; }, 2000);
}

// A failed QVERIFY returns only from the helper it is in. This macro also returns from the calling
// step, so the journey stops at the first failure.
#define JOURNEY_STEP(call)                                                                                             \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// What a therapist does in a session, from the program's start to its end.
class Journey {
public:
    // Upper bound for each wait on the program. Most waits end as soon as their condition holds.
    static constexpr int kWaitMs = 15000;

    Journey(Plan plan, Input input, QString size)
        : m_plan(std::move(plan))
        , m_input(input)
        , m_size(std::move(size))
        , m_hands(m_clock, input)
        , m_pilot(m_hands)
    {
        // Mouse journeys add a new client; keyboard journeys choose the one already listed.
        m_client = input == Input::Mouse ? QStringLiteral("Ann Lee") : QStringLiteral("Bob Stone");
        // Base of the screenshot names, e.g. command line "3 plus" at size "smallest" gives
        // "3-plus-smallest".
        m_shotName = QString(m_plan.commandLine).replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1Char('-') + m_size;
    }

    ~Journey()
    {
        // On failure, everything the windows said is printed to help find where the journey went
        // astray.
        if (QTest::currentTestFailed())
            qInfo("What the windows said:\n%s", qPrintable(m_pilot.transcript()));
        // Ends a program that did not end itself, so its windows do not outlive the test.
        if (m_program && !m_ended)
            m_program->ExitProgram();
    }

    void run()
    {
        if (!libraryBuilt())
            QSKIP("the lesson library is not built");
        JOURNEY_STEP(start());
        // A failed lesson ends the run there; later lessons and checks are not attempted.
        for (int i = 0; i < m_plan.lessons.size(); ++i)
            JOURNEY_STEP(lesson(m_plan.lessons.at(i), i));
        JOURNEY_STEP(history());
        JOURNEY_STEP(exitThroughTheMenu());
        JOURNEY_STEP(checkFiles());
        if (m_plan.byEar)
            JOURNEY_STEP(heardByEar());
        // Unexpected dialogs fail the run even when every step passed.
        QVERIFY2(m_pilot.unexpected.isEmpty(), qPrintable(m_pilot.unexpected.join(QLatin1Char('\n'))));
    }

private:
    // Screenshots come only from mouse journeys, so each size yields one set.
    bool shots() const { return m_input == Input::Mouse; }

    // Null until the program has built its main menu.
    ui::frmStartUp* menu() const { return qobject_cast<ui::frmStartUp*>(m_program->mainMenu()); }

    // Start, the client screen over the splash, the main menu at the journey's size.
    void start()
    {
        // The client screen opens modally while start runs, so the pilot answers it through
        // chooseClient.
        m_pilot.onClients = [this](tutor::ui::frmClients* screen) { chooseClient(screen); };
        tutor::ui::ProgramDevices devices;
        devices.clock = &m_clock;
        // The splash's two seconds are the program test's business; a journey starts at once.
        devices.splashLingerMs = 0;
        // Every sound device the program creates writes into the same shared list.
        devices.soundDevice = [played = m_played] { return std::make_unique<RecordingSoundDevice>(played); };
        QString folder = programFolder();
        if (m_plan.byEar) {
            // By ear the program runs from a copy of the library without recordings, and a
            // recorder takes the place of the speech device.
            QVERIFY2(copyLibraryWithoutRecordings(m_earFolder.path()), "the library could not be copied");
            folder = m_earFolder.path();
            devices.speechDevice = [voice = m_voice] { return std::make_unique<VoiceRecorder>(voice); };
        }
        m_program = std::make_unique<tutor::ui::TutorProgram>(folder.toStdString(),
                                                               m_plan.commandLine.toStdString(), devices);
        // The program's end of process only sets a flag. exitThroughTheMenu waits for it and the
        // destructor then skips ExitProgram.
        m_program->setEndProcess([this] { m_ended = true; });
        m_program->start();
        // The client screen must already have been seen by the time start returns.
        QVERIFY2(m_pilot.saw(QStringLiteral("clients"), QString()), "the client screen was not shown at start");
        QVERIFY(menu());
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        m_product = QString::fromStdString(m_program->context().app.gProductTitle);
        // The main menu's title must be the product title read from the program's state.
        QCOMPARE(menu()->windowTitle(), m_product);
        QVERIFY(resizeTo(menu(), m_size));
        // Waits for the splash to go, then for any modal window to close, before checking the
        // menu's layout.
        QTRY_VERIFY_WITH_TIMEOUT(m_program->splash() == nullptr, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        QVERIFY2(everyControlInside(menu()), qPrintable(m_outside));
        if (shots())
            shoot(menu(), m_shotName + QStringLiteral("-menu"));
    }

    void chooseClient(tutor::ui::frmClients* screen)
    {
        QListWidget* list = screen->lstClients();
        if (m_input == Input::Mouse) {
            // A mouse journey adds its client when not listed. The queued name is typed into the
            // input box that Add new client opens.
            if (list->findItems(m_client, Qt::MatchFixedString).isEmpty()) {
                m_pilot.typed << m_client;
                m_hands.press(screen->cmdAddNewClient());
            }
        } else if (m_hands.tabTo(list)) {
            for (int guard = 0; guard < 10 && (!list->currentItem() || list->currentItem()->text() != m_client); ++guard)
                m_hands.key(Qt::Key_Down);
        }
        // OK by press; clicked directly when Tab cannot reach it.
        if (!m_hands.press(screen->cmdOK()))
            screen->cmdOK()->click();
    }

    // The number the client list gives the journey's client.
    QString clientNumber() const
    {
        // Finds the client's line, e.g. "\"Bob Stone\",\"1\"". Splitting on quotes leaves the
        // number as section 3, "1". Empty when the client is not listed.
        const QString list = QString::fromUtf8(m_home.read(m_home.clientsDir() + QStringLiteral("bclients.txt")));
        for (const QString& line : list.split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1Char('"') + m_client + QLatin1Char('"')))
                return line.section(QLatin1Char('"'), 3, 3);
        return {};
    }

    // The therapy options of the main menu: the lesson's length and memory practice (the
    // exercise screen sends the therapist back here for them).
    void setOptions(QMainWindow* from, int exerciseLimit, int memoryEntry)
    {
        // The waits below keep these locals alive while the pilot's callback writes to them from
        // the event loop.
        bool done = false;
        QString failed;
        m_pilot.onHints = [&, this](tutor::ui::frmHints* screen) {
            // The lesson length is looked up by its text, e.g. 4 finds the entry "4". A missing
            // entry gives -1, which choose cannot reach.
            const int limit = screen->cmbExcerciseLimit->findText(QString::number(exerciseLimit));
            if (!m_hands.choose(screen->cmbExcerciseLimit, limit))
                failed = QStringLiteral("the lesson length");
            else if (!m_hands.choose(screen->cmbSeconds, memoryEntry))
                failed = QStringLiteral("the memory practice");
            else
                done = true;
            if (!failed.isEmpty())
                failed += QStringLiteral(" could not be chosen; the focus was on ") + m_hands.describeFocus();
            // Command3D1 closes the options screen; it is rejected instead when Tab cannot reach
            // it.
            if (!m_hands.press(screen->Command3D1))
                screen->reject();
        };
        Q_UNUSED(from);
        // Cmd3dToolBar[1] opens the options screen, which the pilot hands to the callback above.
        QVERIFY2(m_hands.press(menu()->Cmd3dToolBar[1]), "More Options cannot be reached with Tab");
        QTRY_VERIFY2_WITH_TIMEOUT(done, qPrintable(failed), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        // Cleared so a later options screen does not reach this function's finished locals.
        m_pilot.onHints = nullptr;
    }

    // Picks a lesson button with the mouse, or with Tab and the arrow keys.
    void pickLesson(const LessonPlan& plan)
    {
        ui::frmStartUp* m = menu();
        JOURNEY_STEP(front(m));
        // A plan with myLesson above 0 plays one of the client's made lessons instead of a library
        // button.
        if (plan.myLesson > 0) {
            JOURNEY_STEP(pickMyLesson(plan.myLesson));
            return;
        }
        // Button 0 stands for the question-type check boxes 1 to 6. Only the first two end up
        // checked, whatever their state before.
        if (plan.button == 0) {
            // Question types: Who and What, whatever was checked before.
            for (int i = 1; i <= 6; ++i) {
                QCheckBox* box = m->ch3dWH[static_cast<std::size_t>(i)];
                if (box->isChecked() != (i <= 2)) {
                    if (m_hands.keyboard())
                        QVERIFY(m_hands.press(box));
                    else
                        m_hands.click(box, QPoint(12, box->height() / 2));
                }
                QCOMPARE(box->isChecked(), i <= 2);
            }
            return;
        }
        // The plan's button number indexes Option3D1 directly; the search below starts at 1, so
        // index 0 is not a lesson.
        QRadioButton* target = m->Option3D1.at(static_cast<std::size_t>(plan.button));
        const bool wasSelected = target->isChecked();
        if (!m_hands.keyboard()) {
            m_hands.click(target, QPoint(12, target->height() / 2));
        } else {
            QRadioButton* checked = nullptr;
            for (std::size_t i = 1; i < m->Option3D1.size(); ++i)
                if (m->Option3D1[i]->isChecked())
                    checked = m->Option3D1[i];
            // The keyboard enters the radio group on its checked button, the one Tab can reach,
            // and moves from there with the arrows.
            QVERIFY2(checked && m_hands.tabTo(checked), "the lessons cannot be reached with Tab");
            // Compares positions in menu coordinates: a target lower down gets Down, higher gets
            // Up, the same row Right or Left. E.g. focus at 10,200 and target at 300,200 gives
            // Right. At most 40 keys.
            for (int guard = 0; guard < 40 && !target->isChecked(); ++guard) {
                auto* now = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                QVERIFY(now);
                const QPoint a = now->mapTo(m, QPoint(0, 0));
                const QPoint b = target->mapTo(m, QPoint(0, 0));
                if (b.y() > a.y())
                    m_hands.key(Qt::Key_Down);
                else if (b.y() < a.y())
                    m_hands.key(Qt::Key_Up);
                else
                    m_hands.key(b.x() > a.x() ? Qt::Key_Right : Qt::Key_Left);
            }
        }
        QVERIFY2(target->isChecked(), qPrintable(QStringLiteral("lesson button %1 not selected").arg(plan.button)));
        // The prompt only changes when the selection does, so it is checked only for a new pick.
        if (!wasSelected)
            QCOMPARE(m->lblFormTitle->text(), QStringLiteral("Now click the START LESSON button"));
    }

    // Null once the exercise screen has closed. session and message assume it is still open.
    ui::Reading* reading() const { return menu() ? menu()->reading() : nullptr; }
    tutor::LessonSession& session() const { return reading()->session(); }
    QString message() const { return reading()->pnlUserMessage->text(); }

    // Every visible control of the window lies inside it (nothing cut off at its edge).
    bool everyControlInside(QWidget* window)
    {
        m_outside.clear();
        const QRect inside = window->rect();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Hidden controls, separate windows, menus and zero-width controls are skipped.
            if (!w->isVisible() || w->isWindow() || qobject_cast<QMenu*>(w) || w->width() <= 0)
                continue;
            // Only buttons, line edits, combo boxes and choice labels are checked, the controls a
            // person must reach.
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<ui::ChoiceLabel*>(w))
                continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            // Cut off by the window's edge, or by the area that holds it (not merely covered, as
            // the memory cover covers the answers on purpose).
            bool clipped = false;
            for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (!QRect(p->mapTo(window, QPoint(0, 0)), p->size()).contains(r))
                    clipped = true;
            // E.g. an 80x30 button at 1000,680 in a 1100x700 window ends at row 709, past 699, so
            // it is reported.
            if (!inside.contains(r) || clipped)
                m_outside += QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 is cut off in the %7x%8 window\n")
                                 .arg(w->objectName(), plain(w->property("text").toString()))
                                 .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                 .arg(inside.width()).arg(inside.height());
        }
        // m_outside keeps the report for the caller's failure message.
        return m_outside.isEmpty();
    }

    ui::ChoiceLabel* labelShowing(const QString& text, bool equal) const
    {
        // The first visible choice whose text equals (equal true) or differs from (equal false)
        // the text. Null when none qualifies, which giveChoice then fails on.
        for (ui::ChoiceLabel* l : reading()->lblChoices)
            if (l->isVisible() && (l->text() == text) == equal)
                return l;
        return nullptr;
    }

    // Gives a choice: the mouse clicks it twice (select, then submit); the keyboard moves the
    // highlight with the space bar and submits with Enter.
    void giveChoice(ui::ChoiceLabel* label)
    {
        QVERIFY(label);
        if (!m_hands.keyboard()) {
            m_hands.click(label);
            m_hands.click(label);
            return;
        }
        // Picture1 must have the focus, or get it by Tab, for the space bar to step through the
        // choices.
        QVERIFY2(QApplication::focusWidget() == reading()->Picture1 || m_hands.tabTo(reading()->Picture1),
                 "the choices cannot be reached with the keyboard");
        // The yellow highlight the patient sees moves with each press.
        const auto highlighted = [](QLabel* l) { return l->styleSheet().contains(QLatin1String("background: #ffff00")); };
        // At most 10 presses to bring the highlight round to the choice.
        for (int guard = 0; guard < 10 && !highlighted(label); ++guard)
            m_hands.key(Qt::Key_Space);
        QVERIFY2(highlighted(label), "the space bar does not bring the highlight to the choice");
        m_hands.key(Qt::Key_Return);
    }

    void typeAnswer(const QString& text)
    {
        QLineEdit* box = reading()->txtFillin;
        if (m_hands.keyboard()) {
            QVERIFY2(QApplication::focusWidget() == box || m_hands.tabTo(box), "the answer box cannot be reached with Tab");
        } else {
            m_hands.click(box);
        }
        // End then Backspace, at most 60 times, empties the box before typing.
        m_hands.key(Qt::Key_End);
        for (int guard = 0; guard < 60 && !box->text().isEmpty(); ++guard)
            m_hands.key(Qt::Key_Backspace);
        m_hands.type(text);
        // The box must hold exactly the typed text before Return submits it.
        QCOMPARE(box->text(), text);
        m_hands.key(Qt::Key_Return);
    }

    // The offscreen platform has no window manager to hand the focus back to the window
    // below one that closed: the journey does it, as the desktop would.
    void front(QWidget* w)
    {
        // Activation is only attempted once no modal window is left to hold the focus.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        // A tip the pilot is closing must be gone first, or its keys and the journey's mix.
        if (m_pilot.closeCueCards)
            QTRY_VERIFY_WITH_TIMEOUT(!Pilot::cueCardShowing(), kWaitMs);
        // The window is activated only when it is not active already.
        if (QApplication::activeWindow() != w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == w,
                                  qPrintable(QStringLiteral("active: ") +
                                             (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                                           : "none")),
                                  kWaitMs);
    }

    // Waits until the exercise screen is ready for an answer (feedback closed).
    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        // Events are handled once more so the screen can react to the feedback that just closed.
        QCoreApplication::processEvents();
        // An ended lesson may have closed its screen, so it is only brought to the front while the
        // lesson runs.
        if (reading() && !session().snapshot().ended)
            JOURNEY_STEP(front(reading()));
    }

    void answerRight()
    {
        // The exercise number is taken before answering; the wait below ends when it changes, the
        // lesson ends or the screen closes.
        const int exercise = session().snapshot().exercise;
        // The right answer is read from the session's snapshot, so the journey always knows what
        // to give.
        const QString answer = QString::fromStdString(session().snapshot().texts.answer);
        m_given << answer;
        // Only feedback noted after this point counts as praise for this answer.
        const qsizetype before = m_pilot.said.size();
        if (session().snapshot().mode == ResponseMode::Choices)
            JOURNEY_STEP(giveChoice(labelShowing(answer, true)));
        else
            JOURNEY_STEP(typeAnswer(answer));
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || session().snapshot().ended || session().snapshot().exercise != exercise, kWaitMs);
        bool praised = false;
        for (qsizetype i = before; i < m_pilot.said.size(); ++i)
            for (const char* p : {"Yeah", "Good job", "Excellent", "That's right"})
                praised = praised || (m_pilot.said.at(i).kind == QLatin1String("feedback") && m_pilot.said.at(i).text == QLatin1String(p));
        QVERIFY2(praised, qPrintable(QStringLiteral("no praise for \"%1\"\n").arg(answer) + m_pilot.transcript()));
    }

    // --- By ear -----------------------------------------------------------------------------
    void turnOnReadAloud()
    {
        QCheckBox* box = reading()->chkReadAloud;
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Read &aloud"));
        if (!box->isChecked()) {
            // Alt+A uses the '&a' mnemonic of the caption checked just above.
            if (m_hands.keyboard())
                m_hands.key(Qt::Key_A, Qt::AltModifier);
            else
                m_hands.click(box, QPoint(10, box->height() / 2));
        }
        QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), kWaitMs);
        // Ticking the box must switch on the program's speak-by-itself option.
        QVERIFY(m_program->context().options.speakByItself);
        JOURNEY_STEP(front(reading()));
    }

    bool voiceSaid(const QString& text) const
    {
        // A whole-utterance match that ignores case; a text merely contained in a longer utterance
        // does not count.
        for (const QString& s : *m_voice)
            if (s.compare(text, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // The cue, the answer and every choice, each said by the voice when asked for; the
    // praise after the answer, by itself.
    void hearTheExercise()
    {
        ui::Reading* r = reading();
        // The cue is passed through speakableText before comparing, as the voice is expected to
        // say it.
        const QString cue = QString::fromStdString(tutor::speakableText(session().snapshot().texts.cue));
        const QString answer = QString::fromStdString(session().snapshot().texts.answer);
        QVERIFY2(r->cmdSpeakCue->isVisible() && r->cmdSpeakAnswer->isVisible(), "no Say Hint or Say Answer by ear");
        m_clock.advance(600);
        // F2 asks for the cue and F3 for the answer, as the checks after each show.
        m_hands.key(Qt::Key_F2);
        const QString notCue = QLatin1String("the cue was not said: ") + cue;
        QTRY_VERIFY2_WITH_TIMEOUT(voiceSaid(cue), qPrintable(notCue), kWaitMs);
        m_clock.advance(600);
        m_hands.key(Qt::Key_F3);
        // The answer only needs to appear within the newest utterance.
        const auto saidAnswer = [&] { return !m_voice->isEmpty() && m_voice->constLast().contains(answer, Qt::CaseInsensitive); };
        QTRY_VERIFY_WITH_TIMEOUT(saidAnswer(), kWaitMs);
        if (session().snapshot().mode == ResponseMode::Choices) {
            for (int i = 0; i < session().snapshot().choiceCount; ++i) {
                ui::ChoiceLabel* label = r->lblChoices[static_cast<std::size_t>(i)];
                // The keyboard steps the highlight to a choice with Space and has it read with F5;
                // the mouse right-clicks each label.
                if (m_hands.keyboard()) {
                    m_clock.advance(600);
                    m_hands.key(Qt::Key_Space);
                    m_clock.advance(600);
                    m_hands.key(Qt::Key_F5);
                } else {
                    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(label->width() / 2, label->height() / 2));
                }
            }
            // Each choice of the snapshot must have been said, in any order.
            for (const std::string& choice : session().snapshot().choices)
                QVERIFY2(voiceSaid(QString::fromStdString(choice)),
                         qPrintable(QLatin1String("a choice was not said: ") + QString::fromStdString(choice)));
        }
        m_clock.advance(600);
    }

    // Every feedback message of the lesson was said; no lesson recording was asked for.
    void heardByEar()
    {
        // Every feedback message the pilot read must also have been spoken.
        for (const Said& s : m_pilot.said)
            if (s.kind == QLatin1String("feedback"))
                QVERIFY2(voiceSaid(s.text), qPrintable(QLatin1String("a message was not said: ") + s.text));
        const auto effect = [](const QString& f) {
            // Only files starting with these prefixes are allowed; any other file played means a
            // lesson recording was used.
            for (const char* e : {"correct", "wrong", "tagain", "atten", "adisp", "click_", "<beep>", "stest", "soundok"})
                if (f.startsWith(QLatin1String(e)))
                    return true;
            return false;
        };
        for (const QString& f : *m_played)
            QVERIFY2(effect(f), qPrintable(QStringLiteral("a lesson recording was played: ") + f));
    }
    // ------------------------------------------------------------------------------------------

    // Say Hint and Say Answer, where the exercise has them: each plays its sound.
    void sayHintAndAnswer()
    {
        for (QPushButton* b : {reading()->cmdSpeakCue, reading()->cmdSpeakAnswer}) {
            if (!b->isVisible())
                continue;
            // Counts are taken before the press. By ear the voice must say more and no file may
            // play; otherwise a .wav file must play.
            const qsizetype before = m_played->size();
            const qsizetype voiced = m_voice->size();
            QVERIFY2(m_hands.press(b), qPrintable(plain(b->text()) + QStringLiteral(" cannot be reached with Tab")));
            if (m_plan.byEar) {
                QTRY_VERIFY2_WITH_TIMEOUT(m_voice->size() > voiced, qPrintable(plain(b->text()) + " said nothing"), kWaitMs);
                QCOMPARE(m_played->size(), before);
            } else {
                QTRY_VERIFY2_WITH_TIMEOUT(m_played->size() > before, qPrintable(plain(b->text()) + " played nothing"), kWaitMs);
                QVERIFY2(m_played->constLast().endsWith(QLatin1String(".wav")), qPrintable(m_played->constLast()));
            }
            // The captions used feed checkFiles' check for the spoken-content variant and its log
            // line.
            m_spoken << plain(b->text());
        }
    }

    // Wrong answers until the answer is shown; in a typed lesson the hint button first, and the
    // written hints that follow each wrong answer.
    void answerWrongUntilRevealed()
    {
        const QString answer = QString::fromStdString(session().snapshot().texts.answer);
        if (session().snapshot().mode == ResponseMode::Choices) {
            // Up to four wrong choices, stopping as soon as the answer is revealed.
            for (int attempt = 1; attempt <= 4 && !session().snapshot().revealed; ++attempt) {
                ui::ChoiceLabel* wrong = labelShowing(answer, false);
                if (wrong)
                    m_given << wrong->text();
                JOURNEY_STEP(giveChoice(wrong));
                JOURNEY_STEP(settle());
                // After the first wrong choice the message starts with "Incorrect." or the last
                // feedback ends with a full stop.
                if (attempt == 1 && !session().snapshot().revealed)
                    QVERIFY2(message().startsWith(QLatin1String("Incorrect.")) || m_pilot.lastText("feedback").endsWith(QLatin1String(".")),
                             qPrintable(message()));
            }
            QVERIFY2(message().contains(QLatin1String("Correct answer displayed below")), qPrintable(message()));
            QVERIFY(reading()->cmdNext->isVisible());
            return;
        }
        // The hint button before any answer: one place holder for each letter.
        QVERIFY(reading()->cmdHint->isVisible());
        QVERIFY2(m_hands.press(reading()->cmdHint), "Show Hint cannot be reached with Tab");
        QTRY_VERIFY_WITH_TIMEOUT(reading()->picMissingLetters->isVisible(), kWaitMs);
        const QString pattern = reading()->picMissingLetters->text();
        // The pattern is as long as the answer, e.g. "cat" gives three places. The second letter
        // must stay hidden unless the answer is shorter than two or has a space there.
        QCOMPARE(pattern.size(), answer.size());
        QVERIFY2(!pattern.contains(answer.mid(1, 1)) || answer.size() < 2 || answer.mid(1, 1) == QLatin1String(" "),
                 qPrintable(pattern));
        // Three wrong typed answers in turn. The first brings the list of answers, the second
        // marks the right one, the third reveals it.
        m_given << QStringLiteral("qx");
        JOURNEY_STEP(typeAnswer(QStringLiteral("qx")));
        JOURNEY_STEP(settle());
        QCOMPARE(message(), QStringLiteral("Type the correct answer from the list above"));
        QVERIFY(reading()->picCues->isVisible());
        m_given << QStringLiteral("qxq");
        JOURNEY_STEP(typeAnswer(QStringLiteral("qxq")));
        JOURNEY_STEP(settle());
        QCOMPARE(message(), QStringLiteral("Type the correct answer, marked in the list above"));
        m_given << QStringLiteral("qxqx");
        JOURNEY_STEP(typeAnswer(QStringLiteral("qxqx")));
        JOURNEY_STEP(settle());
        QVERIFY2(message().contains(QLatin1String("Correct answer displayed below")), qPrintable(message()));
        // After the reveal the answer box holds the correct answer.
        QCOMPARE(reading()->txtFillin->text(), answer);
    }

    void next()
    {
        const int exercise = session().snapshot().exercise;
        // Return moves on from the keyboard; the mouse clicks Next.
        if (m_hands.keyboard())
            m_hands.key(Qt::Key_Return);
        else
            m_hands.click(reading()->cmdNext);
        // Waits for another exercise, the lesson's end or the screen's closing.
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || session().snapshot().ended || session().snapshot().exercise != exercise, kWaitMs);
        JOURNEY_STEP(settle());
    }

    // A picture cue is drawn for the cue area as the window now is: never cut off by more than
    // the few percent the presentation's "close enough to full size" rule allows, unless fitting
    // it whole would make a page unreadable: then it scrolls instead.
    void pictureFits()
    {
        QCoreApplication::processEvents();
        ui::Reading* r = reading();
        const QPixmap picture = r->Image1->pixmap();
        // Nothing is checked without a visible picture.
        if (!r->Image1->isVisible() || picture.isNull())
            return;
        // A page that can pan scrolls its picture instead of fitting it.
        if (r->pnlPage->canPan())
            return;
        const QSize room = r->pnlDisplayBox->size();
        // The picture may exceed the cue area by up to 6 percent, e.g. 530x424 in a 500x400 area.
        QTRY_VERIFY2_WITH_TIMEOUT(r->Image1->pixmap().width() <= room.width() * 1.06 &&
                                      r->Image1->pixmap().height() <= room.height() * 1.06,
                                  qPrintable(QStringLiteral("a %1x%2 picture in a %3x%4 cue area")
                                                 .arg(r->Image1->pixmap().width()).arg(r->Image1->pixmap().height())
                                                 .arg(room.width()).arg(room.height())),
                                  2000);
    }

    static QString rectText(QRect r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

    // Places are compared in exercise-screen coordinates so the cover and the panels can be tested
    // for overlap.
    QRect placeOf(QWidget* w) const { return QRect(w->mapTo(reading(), QPoint(0, 0)), w->size()); }

    // Memory practice: the cue first with the answers covered, then the cue covered and the
    // answers open, to be given from memory.
    void memoryPhases(bool shoot_)
    {
        ui::Reading* r = reading();
        tutor::ui::MemoryCover* cover = r->pnlHideQuestion;
        QTRY_VERIFY_WITH_TIMEOUT(cover->isVisible(), kWaitMs);
        QCOMPARE(cover->caption()->text(), QStringLiteral("Memory Exercise"));
        QVERIFY2(message().startsWith(QLatin1String("From memory you will: ")), qPrintable(message()));
        // The covered answers are the choice area or the typing box, depending on the response
        // mode.
        QWidget* answers = session().snapshot().mode == ResponseMode::Choices ? static_cast<QWidget*>(r->pnlChoicesArea) : r->pnlFillin;
        // In the first phase the cover must overlap the answers and leave the cue open.
        QVERIFY2(placeOf(cover).intersects(placeOf(answers)), "the answers are not covered while the cue shows");
        QVERIFY2(!placeOf(cover).intersects(placeOf(r->pnlDisplayBox)), "the cue is covered while it should be read");
        if (shoot_)
            shoot(r, m_shotName + QStringLiteral("-memory-cue"));
        // "When ready, click here or press the <Enter> or <Space Bar> key" is read whole.
        QLabel* how = cover->lblMsg();
        QVERIFY2(how->text().contains(QLatin1String("<Enter>")), qPrintable(how->text()));
        // The instructions need heightForWidth pixels at their width, which must not exceed their
        // height, and must end inside the screen. The message shows needed against available
        // pixels.
        QVERIFY2(how->heightForWidth(how->width()) <= how->height() && placeOf(how).bottom() < r->height(),
                 qPrintable(QStringLiteral("the memory instructions need %1 pixels and have %2")
                                .arg(how->heightForWidth(how->width()))
                                .arg(std::min(how->height(), r->height() - placeOf(how).top()))));
        QVERIFY2(!placeOf(cover).intersects(placeOf(r->pnlUserMessage)),
                 qPrintable(QStringLiteral("the cover %1 hides the message line %2").arg(rectText(placeOf(cover)), rectText(placeOf(r->pnlUserMessage)))));
        if (false)
            shoot(r, m_shotName + QStringLiteral("-memory-cue"));
        // Return or a click on the instructions ends the first phase.
        if (m_hands.keyboard())
            m_hands.key(Qt::Key_Return);
        else
            m_hands.click(cover->lblMsg());
        QTRY_COMPARE_WITH_TIMEOUT(cover->caption()->text(), QStringLiteral("Finish the exercise from memory"), kWaitMs);
        QVERIFY2(message().startsWith(QLatin1String("From memory: ")), qPrintable(message()));
        // In the recall phase the cover takes the whole cue and leaves the answers open.
        QVERIFY2(placeOf(cover).contains(placeOf(r->pnlDisplayBox)), "the cue is not covered in the recall phase");
        QVERIFY2(!placeOf(cover).intersects(placeOf(answers)), "the answers stay covered in the recall phase");
        if (shoot_)
            shoot(r, m_shotName + QStringLiteral("-memory-recall"));
    }

    void lesson(const LessonPlan& plan, int number)
    {
        // The answers given are collected per lesson for comparison with that lesson's CSV rows.
        m_given.clear();
        ui::frmStartUp* m = menu();
        JOURNEY_STEP(front(m));
        // A short lesson of four exercises, with memory practice as planned.
        JOURNEY_STEP(setOptions(m, 4, plan.memory ? 1 : 0));
        JOURNEY_STEP(pickLesson(plan));
        // Kept for checkFiles, which expects it in the client's settings.
        m_lastButton = plan.button;
        QVERIFY2(m_hands.press(m->Command3D1), "START LESSON cannot be reached with Tab");
        QTRY_VERIFY_WITH_TIMEOUT(reading() && reading()->isVisible(), kWaitMs);
        ui::Reading* r = reading();
        QVERIFY(QTest::qWaitForWindowExposed(r));
        JOURNEY_STEP(settle());
        const QString title = QString::fromStdString(session().snapshot().lesson.Title);
        m_titles << title;
        // The exercise screen's title is "<product> : <lesson title>".
        QCOMPARE(r->windowTitle(), m_product + QStringLiteral(" : ") + title);
        // The lesson chosen must answer in the mode the plan expects.
        QCOMPARE(session().snapshot().mode == ResponseMode::Typed, plan.typed);
        QVERIFY(resizeTo(r, m_size));
        JOURNEY_STEP(front(r));
        QVERIFY2(everyControlInside(r), qPrintable(m_outside));
        JOURNEY_STEP(pictureFits());
        if (shots())
            shoot(r, m_shotName + (plan.typed ? QStringLiteral("-lesson-typed") : QStringLiteral("-lesson-choice")) +
                         (plan.memory ? QStringLiteral("-memory") : QString()));
        if (!plan.memory)
            QVERIFY2(message().startsWith(plan.typed ? QLatin1String("Type ") : QLatin1String("Choose ")), qPrintable(message()));

        if (m_plan.byEar)
            JOURNEY_STEP(turnOnReadAloud());
        // Exercises 1, 3 and 4 are answered right and 2 only after its reveal, giving 3 correct, 1
        // missed, 75 percent in the results.
        for (int exercise = 1; exercise <= 4; ++exercise) {
            if (plan.memory)
                JOURNEY_STEP(memoryPhases(shots() && exercise == 1));
            if (m_plan.byEar)
                JOURNEY_STEP(hearTheExercise());
            if (exercise == 2) {
                // Spoken help, then wrong until the answer is shown.
                JOURNEY_STEP(sayHintAndAnswer());
                JOURNEY_STEP(answerWrongUntilRevealed());
                JOURNEY_STEP(next());
            } else {
                JOURNEY_STEP(answerRight());
            }
            // The lesson must still run after each of the first three exercises.
            if (exercise < 4) {
                QVERIFY2(!session().snapshot().ended, qPrintable(QStringLiteral("the lesson ended after %1 exercises").arg(exercise)));
                JOURNEY_STEP(settle());
            }
        }
        Q_UNUSED(number);
        // After the fourth exercise the lesson must end, or its screen close.
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || session().snapshot().ended, kWaitMs);
        QVERIFY2(m_pilot.saw(QStringLiteral("feedback"), QStringLiteral("Congratulations!  You have finished this lesson")),
                 qPrintable(m_pilot.transcript()));
        JOURNEY_STEP(results(title, plan));
        JOURNEY_STEP(progressOverTime(title));
    }

    tutor::ui::Statistics* report() const { return m_program->context().statisticsWindow.data(); }

    // The results report: what it says, the therapist's comment, printing, saving.
    void results(const QString& title, const LessonPlan& plan)
    {
        tutor::ui::Statistics* s = report();
        QTRY_VERIFY_WITH_TIMEOUT(s && s->isVisible(), kWaitMs);
        // The report shows and the exercise screen is gone before it is read.
        QTRY_VERIFY_WITH_TIMEOUT(!reading(), kWaitMs);
        QCOMPARE(s->label2()->text(), QStringLiteral("Lesson Results for:  ") + m_client);
        QCOMPARE(s->label1(6)->text(), QStringLiteral("Total Attempted:"));
        // Four attempted, three correct, one missed, 75 percent, as the four exercises were
        // played.
        QCOMPARE(s->lblStatistic(6)->text(), QStringLiteral("4"));
        QCOMPARE(s->lblStatistic(4)->text(), QStringLiteral("3")); // Correct:
        QCOMPARE(s->lblStatistic(5)->text(), QStringLiteral("1")); // Missed:
        QCOMPARE(s->lblTotalPercent()->text(), QStringLiteral("75%"));
        // A typed lesson's wrong answers each have a line: the response and its kind of error.
        QString typedErrorLine;
        if (plan.typed) {
            QTRY_VERIFY_WITH_TIMEOUT(s->lstTypedErrors()->isVisible(), kWaitMs);
            for (int i = 0; i < s->lstTypedErrors()->count() && typedErrorLine.isEmpty(); ++i)
                if (s->lstTypedErrors()->item(i)->text().startsWith(QStringLiteral("qx \u2014 ")))
                    typedErrorLine = s->lstTypedErrors()->item(i)->text();
            QVERIFY2(typedErrorLine.size() > 5, "no report line for the wrong typed answer qx");
            QVERIFY2(s->lblTypedErrors()->text().startsWith(QLatin1String("Errors: ")),
                     qPrintable(s->lblTypedErrors()->text()));
        } else {
            QVERIFY(!s->lstTypedErrors()->isVisible());
        }
        JOURNEY_STEP(front(s));
        if (shots() && m_titles.size() == 1)
            shoot(s, m_shotName + QStringLiteral("-results"));

        // E.g. "Comment 1 for Ann Lee" for a mouse journey's first lesson.
        const QString comment = QStringLiteral("Comment %1 for %2").arg(m_titles.size()).arg(m_client);
        m_comments << comment;
        if (m_hands.keyboard())
            QVERIFY2(m_hands.tabTo(s->txtComments()), "the comment box cannot be reached with Tab");
        else
            m_hands.click(s->txtComments());
        m_hands.type(comment);
        QCOMPARE(s->txtComments()->toPlainText(), comment);

        // Printed to a PDF file, and read back.
        const QString pdf = m_home.path() + QStringLiteral("/results-%1.pdf").arg(m_titles.size());
        // The print dialog is pointed at a PDF file of the home and accepted.
        m_pilot.onPrint = [this, pdf](QPrintDialog* dialog) {
            for (QComboBox* printers : dialog->findChildren<QComboBox*>()) {
                const int toFile = printers->findText(QStringLiteral("Print to File (PDF)"));
                if (toFile >= 0)
                    printers->setCurrentIndex(toFile);
            }
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                name->setText(pdf);
            dialog->printer()->setOutputFileName(pdf);
            dialog->accept();
        };
        QVERIFY2(m_hands.press(s->command3D1()), "Print Statistics cannot be reached with Tab");
        // The printed label showing is taken as printing being done.
        QTRY_VERIFY_WITH_TIMEOUT(s->lblStatsPrinted()->isVisible(), kWaitMs);
        m_pilot.onPrint = nullptr;
        const QString printed = pdfText(pdf);
        // The PDF's text is checked only when pdftotext is found on the path.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            for (const QString& part : {m_client, QStringLiteral("LESSON: ") + title, comment, QStringLiteral("Total Attempted:")})
                QVERIFY2(printed.simplified().contains(part.simplified()),
                         qPrintable(part + QStringLiteral(" not printed:\n") + printed));
        }

        // Save, or History (which saves first and shows the record).
        const QByteArray before = m_home.record(clientNumber());
        if (plan.typed) {
            // Typed lessons leave by History (toolbar button 3), which saves and shows the record;
            // choice lessons by Save (button 2).
            QVERIFY2(m_hands.press(s->toolBarButton(3)), "History cannot be reached with Tab");
            QTRY_VERIFY_WITH_TIMEOUT(m_pilot.saw(QStringLiteral("record"), comment), kWaitMs);
        } else {
            QVERIFY2(m_hands.press(s->toolBarButton(2)), "Save cannot be reached with Tab");
        }
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), kWaitMs);
        const QByteArray after = m_home.record(clientNumber());
        // The old record must stay as the prefix, and the new block is whatever follows it.
        QVERIFY2(after.startsWith(before) && after.size() > before.size(), "the record did not grow by the lesson");
        const QByteArray block = after.mid(before.size());
        QVERIFY(block.contains(("LESSON: " + title).toUtf8()));
        QVERIFY(block.contains(("THERAPIST COMMENTS: " + comment).toUtf8()));
        if (plan.typed)
            QVERIFY2(block.contains(("\r\n  " + typedErrorLine + "\r\n").toUtf8()), block.constData());
        QVERIFY(block.contains(m_product.toUpper().toUtf8()));
        QTRY_VERIFY_WITH_TIMEOUT(menu()->isVisible() && !QApplication::activeModalWidget(), kWaitMs);
    }

    // The main menu's progress view shows every lesson of the session in the client's record.
    void history()
    {
        JOURNEY_STEP(front(menu()));
        // Only windows noted after this point can be the record shown by the menu entry.
        const qsizetype before = m_pilot.said.size();
        QVERIFY2(m_hands.menu(menu(), {QStringLiteral("Options"), QStringLiteral("Progress Tracking..."),
                                       QStringLiteral("Show progress data (statistics)")}),
                 "the progress data menu entry could not be reached");
        QTRY_VERIFY_WITH_TIMEOUT(m_pilot.said.size() > before && m_pilot.said.constLast().kind == QLatin1String("record"),
                                 kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        const QString shown = m_pilot.said.constLast().text;
        // The record shown must carry the client's header, every title and every comment of the
        // session.
        QVERIFY2(shown.contains(QStringLiteral("SPEECH THERAPY TREATMENT STATISTICS FOR ---") + m_client + QStringLiteral("---")),
                 qPrintable(shown.left(400)));
        for (const QString& t : m_titles)
            QVERIFY2(shown.contains(QStringLiteral("LESSON: ") + t), qPrintable(t));
        for (const QString& c : m_comments)
            QVERIFY2(shown.contains(c), qPrintable(c));
    }

    void exitThroughTheMenu()
    {
        JOURNEY_STEP(front(menu()));
        // Cmd3dToolBar[0] ends the program; the wait is for the end-process callback.
        QVERIFY2(m_hands.press(menu()->Cmd3dToolBar[0]), "Exit Program cannot be reached with Tab");
        QTRY_VERIFY_WITH_TIMEOUT(m_ended, kWaitMs);
    }

    // The files a therapist would look at: whose record changed and what it holds, and the
    // client's own settings file.
    void checkFiles()
    {
        const QString number = clientNumber();
        QVERIFY2(!number.isEmpty(), "the client is not in the client list");
        const QByteArray record = m_home.record(number);
        // One header only: lessons are appended under the existing header, never with a second
        // one.
        QCOMPARE(record.count(QByteArrayLiteral("SPEECH THERAPY TREATMENT STATISTICS FOR ---")), 1);
        // One "LESSON: " per lesson played. Bob's earlier block has no such line, so the count
        // matches the titles in either case.
        QCOMPARE(record.count(QByteArrayLiteral("LESSON: ")), qsizetype(m_titles.size()));
        if (m_client == QLatin1String("Bob Stone")) {
            QVERIFY(record.startsWith(m_home.earlierRecord));
        } else {
            QVERIFY(record.startsWith(("SPEECH THERAPY TREATMENT STATISTICS FOR ---" + m_client + "---\r\n").toUtf8()));
            // A journey with Ann Lee must leave Bob's record byte for byte.
            QCOMPARE(m_home.record(QStringLiteral("1")), m_home.earlierRecord);
        }
        // The general client, number 0, must never get a record.
        QVERIFY2(!m_home.hasRecord(QStringLiteral("0")), "the general client's record was written");
        JOURNEY_STEP(checkExerciseHistory(number));
        // Settings of odd modules go to P<number>.ini, of even ones to C<number>.ini.
        const int module = m_plan.commandLine.section(QLatin1Char(' '), 0, 0).toInt();
        const QString ini = m_home.settingsFile((module % 2 ? QStringLiteral("P") : QStringLiteral("C")) + number + ".ini");
        const QString settings = QString::fromUtf8(m_home.read(ini));
        QVERIFY2(!settings.isEmpty(), qPrintable(ini + QStringLiteral(" was not written")));
        // When a library button was last played, the settings remember it, e.g. "Previous Lesson
        // 3=2".
        if (m_lastButton > 0)
            QVERIFY2(settings.contains(QStringLiteral("Previous Lesson %1=%2").arg(module).arg(m_lastButton)), qPrintable(settings));
        // The sound test shows as the "Testing Sound" box or as stest.wav being played.
        QVERIFY2(m_pilot.saw(QStringLiteral("box"), QStringLiteral("Testing Sound")) ||
                     m_played->contains(QStringLiteral("stest.wav")),
                 "the first lesson did not test the sound");
        // The patient heard praise and the "wrong" sounds of the feedback.
        const auto heard = [this](const char* prefix) {
            for (const QString& f : *m_played)
                if (f.startsWith(QLatin1String(prefix)))
                    return true;
            return false;
        };
        QVERIFY2(heard("correct"), qPrintable(m_played->join(QLatin1Char(' '))));
        // A wrong answer plays a sound starting with "wrong" or "tagain".
        QVERIFY2(heard("wrong") || heard("tagain"), qPrintable(m_played->join(QLatin1Char(' '))));
        // The spoken-content variant offers Say Hint and Say Answer in modules 1, 2, 3, 11 and
        // 15, each where the lesson has that sound (a story: its question and its passage).
        if (m_plan.commandLine.contains(QLatin1String("plus")))
            QVERIFY2(!m_spoken.isEmpty(), "neither Say Hint nor Say Answer was offered");
        qInfo("%s: spoken help used: %s; sounds played: %lld", qPrintable(m_shotName),
              qPrintable(m_spoken.isEmpty() ? QStringLiteral("none shown") : m_spoken.join(QStringLiteral(", "))),
              static_cast<long long>(m_played->size()));
    }

    // --- Progress over time ----------------------------------------------------------------
    // After each lesson the client's progress screen holds it: one more point on the charts,
    // the lesson's first-try score as the newest, minutes this week, and a CSV export with every
    // answer the journey gave in it, in order.
    void progressOverTime(const QString& title)
    {
        JOURNEY_STEP(front(menu()));
        // The main menu shows the week's total, starting "This week: ".
        QVERIFY2(menu()->lblDose->isVisible() && menu()->lblDose->text().startsWith(QLatin1String("This week: ")),
                 qPrintable(menu()->lblDose->text()));
        QVERIFY2(m_hands.menu(menu(), {QStringLiteral("Options"), QStringLiteral("Progress Tracking..."),
                                       QStringLiteral("Progress over time (charts)...")}),
                 "the progress charts menu entry could not be reached");
        QPointer<tutor::ui::ProgressScreen> screen;
        // The screen is found as a child of the menu. The QPointer turns null when it is deleted,
        // which the closing wait relies on.
        QTRY_VERIFY_WITH_TIMEOUT((screen = menu()->findChild<tutor::ui::ProgressScreen*>()) && screen->isVisible(), kWaitMs);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Progress over time: ") + m_client);
        QVERIFY2(screen->showsCharts(), qPrintable(screen->emptyText()->text()));
        if (shots() && m_titles.size() == 2) {
            // The smallest size is replaced by 1100x700 for the charts' screenshot.
            QVERIFY(resizeTo(screen, m_size == QLatin1String("smallest") ? QStringLiteral("1100x700") : m_size));
            shoot(screen, m_shotName + QStringLiteral("-progress"));
        }
        // The first line series of the first-try chart is taken as the score over lessons.
        QLineSeries* firstTry = nullptr;
        for (QAbstractSeries* s : screen->firstTryChart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s); line && !firstTry)
                firstTry = line;
        QVERIFY(firstTry);
        // One point per lesson played so far.
        QCOMPARE(firstTry->count(), int(m_titles.size()));
        // Three of the four exercises were answered right at once, one only after its answer was
        // shown. By ear, the voice reading the cue counts as a cue before every answer.
        QCOMPARE(firstTry->at(firstTry->count() - 1).y(), m_plan.byEar ? 0.0 : 75.0);
        QVERIFY(screen->summary()->text().startsWith(QString::number(m_titles.size()) + QStringLiteral(" lesson")));
        QVERIFY2(screen->table()->rowCount() >= 1, "the revealed exercise is not among the items to work on");

        const QString csv = m_home.path() + QStringLiteral("/progress-%1.csv").arg(m_titles.size());
        // The file chooser is replaced, so the export goes straight to this path.
        screen->setChooseFile([csv](const QString&, const QString&, const QString&) { return csv; });
        // The screen is modal over the menu: it gets the keyboard as a window manager would give it.
        screen->activateWindow();
        QApplication::setActiveWindow(screen);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == screen, kWaitMs);
        QVERIFY2(m_hands.press(screen->csvButton()), "Export to CSV cannot be reached with Tab");
        // The status line names the file once the export is written.
        QTRY_VERIFY_WITH_TIMEOUT(screen->status()->text().contains(csv), kWaitMs);
        const QList<QStringList> rows = csvRows(QString::fromUtf8(m_home.read(csv)));
        QVERIFY(!rows.isEmpty());
        // Columns are found by their header names, so their order in the file does not matter.
        const int lessonColumn = rows.first().indexOf(QStringLiteral("Lesson"));
        const int responseColumn = rows.first().indexOf(QStringLiteral("Response"));
        QVERIFY(lessonColumn >= 0 && responseColumn >= 0);
        QStringList answered;
        // Only this lesson's rows with a full set of cells count; their responses keep file order.
        for (const QStringList& row : rows.mid(1))
            if (row.value(lessonColumn) == title && row.size() == rows.first().size())
                answered << row.value(responseColumn);
        // A title played once owns all its rows, so they must be exactly the answers given.
        if (m_titles.count(title) == 1)
            QCOMPARE(answered, m_given);
        else // the same lesson twice: this one's answers come last
            QCOMPARE(answered.mid(answered.size() - m_given.size()), m_given);

        QVERIFY2(m_hands.press(screen->closeButton()), "Close cannot be reached with Tab");
        QTRY_VERIFY_WITH_TIMEOUT(!screen, kWaitMs);
    }

    // The rows of a CSV text: quoted cells may hold commas, quotes and line breaks.
    static QList<QStringList> csvRows(QString text)
    {
        // A leading byte order mark is dropped so the first header cell compares plainly.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QList<QStringList> rows;
        QStringList row;
        QString cell;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                // A doubled quote inside quotes is one quote, e.g. "a""b" gives a"b.
                if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else if (c == QLatin1Char('"')) {
                    quoted = false;
                } else {
                    cell += c;
                }
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                row << cell;
                cell.clear();
            } else if (c == QLatin1Char('\n')) {
                row << cell;
                rows << row;
                row.clear();
                cell.clear();
            } else if (c != QLatin1Char('\r')) {
                cell += c;
            }
        }
        // A last row without a final newline is still kept; a final newline adds no empty row.
        if (!cell.isEmpty() || !row.isEmpty())
            rows << (row << cell);
        return rows;
    }
    // --- end of progress over time ---------------------------------------------------------

    // --- The exercise history -------------------------------------------------------------
    // Every lesson of the journey recorded as it was played: one ended run per lesson, in
    // order, each with its exercises and the answers given. The earlier record has no dated
    // lesson block, so nothing is imported from it.
    void checkExerciseHistory(const QString& number)
    {
        tutor::history::Database db;
        std::string error;
        // The history database lives in the clients folder as history.sqlite.
        QVERIFY2(db.open((m_home.clientsDir() + QStringLiteral("history.sqlite")).toStdString(), false, error),
                 error.c_str());
        // SQLite reports "ok" when the file passes its integrity check.
        QCOMPARE(db.scalarText("PRAGMA integrity_check"), std::string("ok"));
        // Each run of the client, in insertion order: its title, whether it ended, exercises done,
        // the imported flag and the count of its answers.
        tutor::history::Statement runs = db.prepare(
            "SELECT lesson_title, ended_at IS NOT NULL, done_exercises, imported,"
            " (SELECT COUNT(*) FROM answers a JOIN exercises e ON e.id = a.exercise WHERE e.run = runs.id)"
            " FROM runs WHERE client = ?1 ORDER BY id");
        runs.bind(1, number.toInt());
        QStringList titles;
        while (runs.step()) {
            const QString title = QString::fromStdString(runs.text(0));
            titles << title;
            // Each run must have ended, be recorded live rather than imported, have 4 exercises
            // done and at least 4 answers, since wrong attempts add more.
            QVERIFY2(runs.integer(1) == 1, qPrintable(title + QStringLiteral(": the run has no end")));
            QVERIFY2(runs.integer(3) == 0, qPrintable(title + QStringLiteral(": imported from the record")));
            QVERIFY2(runs.integer(2) == 4, qPrintable(title + QStringLiteral(": %1 exercises done").arg(runs.integer(2))));
            QVERIFY2(runs.integer(4) >= 4, qPrintable(title + QStringLiteral(": %1 answers").arg(runs.integer(4))));
        }
        // Run titles must match the lessons played, in order.
        QCOMPARE(titles, m_titles);
        const std::string others = "SELECT COUNT(*) FROM runs WHERE client <> " + std::to_string(number.toInt());
        // No other client may have gained a run.
        QCOMPARE(db.scalar(others.c_str()), 0LL);
    }
    // --- end of the exercise history -------------------------------------------------------

    // --- The lesson maker -----------------------------------------------------------------
public:
    void runMaker()
    {
        if (!libraryBuilt())
            QSKIP("the lesson library is not built");
        // The maker journey makes a lesson before playing, then shares it after the history check.
        JOURNEY_STEP(start());
        JOURNEY_STEP(makeLesson());
        for (int i = 0; i < m_plan.lessons.size(); ++i)
            JOURNEY_STEP(lesson(m_plan.lessons.at(i), i));
        JOURNEY_STEP(history());
        JOURNEY_STEP(shareLesson());
        JOURNEY_STEP(exitThroughTheMenu());
        JOURNEY_STEP(checkFiles());
        QVERIFY2(m_pilot.unexpected.isEmpty(), qPrintable(m_pilot.unexpected.join(QLatin1Char('\n'))));
    }

private:
    static constexpr const char* kMadeTitle = "Family photos";

    QString madeLessonFolder(const QString& number) const
    {
        // Where the maker keeps this client's made lesson.
        return m_home.clientsDir() + QStringLiteral("lessons/") + number + QStringLiteral("/family-photos/");
    }

    // The photos a therapist brings in: three of different shapes and formats, and a voice.
    QStringList makePhotos()
    {
        const QString dir = m_home.path() + QStringLiteral("/Photos");
        QDir().mkpath(dir);
        const QString wide = dir + QStringLiteral("/garden.jpg");
        QImage a(800, 600, QImage::Format_RGB32);
        a.fill(QColor(30, 160, 30));
        a.save(wide, "JPEG");
        const QString tall = dir + QStringLiteral("/Anna.png");
        QImage b(300, 500, QImage::Format_RGB32);
        b.fill(QColor(200, 40, 40));
        b.save(tall, "PNG");
        const QString square = dir + QStringLiteral("/Rex the dog.bmp");
        QImage c(400, 400, QImage::Format_RGB32);
        c.fill(QColor(40, 40, 200));
        c.save(square, "BMP");
        const QString voice = dir + QStringLiteral("/anna.wav");
        std::string error;
        // The voice is 4410 samples of value 800 at 22050 Hz, mono: a fifth of a second.
        replaceFileAtomically(voice.toStdString(), pcmWaveBytes(std::vector<std::int16_t>(4410, 800), 22050, 1), error);
        // The order matters: fillMaker takes pictures by row modulo 3 and the recording from entry
        // 3.
        return {wide, tall, square, voice};
    }

    // Options > Make a lesson...: six pictures from three photos, one recording, saved.
    void makeLesson()
    {
        JOURNEY_STEP(front(menu()));
        const QStringList media = makePhotos();
        bool done = false;
        // The lesson is filled only the first time the maker shows, and the maker is closed every
        // time.
        m_pilot.onMaker = [&, this](tutor::ui::LessonMaker* maker) {
            if (!done)
                fillMaker(maker, media);
            done = true;
            closeMaker(maker);
        };
        QVERIFY2(m_hands.menu(menu(), {QStringLiteral("Options"), QStringLiteral("Make a lesson...")}),
                 "Make a lesson... could not be reached");
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        m_pilot.onMaker = nullptr;
        if (QTest::currentTestFailed())
            return;
        const QString folder = madeLessonFolder(clientNumber());
        // Pictures are expected as .bmp files with spaces turned into underscores, e.g. "Rex the
        // dog.bmp" becomes "Rex_the_dog.bmp", "garden.jpg" becomes "garden.bmp".
        for (const char* name : {"lesson.txt", "about.txt", "garden.bmp", "Anna.bmp", "Rex_the_dog.bmp", "anna.wav"})
            QVERIFY2(QFile::exists(folder + QLatin1String(name)), name);
        const QImage photo(folder + QStringLiteral("garden.bmp"));
        // The 800x600 photo is expected back as 320x320.
        QCOMPARE(photo.size(), QSize(320, 320));
        // On the menu at once, under its heading.
        ui::MyLessons* mine = menu()->myLessons();
        QVERIFY(mine->isVisible());
        QCOMPARE(mine->heading()->text(), QStringLiteral("My lessons"));
        // Exactly one made lesson is offered on the menu.
        QCOMPARE(mine->buttons().size(), std::size_t(1));
        QCOMPARE(mine->buttons()[0]->text(), QString::fromLatin1(kMadeTitle));
        QVERIFY2(everyControlInside(menu()), qPrintable(m_outside));
        if (shots())
            shoot(menu(), m_shotName + QStringLiteral("-menu-my-lessons"));
    }

    // A modal window the journey works in comes to the front, as the desktop would bring it.
    void frontModal(QWidget* w)
    {
        // Like front, but it does not wait for modal windows to close, since this window is one.
        if (QApplication::activeWindow() != w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == w, kWaitMs);
    }

    // Close; after a failure without saving what is half done, so the journey can end.
    void closeMaker(tutor::ui::LessonMaker* maker)
    {
        // After a failure the save question "Make a lesson" is answered No, so the half-made
        // lesson is dropped.
        if (QTest::currentTestFailed())
            m_pilot.answers.insert(QStringLiteral("Make a lesson"), QMessageBox::No);
        // Nothing to close when the maker already hid.
        if (!maker->isVisible())
            return;
        if (!m_hands.press(maker->cmdClose))
            maker->reject();
    }

    void fillMaker(tutor::ui::LessonMaker* maker, const QStringList& media)
    {
        JOURNEY_STEP(frontModal(maker));
        QString next;
        // The open-file chooser is replaced; it returns whatever next holds when the maker asks.
        maker->chooseOpenFile = [&next](const QString&, const QString&) { return next; };
        QCOMPARE(maker->cboKind->currentIndex(), 0); // picture-word matching
        if (m_hands.keyboard())
            QVERIFY2(m_hands.tabTo(maker->txtTitle), "the title cannot be reached with Tab");
        else
            m_hands.click(maker->txtTitle);
        m_hands.type(QString::fromLatin1(kMadeTitle));
        QCOMPARE(maker->txtTitle->text(), QString::fromLatin1(kMadeTitle));
        const QStringList words = {"garden", "Anna", "Rex", "lawn", "sister", "puppy"};
        for (int row = 0; row < words.size(); ++row) {
            // Each row after the first is added with Add item and becomes the current row.
            if (row > 0)
                QVERIFY2(m_hands.press(maker->cmdAddItem), "Add item cannot be reached with Tab");
            QCOMPARE(maker->tblItems->rowCount(), row + 1);
            QCOMPARE(maker->tblItems->currentRow(), row);
            // The word typed into its cell, as into a spreadsheet.
            maker->tblItems->setFocus();
            // The focus and current cell are set directly; the typed word is committed with
            // Return.
            maker->tblItems->setCurrentCell(row, tutor::ui::LessonMaker::ColWord);
            m_hands.type(words.at(row));
            m_hands.key(Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(maker->tblItems->item(row, tutor::ui::LessonMaker::ColWord)->text(), words.at(row),
                                      kWaitMs);
            // Pictures cycle through the three photos: row 3, "lawn", gets the garden again.
            next = media.at(row % 3);
            QVERIFY2(m_hands.press(maker->cmdPicture), "Picture... cannot be reached with Tab");
            QVERIFY2(!maker->lesson().items.at(static_cast<std::size_t>(row)).picture.empty(),
                     qPrintable(maker->statusText()));
        }
        // Row 1, "Anna", is selected so the recording is attached to it.
        maker->tblItems->setCurrentCell(1, tutor::ui::LessonMaker::ColWord);
        next = media.at(3);
        QVERIFY2(m_hands.press(maker->cmdRecording), "Recording... cannot be reached with Tab");
        QCOMPARE(maker->lesson().items.at(1).recording, std::string("anna.wav"));
        if (shots())
            shoot(maker, m_shotName + QStringLiteral("-maker"));
        QVERIFY2(m_hands.press(maker->cmdSave), "Save lesson cannot be reached with Tab");
        QVERIFY2(!maker->hasUnsavedChanges(), qPrintable(maker->statusText()));
        QVERIFY2(maker->statusText().contains(QLatin1String("is saved")), qPrintable(maker->statusText()));
        // The wrong choices were drawn for every item, none of them its own word.
        for (const tutor::MadeItem& item : maker->lesson().items) {
            QVERIFY(!item.distractors.empty());
            for (const std::string& d : item.distractors)
                QVERIFY(QString::fromStdString(d).compare(QString::fromStdString(item.word), Qt::CaseInsensitive) != 0);
        }
    }

    void pickMyLesson(int number)
    {
        ui::MyLessons* mine = menu()->myLessons();
        // number counts from 1 over the My lessons buttons.
        QVERIFY(number >= 1 && number <= static_cast<int>(mine->buttons().size()));
        QRadioButton* target = mine->buttons()[static_cast<std::size_t>(number - 1)];
        if (m_hands.keyboard()) {
            // One choice with the module's lessons: Tab to the one chosen, arrows to this one.
            ui::frmStartUp* m = menu();
            QRadioButton* checked = nullptr;
            for (std::size_t i = 1; i < m->Option3D1.size(); ++i)
                if (m->Option3D1[i]->isChecked())
                    checked = m->Option3D1[i];
            QVERIFY2(checked && m_hands.tabTo(checked), "the lessons cannot be reached with Tab");
            for (int guard = 0; guard < 40 && !target->isChecked(); ++guard) {
                auto* now = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                QVERIFY(now);
                const QPoint a = now->mapTo(m, QPoint(0, 0));
                const QPoint b = target->mapTo(m, QPoint(0, 0));
                if (b.y() > a.y())
                    m_hands.key(Qt::Key_Down);
                else if (b.y() < a.y())
                    m_hands.key(Qt::Key_Up);
                else
                    m_hands.key(b.x() > a.x() ? Qt::Key_Right : Qt::Key_Left);
            }
        } else {
            m_hands.click(target, QPoint(12, target->height() / 2));
        }
        QVERIFY(target->isChecked());
        QCOMPARE(menu()->lblFormTitle->text(), QStringLiteral("Now click the START LESSON button"));
    }

    // Export from this client's maker; import into another client's: the same lesson.
    void shareLesson()
    {
        JOURNEY_STEP(front(menu()));
        const QString zip = m_home.path() + QStringLiteral("/family-photos.zip");
        bool done = false;
        m_pilot.onMaker = [&, this](tutor::ui::LessonMaker* maker) {
            // An immediately called lambda, so a failed check returns from it and done and
            // closeMaker still run.
            if (!done) [&] {
                JOURNEY_STEP(frontModal(maker));
                QCOMPARE(maker->lstLessons->count(), 1);
                // Opens the client's first made lesson before exporting it.
                QVERIFY(maker->openLesson(maker->clientLessons().front().folder));
                maker->chooseSaveFile = [&zip](const QString&, const QString&, const QString&) { return zip; };
                QVERIFY2(m_hands.press(maker->cmdExport), "Export... cannot be reached with Tab");
                QVERIFY2(QFile::exists(zip), qPrintable(maker->statusText()));
            }();
            done = true;
            closeMaker(maker);
        };
        QVERIFY2(m_hands.menu(menu(), {QStringLiteral("Options"), QStringLiteral("Make a lesson...")}),
                 "Make a lesson... could not be reached");
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        m_pilot.onMaker = nullptr;
        if (QTest::currentTestFailed())
            return;

        // The other client of the list takes it in through its own maker.
        const QString other = clientNumber() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        // A second maker built directly for the other client over the program's engine, outside
        // the pilot's handling.
        tutor::ui::LessonMaker theirs(*m_program->context().engine, m_home.clientsDir().toStdString(),
                                      other.toStdString());
        theirs.chooseOpenFile = [&zip](const QString&, const QString&) { return zip; };
        theirs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&theirs));
        QVERIFY2(m_hands.press(theirs.cmdImport), "Import... cannot be reached with Tab");
        QCOMPARE(theirs.lstLessons->count(), 1);
        const QDir from(madeLessonFolder(clientNumber()));
        const QDir to(madeLessonFolder(other));
        QVERIFY2(to.exists(), qPrintable(theirs.statusText()));
        // Import must give the same file names with identical contents.
        QCOMPARE(to.entryList(QDir::Files), from.entryList(QDir::Files));
        for (const QString& name : from.entryList(QDir::Files))
            QVERIFY2(m_home.read(from.filePath(name)) == m_home.read(to.filePath(name)), qPrintable(name));
        theirs.close();
    }
    // --- end of the lesson maker ------------------------------------------------------------

    Plan m_plan;
    Input m_input;
    QString m_size;
    Home m_home;
    JourneyClock m_clock;
    // Shared with every sound device the program creates.
    std::shared_ptr<QStringList> m_played = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> m_voice = std::make_shared<QStringList>(); // said by the voice
    // The by-ear copy of the library; it exists only while the journey lives.
    QTemporaryDir m_earFolder;
    // Declared after m_clock and before m_pilot, which the constructor binds in declaration order.
    Hands m_hands;
    Pilot m_pilot;
    std::unique_ptr<tutor::ui::TutorProgram> m_program;
    // Set by the program's end-of-process callback.
    bool m_ended = false;
    QString m_client;
    QString m_product;
    QString m_shotName;
    QString m_outside;
    QStringList m_titles;
    QStringList m_comments;
    QStringList m_given; // every answer the journey gave in the lesson, in order
    QStringList m_spoken;
    // The last library button played, 0 for question types or a made lesson.
    int m_lastButton = 0;
};

} // namespace

void runMakerJourney(Input input, const QString& size)
{
    Journey journey(Plan{QStringLiteral("1"), {LessonPlan{0, false, false, 1}}, false}, input, size);
    journey.runMaker();
}

void useLargeOffscreenScreen()
{
    // Only the offscreen platform is reconfigured.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        return;
    // Static, so the configuration file lasts for the whole process while Qt reads it.
    static QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/screen.json");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
               "screens": [{"name": "journey", "x": 0, "y": 0, "width": 1920, "height": 1080,
                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // One 1920x1080 screen at 96 dpi, so the largest journey size fits. The platform is chosen
    // when QApplication is built, so this must run before it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.toUtf8());
}

void setUpLikeMain()
{
    QApplication::setOrganizationName(QStringLiteral("lexavo-tutor"));
    QFont base(QStringLiteral("DejaVu Sans"));
    // A fixed font and size, so layouts measure the same on every machine.
    base.setPointSize(13);
    QApplication::setFont(base);
}

void journeyTable(const QList<Plan>& plans)
{
    QTest::addColumn<Plan>("plan");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("size");
    // Each plan with both inputs. Plans without everySize run only at 1100x700, so such a plan
    // gives 2 rows and one with it gives 6.
    for (const Plan& plan : plans)
        for (Input input : {Input::Mouse, Input::Keyboard})
            for (const char* size : {"smallest", "1100x700", "1920x1080"})
                if (plan.everySize || QLatin1String(size) == QLatin1String("1100x700"))
                QTest::addRow("%s%s %s %s", qPrintable(plan.commandLine), plan.byEar ? " by ear" : "", qPrintable(inputName(input)), size)
                    << plan << input << QString::fromLatin1(size);
}

void runJourney()
{
    QFETCH(Plan, plan);
    QFETCH(Input, input);
    QFETCH(QString, size);
    Journey journey(plan, input, size);
    journey.run();
}

} // namespace tutor::testing::journey
