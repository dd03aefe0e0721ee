// The response box over the exercise screen filling a 1280x1024 and a 1920x1080 screen: its
// text is never smaller than the screen's own and grows with it, and the box stays inside the
// exercise screen without covering the cue, the question or the choices it speaks about.
#include <algorithm>
#include <QAbstractScrollArea>
#include <QDir>
#include <QTextCursor>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "support/ScreenSizeRuns.h"
#include "ui/dialogs/frmMsg.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/CueCanvas.h"
#include "ui/screens/EngineAdapters.h"
#include "ui/screens/Reading.h"
#include "ui/screens/StoryTextBox.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

struct Seen {
    QString text;
    double points = 0;
    double answerPoints = 0; // the largest text of the answers the box speaks about
    QRect box;       // the whole box, frame included, on the screen
    QRect screen;    // the exercise screen's client area
    std::vector<std::pair<QString, QRect>> keepClear;
    QImage picture;  // the exercise screen with the box over it
};

QRect global(const QWidget* w, const QRect& r)
{
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
}

// What the box must not cover, worked out from the screen as the patient sees it.
std::vector<std::pair<QString, QRect>> cueAndAnswers(Reading& r)
{
    std::vector<std::pair<QString, QRect>> out;
    if (r.Image1->isVisible() && !r.Image1->pixmap().isNull()) {
        QWidget* port = r.Image1->parentWidget();
        const QRect drawn(r.Image1->mapTo(port, QPoint()), r.Image1->pixmap().size());
        out.push_back({"page", global(port, drawn & port->rect())});
    }
    if (r.picDisplayBox->isVisible() && !r.picDisplayBox->printedText().isEmpty())
        out.push_back({"cue " + r.picDisplayBox->printedText(), global(r.picDisplayBox, r.picDisplayBox->printedRect())});
    if (r.lblClue->isVisible()) {
        const QRect text = r.lblClue->fontMetrics().boundingRect(r.lblClue->contentsRect(),
                                                                  int(r.lblClue->alignment()) | Qt::TextWordWrap,
                                                                  r.lblClue->text());
        out.push_back({"question", global(r.lblClue, text)});
    }
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible())
            out.push_back({"choice " + l->text(), global(l, l->rect())});
    // The instruction line, which holds the hint the box speaks of.
    if (!r.pnlUserMessage->text().trimmed().isEmpty()) {
        const QRect text = r.pnlUserMessage->fontMetrics().boundingRect(
            r.pnlUserMessage->contentsRect(), int(r.pnlUserMessage->alignment()) | Qt::TextWordWrap,
            r.pnlUserMessage->text());
        out.push_back({"instruction " + r.pnlUserMessage->text(), global(r.pnlUserMessage, text)});
    }
    // The passage of a story that a hint points to.
    if (r.txtDisplay->isVisible() && r.txtDisplay->textCursor().hasSelection()) {
        QTextCursor at = r.txtDisplay->textCursor();
        const int end = at.selectionEnd();
        at.setPosition(at.selectionStart());
        const QRect first = r.txtDisplay->cursorRect(at);
        at.setPosition(end);
        const QRect last = r.txtDisplay->cursorRect(at);
        QWidget* port = r.txtDisplay->viewport();
        const QRect passage = first.top() == last.top() ? first.united(last)
                                                        : QRect(0, first.top(), port->width(), last.bottom() - first.top());
        out.push_back({"passage", global(port, passage & port->rect())});
    }
    return out;
}

struct Watch {
    Reading& r;
    std::vector<Seen> seen;
    QTimer poll;
    QElapsedTimer since;

