// The lock that keeps two programs (or two copies of this one) from changing
// one settings file at the same time, so that neither write is lost: a lock
// file beside it, "<file>.lock", the one Qt's own settings take, so that
// versions of the program that kept their settings through those are kept
// out as well. A lock left by a program that ended without letting go (it
// was killed, or the computer lost power) is seen to be stale and taken over.
#pragma once

#include <QLockFile>
#include <QString>

class SettingsFileLock {
public:
    // Waits up to `waitMs` for the lock of `settingsFile`; the lock is let go
    // when the object ends.
    SettingsFileLock(const QString &settingsFile, int waitMs);
    SettingsFileLock(const SettingsFileLock &) = delete;
    SettingsFileLock &operator=(const SettingsFileLock &) = delete;

    bool locked() const { return locked_; }
    // Why the lock could not be had ("" when it was).
    QString error() const { return error_; }
    // The number that failure is reported with, as a failed save is: 61 when
    // the disk is full, 75 when another program holds the lock or the folder
    // may not be written, 76 when the folder is not there; 0 when locked.
    int errorNumber() const { return errorNumber_; }

    static QString LockFileName(const QString &settingsFile);

private:
    // Sets why the lock file could not be made.
    void failed(const QString &settingsFile);

    QLockFile lock_;
    bool locked_ = false;
    QString error_;
    int errorNumber_ = 0;
};
