#include "setup/trashedfiles.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/scoretables.h"
#include "core/utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool Trash(const QString &path, QList<TrashedFile> &trashed, QString *error)
{
    QString inTrash;
    if (!MoveFileToTrash(path, &inTrash, error))
        return false;
    trashed.append({path, inTrash});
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
