#include "core/appfolders.h"

#include "core/appcontext.h"
#include "core/safefile.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>

namespace {

QString CleanFolder(const QString &path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The names of a folder's files and of its folders, read once: the entries'
// kinds come with the listing, so nothing is asked of each file.
struct Listing {
    QSet<QByteArray> files, folders;  // the names as the file system holds them
};

Listing List(const QString &folder)
{
    Listing l;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return l;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
            isFolder = QFileInfo(folder + "/" + QFile::decodeName(name)).isDir();
        (isFolder ? l.folders : l.files).insert(name);
    }
    ::closedir(dir);
    return l;
}

// Copies one shipped file; a file that will hold the members' names (the
// terminals' players' names database) is the owner's alone from its first
// byte on, the others readable by all.
bool CopyShipped(const QString &from, const QString &to, bool ownerOnly)
{
    if (ownerOnly) {
        const auto bytes = ReadWholeFile(from);
        return bytes && SaveFileSafely(to, *bytes, OwnerOnlyPermissions).ok;
    }
    if (!QFile::copy(from, to))
        return false;
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// Copies what the target folder lacks, in every folder below it; nothing
// there is overwritten. Each folder is compared by its listing (one read of
// each side), so a data folder that lacks nothing costs little to check.
bool CopyMissing(const QString &from, const QString &to, bool ownerOnly)
{
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        return false;
    const Listing shipped = List(from);
    const Listing there = List(to);
    bool ok = true;
    for (const QByteArray &name : shipped.files)
        if (!there.files.contains(name) && !there.folders.contains(name))
            ok = CopyShipped(from + "/" + QFile::decodeName(name), to + "/" + QFile::decodeName(name), ownerOnly) && ok;
    for (const QByteArray &name : shipped.folders)
        ok = CopyMissing(from + "/" + QFile::decodeName(name), to + "/" + QFile::decodeName(name), ownerOnly) && ok;
    return ok;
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
    // At every start, not only into a new folder: a seeding cut short (a
    // full disk) is completed once there is room, and a failure is told again.
    bool ok = true;
    const Listing shipped = List(programFolder);
    const Listing there = List(dataFolder);
    if (shipped.files.contains("scores.csv") && !there.files.contains("scores.csv") &&
        !there.folders.contains("scores.csv"))
        ok = CopyShipped(programFolder + "/scores.csv", dataFolder + "/scores.csv", false) && ok;
    for (const char *name : {"movement", "Bridgemate"})
        if (shipped.folders.contains(name))
            ok = CopyMissing(programFolder + "/" + name, dataFolder + "/" + name,
                             QLatin1String(name) == QLatin1String("Bridgemate")) && ok;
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
