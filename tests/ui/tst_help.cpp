// The help pages hang together, every one leads to the Support page, and the about screen
// opens that page in the help window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "app/AppState.h"
#include "app/PlatformPaths.h"
#include "app/SettingsStore.h"
#include "app/SystemMessages.h"
#include "app/UserOptions.h"
#include "core/fakes/Fakes.h"
#include "ui/app/TutorProgram.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/fAbout.h"
#include "support/TempHome.h"

using namespace tutor;
using namespace tutor::ui;
using namespace tutor::testing;

namespace {

// Checks the shipped help pages in the folder fixed at build time, and the viewer and about screen
// that show them. The helpers read pages straight from disk, list them by name and look for
// anchors; HelpTest uses them to check the hint list on practice.html against the order
// LoadOptions gives, every link and section across pages, and the names support.html must mention.
// The viewer tests drive HelpViewer and fAbout through their buttons, checking the page shown and
// the message boxes the fake records. The last test runs the whole program and reaches its about
// screen through whenModal while the dialog's exec blocks.
const QString kHelpDir = QStringLiteral(TUTOR_HELP_DIR);

// A missing or unreadable file gives an empty string, which the link test counts as a failure; the
// bytes are decoded as UTF-8.
QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList helpPages()
{
    // Only plain files ending in .html directly in the help folder, sorted by name, so the data
    // rows come in a stable order.
    return QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

bool hasAnchor(const QString& page, const QString& anchor)
{
    // The anchor is escaped so characters such as a dot match only themselves; the pattern accepts
    // id or name, either quote, and spaces around the equals sign, and the word boundary stops an
    // attribute such as grid= from passing as id=.
    const QString quoted = QRegularExpression::escape(anchor);
    return page.contains(QRegularExpression(QStringLiteral("\\b(id|name)\\s*=\\s*[\"']%1[\"']").arg(quoted)));
}

// Calls f on the modal dialog once it is up (inside its exec), polling the event loop.
void whenModal(std::function<void(QWidget*)> f, int triesLeft = 200)
{
    // Each try waits 20 ms on the event loop, so the default 200 tries give up after about four
    // seconds without calling f. Scheduling this before a blocking exec lets the timer fire from
    // inside the dialog's own loop; a retry schedules a fresh single shot and moves f along.
    QTimer::singleShot(20, qApp, [f = std::move(f), triesLeft]() mutable {
        if (QWidget* w = QApplication::activeModalWidget()) {
            f(w);
            return;
        }
        if (triesLeft > 0)
            whenModal(std::move(f), triesLeft - 1);
    });
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

    TempHome m_home;
    FakeMessageBoxes m_boxes;
    FakeClock m_clock;
    // m_boxes and m_clock are declared first, so they exist before m_messages is built from them.
    SystemMessages m_messages{m_boxes, m_clock};

private slots:
    void theHintsComeInTheOrderTheLessonsGiveThem()
    {
        // The written hints as a fresh install gives them, from the options it reads.
        TempHome home;
        AppState app;
        app.gIniFileName = "Tutor1.ini";
        const PlatformPaths paths = home.paths();
        SettingsStore store{app, paths, m_messages};
        UserOptions options;
        LoadOptions(options, app, store);
        // What each kind of hint is called on the page.
        const QStringList words = {QString(), QStringLiteral("first letter"), QStringLiteral("letters of your last guess that are right"),
                                   QStringLiteral("a list of words"), QStringLiteral("the same list with the answer marked")};
        const QString page = readPage(kHelpDir + QStringLiteral("/practice.html"));
        // The hints section is found by its id, then the first ordered list after it; the list
        // text runs from its opening tag to just before the closing one.
        const int hints = page.indexOf(QStringLiteral("id=\"hints\""));
        QVERIFY(hints >= 0);
        const int from = page.indexOf(QStringLiteral("<ol>"), hints);
        const QString list = page.mid(from, page.indexOf(QStringLiteral("</ol>"), from) - from);
        QStringList items = list.split(QStringLiteral("<li>"), Qt::SkipEmptyParts);
        items.removeFirst(); // "<ol>"
        QCOMPARE(app.visualHintOrder[0], std::int16_t(0)); // none before the first try
        QCOMPARE(items.size(), 3);
        for (int step = 1; step <= 3; ++step) {
            const QString item = items[step - 1].simplified();
            // Step n of the page must name the kind visualHintOrder gives for try n: if
            // visualHintOrder[1] is 1, the first list item must mention "first letter".
            const int kind = app.visualHintOrder[static_cast<std::size_t>(step)];
            QVERIFY2(item.contains(words.value(kind)), qPrintable(QStringLiteral("hint %1 is %2, the page says: %3").arg(step).arg(words.value(kind), item)));
        }
    }

    void initTestCase()
    {
        QVERIFY(m_home.isValid());
    }

    // Runs before each test, so message counts such as the one in aMissingSupportPageIsSaid start
    // at zero.
    void init() { m_boxes.shown.clear(); }

    void everyModuleHasItsPageAndThereIsASupportPage()
    {
        const QStringList pages = helpPages();
        // The help window opens <base name>.html for the module; support.html for problems.
        for (const char* page : {"Tutor.html", "questns.html", "Synonyms.html", "support.html"})
            QVERIFY2(pages.contains(QString::fromLatin1(page)), page);
    }

    void everyPageLinksToSupportAndEveryLinkBetweenPagesResolves_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& page : helpPages())
            QTest::newRow(qPrintable(page)) << page;
    }
    void everyPageLinksToSupportAndEveryLinkBetweenPagesResolves()
    {
        QFETCH(QString, page);
        const QString text = readPage(kHelpDir + "/" + page);
        QVERIFY(!text.isEmpty());

        // Only double-quoted href values are captured; the match ignores case, so HREF counts too.
        static const QRegularExpression href(QStringLiteral("\\bhref\\s*=\\s*\"([^\"]*)\""),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList targets;
        for (auto it = href.globalMatch(text); it.hasNext();)
            targets << it.next().captured(1);
        QVERIFY2(targets.contains(QStringLiteral("support.html")), "no link to support.html");

        for (const QString& target : targets) {
            const QUrl url(target);
            if (!url.scheme().isEmpty())
                continue; // a web or e-mail address leaves the help
            // A link with no path, such as "#log", points into the same page, so the page itself
            // is checked for the section.
            const QString file = url.path().isEmpty() ? page : url.path();
            // A target must be a bare file name in the help folder; a path with a slash fails even
            // if the file exists.
            QVERIFY2(!file.contains('/') && QFile::exists(kHelpDir + "/" + file),
                     qPrintable(page + " links to a missing page: " + target));
            if (url.hasFragment())
                QVERIFY2(hasAnchor(readPage(kHelpDir + "/" + file), url.fragment()),
                         qPrintable(page + " links to a missing section: " + target));
        }
    }

    void supportPageSaysWhereTheLogAndTheFoldersAre()
    {
        const QString text = readPage(kHelpDir + "/support.html");
        for (const char* needed : {"Tutor.log", "questns.log", "Synonyms.log", "old.log", "~/.config/lexavo-tutor/",
                                   "$XDG_CONFIG_HOME/lexavo-tutor/", "~/bClients/", "carvetta.ini", "tutor 1 /debug",
                                   "Options &gt; Test Sound", "Change how sound is played", "PipeWire",
                                   "PulseAudio"})
            QVERIFY2(text.contains(QString::fromUtf8(needed)), needed);
    }

    void helpWindowOpensTheSupportPageAndGoesBackToTheModulePage()
    {
        // The viewer is given the module page, and ShowSupport looks for support.html beside it.
        HelpViewer help(kHelpDir + "/Tutor.html", m_messages);
        help.ShowSupport();
        QVERIFY(m_boxes.shown.empty());
        QVERIFY(help.window() && help.window()->isVisible());
        QCOMPARE(help.currentPage().fileName(), QStringLiteral("support.html"));
        auto* browser = help.window()->findChild<QTextBrowser*>(QStringLiteral("txtHelpPage"));
        QVERIFY(browser);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Before you ask for help")));

        help.window()->findChild<QPushButton*>(QStringLiteral("cmdContents"))->click();
        QCOMPARE(help.currentPage().fileName(), QStringLiteral("Tutor.html"));
        help.window()->findChild<QPushButton*>(QStringLiteral("cmdSupport"))->click();
        QCOMPARE(help.currentPage().fileName(), QStringLiteral("support.html"));
        // Moving to the support page through the button starts at the top; asking for a section
        // further down then scrolls the browser away from zero.
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        help.ShowSupport(QStringLiteral("log")); // a section further down the page
        QVERIFY(browser->verticalScrollBar()->value() > 0);
    }

    void aMissingSupportPageIsSaid()
    {
        QTemporaryDir dir;
        QFile page(dir.path() + "/questns.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Questions</h1></body></html>");
        page.close();
        // The folder holds only the module page, so ShowSupport reports the full path it looked
        // for in one message box and opens no window.
        HelpViewer help(dir.path() + "/questns.html", m_messages);
        help.ShowSupport();
        QCOMPARE(m_boxes.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m_boxes.shown[0].text), "Help file not found:" + dir.path() + "/support.html");
        QVERIFY(!help.window());
    }

