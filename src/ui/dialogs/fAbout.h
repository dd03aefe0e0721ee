#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace tutor::ui {

class Tooltips;

} // namespace tutor::ui

namespace tutor::ui {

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
};

// The about screen: version, the way to the Support page, where the program keeps its files,
// the lesson library's credits, printing.
class fAbout : public QDialog {
    Q_OBJECT
public:
    explicit fAbout(const AboutInfo& info, Tooltips* hints = nullptr, QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    QLabel* lblSupport = nullptr;
    QPushButton* cmdSupport = nullptr;
    QLabel* lblCarvettaIni = nullptr;
    QLabel* lblSettingsFolder = nullptr;
    QLabel* lblLogFile = nullptr;
    QLabel* lblClientsFolder = nullptr;
    QLabel* lblLessonFolder = nullptr;
    QLabel* lblCredits = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;

    QScrollArea* creditsArea() const { return m_creditsArea; }
    // However low the screen, this much of the credits shows.
    static constexpr int kMinCreditsHeight = 120;

private:
    void print();

    QScrollArea* m_creditsArea = nullptr;
};

} // namespace tutor::ui
