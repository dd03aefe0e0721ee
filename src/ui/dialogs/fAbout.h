#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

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
    QString email;
    QString phone;
    QString address;
    QString web;              // opened with the desktop's browser
    QString sharedSettingsFile; // where the shared settings file lives
    struct Contact {
        QString caption;
        QUrl address; // web or e-mail only
    };
    std::vector<Contact> distributors;
};

// The about screen: version, support contacts, the shared settings file's location, printing.
class fAbout : public QDialog {
    Q_OBJECT
public:
    explicit fAbout(const AboutInfo& info, Tooltips* hints = nullptr, QWidget* parent = nullptr);

    // Only web and e-mail addresses leave the program.
    static bool isOpenableAddress(const QUrl& url);

    QLabel* lblVersion = nullptr;
    QLabel* Label4 = nullptr; // the web address
    QLabel* lblCarvettaIni = nullptr;
    std::vector<QPushButton*> cmdDistributor;
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command1 = nullptr;

private:
    void print();
};

} // namespace tutor
