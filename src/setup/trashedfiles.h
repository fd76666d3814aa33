// Files set-up sends to the desktop trash while a step may still be undone:
// each file's place in the trash is noted, so that a step that cannot be
// completed puts every file back where it was.
#pragma once

#include <QList>
#include <QString>

struct TrashedFile {
    QString original;
    QString inTrash;
};

// Sends the file at `path` to the trash and notes it in `trashed`; false
// (with the reason in *error) when it would not go.
bool Trash(const QString &path, QList<TrashedFile> &trashed, QString *error = nullptr);

// As Trash, asking "Unable to delete the file ... Do you wish to try
// again?" while the file will not go; false when the director gives up (or
// nobody can be asked).
bool TrashAsking(const QString &path, QList<TrashedFile> &trashed);

// Puts the files back from the trash, the last sent first.
void Untrash(const QList<TrashedFile> &trashed);
