/*
 * Moves files to the trash, notes where each one landed, and renames them back in reverse order
 * when a step is undone. TrashOrAsk is the core: it tries, asks where it can, and gives a
 * TrashChoice, which TrashAllOrNone applies to a list and TrashAsking to a single file. The
 * caller's `trashed` list ties the steps together, since Untrash can restore only what Trash has
 * appended to it.
 */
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

QString DeleteOutrightQuestion(const QString &path, const QString &reason)
{
    return QStringLiteral("Unable to send the file ") + path + QStringLiteral(" to the Recycle bin") + LineFeed +
           reason + LineFeed + QStringLiteral("Do you wish to delete it permanently?");
}

bool TrashCannotTake(const QString &path)
{
    // The folder is tested for write access, not the file, because on Unix the folder's
    // permissions decide whether an entry can be removed.
    const QFileInfo file(path);
    return file.exists() && QFileInfo(file.absolutePath()).isWritable();
}

bool AskDeleteOutright(const QString &path, const QString &reason)
{
    return App().prompter && App().prompter->message(DeleteOutrightQuestion(path, reason), Buttons::YesNoDefaultNo,
                                                     Icon::Question) == Answer::Yes;
}

TrashChoice TrashOrAsk(const QString &path, QList<TrashedFile> &trashed)
{
    for (;;) {
        QString reason;
        if (Trash(path, trashed, &reason))
            return TrashChoice::Sent;
        // With nobody to answer, a retry could repeat without end, so the first failure settles it
        // as Keep.
        if (!App().prompter)
            return TrashChoice::Keep;
        if (TrashCannotTake(path))
            return AskDeleteOutright(path, reason) ? TrashChoice::DeleteOutright : TrashChoice::Keep;
        if (App().prompter->message(QStringLiteral("Unable to delete the file ") + path + LineFeed +
                                        QStringLiteral("Do you wish to try again?"),
                                    Buttons::YesNo) != Answer::Yes)
            return TrashChoice::Keep;
    }
}

QString TrashAllOrNone(const QStringList &paths, QList<TrashedFile> &trashed, QStringList &outright)
{
    for (const QString &path : paths) {
        switch (TrashOrAsk(path, trashed)) {
        case TrashChoice::Sent:
            break;
        case TrashChoice::DeleteOutright:
            outright << path;
            break;
        case TrashChoice::Keep:
            // Entries that were in `trashed` before this call are restored too, and neither list
            // is emptied, so a caller that gets a path back must not delete what `outright` holds.
            Untrash(trashed);
            return path;
        }
    }
    return {};
}

bool TrashAsking(const QString &path, QList<TrashedFile> &trashed)
{
    switch (TrashOrAsk(path, trashed)) {
    case TrashChoice::Sent:
        return true;
    case TrashChoice::DeleteOutright:
        return DeleteOutright(path);
    case TrashChoice::Keep:
        break;
    }
    return false;
}

bool DeleteOutright(const QString &path)
{
    QFile f(path);
    // A file that is already gone counts as deleted.
    if (f.remove() || !f.exists())
        return true;
    if (App().prompter)
        App().prompter->message(QStringLiteral("Unable to delete the file ") + path + LineFeed + f.errorString(),
                                Buttons::OK, Icon::Warning);
    return false;
}

void Untrash(const QList<TrashedFile> &trashed)
{
    for (auto it = trashed.rbegin(); it != trashed.rend(); ++it) {
        // QFile::rename does not overwrite: if the original path is occupied again, the file stays
        // in the trash together with its note.
        if (!QFile::rename(it->inTrash, it->original))
            continue;
        // The trash's note of where the file came from goes with it.
        const QFileInfo inTrash(it->inTrash);
        // For files/a.txt in the trash this removes info/a.txt.trashinfo.
        QFile::remove(inTrash.dir().absoluteFilePath(QStringLiteral("../info/") + inTrash.fileName() +
                                                     QStringLiteral(".trashinfo")));
    }
}
