#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace tutor {

class MessageBoxes;
class SystemMessages;

} // namespace tutor

namespace tutor::ui {

// The program's help: an HTML file beside the executable (Tutor.html, questns.html,
// Synonyms.html) and the pages it links to, shown in an in-program help window. F1 on any
// window given to installHelpKey opens it too. support.html, beside the module's page, says
// what to check when something goes wrong; the about screen and the window's Support
// button open it.
class HelpViewer {
public:
    HelpViewer(QString helpFile, SystemMessages& messages);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Opens the help window (at a section of the page when anchor is given), or says
    // "Help file not found:" with the path.
    void HelpActivate(const QString& anchor = QString());
    // Opens the help window on the Support page.
    void ShowSupport(const QString& anchor = QString());
    void installHelpKey(QWidget* window, const QString& anchor = QString());

    const QString& helpFile() const { return m_helpFile; }
    QString supportFile() const;
    QWidget* window() const; // null until first shown
    QUrl currentPage() const; // empty until first shown

    static constexpr const char* kSupportPage = "support.html";

private:
    void showPage(const QString& file, const QString& anchor);
    void createWindow();

    QString m_helpFile;
    SystemMessages& m_messages;
    QPointer<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
};

} // namespace tutor::ui
