#include "core/appfolders.h"

#include "core/appcontext.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString CleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// Copies what the target lacks; nothing there is overwritten.
bool CopyMissing(const QString &from, const QString &to)
{
    QFileInfo fi(from);
    if (fi.isDir()) {
        if (!QDir().mkpath(to))
            return false;
        bool ok = true;
        for (const QFileInfo &e : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries))
            ok = CopyMissing(e.absoluteFilePath(), to + "/" + e.fileName()) && ok;
        return ok;
    }
    if (QFileInfo::exists(to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

}  // namespace

AppFolders ParseAppFolders(const QStringList &arguments, const QString &programFolder)
{
    AppFolders f;
    f.programFolder = CleanFolder(programFolder);
    f.dataFolder = f.programFolder;
    f.settingsFolder = SettingsStore::DefaultFolder();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        bool folderOption = false;
        for (const char *name : {"--data", "--settings"}) {
            const QString opt = QString::fromLatin1(name);
            QString value;
            bool matched = false;
            if (a == opt) {
                matched = true;
                if (i + 1 < arguments.size())
                    value = arguments[++i];
            } else if (a.startsWith(opt + "=")) {
                matched = true;
                value = a.mid(opt.size() + 1);
            }
            if (!matched)
                continue;
            folderOption = true;
            if (value.isEmpty()) {
                f.error = opt + " needs a folder";
                break;
            }
            if (opt == "--data")
                f.dataFolder = CleanFolder(value);
            else
                f.settingsFolder = CleanFolder(value);
            break;
        }
        if (!folderOption)
            f.others << a;
    }
    f.settingsFolder = CleanFolder(f.settingsFolder);
    return f;
}

bool SeedDataFolder(const QString &dataFolder, const QString &programFolder, QString *error)
{
    if (!QDir().mkpath(dataFolder)) {
        if (error)
            *error = "The data folder " + dataFolder + " cannot be made";
        return false;
    }
    if (CleanFolder(dataFolder) == CleanFolder(programFolder))
        return true;
    bool ok = true;
    for (const char *name : {"scores.csv", "movement", "Bridgemate"}) {
        const QString from = programFolder + "/" + name;
        const QString to = dataFolder + "/" + name;
        if (QFileInfo::exists(from) && !QFileInfo::exists(to))
            ok = CopyMissing(from, to) && ok;
    }
    if (!ok && error)
        *error = "The shipped files could not all be copied to " + dataFolder;
    return ok;
}

void InstallAppFolders(const AppFolders &folders)
{
    App().programFolder = folders.programFolder;
    App().appFolder = folders.dataFolder;
    App().resFolder = folders.dataFolder + "/RES";
}
