// The real process list, read from /proc.
#include "platform/processlist.h"

#include "core/appcontext.h"
#include "core/errorreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

QList<ProcessInfo> ProcessList::running() const
{
    QList<ProcessInfo> out;
    const uid_t me = getuid();
    QDir dir(root_);
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString path = root_ + "/" + entry;
        // The owner of the /proc entry tells whose process it is; one that ended since the listing
        // fails here and is skipped.
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != me)
            continue;
        QString target = QFileInfo(path + "/exe").symLinkTarget();
        if (target.isEmpty())
            continue;  // a kernel thread, or a process that has just gone
        // A program whose file was replaced while it ran still counts by its name.
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        out.push_back({pid, QFileInfo(target).fileName()});
    }
    return out;
}

static bool alive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
    // may not be signalled.
    if (::kill(pid_t(pid), 0) != 0)
        return errno == EPERM;
    // A child that has ended but has not been reaped yet no longer runs.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        QByteArray s = stat.readAll();
        // The program name stands in parentheses and may itself contain one, so the last counts:
        // in "7 (a)b) Z 1" it is at index 6 and the state letter at 8.
        int close = s.lastIndexOf(')');
        if (close > 0 && close + 2 < s.size() && s.at(close + 2) == 'Z')
            return false;
    }
    return true;
}

static bool waitGone(qint64 pid, int ms)
{
    QElapsedTimer t;
    t.start();
    // Checked before the clock, so even a wait of 0 ms notices a process that has already gone.
    while (alive(pid)) {
        if (t.elapsed() >= ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

bool ProcessList::end(qint64 pid, int graceMs)
{
    // kill treats 0 and negative numbers as process groups or as every process it may signal, so
    // they must not get through.
    if (pid <= 0 || pid == qint64(getpid()))
        return false;
    // A process that vanished before the signal counts as ended; one that may not be signalled
    // gives false.
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return !alive(pid);
    if (waitGone(pid, graceMs))
        return true;
    ::kill(pid_t(pid), SIGKILL);
    // SIGKILL takes a moment to act too, so with the default grace a call can last about 5
    // seconds.
    return waitGone(pid, 2000);
}

int ProcessList::count(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    int n = 0;
    for (const auto &p : running())
        if (p.name == name)
            ++n;
    return n;
}

bool ProcessList::endAll(const QString &name, int graceMs)
{
    // end stands first in the && below, so one failure does not spare the remaining processes. No
    // match at all gives true.
    bool all = true;
    for (const auto &p : running())
        if (!name.isEmpty() && p.name == name && p.pid != qint64(getpid()))
            all = end(p.pid, graceMs) && all;
    return all;
}

ProcessList &TheProcessList()
{
    static ProcessList real;
    return App().processes ? *App().processes : real;
}

QString OwnProgramName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

bool IsSecondCopyRunning(const QString &name)
{
    try {
        return TheProcessList().count(name) >= 2;
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("ProgramRunning"), 5, QString::fromLocal8Bit(e.what()), 1);
    }
    return false;
}
