// Printed pages in functional reading, on a clinic's 1280x1024 screen and a 1920x1080 one with
// the exercise screen filling it: the page is drawn large enough to read, zoom enlarges it
// inside a view that reaches every edge, the marked page after a wrong answer is fitted to
// the room there is then, and a click shows the page full screen until Escape.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "catalogue/LessonCatalogue.h"
#include "engine/LessonSession.h"
#include "support/EngineTestServices.h"
#include "support/ScreenSizeRuns.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/PageView.h"
#include "ui/screens/Reading.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// The library's pages print their body text with fonts 18 px high (tools/mediagen).
constexpr double kPageBodyPixels = 18;

// A page of the given size with lines of 18 px text; the marked copy has its last line
// highlighted, as the library's second pictures do.
void writePage(const QString& path, QSize size, bool marked)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    QFont body("DejaVu Sans");
    body.setPixelSize(static_cast<int>(kPageBodyPixels));
    p.setFont(body);
    const int lineHeight = 30;
    int lines = (size.height() - 40) / lineHeight;
    for (int i = 0; i < lines; ++i) {
        const QRect line(20, 20 + i * lineHeight, size.width() - 40, lineHeight);
        if (marked && i == lines - 1)
            p.fillRect(line, QColor(255, 230, 0));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   QString("Line %1   Station Road  07:15  08:45  Fare 2.40").arg(i + 1));
    }
    p.setPen(QPen(Qt::black, 6));
    p.drawRect(page.rect().adjusted(3, 3, -3, -3)); // the edges the tests look for
    p.end();
    QVERIFY(page.save(path, "BMP"));
}

struct PageLesson {
    EngineTestServices t{4};
    std::unique_ptr<Reading> r;
    QSize pageSize;

    explicit PageLesson(QSize page)
        : pageSize(page)
    {
        const QString data = QString::fromStdString(t.app.gDataDir);
        writePage(data + "page.bmp", page, false);
        writePage(data + "page_mark.bmp", page, true);
        QFile lesson(data + "functest.txt");
        if (lesson.open(QIODevice::WriteOnly)) {
            lesson.write("page.bmp,2.40,1.20,3.60,0.80,,,,What is the fare?,page_mark.bmp,,\n"
                         "page.bmp,07:15,08:45,09:15,10:45,,,,When is the first bus?,page_mark.bmp,,\n");
            lesson.close();
        }
        LessonInfo info;
        info.Title = "Reading Schedules";
        info.FileStem = "functest";
        info.IsMultipleChoice = 1;
        info.IsGraphic = 1;
        info.Prompt = "the correct answer to the question";
        info.DataDir = t.app.gDataDir;
        r = std::make_unique<Reading>(t.services, info);
        // As the main menu opens it: the whole screen.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        r->setGeometry(area);
        r->showMaximized();
        if (!QTest::qWaitForWindowExposed(r.get()))
            qWarning("exercise screen not shown");
        r->StartLesson();
        QTest::qWait(20); // the layout settles at the grown fonts
        QCoreApplication::processEvents();
    }

    QAbstractScrollArea* pageArea() const
    {
        for (QWidget* w = r->Image1->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
                return area;
        return nullptr;
    }
    // The page as drawn now, in the coordinates of the part of the screen showing it.
    QRect drawnPage() const
    {
        QWidget* port = pageArea() ? pageArea()->viewport() : r->pnlDisplayBox;
        return QRect(r->Image1->mapTo(port, QPoint()), r->Image1->pixmap().size());
    }
    QRect shownArea() const
    {
        return pageArea() ? pageArea()->viewport()->rect() : r->pnlDisplayBox->contentsRect();
    }
    double textPixels() const { return kPageBodyPixels * r->Image1->pixmap().height() / pageSize.height(); }
    ChoiceLabel* choice(bool right) const
    {
        for (ChoiceLabel* l : r->lblChoices)
            if (l->isVisible() && (l->text().toStdString() == r->session().snapshot().texts.answer) == right)
                return l;
        return nullptr;
    }
    void shoot(const QString& name) const
    {
        const QByteArray folder = qgetenv("TUTOR_SHOTS");
        if (!folder.isEmpty())
            r->grab().save(QString::fromLocal8Bit(folder) + "/" + name + "-" + testing::screenFixture().section('-', 1) +
                           ".png");
    }
};

QWidget* fullScreenWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isFullScreen())
            return w;
    return nullptr;
}

void wheel(QWidget* target, int steps)
{
    for (int i = 0; i < std::abs(steps); ++i) {
        const QPointF at = QPointF(target->rect().center());
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }
}

