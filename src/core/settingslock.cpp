#include "core/settingslock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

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
            return;
        default:
            error_ = QStringLiteral("The lock file could not be made");
            return;
        }
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            error_ = QStringLiteral("In use by another program");
            return;
        }
        QThread::msleep(ulong(std::min<qint64>(pause, left)));
        pause = std::min(pause * 2, 20);
    }
    locked_ = true;
    // The lock file says only which program holds it, but it lies beside a
    // file that holds passwords, which no one else may read.
    QFile::setPermissions(LockFileName(settingsFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString SettingsFileLock::LockFileName(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}
