/*
 * Shows the help pages in one window that is built on first use. HelpActivate, ShowSupport, the
 * Contents and Support buttons and every F1 shortcut from installHelpKey all end in showPage.
 * showPage checks the file, builds the window if needed, then either loads the file or only moves
 * to the anchor. The window has no Qt parent, so the destructor deletes it, and m_window becomes
 * null if the window is deleted first.
 */
#include "ui/dialogs/HelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <exception>

#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "ui/platform/TextCodec.h"

namespace tutor::ui {

using ui::fromQString;

HelpViewer::HelpViewer(QString helpFile, SystemMessages& messages)
    : m_helpFile(std::move(helpFile))
    , m_messages(messages)
{
}

HelpViewer::~HelpViewer()
{
    delete m_window.data();
}

QWidget* HelpViewer::window() const
{
    return m_window;
}

QString HelpViewer::supportFile() const
{
    // Example: a help file in directory D gives D/support.html, whatever the help file is called.
    return QFileInfo(m_helpFile).absoluteDir().filePath(QString::fromLatin1(kSupportPage));
}

QUrl HelpViewer::currentPage() const
{
    return m_browser ? m_browser->source() : QUrl();
}

void HelpViewer::HelpActivate(const QString& anchor)
{
    showPage(m_helpFile, anchor);
}

void HelpViewer::ShowSupport(const QString& anchor)
{
    showPage(supportFile(), anchor);
}

void HelpViewer::createWindow()
{
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QStringLiteral("frmHelp"));
    w->setWindowTitle(QStringLiteral("Help"));
    m_browser = new QTextBrowser(w);
    m_browser->setObjectName(QStringLiteral("txtHelpPage"));
    m_browser->setAccessibleName(QStringLiteral("Help page"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    QFont f = m_browser->font();
    f.setPointSizeF(12);
    m_browser->setFont(f);
    // Links out of the help (web, e-mail) go to the desktop; pages of the help stay here.
    QObject::connect(m_browser, &QTextBrowser::anchorClicked, w, [this](const QUrl& url) {
        // Only these three schemes are handed to the desktop. Other links, such as other help
        // pages and anchors, are opened by the browser itself because openLinks is on.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
            url.scheme() == QLatin1String("mailto")) {
            QDesktopServices::openUrl(url);
            m_browser->setSource(m_browser->source()); // stay on the page
        }
    });
    auto* back = new QPushButton(QStringLiteral("&Back"), w);
    back->setObjectName(QStringLiteral("cmdBack"));
    auto* contents = new QPushButton(QStringLiteral("C&ontents"), w);
    contents->setObjectName(QStringLiteral("cmdContents"));
    auto* support = new QPushButton(QStringLiteral("&Support"), w);
    support->setObjectName(QStringLiteral("cmdSupport"));
    support->setToolTip(QStringLiteral("What to check when something goes wrong"));
    auto* close = new QPushButton(QStringLiteral("&Close"), w);
    close->setObjectName(QStringLiteral("cmdClose"));
    QObject::connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    // Contents is this module's own page, whichever page the window was opened on.
    QObject::connect(contents, &QPushButton::clicked, w, [this] { showPage(m_helpFile, QString()); });
    QObject::connect(support, &QPushButton::clicked, w, [this] { ShowSupport(); });
    QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);
    // close() here only hides the window, since delete-on-close is not set, so the next showPage
    // shows the same window with its history.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    QObject::connect(escape, &QShortcut::activated, w, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addWidget(support);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    // With no primary screen, a 1280x1024 area is assumed. The window takes 60% by 80% of the area
    // and is centred: in that fallback it is 768x819 at (256,102).
    const QScreen* s = QGuiApplication::primaryScreen();
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    w->resize(r.width() * 6 / 10, r.height() * 8 / 10);
    w->move(r.x() + (r.width() - w->width()) / 2, r.y() + (r.height() - w->height()) / 2);
    m_window = w;
}

void HelpViewer::showPage(const QString& file, const QString& anchor)
{
    try {
        // The file is checked before the window exists, so a missing file only reports its path
        // and creates no window.
        if (!QFileInfo(file).isFile()) {
            m_messages.boxes().show("Help file not found:" + fromQString(file), vbOKOnly, "Help");
            return;
        }
        if (!m_window)
            createWindow();
        QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        // The URLs are compared without fragments. Only a different file is loaded with setSource.
        // On the file already shown, an anchor only scrolls, and an empty anchor (Contents pressed
        // on the module's own page) leaves the view where it is.
        if (m_browser->source().adjusted(QUrl::RemoveFragment) != url.adjusted(QUrl::RemoveFragment))
            m_browser->setSource(url);
        else if (!anchor.isEmpty())
            m_browser->scrollToAnchor(anchor);
        // Each call shows, raises and activates the window, so a hidden one comes back in front
        // with focus in the text.
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        m_browser->setFocus();
    } catch (const std::exception& e) {
        // A std::exception from these steps is logged under HelpActivate's name and is not passed
        // on to the caller.
        m_messages.SysMsg(std::string("Error in HelpActivate : ") + e.what() + ",,", kLog);
    }
}

void HelpViewer::installHelpKey(QWidget* window, const QString& anchor)
{
    if (!window)
        return;
    // WindowShortcut makes F1 work in any widget of that window, and each shortcut keeps its own
    // copy of the anchor.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [this, anchor] { HelpActivate(anchor); });
}

} // namespace tutor::ui
