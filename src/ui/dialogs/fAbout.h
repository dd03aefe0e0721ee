#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace tutor {

class Tooltips;

// What the about screen shows.
struct AboutInfo {
    QString productTitle;
    int versionMajor = 0;
    int versionMinor = 0;
    int revision = 0;
    // Where things are on this computer, for whoever has to look (the Support page names them too).
    QString sharedSettingsFile; // where the shared settings file lives
    QString settingsFolder;     // program settings, client options and the log
    QString logFile;
    QString clientsFolder;
    QString lessonFolder;
    QString credits;            // artwork and voice licences of the lesson library
    // Opens the Support page in the help window; the about screen closes first.
    std::function<void()> openSupport;
    struct Contact {
        QString caption;
        QUrl address; // web or e-mail only
    };
    std::vector<Contact> distributors;
};

// The about screen: version, the way to the Support page, where the program keeps its files,
// the lesson library's credits, printing.
class fAbout : public QDialog {
    Q_OBJECT
public:
    explicit fAbout(const AboutInfo& info, Tooltips* hints = nullptr, QWidget* parent = nullptr);

    // Only web and e-mail addresses leave the program.
    static bool isOpenableAddress(const QUrl& url);

    QLabel* lblVersion = nullptr;
    QLabel* lblSupport = nullptr;
    QPushButton* cmdSupport = nullptr;
    QLabel* lblCarvettaIni = nullptr;
    QLabel* lblSettingsFolder = nullptr;
    QLabel* lblLogFile = nullptr;
    QLabel* lblClientsFolder = nullptr;
    QLabel* lblLessonFolder = nullptr;
    QLabel* lblCredits = nullptr;
    std::vector<QPushButton*> cmdDistributor;
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void print();
};

} // namespace tutor
