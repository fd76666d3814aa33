// Folders on another file system than the test's data folder, for what the
// desktop trash cannot take: a small tmpfs that the test mounts (it needs
// root), and /dev/shm where mounting is not allowed.
#pragma once

#include "core/appcontext.h"
#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// The device a path lies on; 0 when it cannot be told.
inline dev_t DeviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

enum class Where {
    ResultsOnATmpfs,  // the results on a file system of their own, the trash in the desktop's folder
    TrashOnDevShm     // the desktop's trash on /dev/shm, the results where they are
};

inline void PrintTo(Where w, std::ostream *os)
{
    *os << (w == Where::ResultsOnATmpfs ? "ResultsOnATmpfs" : "TrashOnDevShm");
}

inline std::string WhereName(const ::testing::TestParamInfo<Where> &p)
{
    return ::testing::PrintToString(p.param);
}

// The results folder and the desktop's trash on two file systems, so that
// the trash cannot take a stored session's files (a second disk, a network
// share). While it lives, the desktop's trash is its own.
class TrashElsewhereFolders {
public:
    TrashElsewhereFolders() = default;
    TrashElsewhereFolders(const TrashElsewhereFolders &) = delete;
    TrashElsewhereFolders &operator=(const TrashElsewhereFolders &) = delete;
    ~TrashElsewhereFolders()
    {
        if (set_)
            qunsetenv("XDG_DATA_HOME");
    }

    // Moves App().resFolder or the trash as `where` says; false, with the
    // reason, where this machine cannot give two file systems so.
    bool set(Where where, const QString &dataFolder, QString *why)
    {
        if (where == Where::ResultsOnATmpfs) {
            if (!second.mount("8m", why))
                return false;
            // The top of that file system holds no trash and cannot take one
            // (as on a second disk or a share whose top is not the user's),
            // so the desktop's own trash, on another file system, is all
            // there is.
            QFile block(second.path() + "/.Trash-" + QString::number(::getuid()));
            blocked_ = block.open(QIODevice::WriteOnly);
            block.close();
            App().resFolder = second.path() + "/RES";
            trash = std::make_unique<QTemporaryDir>();
        } else {
            // The trash goes to the desktop's folder only while the results
            // lie on the home folder's file system (else a trash would be
            // made at the top of theirs).
            const QString shm = "/dev/shm";
            if (!QFileInfo(shm).isDir() || !QFileInfo(shm).isWritable() ||
                DeviceOf(shm) == DeviceOf(dataFolder) || DeviceOf(dataFolder) != DeviceOf(QDir::homePath()))
                return refuse(why, "no /dev/shm on a file system of its own beside the home folder's");
            trash = std::make_unique<QTemporaryDir>(shm + "/talvidor-trash-XXXXXX");
        }
        qputenv("XDG_DATA_HOME", trash->path().toUtf8());
        set_ = true;
        return true;
    }

    // Whether the trash is there, on another file system than the results,
    // and the only one to be had.
    bool apart() const
    {
        return blocked_ && trash && trash->isValid() &&
               DeviceOf(trash->path()) != DeviceOf(QFileInfo(App().resFolder).absolutePath());
    }

    // Every file in the trash, and in a trash nobody asked for beside the
    // results in `folder`.
    QStringList inAnyTrash(const QString &folder) const
    {
        QStringList found;
        for (const QString &top : {trash->path() + "/Trash", second.path() + "/.Trash", folder + ".Trash"})
            for (const QFileInfo &fi : QDir(top + "/files").entryInfoList(QDir::Files))
                found << fi.fileName();
        return found;
    }

    SmallTmpfs second;
    std::unique_ptr<QTemporaryDir> trash;

private:
    static bool refuse(QString *why, const char *what)
    {
        if (why)
            *why = QString::fromLatin1(what);
        return false;
    }
    bool set_ = false;
    bool blocked_ = true;  // no trash can be made at the top of the tmpfs
};
