#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

namespace tutor {

class MessageBoxes;
class SystemMessages;

// The program's help: an HTML file beside the executable (Tutor.html, questns.html,
// Synonyms.html), shown in an in-program help window. F1 on any window given to
// installHelpKey opens it too.
class HelpViewer {
public:
    HelpViewer(QString helpFile, SystemMessages& messages);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Opens the help window (at a section of the page when anchor is given), or says
    // "Help file not found:" with the path.
    void HelpActivate(const QString& anchor = QString());
    void installHelpKey(QWidget* window, const QString& anchor = QString());

    const QString& helpFile() const { return m_helpFile; }
    QWidget* window() const; // null until first shown

private:
    QString m_helpFile;
    SystemMessages& m_messages;
    QPointer<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
};

} // namespace tutor
