// Folders on another file system than the test's data folder, for what the
// desktop trash cannot take: a small tmpfs that the test mounts (it needs
// root), and /dev/shm where mounting is not allowed.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

// The device a path lies on; 0 when it cannot be told.
inline dev_t DeviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

// A small tmpfs of the test's own. It is mounted in a mount namespace that
// this thread (the test's) takes for itself, so the mount shows nowhere
// outside the test process and goes when the process ends, whatever happens
// to the test.
class TmpfsFolder {
public:
    TmpfsFolder() = default;
    TmpfsFolder(const TmpfsFolder &) = delete;
    TmpfsFolder &operator=(const TmpfsFolder &) = delete;
    ~TmpfsFolder()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }

    // False, with the reason, where the test may not mount (not root, or a
    // container without the right to).
    bool mount(QString *why)
    {
        static bool ownNamespace = false;
        if (!ownNamespace) {
            if (::unshare(CLONE_NEWNS) != 0)
                return fail(why, "cannot take a mount namespace of its own");
            // Mounts made here must not spread back to where the test came from.
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return fail(why, "cannot keep its mounts private");
            ownNamespace = true;
        }
        if (!dir_.isValid() ||
            ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=8m,mode=0755") != 0)
            return fail(why, "cannot mount a tmpfs");
        mounted_ = true;
        return true;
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
