/*
 * Points HOME and the two XDG variables into a private temporary folder for one test, and puts
 * them back when the fixture goes. Every path getter builds on root(), and write and read let
 * tests place and inspect files under it.
 */
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tutor::testing {

TempHome::TempHome()
{
    const std::pair<const char*, QString> variables[] = {
        {"HOME", path()}, {"XDG_CONFIG_HOME", configDir()}, {"XDG_DATA_HOME", dataHome()}};
    for (const auto& [name, value] : variables) {
        // An unset variable is saved as nullopt rather than as an empty value, so the destructor
        // unsets it instead of leaving it set to empty.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value.toUtf8());
    }
    QDir().mkpath(path());
    // Making the library folder also makes bin above it. The .config, .local/share and bClients
    // folders are left for the program to make.
    QDir().mkpath(libraryDir());
}

TempHome::~TempHome()
{
    for (const auto& [name, value] : m_saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

QString TempHome::path() const
{
    return root() + QStringLiteral("/home");
}

QString TempHome::configDir() const
{
    return path() + QStringLiteral("/.config");
}

QString TempHome::dataHome() const
{
    return path() + QStringLiteral("/.local/share");
}

QString TempHome::programSettingsDir() const
{
    return configDir() + QLatin1Char('/') + QLatin1String(PlatformPaths::kProgramFolder);
}

QString TempHome::settingsFile(const QString& name) const
{
    return programSettingsDir() + QLatin1Char('/') + name;
}

QString TempHome::clientsDir() const
{
    return path() + QStringLiteral("/bClients/");
}

QString TempHome::programDir() const
{
    return root() + QStringLiteral("/bin");
}

QString TempHome::libraryDir() const
{
    return programDir() + QStringLiteral("/data/");
}

PlatformPaths TempHome::paths() const
{
    return PlatformPaths::underRoot(root().toStdString(), programDir().toStdString());
}

bool TempHome::write(const QString& file, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QFile f(file);
    // Returns false on a failed open, a short write or a failed flush. Truncate drops whatever an
    // existing file held.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray TempHome::read(const QString& file)
{
    QFile f(file);
    // A file that cannot be read and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tutor::testing