void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

class TestPageView : public QObject {
    Q_OBJECT
private slots:
    void bodyTextIsReadableAndThePageWhole_data();
    void bodyTextIsReadableAndThePageWhole();
    void zoomKeepsEveryEdgeWithinReach();
    void theMarkedPageAfterAWrongAnswerIsFittedToTheRoomThereIsThen();
    void aClickOrF11ShowsThePageFullScreenUntilEscape();
    void everyPageOfTheLibraryIsReadable();
};

void TestPageView::bodyTextIsReadableAndThePageWhole_data()
{
    // The library's tallest page (a bill) and its widest (a directory).
    QTest::addColumn<QSize>("page");
    QTest::newRow("tall page") << QSize(780, 695);
    QTest::newRow("wide page") << QSize(980, 617);
}

void TestPageView::bodyTextIsReadableAndThePageWhole()
{
    QFETCH(QSize, page);
    PageLesson lesson(page);
    qInfo("page %dx%d drawn %dx%d: body text %.1f px high", page.width(), page.height(),
          lesson.r->Image1->pixmap().width(), lesson.r->Image1->pixmap().height(), lesson.textPixels());
    QVERIFY2(lesson.textPixels() >= 14, qPrintable(QString("body text %1 px").arg(lesson.textPixels())));
    // Whole: no edge is cut off at the normal zoom.
    QVERIFY(lesson.shownArea().contains(lesson.drawnPage()));

    // The window made smaller and whole again: the page follows it, whole while its text stays
    // readable that way, else still readable and scrolling so that every edge can be reached.
    lesson.r->showNormal();
    lesson.r->resize(1000, 760);
    QCoreApplication::processEvents();
    if (!lesson.shownArea().contains(lesson.drawnPage())) {
        QVERIFY2(lesson.textPixels() >= 14, qPrintable(QString("body text %1 px").arg(lesson.textPixels())));
        QVERIFY(lesson.pageArea() && lesson.r->pnlPage->canPan());
        QVERIFY(lesson.drawnPage().width() <= lesson.shownArea().width() || lesson.pageArea()->horizontalScrollBar()->maximum() > 0);
    }
    lesson.r->showMaximized();
    lesson.r->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    QCoreApplication::processEvents();
    QVERIFY(lesson.textPixels() >= 14);
    if (QTest::currentDataTag() == QByteArray("tall page"))
        lesson.shoot("page-lesson");
}

void TestPageView::zoomKeepsEveryEdgeWithinReach()
{
    // A long page (a bill over two sheets): zoomed, it is taller than any view.
    PageLesson lesson(QSize(700, 1000));
    const int fitted = lesson.r->Image1->pixmap().height();
    lesson.r->findChild<QAction*>("mnuZoom2")->trigger(); // Largest (120%)
    QCoreApplication::processEvents();
    QVERIFY(qAbs(lesson.r->Image1->pixmap().height() - fitted * 1.2) <= 1.5);
    QAbstractScrollArea* area = lesson.pageArea();
    QVERIFY2(area, "the zoomed page is not in a view that scrolls");
    const QRect view = lesson.shownArea();
    QVERIFY(lesson.drawnPage().height() > view.height());
    const int selected = lesson.r->session().snapshot().selected;

    // The wheel reaches the top edge and then the bottom edge.
    wheel(area->viewport(), 30);
    QCoreApplication::processEvents();
    QVERIFY(lesson.drawnPage().top() >= view.top());
    wheel(area->viewport(), -30);
    QCoreApplication::processEvents();
    QVERIFY(lesson.drawnPage().bottom() <= view.bottom());
    lesson.shoot("page-zoomed");

    // Dragging the page down brings its top back into view; a drag is not a click.
    // (A page more than twice the view's height takes more than one drag.)
    const QPoint middle = view.center();
    for (int drag = 0; drag < 4 && lesson.drawnPage().top() < view.top(); ++drag) {
        mouse(area->viewport(), QEvent::MouseButtonPress, middle, Qt::LeftButton);
        mouse(area->viewport(), QEvent::MouseMove, middle + QPoint(0, 40), Qt::LeftButton);
        mouse(area->viewport(), QEvent::MouseMove, middle + QPoint(0, view.height()), Qt::LeftButton);
        mouse(area->viewport(), QEvent::MouseButtonRelease, middle + QPoint(0, view.height()), Qt::NoButton);
        QCoreApplication::processEvents();
    }
    QVERIFY(lesson.drawnPage().top() >= view.top());
    QVERIFY(!fullScreenWindow());

    // With the keyboard focus on the page the arrow keys move over it, and not the choices.
    area->setFocus();
    for (int i = 0; i < 60; ++i) {
        lesson.t.tick();
        QTest::keyClick(area, Qt::Key_Down);
    }
    QVERIFY(lesson.drawnPage().bottom() <= view.bottom());
    QCOMPARE(lesson.r->session().snapshot().selected, selected);
    for (int i = 0; i < 60; ++i) {
        lesson.t.tick();
        QTest::keyClick(area, Qt::Key_Up);
    }
    QVERIFY(lesson.drawnPage().top() >= view.top());
    // Keys the page has no use for still answer: Space moves the highlight, Enter answers.
    for (int i = 0; i < 2 && lesson.r->session().snapshot().selected == selected; ++i) {
        lesson.t.tick();
        QTest::keyClick(area, Qt::Key_Space);
    }
    QVERIFY(lesson.r->session().snapshot().selected != selected);

    // Back on the choices, the arrows are the lesson's again.
    lesson.r->Picture1->setFocus();
    const int before = lesson.r->session().snapshot().selected;
    lesson.t.tick();
    QTest::keyClick(lesson.r->Picture1, Qt::Key_Up);
    QVERIFY(lesson.r->session().snapshot().selected != before);
    lesson.r->findChild<QAction*>("mnuZoom0")->trigger();
}

