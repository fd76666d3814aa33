/*
 * Runs a test or a program in a process of its own in which writes past a given file size fail.
 * RunInLimitedChild starts the test executable again for the current test, marked by an
 * environment variable; the child finds the mark and goes on to the test body, where FileSizeLimit
 * may then be used. RunProgramWithFileSizeLimit needs no mark, as it limits the started program
 * itself.
 */
#include "filesizelimit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const char kChildVariable[] = "TALVIDOR_FILE_SIZE_LIMIT_CHILD";

// Generous: a sanitizer build of a window test may take long to start; this
// only stops a child that hangs.
const int kChildDeadlineMs = 10 * 60 * 1000;

}  // namespace

bool InLimitedChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

bool RunInLimitedChild()
{
    // Without this the child would start a child of its own, and so on without end.
    if (InLimitedChild())
        return false;
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(info->test_suite_name()) + '.' + QString::fromUtf8(info->name());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    // An inherited report setting would make the child write its report over the parent's.
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + name});
    const bool finished = child.waitForFinished(kChildDeadlineMs);
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(finished) << "the child running " << name.toStdString() << " did not end:\n" << output.toStdString();
    if (!finished) {
        child.kill();
        child.waitForFinished();
        return true;
    }
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matched nothing would pass as well: the child must have run this one test.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    return true;
}

FileSizeLimit::FileSizeLimit(off_t bytes)
{
    if (!InLimitedChild()) {
        ADD_FAILURE() << "a file-size limit is set only in a child started by RunInLimitedChild";
        return;
    }
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    before_ = limit.rlim_cur;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
    // without privileges.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    EXPECT_TRUE(set_) << "setrlimit(RLIMIT_FSIZE) failed";
}

FileSizeLimit::~FileSizeLimit()
{
    if (!set_)
        return;
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(before_);
    setrlimit(RLIMIT_FSIZE, &limit);
    // Last, so that no write meets the low limit while the signal would end the process.
    std::signal(SIGXFSZ, SIG_DFL);
}

void LimitFileSizeForGood(off_t bytes)
{
    // An ignored signal and the limit both outlast exec, so they still hold in the program started
    // afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

LimitedRun RunProgramWithFileSizeLimit(const QString &program, const QStringList &args, off_t bytes)
{
    QProcess p;
    p.setChildProcessModifier([bytes] { LimitFileSizeForGood(bytes); });
    p.start(program, args);
    LimitedRun r;
    // A program that could not be started also ends here, with exit code -1 and empty texts.
    if (!p.waitForFinished(kChildDeadlineMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    if (p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
    r.output = QString::fromUtf8(p.readAllStandardOutput());
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}