    void aboutScreenOffersTheSupportPageInsteadOfContactLines()
    {
        HelpViewer help(kHelpDir + "/Synonyms.html", m_messages);
        AboutInfo info;
        info.productTitle = QStringLiteral("Synonyms, Antonyms, and Homonyms");
        info.versionMajor = 1;
        info.logFile = QStringLiteral("/home/t/.config/lexavo-tutor/Synonyms.log");
        info.openSupport = [&help] { help.ShowSupport(); };
        // The credits come from the data folder beside the help folder.
        info.credits = readPage(kHelpDir + "/../data/CREDITS.txt"); // wrapped by hand, as shipped
        QVERIFY(info.credits.contains(QStringLiteral("festvox-us-slt-hts")));
        fAbout about(info);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The credits end with the synthetic voice's licence: the whole text fits on the screen.
        QVERIFY(about.lblCredits->isVisible());
        QVERIFY(about.lblCredits->text().endsWith(QStringLiteral("Debian package libflite1).")));
        // The label is at least as tall as its wrapped text needs at its width, so no line of the
        // credits is cut off.
        QVERIFY(about.lblCredits->height() >= about.lblCredits->heightForWidth(about.lblCredits->width()));
        QVERIFY(about.creditsArea()->geometry().bottom() < about.Command1->geometry().top());
        // On a screen high enough, all the credits show without scrolling; on a low one the
        // credits scroll and the whole screen, its buttons included, stays on the display.
        const QRect room = about.screen()->availableGeometry();
        // Scrolling is ruled out only when the frame is more than 60 pixels shorter than the
        // available height; on lower screens only the bounds that follow apply.
        if (about.frameGeometry().height() < room.height() - 60)
            QCOMPARE(about.creditsArea()->viewport()->height(), about.lblCredits->height());
        QVERIFY2(about.height() <= room.height(), qPrintable(QStringLiteral("%1 > %2").arg(about.height()).arg(room.height())));
        QVERIFY(about.creditsArea()->height() >= fAbout::kMinCreditsHeight);
        QVERIFY(about.cmdSupport && about.cmdSupport->isVisible() && about.cmdSupport->isEnabled());
        QVERIFY(about.lblSupport->text().contains(QStringLiteral("Support page")));
        QCOMPARE(about.lblLogFile->text(), info.logFile);
        // Every label on the screen is checked against each contact word.
        for (const QLabel* label : about.findChildren<QLabel*>())
            for (const char* contact : {"E-Mail", "Phone", "Mailing Address", "contact"})
                QVERIFY2(!label->text().contains(QString::fromLatin1(contact)), qPrintable(label->text()));

        about.cmdSupport->click();
        // Support both closes the about screen and opens the help window on support.html.
        QVERIFY(!about.isVisible());
        QVERIFY(help.window() && help.window()->isVisible());
        QCOMPARE(help.currentPage().fileName(), QStringLiteral("support.html"));
    }

