// A small tmpfs of the test's own: a disk that fills up, or a second file
// system beside the test's data folder. Mounting needs root.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Mounted in a mount namespace that the test's thread takes for itself, so
// it shows nowhere outside the test process and goes when the process ends,
// whatever happens to the test. It can be filled to the brim and given more
// room.
class SmallTmpfs {
public:
    SmallTmpfs() = default;
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }

    // Mounts it with `size` ("200k", "4m"); false, with the reason, where
    // the test may not mount (not root, or a container without the right).
    bool mount(const char *size, QString *why)
    {
        static bool ownNamespace = false;
        if (!ownNamespace) {
            if (::unshare(CLONE_NEWNS) != 0)
                return fail(why, "cannot take a mount namespace of its own");
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return fail(why, "cannot keep its mounts private");
            ownNamespace = true;
        }
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        if (!dir_.isValid() ||
            ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0)
            return fail(why, "cannot mount a tmpfs");
        mounted_ = true;
        return true;
    }
    // Gives it `size` of room, keeping what it holds.
    bool resize(const char *size)
    {
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        return ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_REMOUNT,
                       options.constData()) == 0;
    }
    // Fills what room is left with one file, so that the next byte written
    // anywhere on it finds the disk full.
    bool fill()
    {
        QFile f(dir_.path() + "/filler");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        for (qint64 piece : {qint64(64 * 1024), qint64(4096), qint64(1)}) {
            const QByteArray bytes(int(piece), 'f');
            while (f.write(bytes) == piece) {
            }
        }
        return f.size() > 0;
    }
    QString path() const { return dir_.path(); }

private:
    static bool fail(QString *why, const char *what)
    {
        if (why)
            *why = QStringLiteral("the test %1 (%2)").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    QTemporaryDir dir_;
    bool mounted_ = false;
};