void TestPageView::theMarkedPageAfterAWrongAnswerIsFittedToTheRoomThereIsThen()
{
    PageLesson lesson(QSize(780, 695));
    ChoiceLabel* wrong = lesson.choice(false);
    QVERIFY(wrong);
    QTest::mouseClick(wrong, Qt::LeftButton);
    QTest::mouseClick(wrong, Qt::LeftButton);
    QCOMPARE(lesson.r->session().snapshot().attempt, 1);
    QVERIFY(lesson.r->picturePath().contains("page_mark"));
    // The message line now holds the hint too; the page has what room is left, whole.
    QVERIFY(lesson.r->pnlUserMessage->text().startsWith("Incorrect."));
    QVERIFY(lesson.shownArea().contains(lesson.drawnPage()));
    QVERIFY(lesson.textPixels() >= 14);
    lesson.shoot("page-after-wrong-answer");

    // At 120% the marked page is as large as the zoom says, and its marked bottom line can be
    // reached.
    lesson.r->findChild<QAction*>("mnuZoom2")->trigger();
    QCoreApplication::processEvents();
    QAbstractScrollArea* area = lesson.pageArea();
    QVERIFY(area);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QVERIFY(lesson.drawnPage().bottom() <= lesson.shownArea().bottom());
    lesson.r->findChild<QAction*>("mnuZoom0")->trigger();
}

void TestPageView::aClickOrF11ShowsThePageFullScreenUntilEscape()
{
    PageLesson lesson(QSize(780, 695));
    QAbstractScrollArea* area = lesson.pageArea();
    QVERIFY(area);
    const int inScreen = lesson.r->Image1->pixmap().height();
    QTest::mouseClick(area->viewport(), Qt::LeftButton, Qt::NoModifier, lesson.drawnPage().center());
    QTRY_VERIFY(fullScreenWindow());
    QWidget* full = fullScreenWindow();
    QVERIFY(full != lesson.r.get());
    QCOMPARE(full->geometry(), QGuiApplication::primaryScreen()->geometry());
    // Larger there than in its place on the exercise screen, and whole.
    auto* shown = full->findChild<QLabel*>("Image1");
    QVERIFY(shown);
    QVERIFY(shown->pixmap().height() > inScreen);
    QVERIFY(shown->pixmap().height() <= full->height());
    // Larger still there, and back.
    const int fitted = shown->pixmap().height();
    QTest::mouseClick(full->findChild<QPushButton*>("cmdLarger"), Qt::LeftButton);
    QVERIFY(shown->pixmap().height() > fitted);
    QTest::mouseClick(full->findChild<QPushButton*>("cmdSmaller"), Qt::LeftButton);
    QCOMPARE(shown->pixmap().height(), fitted);
    if (!qEnvironmentVariableIsEmpty("TUTOR_SHOTS"))
        full->grab().save(qEnvironmentVariable("TUTOR_SHOTS") + "/page-full-screen-" +
                          testing::screenFixture().section('-', 1) + ".png");

    // Escape closes the full-screen page and nothing else: the lesson goes on.
    QTest::keyClick(full->focusWidget() ? full->focusWidget() : full, Qt::Key_Escape);
    QTRY_VERIFY(!fullScreenWindow());
    QVERIFY(!lesson.r->session().snapshot().ended);
    QVERIFY(lesson.r->isVisible());
    QVERIFY(lesson.t.feedback.texts.empty());

    // F11 shows it too, from the choices.
    lesson.r->Picture1->setFocus();
    QCoreApplication::processEvents();
    lesson.t.tick();
    QTest::keyClick(lesson.r->Picture1, Qt::Key_F11);
    QTRY_VERIFY(fullScreenWindow());
    full = fullScreenWindow();
    QTest::keyClick(full->focusWidget() ? full->focusWidget() : full, Qt::Key_Escape);
    QTRY_VERIFY(!fullScreenWindow());
    QVERIFY(!lesson.r->session().snapshot().ended);
}

