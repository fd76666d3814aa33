// The process list over /proc: own processes by exact executable name, and
// ending one with SIGTERM, then SIGKILL.
#include "platform/processlist.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

static bool listed(qint64 pid, const QString &name)
{
    for (const auto &p : ProcessList().running())
        if (p.pid == pid)
            return p.name == name;
    return false;
}

TEST(ProcessList, FindsOwnProcessByExactExecutableName)
{
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
    EXPECT_TRUE(listed(sleeper.processId(), "sleep"));
    // This test program itself is listed under its own name.
    EXPECT_GE(ProcessList().count(OwnProgramName()), 1);
    // Part of a name is not the name.
    EXPECT_FALSE(listed(sleeper.processId(), "slee"));
    EXPECT_TRUE(ProcessList().end(sleeper.processId(), 2000));
    sleeper.waitForFinished(2000);
}

TEST(ProcessList, EndForcesAProcessThatIgnoresTheRequest)
{
    QProcess stubborn;
    stubborn.start("sh", {"-c", "trap '' TERM; exec sleep 30"});
    ASSERT_TRUE(stubborn.waitForStarted());
    // Once the shell has replaced itself with sleep, TERM is ignored.
    QDeadlineTimer deadline(20000);
    while (!listed(stubborn.processId(), "sleep") && !deadline.hasExpired())
        QThread::msleep(5);
    ASSERT_TRUE(listed(stubborn.processId(), "sleep"));
    EXPECT_TRUE(ProcessList().end(stubborn.processId(), 300));
    EXPECT_TRUE(stubborn.waitForFinished(2000));
    EXPECT_EQ(stubborn.exitStatus(), QProcess::CrashExit);
}

TEST(ProcessList, ItNeverEndsItself)
{
    EXPECT_FALSE(ProcessList().end(QCoreApplication::applicationPid()));
}

TEST(ProcessList, SecondCopyNeedsTwoProcessesOfTheSameName)
{
    TestApp t;
    RecordingProcessList procs;
    App().processes = &procs;
    struct Case {
        QList<ProcessInfo> running;
        bool second;
    } cases[] = {
        {{{10, "talvidor"}}, false},
        {{{10, "talvidor"}, {11, "talvidor"}}, true},
        {{{10, "talvidor"}, {11, "talvidor-old"}, {12, "TALVIDOR"}}, false},
    };
    for (const auto &c : cases) {
        procs.processes = c.running;
        EXPECT_EQ(IsSecondCopyRunning("talvidor"), c.second);
    }
    EXPECT_FALSE(IsSecondCopyRunning(""));
    App().processes = nullptr;
}