    explicit Watch(Reading& reading)
        : r(reading)
    {
        poll.setInterval(15);
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start();
    }
    void look()
    {
        frmMsg* box = r.feedbackPort().responseBox();
        if (!box || !box->isVisible() || box->animating()) {
            since.invalidate();
            return;
        }
        // Once its picture is up (or would have been), as the patient sees it.
        if (!since.isValid())
            since.start();
        if (!box->Image1->isVisible() && since.elapsed() < 400)
            return;
        if (seen.empty() || seen.back().text != box->lblMsg->text() || seen.back().box.isNull()) {
            Seen s;
            s.text = box->lblMsg->text();
            s.points = box->lblMsg->font().pointSizeF();
            for (ChoiceLabel* l : r.lblChoices)
                if (l->isVisible())
                    s.answerPoints = std::max(s.answerPoints, l->font().pointSizeF());
            s.box = box->frameGeometry();
            s.screen = global(r.centralWidget(), r.centralWidget()->rect());
            s.keepClear = cueAndAnswers(r);
            s.picture = r.grab().toImage();
            QPainter p(&s.picture);
            p.drawPixmap(box->geometry().topLeft() - r.geometry().topLeft(), box->grab());
            seen.push_back(s);
        }
        box->requestClose();
    }
};

void writePage(const QString& path, QSize size, bool marked)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    QFont body("DejaVu Sans");
    body.setPixelSize(18);
    p.setFont(body);
    for (int i = 0; i * 30 + 50 < size.height(); ++i) {
        const QRect line(20, 20 + i * 30, size.width() - 40, 30);
        if (marked && i == 3)
            p.fillRect(line, QColor(255, 230, 0));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString("Item %1 ......... 2.40").arg(i + 1));
    }
    p.end();
    QVERIFY(page.save(path, "BMP"));
}

std::unique_ptr<Reading> openLesson(EngineTestServices& t, int module)
{
    LessonInfo info;
    info.IsMultipleChoice = 1;
    info.DataDir = t.app.gDataDir;
    if (module == 4) {
        const QString data = QString::fromStdString(t.app.gDataDir);
        writePage(data + "page.bmp", QSize(780, 695), false);
        writePage(data + "page_mark.bmp", QSize(780, 695), true);
        QFile lesson(data + "functest.txt");
        if (lesson.open(QIODevice::WriteOnly))
            lesson.write("page.bmp,2.40,1.20,3.60,0.80,,,,What is the fare?,page_mark.bmp,,\n"
                         "page.bmp,07:15,08:45,09:15,10:45,,,,When is the first bus?,page_mark.bmp,,\n");
        info.FileStem = "functest";
        info.IsGraphic = 1;
        info.Prompt = "the correct answer to the question";
    } else if (module == 3) {
        const QString data = QString::fromStdString(t.app.gDataDir);
        for (const QString& name : QDir(TUTOR_TEST_FIXTURES "/memory").entryList(QDir::Files))
            QFile::copy(TUTOR_TEST_FIXTURES "/memory/" + name, data + name);
        t.options.timeToDisplayPrompt = -1;
        info.FileStem = "level1";
        info.Prompt = "the answer to the question";
    } else {
        info.FileStem = "tutor2";
        info.Prompt = "the matching word";
    }
    t.services.feedback = nullptr; // the real response box
    auto r = std::make_unique<Reading>(t.services, info);
    r->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    r->showMaximized();
    if (!QTest::qWaitForWindowExposed(r.get()))
        qWarning("exercise screen not shown");
    r->StartLesson();
    QTest::qWait(20);
    return r;
}

ChoiceLabel* choice(Reading& r, bool right)
{
    for (ChoiceLabel* l : r.lblChoices)
        if (l->isVisible() && (l->text().toStdString() == r.session().snapshot().texts.answer) == right)
            return l;
    return nullptr;
}

