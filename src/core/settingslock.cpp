#include "core/settingslock.h"

#include "core/safefile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system's reason why no file can be written in `folder` (0 when one
// can): the lock file's own failure does not say why, and a full disk must
// not be told as something else. The trial file has no name, so nothing is
// left behind whatever happens.
int WhyNoFileCanBeWritten(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    int fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system that cannot make a nameless file: a named one, gone at once.
        QByteArray name = path + "/.settings-lock-trial-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0)
        return errno;
    // As much as a lock file holds, and more; a write cut short is followed
    // by the one that says why.
    const QByteArray bytes(512, 'x');
    qsizetype written = 0;
    int why = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    ::close(fd);
    return why;
}

}  // namespace

SettingsFileLock::SettingsFileLock(const QString &settingsFile, int waitMs) : lock_(LockFileName(settingsFile))
{
    // Asked often and briefly: another program holds the lock only while it
    // saves, so short pauses find it free soon after it is let go.
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    int pause = 1;
    while (!lock_.tryLock(0)) {
        switch (lock_.error()) {
        case QLockFile::LockFailedError:
            break;
        case QLockFile::PermissionError:
            error_ = QStringLiteral("Permission denied");
            errorNumber_ = 75;
            return;
        default:
            failed(settingsFile);
            return;
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            error_ = QStringLiteral("In use by another program");
            errorNumber_ = 75;
            return;
        }
        QThread::msleep(ulong(std::min<qint64>(pause, left)));
        pause = std::min(pause * 2, 20);
    }
    locked_ = true;
    // The lock file says only which program holds it, but it lies beside a
    // file that holds passwords, which no one else may read.
    QFile::setPermissions(LockFileName(settingsFile), OwnerOnlyPermissions);
}

void SettingsFileLock::failed(const QString &settingsFile)
{
    const int why = WhyNoFileCanBeWritten(QFileInfo(settingsFile).absolutePath());
    switch (why) {
    case 0:
        error_ = QStringLiteral("The lock file could not be made");
        errorNumber_ = 75;
        return;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        errorNumber_ = 61;
        break;
    case ENOENT:
    case ENOTDIR:
        errorNumber_ = 76;
        break;
    default:
        errorNumber_ = 75;
        break;
    }
    error_ = QString::fromLocal8Bit(std::strerror(why));
}

QString SettingsFileLock::LockFileName(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}
