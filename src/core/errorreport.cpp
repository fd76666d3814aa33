/*
 * Puts trapped failures before the user, records them in a log file named after the day, and ends
 * the program when the user asks. Reports pass from ReportError through WriteLog into the single
 * DailyLog behind Log(), which OpenDailyLog fills; before that, and after CloseDailyLog, lines are
 * dropped silently. The two functions call each other, as a failed write raises a report of its
 * own. Clock, prompter and outside world come from App() and may be null, so their uses here have
 * fallbacks.
 */
#include "core/errorreport.h"

#include "core/clock.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "core/safefile.h"
#include "core/settingsstore.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

struct DailyLog {
    QString path;
    std::unique_ptr<QFile> stream;
};

DailyLog &Log()
{
    static DailyLog log;
    return log;
}

QDateTime Now()
{
    return App().clock ? App().clock->now() : QDateTime::currentDateTime();
}

[[noreturn]] void EndProgram(int code)
{
    if (App().outside)
        App().outside->exitNow(code);
    Outside().exitNow(code);
}

}  // namespace

namespace {

QString ErrorReportText(const QString &place, int number, const QString &description, int line)
{
    return place + "\r\n" + description + "\r\nError no. " + QString::number(number) + "\r\nLine " +
           QString::number(line);
}

}  // namespace

void LogError(const QString &place, int number, const QString &description, int line)
{
    WriteLog(ErrorReportText(place, number, description, line).replace("\r\n", " - "));
}

void ReportError(const QString &place, int number, const QString &description, int line)
{
    const QString report = ErrorReportText(place, number, description, line);
    // Without a prompter the answer stays Yes, so the failure is logged and the caller carries on.
    Answer a = Answer::Yes;
    if (App().prompter)
        a = App().prompter->message(report + "\r\nDo you wish to try to continue?", Buttons::YesNo);
    WriteLog(QString(report).replace("\r\n", " - "));
    if (a == Answer::No) {
        WriteLog("END");
        EndProgram(1);
    }
}

void WriteLog(const QString &text)
{
    DailyLog &log = Log();
    if (Options().AutoLogFile != -1 || !log.stream)
        return;
    const QByteArray line = EncodeText(TimeText(Now().time()) + " " + text + "\r\n");
    // Each line is flushed at once because the process may end through exitNow, which closes
    // nothing; a short write counts as a failure too.
    if (log.stream->write(line) == line.size() && log.stream->flush())
        return;
    // Logging goes off before the failure is reported, so the report's own
    // log line cannot fail again and report itself in a loop.
    Options().AutoLogFile = 0;
    log.stream.reset();
    // Logging is off by now, so answering No here ends the program without an "END" line.
    ReportError(QStringLiteral("ModTalvidor"), 57, QStringLiteral("Device I/O error"), __LINE__);
}

bool MakeFolder(const QString &pathIn)
{
    QString path = pathIn;
    // A trailing separator has to go: for "RES2024/" QFileInfo would take RES2024 itself as the
    // parent, and the check below would fail for a folder yet to be made. A lone "/" is kept.
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    if (path.isEmpty() || QFileInfo(path).isDir())
        return true;
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        ReportError(QStringLiteral("modStartUp"), 76, QStringLiteral("Path not found"), __LINE__);
        return false;
    }
    if (!QDir().mkdir(path)) {
        ReportError(QStringLiteral("modStartUp"), 75, QStringLiteral("Path/File access error"), __LINE__);
        return false;
    }
    return true;
}

void OpenDailyLog(const QString &text)
{
    // Only ever asked for with "Create log file" on; off, no file is touched.
    if (Options().AutoLogFile != -1)
        return;
    DailyLog &log = Log();
    // The day is fixed here, so a run that passes midnight keeps adding to the file it opened.
    const QDate today = Now().date();
    const QString folder = App().resFolder + FormatDate(today, "yyyy") + "/";
    // The result is not looked at: if the folder is still missing, the open below fails and
    // switches logging off.
    MakeFolder(folder);
    log.path = folder + FormatDate(today, "yyyy-mm-dd") + ".log";
    log.stream.reset();
    auto f = std::make_unique<QFile>(log.path);
    // The log may name players with their numbers (the terminals' readings):
    // made the owner's alone, and kept so when a day's log is opened again.
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnlyPermissions)) {
        // Logging stays off for this run; the stored option is unchanged.
        Options().AutoLogFile = 0;
        return;
    }
    // open() applies its permissions only to a file it creates; this takes group and other access
    // off one that already existed.
    f->setPermissions(f->permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    log.stream = std::move(f);
    WriteLog(text);
}

void CloseDailyLog()
{
    Log().stream.reset();
    Log().path.clear();
}

bool DailyLogOpen() { return Log().stream != nullptr; }
QString LogPath() { return Log().path; }

void ExitProgram()
{
    if (Options().AutoShutDown == -1) {
        const QString text = QStringLiteral(
            "Do you wish to shut down the computer?\nClick Yes to shut down\nClick No to do other work\n"
            "Click Cancel to continue with Talvidor\n\n(Switch this message off from the Options page)");
        // Enter alone must not power the machine off.
        Answer a = App().prompter ? App().prompter->message(text, Buttons::YesNoCancelDefaultNo, Icon::Question)
                                  : Answer::Cancel;
        if (a == Answer::Cancel)
            return;
        if (a == Answer::Yes) {
            bool started = App().outside && App().outside->shutDown();
            // The program ends whichever answer this report gets: No ends it inside ReportError
            // with code 1, Yes falls through to code 0 below.
            if (!started)
                ReportError(QStringLiteral("ModTalvidor"), 53, QStringLiteral("File not found"), __LINE__);
        }
        WriteLog("END");
        EndProgram(0);
    }
    Answer a = App().prompter ? App().prompter->message(QStringLiteral("Confirm that you wish to exit Talvidor"),
                                                        Buttons::YesNo)
                              : Answer::No;
    if (a != Answer::Yes)
        return;
    WriteLog("END");
    EndProgram(0);
}