void TestPageView::everyPageOfTheLibraryIsReadable()
{
    QString folder = qEnvironmentVariable("TUTOR_LESSON_DIR", TUTOR_DATA_DIR);
    if (!folder.endsWith('/'))
        folder += '/';
    if (!QFile::exists(folder + "funct1.txt"))
        QSKIP("no lesson library built");
    for (int row : LessonCatalogue::rowsForModule(4)) {
        EngineTestServices t(4);
        t.app.gDataDir = folder.toStdString();
        LessonCatalogue catalogue(t.messages);
        LessonInfo lesson = catalogue.lesson(row);
        lesson.DataDir = t.app.gDataDir;
        Reading r(t.services, lesson);
        r.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        r.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        r.StartLesson();
        QTest::qWait(20);
        const QStringList files = QDir(folder).entryList({QFileInfo(r.picturePath()).completeBaseName() + ".*"});
        QVERIFY2(!files.isEmpty(), qPrintable(QString::fromStdString(lesson.FileStem)));
        const QSize page = QImageReader(folder + files.front()).size();
        const double text = kPageBodyPixels * r.Image1->pixmap().height() / page.height();
        qInfo("%s: %s %dx%d, body text %.1f px", lesson.FileStem.c_str(), qPrintable(files.front()), page.width(),
              page.height(), text);
        QVERIFY2(text >= 14, qPrintable(QString("%1: %2 px").arg(files.front()).arg(text)));
        const QByteArray shots = qgetenv("TUTOR_SHOTS");
        if (!shots.isEmpty())
            r.grab().save(QString::fromLocal8Bit(shots) + "/library-" + QString::fromStdString(lesson.FileStem) + "-" +
                          testing::screenFixture().section('-', 1) + ".png");
        if (lesson.FileStem == "funct3") {
            // The bill, the tallest page: marked after a wrong answer, then zoomed.
            ChoiceLabel* wrong = nullptr;
            for (ChoiceLabel* l : r.lblChoices)
                if (l->isVisible() && l->text().toStdString() != r.session().snapshot().texts.answer)
                    wrong = l;
            QVERIFY(wrong);
            t.tick();
            QTest::mouseClick(wrong, Qt::LeftButton);
            t.tick();
            QTest::mouseClick(wrong, Qt::LeftButton);
            QCoreApplication::processEvents();
            QWidget* port = r.Image1->parentWidget();
            QVERIFY(port->rect().contains(QRect(r.Image1->mapTo(port, QPoint()), r.Image1->pixmap().size())));
            QVERIFY(kPageBodyPixels * r.Image1->pixmap().height() / page.height() >= 14);
            if (!shots.isEmpty())
                r.grab().save(QString::fromLocal8Bit(shots) + "/library-funct3-after-wrong-answer-" +
                              testing::screenFixture().section('-', 1) + ".png");
            r.findChild<QAction*>("mnuZoom2")->trigger();
            QCoreApplication::processEvents();
            if (!shots.isEmpty())
                r.grab().save(QString::fromLocal8Bit(shots) + "/library-funct3-zoomed-" +
                              testing::screenFixture().section('-', 1) + ".png");
            r.findChild<QAction*>("mnuZoom0")->trigger();
        }
        r.close();
    }
}

int main(int argc, char** argv)
{
    return tutor::testing::runOnEachScreen(argc, argv,
                                           {"offscreen-1280x1024", "offscreen-1920x1080", "offscreen-1280x720",
                                            "offscreen-laptop"},
                                           [](int c, char** v) {
                                               TestPageView test;
                                               return QTest::qExec(&test, c, v);
                                           });
}

#include "tst_page_view.moc"