    void programsAboutScreenOpensTheSupportPageInItsHelpWindow()
    {
        // The program looks for its help pages in its own folder, so each shipped page is copied
        // there, with a data folder beside them.
        const QString exeDir = m_home.programDir();
        QVERIFY(QDir().mkpath(exeDir + "/data"));
        for (const QString& page : helpPages())
            QVERIFY(QFile::copy(kHelpDir + "/" + page, exeDir + "/" + page));

        ui::TutorProgram program(exeDir.toStdString(), "15");
        program.setEndProcess([] {});
        program.setAskForClient(false);
        program.start();
        QVERIFY(program.mainMenu());

        QString logFile, lessonFolder;
        bool clicked = false;
        // A modal dialog other than the about screen is closed and not retried, since whenModal
        // calls f only once; clicked then stays false and the test fails.
        whenModal([&](QWidget* w) {
            auto* about = qobject_cast<fAbout*>(w);
            if (!about) {
                w->close();
                return;
            }
            logFile = about->lblLogFile->text();
            lessonFolder = about->lblLessonFolder->text();
            about->cmdSupport->click();
            clicked = true;
        });
        // showAbout blocks in the dialog's exec until the Support click closes it, so clicked and
        // the texts are read only after it returns.
        program.showAbout(program.mainMenu());
        QVERIFY(clicked);
        // The log is named questns.log and lives under the temporary home's config folder, and the
        // lesson folder is the data folder beside the program.
        QCOMPARE(logFile, m_home.path() + "/.config/lexavo-tutor/questns.log");
        QCOMPARE(lessonFolder, exeDir + "/data/");

        // The support page opens in the program's own help viewer, kept in its context.
        HelpViewer* help = program.context().help.get();
        QVERIFY(help && help->window() && help->window()->isVisible());
        QCOMPARE(help->currentPage().fileName(), QStringLiteral("support.html"));
        program.ExitProgram();
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
