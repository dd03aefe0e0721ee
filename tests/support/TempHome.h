#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include "app/PlatformPaths.h"

namespace tutor::testing {

// A home of the test's own, so a test never touches the real one. While the fixture lives,
// HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into a fresh temporary folder laid out as the
// program expects a user's account to be:
//
//   <root>/home                 HOME
//   <root>/home/.config         XDG_CONFIG_HOME: shared settings, and the program's own folder
//                               (settings files, log) in lexavo-tutor/
//   <root>/home/.local/share    XDG_DATA_HOME
//   <root>/home/bClients/       the default clients' folder (made by the program when it needs it)
//   <root>/bin                  the program's folder, with an empty lesson library in data/
//
// Only the home and the program's folders are made: a test sees what the program itself makes.
// When the fixture goes, the variables are put back as they were and the folder is removed.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    bool isValid() const { return m_dir.isValid(); }

    QString root() const { return m_dir.path(); }
    QString path() const;               // HOME
    QString configDir() const;          // XDG_CONFIG_HOME
    QString dataHome() const;           // XDG_DATA_HOME
    QString programSettingsDir() const; // the program's own settings folder
    QString settingsFile(const QString& name) const;
    QString clientsDir() const; // with a trailing '/'
    QString programDir() const; // where the executable would be
    QString libraryDir() const; // the lesson library beside it, with a trailing '/'

    // The same folders as the program finds them from the environment.
    PlatformPaths paths() const;

    // Writes a whole file, making its folder; false when it could not.
    static bool write(const QString& file, const QByteArray& bytes);
    // The whole file; empty when it cannot be read.
    static QByteArray read(const QString& file);

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

} // namespace tutor::testing
