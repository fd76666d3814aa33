/*
 * Gives each test an application context of its own. The constructor keeps the context it finds in
 * saved_ and installs one that points at temporary folders and at the fixture's scripted and
 * recording members; the destructor puts the old one back. seed() copies shipped files into the
 * data folder, and the process list uses the mark the constructor exports to pick out this run's
 * children.
 */
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

static void copyTree(const QString &from, const QString &to)
{
    QFileInfo fi(from);
    if (fi.isDir()) {
        QDir().mkpath(to);
        for (const auto &e : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries))
            copyTree(e.absoluteFilePath(), to + "/" + e.fileName());
    } else {
        // QFile::copy refuses to overwrite, so seeding the same name twice needs the old copy gone
        // first.
        QFile::remove(to);
        QFile::copy(from, to);
        // The copy takes over the source's permissions; a read-only source would leave a file the
        // test cannot write.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QByteArray TestProcessList::mark()
{
    return "TALVIDOR_TEST_RUN=" + QByteArray::number(qint64(getpid()));
}

QList<ProcessInfo> TestProcessList::running() const
{
    QList<ProcessInfo> out;
    const qint64 me = qint64(getpid());
    for (const ProcessInfo &p : ProcessList::running()) {
        QFile environment(QStringLiteral("/proc/%1/environ").arg(p.pid));
        // This process goes by its pid, since environ shows the environment it started with,
        // without the mark set later.
        if (p.pid == me || (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(mark())))
            out.push_back(p);
    }
    return out;
}

TestApp::TestApp() : saved_(App())
{
    // Set before any program is started, so that every child inherits it.
    const QByteArray mark = TestProcessList::mark();
    qputenv("TALVIDOR_TEST_RUN", mark.mid(mark.indexOf('=') + 1));
    AppContext ctx;
    ctx.programFolder = TALVIDOR_BIN_DIR;
    ctx.appFolder = data_.path();
    ctx.resFolder = data_.path() + "/RES";
    ctx.prompter = &prompter;
    ctx.clock = &clock;
    ctx.outside = &outside;
    ctx.printers = &printers;
    ctx.processes = &processes;
    SetApp(ctx);
    qputenv("TALVIDOR_SETTINGS", settings_.path().toUtf8());
    // Whatever a test sends to the desktop trash goes to a trash of its
    // own, never the user's.
    hadDesktop_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    savedDesktop_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", desktop_.path().toUtf8());
}

TestApp::~TestApp()
{
    if (hadDesktop_)
        qputenv("XDG_DATA_HOME", savedDesktop_);
    else
        qunsetenv("XDG_DATA_HOME");
    SetApp(saved_);
}

void TestApp::seed(const QString &name)
{
    copyTree(QString(TALVIDOR_SHIPPED_DATA) + "/" + name, data_.path() + "/" + name);
}

QString TestApp::testData(const QString &name)
{
    return QString(TALVIDOR_TEST_DATA) + "/" + name;
}
