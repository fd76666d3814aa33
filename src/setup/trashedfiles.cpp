#include "setup/trashedfiles.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/scoretables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool Trash(const QString &path, QList<TrashedFile> &trashed, QString *error)
{
    QFile f(path);
    if (!f.moveToTrash()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Without a trash folder to be had the move still reports success, the
    // file gone to a "files" folder beside the working folder where nobody
    // would look: it is put back and counts as not sent.
    const QFileInfo moved(f.fileName());
    if (moved.isRelative()) {
        const QString info = moved.absoluteDir().absoluteFilePath(QStringLiteral("../info/") + moved.fileName() +
                                                                  QStringLiteral(".trashinfo"));
        QFile::rename(moved.absoluteFilePath(), path);
        QFile::remove(info);
        QDir().rmdir(QFileInfo(info).absolutePath());
        QDir().rmdir(moved.absolutePath());
        if (error)
            *error = QStringLiteral("There is no trash folder to send the file to");
        return false;
    }
    trashed.append({path, f.fileName()});
    return true;
}

bool TrashAsking(const QString &path, QList<TrashedFile> &trashed)
{
    while (!Trash(path, trashed)) {
        if (!App().prompter ||
            App().prompter->message(QStringLiteral("Unable to delete the file ") + path + LineFeed +
                                        QStringLiteral("Do you wish to try again?"),
                                    Buttons::YesNo) != Answer::Yes)
            return false;
    }
    return true;
}

void Untrash(const QList<TrashedFile> &trashed)
{
    for (auto it = trashed.rbegin(); it != trashed.rend(); ++it) {
        if (!QFile::rename(it->inTrash, it->original))
            continue;
        // The trash's note of where the file came from goes with it.
        const QFileInfo inTrash(it->inTrash);
        QFile::remove(inTrash.dir().absoluteFilePath(QStringLiteral("../info/") + inTrash.fileName() +
                                                     QStringLiteral(".trashinfo")));
    }
}
