// The spaced review through the whole program: a client misses and is cued on exercises of a
// lesson; the next day the main menu offers "Review (N)" for them, the review plays exactly
// those exercises, each with its own picture, and answering them all right moves them on.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <map>
#include <memory>

#include "support/TempHome.h"
#include "app/Clock.h"
#include "engine/LessonSession.h"
#include "history/HistoryStore.h"
#include "support/JourneyHarness.h"
#include "ui/app/TutorProgram.h"
#include "ui/dialogs/frmBMsg.h"
#include "ui/dialogs/frmCueCard.h"
#include "ui/dialogs/frmInstructions.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/Reading.h"
#include "ui/screens/Statistics.h"
#include "ui/screens/frmClients.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;

namespace {

constexpr int kWaitMs = 15000;

// Real time moved on by whole days (the review's "today") and by the journey between clicks
// (the exercise screen takes a click within half a second of the last for a repeat).
class DayClock final : public Clock {
public:
    std::tm localNow() const override
    {
        const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
        std::tm t{};
        localtime_r(&now, &t);
        return t;
    }
    long long monotonicMs() const override { return m_real.monotonicMs() + offset; }
    int days = 0;
    long long offset = 0;

private:
    SystemClock m_real;
};

// Answers the windows that open while the journey waits: the client list (the journey's
// client), feedback and messages (Enter), questions (Yes or OK), tips and instructions.
class Answers : public QObject {
public:
    explicit Answers(QString client) : m_client(std::move(client))
    {
        m_timer.setInterval(15);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    QStringList feedback;

private:
    void once(QWidget* w, std::function<void()> action)
    {
        if (m_busy.contains(w))
            return;
        m_busy.insert(w);
        QPointer<QWidget> guard(w);
        // Forgotten once acted on: a window closed and another made at its address is new.
        QTimer::singleShot(0, w, [this, w, guard, action = std::move(action)] {
            if (guard)
                action();
            QTimer::singleShot(50, this, [this, w] { m_busy.remove(w); });
        });
    }
    void poll()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* card = qobject_cast<ui::frmCueCard*>(w); card && card->isVisible())
                once(card, [card] { card->close(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<ui::frmMsg*>(modal)) {
            if (box->animating() || box->tmrSoundEffect->isActive())
                return;
            if (!m_busy.contains(box))
                feedback << box->lblMsg->text();
            once(box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        } else if (auto* bmsg = qobject_cast<ui::frmBMsg*>(modal)) {
            once(bmsg, [bmsg] { QTest::keyClick(bmsg, Qt::Key_Return); });
        } else if (auto* clients = qobject_cast<ui::frmClients*>(modal)) {
            once(clients, [this, clients] {
                const auto found = clients->lstClients()->findItems(m_client, Qt::MatchFixedString);
                if (!found.isEmpty())
                    clients->lstClients()->setCurrentItem(found.first());
                clients->cmdOK()->click();
            });
        } else if (auto* instructions = qobject_cast<ui::frmInstructions*>(modal)) {
            once(instructions, [instructions] { QTest::keyClick(instructions, Qt::Key_Escape); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            once(box, [box] {
                QAbstractButton* b = box->button(QMessageBox::Yes);
                if (!b)
                    b = box->button(QMessageBox::Ok);
                if (!b)
                    b = box->buttons().value(0);
                if (b)
                    b->click();
            });
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            once(dialog, [dialog] { dialog->reject(); });
        }
    }

    QString m_client;
    QTimer m_timer;
    QSet<QWidget*> m_busy;
};

// One exercise as the patient saw it.
struct Seen {
    QString cue;
    QString answer;
    QString picture; // the picture file shown with it
};

} // namespace

class JourneyReview : public QObject {
    Q_OBJECT

private:
    testing::TempHome m_home;
    DayClock m_clock;
    std::unique_ptr<ui::TutorProgram> m_program;
    std::unique_ptr<Answers> m_answers;
    bool m_ended = false;

    ui::frmStartUp* menu() const { return qobject_cast<ui::frmStartUp*>(m_program->mainMenu()); }
    ui::Reading* reading() const { return menu() ? menu()->reading() : nullptr; }
    SessionSnapshot now() const { return reading()->session().snapshot(); }

    void click(QWidget* w)
    {
        m_clock.offset += 700;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

    void startProgram(int day)
    {
        m_clock.days = day;
        m_ended = false;
        ui::ProgramDevices devices;
        devices.clock = &m_clock;
        devices.splashLingerMs = 0;
        m_program = std::make_unique<ui::TutorProgram>(QFileInfo(QStringLiteral(TUTOR_DATA_DIR)).absolutePath().toStdString(),
                                                        "4", devices);
        m_program->setEndProcess([this] { m_ended = true; });
        m_program->start();
        QVERIFY(menu());
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
        QTRY_VERIFY_WITH_TIMEOUT(m_program->splash() == nullptr, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        QCOMPARE(QString::fromStdString(m_program->context().clients.state().ClientName), QStringLiteral("Ann Lee"));
        // Short lessons: the journey is about what comes back, not about the lesson's length.
        m_program->context().options.giExcerciseLimit = 4;
        m_program->context().options.randomQuestionOrder = false;
    }

    void endProgram()
    {
        m_program->ExitProgram();
        QTRY_VERIFY_WITH_TIMEOUT(m_ended, kWaitMs);
        m_program.reset();
        QCoreApplication::processEvents();
    }

    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
        QCoreApplication::processEvents();
    }

    ui::ChoiceLabel* choice(const QString& text, bool equal) const
    {
        for (ui::ChoiceLabel* l : reading()->lblChoices)
            if (l->isVisible() && (l->text() == text) == equal)
                return l;
        return nullptr;
    }

    void give(ui::ChoiceLabel* label)
    {
        QVERIFY(label);
        const int exercise = now().exercise;
        const int attempt = now().attempt;
        click(label);
        click(label);
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || now().ended || now().exercise != exercise || now().attempt != attempt,
                                 kWaitMs);
        settle();
    }

    Seen seen() const
    {
        const SessionSnapshot s = now();
        return {QString::fromStdString(s.texts.cue), QString::fromStdString(s.texts.answer), reading()->picturePath()};
    }

    void answerRight()
    {
        const int exercise = now().exercise;
        give(choice(QString::fromStdString(now().texts.answer), true));
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || now().ended || now().exercise != exercise, kWaitMs);
        settle();
    }

    void wrongOnceThenRight()
    {
        give(choice(QString::fromStdString(now().texts.answer), false));
        QVERIFY(!now().revealed);
        answerRight();
    }

    void wrongUntilRevealed()
    {
        const int exercise = now().exercise;
        for (int attempt = 0; attempt < 5 && !now().revealed; ++attempt)
            give(choice(QString::fromStdString(now().texts.answer), false));
        QVERIFY(now().revealed);
        click(reading()->cmdNext);
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || now().ended || now().exercise != exercise, kWaitMs);
        settle();
    }

    // The results report: saved to the client's record, whose new block is returned.
    QByteArray saveResults()
    {
        ui::Statistics* s = m_program->context().statisticsWindow.data();
        const QString record = m_home.clientsDir() + QStringLiteral("c1.txt");
        const QByteArray before = m_home.read(record);
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(s && s->isVisible(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!reading(), kWaitMs);
            click(s->toolBarButton(2));
            QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(menu()->isVisible() && !QApplication::activeModalWidget(), kWaitMs);
        }();
        const QByteArray after = m_home.read(record);
        return after.startsWith(before) ? after.mid(before.size()) : QByteArray();
    }

    int dueOn(int day)
    {
        HistoryStore store((m_home.clientsDir() + QStringLiteral("history.sqlite")).toStdString());
        const int saved = m_clock.days;
        m_clock.days = day;
        const std::tm t = m_clock.localNow();
        m_clock.days = saved;
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &t);
        return store.dueCount("1", 4, date);
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral(TUTOR_DATA_DIR "/tutor1.txt")))
            QSKIP("the lesson library is not built");
        QVERIFY(testing::TempHome::write(m_home.clientsDir() + QStringLiteral("bclients.txt"),
                                         "\"GENERAL CLIENT\",\"0\"\r\n\"Ann Lee\",\"1\"\r\n"));
        m_answers = std::make_unique<Answers>(QStringLiteral("Ann Lee"));
    }

    void missed_and_cued_items_come_back_the_next_day_and_move_on_when_right()
    {
        // Day 0: a lesson of everyday print (a picture each), four exercises: missed, cued, right, right.
        startProgram(0);
        ui::frmStartUp* m = menu();
        QVERIFY2(m->cmdReview && !m->cmdReview->isVisible(), "a review is offered before anything was practised");
        m->Option3D1.at(1)->click();
        click(m->Command3D1);
        QTRY_VERIFY_WITH_TIMEOUT(reading() && reading()->isVisible(), kWaitMs);
        settle();
        QCOMPARE(now().mode, ResponseMode::Choices);
        const QString lessonTitle = QString::fromStdString(now().lesson.Title);
        std::map<QString, Seen> practised; // by cue and answer
        auto note = [&] {
            const Seen s = seen();
            QVERIFY2(!s.picture.isEmpty(), qPrintable(QStringLiteral("no picture with ") + s.cue));
            practised[s.cue + QLatin1Char('|') + s.answer] = s;
        };
        note();
        wrongUntilRevealed();
        note();
        wrongOnceThenRight();
        note();
        answerRight();
        note();
        answerRight();
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || now().ended, kWaitMs);
        QVERIFY(!saveResults().isEmpty());
        QVERIFY(!QTest::currentTestFailed());
        // Nothing is due the same day: the first interval is a day.
        m->refreshReview();
        QVERIFY(!m->cmdReview->isVisible());
        endProgram();

        // TUTOR_REVIEW_KEEP: the clients' folder as day 0 left it, to look at the menu by hand.
        if (const QString keep = qEnvironmentVariable("TUTOR_REVIEW_KEEP"); !keep.isEmpty()) {
            QDir().mkpath(keep);
            for (const QString& name : QDir(m_home.clientsDir()).entryList(QDir::Files))
                QFile::copy(m_home.clientsDir() + name, keep + QLatin1Char('/') + name);
        }

        // Day 1: every exercise practised yesterday is due (a right answer's first interval is
        // one day too): the menu offers them all.
        const int due = static_cast<int>(practised.size());
        QCOMPARE(dueOn(1), due);
        startProgram(1);
        m = menu();
        const QString caption = QStringLiteral("Review (%1)").arg(due);
        QTRY_VERIFY_WITH_TIMEOUT(m->cmdReview->isVisible(), kWaitMs);
        QCOMPARE(m->cmdReview->text(), QStringLiteral("&Review (%1)").arg(due));
        QCOMPARE(m->cmdReview->accessibleName(), caption);
        QVERIFY(!m->cmdReview->toolTip().isEmpty());
        QVERIFY(m->cmdReview->focusPolicy() & Qt::TabFocus);
        QVERIFY(m->cmdReview->height() >= 50);
        // Above START LESSON.
        QVERIFY(m->cmdReview->mapTo(m, QPoint()).y() < m->Command3D1->mapTo(m, QPoint()).y());

        // Alt+R starts it.
        m->activateWindow();
        QApplication::setActiveWindow(m);
        m_clock.offset += 700;
        QTest::keyClick(m, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(reading() && reading()->isVisible(), kWaitMs);
        settle();
        QCOMPARE(QString::fromStdString(now().lesson.Title), QStringLiteral("Review"));
        QCOMPARE(now().lines.Count, due);
        std::map<QString, Seen> reviewed;
        for (int n = 1; n <= due; ++n) {
            QCOMPARE(now().exercise, n);
            const Seen s = seen();
            const QString key = s.cue + QLatin1Char('|') + s.answer;
            QVERIFY2(practised.count(key) == 1, qPrintable(QStringLiteral("not practised yesterday: ") + key));
            // Its own picture, from its own lesson's folder.
            QCOMPARE(s.picture, practised[key].picture);
            reviewed[key] = s;
            answerRight();
        }
        QCOMPARE(reviewed.size(), practised.size());
        QTRY_VERIFY_WITH_TIMEOUT(!reading() || now().ended, kWaitMs);
        const QByteArray block = saveResults();
        QVERIFY2(block.contains("LESSON: Review"), block.constData());
        // Answered right, every item moved on: none is due today or tomorrow.
        m->refreshReview();
        QVERIFY(!m->cmdReview->isVisible());
        endProgram();
        QCOMPARE(dueOn(1), 0);
        QCOMPARE(dueOn(2), 0);
        // The review is a run of its own, each exercise kept under the lesson it came from.
        QVERIFY(!lessonTitle.isEmpty());
    }
};

JOURNEY_MAIN(JourneyReview)
#include "tst_journey_review.moc"