void answer(EngineTestServices& t, Reading& r, bool right)
{
    ChoiceLabel* l = choice(r, right);
    QVERIFY(l);
    t.tick();
    QTest::mouseClick(l, Qt::LeftButton);
    t.tick();
    QTest::mouseClick(l, Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace

class TestResponseBox : public QObject {
    Q_OBJECT
private slots:
    void readableAndClearOfWhatItSpeaksAbout_data();
    void readableAndClearOfWhatItSpeaksAbout();
};

void TestResponseBox::readableAndClearOfWhatItSpeaksAbout_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("answers"); // w: a wrong choice, r: the right one
    QTest::addColumn<QStringList>("expected"); // the start of each box's text, in order
    QTest::newRow("page, wrong then revealed")
        << 4 << "ww" << QStringList{"", "Correct answer displayed below"};
    QTest::newRow("page, right to the end") << 4 << "rr" << QStringList{"", "", "Congratulations"};
    // A story: the hint points to a passage, which stays in sight, and so does the hint itself.
    QTest::newRow("story, wrong twice") << 3 << "ww" << QStringList{"", ""};
    QTest::newRow("word cue, wrong then revealed") << 1 << "ww" << QStringList{"", "Correct answer displayed below"};
}

void TestResponseBox::readableAndClearOfWhatItSpeaksAbout()
{
    QFETCH(int, module);
    QFETCH(QString, answers);
    QFETCH(QStringList, expected);
    EngineTestServices t(module);
    // The order of the lesson comes from the program's one random source, which the response
    // box draws from too; with this seed every row meets the boxes it lists.
    t.random.seed(1);
    std::unique_ptr<Reading> r = openLesson(t, module);
    Watch watch(*r);
    for (QChar a : answers) {
        if (r->session().snapshot().ended)
            break;
        answer(t, *r, a == 'r');
    }
    QCOMPARE(int(watch.seen.size()), int(expected.size()));
    if (module == 4)
        for (const Seen& s : watch.seen)
            QVERIFY(!s.keepClear.empty() && s.keepClear.front().first == "page");
    const double screenText = r->pnlUserMessage->font().pointSizeF();
    // The message line's design size, grown with a screen larger than the design (a laptop's is smaller).
    if (testing::screenFixture() != "offscreen-laptop")
        QVERIFY(screenText >= 20);
    for (int i = 0; i < int(watch.seen.size()); ++i) {
        const Seen& s = watch.seen[std::size_t(i)];
        QVERIFY2(s.text.contains(expected[i]), qPrintable(s.text));
        qInfo("\"%s\": %.1f pt (screen text %.1f pt), box %d,%d %dx%d", qPrintable(s.text), s.points, screenText,
              s.box.x(), s.box.y(), s.box.width(), s.box.height());
        QVERIFY2(s.points >= screenText, qPrintable(QString("%1 pt under the screen's %2 pt").arg(s.points).arg(screenText)));
        // Never smaller than the choices it answers.
        QVERIFY(s.answerPoints > 0);
        QVERIFY2(s.points >= s.answerPoints,
                 qPrintable(QString("\"%1\": %2 pt under the choices' %3 pt").arg(s.text).arg(s.points).arg(s.answerPoints)));
        QVERIFY2(s.screen.contains(s.box), qPrintable(s.text));
        for (const auto& [what, rect] : s.keepClear)
            QVERIFY2(!s.box.intersects(rect), qPrintable(QString("\"%1\" covers %2").arg(s.text, what)));
        const QByteArray shots = qgetenv("TUTOR_SHOTS");
        if (!shots.isEmpty() && i == 0)
            s.picture.save(QString::fromLocal8Bit(shots) + "/response-box-module" + QString::number(module) + "-" +
                           QString(QTest::currentDataTag()).section(',', 1).trimmed().replace(' ', '-') + "-" +
                           testing::screenFixture().section('-', 1) + ".png");
    }
}

int main(int argc, char** argv)
{
    return tutor::testing::runOnEachScreen(argc, argv, {"offscreen-1280x1024", "offscreen-1920x1080", "offscreen-laptop"},
                                           [](int c, char** v) {
                                               TestResponseBox test;
                                               return QTest::qExec(&test, c, v);
                                           });
}

#include "tst_response_box.moc"
