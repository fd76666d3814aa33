// The terminals' control software: finding, watching and ending it.
#include "terminals/controlsoftware.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "platform/processlist.h"
#include "terminals/terminalstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace {

// The stand-in control program shipped with this one (tools/bmpro-standin).
const QString ShippedControlProgram = QStringLiteral("bmpro-standin");

// With no prompter set the answer is Yes, so an unattended run goes ahead: CloseBMPro ends the
// copies it finds, and FindControlSoftware goes on to its locate step.
Answer ask(const QString &text, Buttons buttons)
{
    return App().prompter ? App().prompter->message(text, buttons) : Answer::Yes;
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

QString ControlProgramName(const QString &exePath)
{
    if (!fileExists(exePath))
        return {};
    // The process list is matched on the executable's own file name, so a link called "bm" that
    // points to "BMPro.exe" has to give "BMPro.exe". An empty canonical path falls back to the
    // path as given.
    const QString real = QFileInfo(exePath).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? exePath : real).fileName();
}

bool ProgramRunning(const QString &name)
{
    if (name.isEmpty())
        return false;
    try {
        return TheProcessList().count(name) > 0;
    } catch (const std::exception &e) {
        // A process list that cannot be read is reported and then counts as not running.
        ReportError(QStringLiteral("ProgramRunning"), 5, QString::fromLocal8Bit(e.what()), 1);
    }
    return false;
}

bool IsBMProRunning()
{
    return ProgramRunning(ControlProgramName(Options().BMProExe));
}

bool CloseBMPro(const QString &question)
{
    const QString name = ControlProgramName(Options().BMProExe);
    if (name.isEmpty())
        return true;
    bool asked = false;
    bool all = true;
    try {
        // This program's own process is passed over, even when its executable has the name looked
        // for.
        const qint64 me = qint64(getpid());
        for (const ProcessInfo &p : TheProcessList().running()) {
            if (p.name != name || p.pid == me)
                continue;
            // The question waits for the first matching copy, so nothing is asked when none runs,
            // and one Yes covers the copies after it.
            if (!asked) {
                asked = true;
                if (ask(question, Buttons::YesNo) == Answer::No)
                    return false;
            }
            // The call stands to the left of && so that each further copy is still ended after one
            // has failed; the other way round, the first failure would skip the rest.
            all = TheProcessList().end(p.pid) && all;
        }
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("BMProRun"), 5, QString::fromLocal8Bit(e.what()), 2);
        return false;
    }
    if (!all)
        ask("The " + Options().TerminalName + " Control Software could not be closed." + "\r\n" +
                "Please close it before continuing.",
            Buttons::OK);
    return all;
}

bool FindControlSoftware(const std::function<bool()> &locate)
{
    // A successful locate does not end the search. The loop goes round and tests
    // Options().BMProExe again, so a choice that names no file brings the question back. Only No,
    // a cancelled locate or a missing locate function gives false.
    for (;;) {
        if (fileExists(Options().BMProExe))
            return true;
        // The usual install places, and the control program shipped with this one.
        QStringList tries{QStringLiteral("C:\\Program Files\\Bridgemate Pro\\BMPro.exe"),
                          QStringLiteral("C:\\Program Files (x86)\\Bridgemate Pro\\BMPro.exe")};
        if (!App().programFolder.isEmpty())
            tries << QDir(App().programFolder).filePath(ShippedControlProgram);
        for (const QString &path : tries) {
            if (fileExists(path)) {
                Options().BMProExe = path;  // not saved here: the options dialog saves it
                return true;
            }
        }
        if (ask("Cannot find the " + Options().TerminalName + " Control software" + "\r\n" +
                    "Do you wish to locate it now?",
                Buttons::YesNo) == Answer::No)
            return false;
        if (!locate || !locate())
            return false;
    }
}

QString SystemDriveRoot()
{
    const QString drive = qEnvironmentVariable("SystemDrive");
    // A SystemDrive of "C:" makes the names database "C:/Bridgemate/BMPlayerDB.mdb".
    return drive.isEmpty() ? App().appFolder : drive;
}

QString PlayerDatabasePath()
{
    return SystemDriveRoot() + "/Bridgemate/BMPlayerDB.mdb";
}

bool CheckPlayerDatabase()
{
    // The path is kept even when the file turns out to be missing, because BuildNamesDatabase
    // opens TerminalDbPath as it stands.
    Terminals().TerminalDbPath = PlayerDatabasePath();
    if (QFileInfo(Terminals().TerminalDbPath).isFile())
        return true;
    ask(QStringLiteral("The Bridgemate database of members' names is missing.") + "\r\n" +
            "The file should exist as:" + "\r\n" + Terminals().TerminalDbPath,
        Buttons::OK);
    return false;
}
