// Files set-up sends to the desktop trash while a step may still be undone:
// each file's place in the trash is noted, so that a step that cannot be
// completed puts every file back where it was. A file the trash cannot take
// (the data folder on another disk or a network share) is not asked about
// for ever: the director is told why and may delete it outright.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TrashedFile {
    QString original;
    QString inTrash;
};

// Sends the file at `path` to the trash and notes it in `trashed`; false
// (with the reason in *error) when it would not go.
bool Trash(const QString &path, QList<TrashedFile> &trashed, QString *error = nullptr);

// What the director chose for a file that was to go to the trash.
enum class TrashChoice {
    Sent,            // it is in the trash (noted in `trashed`)
    DeleteOutright,  // the trash cannot take it; the director agreed to delete it for good
    Keep             // it stays where it is
};

// Sends the file to the trash. When the trash cannot take a file that could
// be deleted, the director is asked, with the system's reason, whether to
// delete it outright (left to the caller to do); any other failure asks
// "Unable to delete the file ... Do you wish to try again?" while the file
// will not go. Keep when the director gives up, or nobody can be asked.
TrashChoice TrashOrAsk(const QString &path, QList<TrashedFile> &trashed);

// Sends every file to the trash as TrashOrAsk does, all or none: the files
// the director agreed to delete outright are added to `outright`, left to
// the caller to delete once what takes their place is saved. When the
// director keeps one, every file already sent comes back from the trash and
// the kept file's path is returned; empty when every file went.
QString TrashAllOrNone(const QStringList &paths, QList<TrashedFile> &trashed, QStringList &outright);

// As TrashOrAsk, deleting the file at once when the director chose that;
// true when the file is gone.
bool TrashAsking(const QString &path, QList<TrashedFile> &trashed);

// Whether a file that would not go to the trash failed for the trash's sake
// (on another file system, or none to be had): it is there and its folder
// would let it be deleted, so trying again would fail the same way for ever.
bool TrashCannotTake(const QString &path);

// Asks DeleteOutrightQuestion; true when the director answers Yes, false on
// No or with nobody to ask.
bool AskDeleteOutright(const QString &path, const QString &reason);

// Deletes the file for good; false, after saying why, when it would not go.
bool DeleteOutright(const QString &path);

// The question when the trash cannot take a file: the file, the system's
// reason and "Do you wish to delete it permanently?".
QString DeleteOutrightQuestion(const QString &path, const QString &reason);

// Puts the files back from the trash, the last sent first.
void Untrash(const QList<TrashedFile> &trashed);
