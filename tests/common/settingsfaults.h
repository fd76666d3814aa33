// Faults a write meets for real, for the tests of what the program tells:
// another program holding the settings file's lock (a second process, a
// child copy of this test executable), and a full disk (a small tmpfs of the
// test's own, mounted where only this test sees it; for a file-size limit
// see filesizelimit.h).
#pragma once

#include "core/settingslock.h"
#include "core/settingsstore.h"
#include "filesizelimit.h"
#include "smalltmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// The faults a window's save of its settings is tried against.
enum class SettingsFault {
    LockHeld,  // another program holds the settings file's lock
    DiskFull   // the settings file cannot be written whole
};

inline void PrintTo(SettingsFault f, std::ostream *os)
{
    *os << (f == SettingsFault::LockHeld ? "LockHeld" : "DiskFull");
}

inline std::string SettingsFaultName(const ::testing::TestParamInfo<SettingsFault> &p)
{
    return ::testing::PrintToString(p.param);
}

// Another program holding the lock of a settings file: the current test run
// again, alone, in a child copy of this executable, which takes the lock,
// says so and holds it until it is let go. The test's first line lets the
// child play its part:
//
//   TEST(Suite, Name) {
//       if (SettingsLockHolder::HoldIfAsked())
//           return;
//       ...
//       SettingsLockHolder holder(store.fileName(store.appName()));
//       ASSERT_TRUE(holder.holding());
//       ... the write that cannot have the lock ...
//   }
class SettingsLockHolder {
public:
    // In the child: holds the lock it was asked to hold until let go, and
    // returns true (the test then returns). Elsewhere false.
    static bool HoldIfAsked()
    {
        const QString file = qEnvironmentVariable(kVariable);
        if (file.isEmpty())
            return false;
        const SettingsFileLock lock(file, 0);
        EXPECT_TRUE(lock.locked()) << lock.error().toStdString();
        std::printf("%s\n", lock.locked() ? "locked" : "not locked");
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            ADD_FAILURE() << "no word from the test that asked for the lock";
        return true;
    }

    // Starts the holder of `settingsFile`'s lock and waits until it holds it.
    explicit SettingsLockHolder(const QString &settingsFile)
    {
        const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariable), settingsFile);
        env.remove(QStringLiteral("GTEST_OUTPUT"));
        child_.setProcessEnvironment(env);
        child_.setProcessChannelMode(QProcess::MergedChannels);
        child_.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(info->test_suite_name()),
                                                                  QString::fromUtf8(info->name()))});
        while (!seen_.contains("locked\n")) {
            if (!child_.waitForReadyRead(kDeadlineMs))
                break;
            seen_ += child_.readAll();
        }
        holding_ = seen_.contains("\nlocked\n") || seen_.startsWith("locked\n");
    }
    SettingsLockHolder(const SettingsLockHolder &) = delete;
    SettingsLockHolder &operator=(const SettingsLockHolder &) = delete;
    ~SettingsLockHolder() { letGo(); }

    bool holding() const { return holding_; }
    QString output() const { return QString::fromLocal8Bit(seen_); }

    // Lets the lock go and waits for the holder to end.
    void letGo()
    {
        if (child_.state() == QProcess::NotRunning)
            return;
        child_.write("go\n");
        child_.waitForBytesWritten();
        if (!child_.waitForFinished(kDeadlineMs)) {
            ADD_FAILURE() << "the holder of the settings lock did not end";
            child_.kill();
            child_.waitForFinished();
            return;
        }
        seen_ += child_.readAll();
        EXPECT_EQ(child_.exitCode(), 0) << seen_.toStdString();
        holding_ = false;
    }

private:
    static constexpr const char *kVariable = "TALVIDOR_HOLD_SETTINGS_LOCK";
    // Generous: a sanitizer build may take long to start a child; this only
    // stops one that hangs.
    static constexpr int kDeadlineMs = 10 * 60 * 1000;

    QProcess child_;
    QByteArray seen_;
    bool holding_ = false;
};

// One of the faults, for real, while it lives: another program holding the
// lock of the store's file (the store waiting only briefly for it), or a
// settings file that cannot be written whole (a file-size limit that the
// file, padded beyond it, cannot be written under; only in a child started
// by RunInLimitedChild).
class InjectedSettingsFault {
public:
    InjectedSettingsFault(SettingsFault fault, SettingsStore &store, const QString &app = {})
        : fault_(fault), file_(store.fileName(app.isEmpty() ? store.appName() : app))
    {
        if (fault == SettingsFault::LockHeld) {
            holder_ = std::make_unique<SettingsLockHolder>(file_);
            EXPECT_TRUE(holder_->holding()) << holder_->output().toStdString();
            store.setLockWait(100);
        } else {
            limit_ = std::make_unique<FileSizeLimit>(kLimit);
        }
    }
    // True where this process has already played its part and the test is
    // to return: the second process that only held the lock, or the parent
    // whose child ran the test under the file-size limit.
    static bool RunElsewhere(SettingsFault fault)
    {
        if (SettingsLockHolder::HoldIfAsked())
            return true;
        return fault == SettingsFault::DiskFull && RunInLimitedChild();
    }
    // Pads the store's file beyond the limit, so that no write of it can
    // succeed under the limit (before the fault is injected).
    static void PadBeyondTheLimit(SettingsStore &store, const QString &app = {})
    {
        ASSERT_TRUE(store.save(app.isEmpty() ? store.appName() : app, "Padding", "Notes", QString(kLimit + 64, 'p')))
            << store.lastError().toStdString();
    }
    // The start of the report the user is to see: the place, the cause, the
    // settings file and the number, up to "Line ".
    QString told(const QString &place) const
    {
        const bool held = fault_ == SettingsFault::LockHeld;
        const QString cause = held ? QStringLiteral("In use by another program") : QString::fromLocal8Bit(std::strerror(EFBIG));
        return place + "\r\n" + cause + " for file " + file_ + "\r\nError no. " + (held ? "75" : "61") + "\r\nLine ";
    }
    QString file() const { return file_; }

private:
    static constexpr int kLimit = 2048;
    SettingsFault fault_;
    QString file_;
    std::unique_ptr<SettingsLockHolder> holder_;
    std::unique_ptr<FileSizeLimit> limit_;
};
