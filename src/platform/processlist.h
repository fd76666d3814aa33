// The programs running on this computer: found through /proc by the exact
// base name of their executable, for this user's own processes only. Ending
// one asks it to stop (SIGTERM) and forces it (SIGKILL) after a grace period.
#pragma once

#include <QList>
#include <QString>

struct ProcessInfo {
    qint64 pid = 0;
    QString name;  // base name of the executable file
};

class ProcessList {
public:
    explicit ProcessList(QString procRoot = QStringLiteral("/proc")) : root_(std::move(procRoot)) {}
    virtual ~ProcessList() = default;

    // This user's running processes.
    virtual QList<ProcessInfo> running() const;
    // Ends one process; true when it is gone.
    virtual bool end(qint64 pid, int graceMs = 3000);

    // How many of this user's processes run the executable of that base name.
    int count(const QString &name) const;
    // Ends every process of that base name; true when all are gone.
    bool endAll(const QString &name, int graceMs = 3000);

private:
    QString root_;
};

// The service in force: App().processes, or the real /proc.
ProcessList &TheProcessList();

// The base name of this program's own executable file.
QString OwnProgramName();

// True when a second copy of the named program runs beside this one (the
// running copy itself is the first match). Failures are reported with the
// place word "ProgramRunning" and give false.
bool IsSecondCopyRunning(const QString &name);

// A stand-in with a list of processes the test sets; records what was ended.
class RecordingProcessList : public ProcessList {
public:
    QList<ProcessInfo> running() const override { return processes; }
    bool end(qint64 pid, int) override
    {
        ended << pid;
        processes.removeIf([pid](const ProcessInfo &p) { return p.pid == pid; });
        return true;
    }
    QList<ProcessInfo> processes;
    QList<qint64> ended;
};
