// The start-up sequence.
#include "shell/ui/startup.h"

#include "shell/updateinfo.h"

#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "members/membersfile.h"
#include "core/clock.h"
#include "platform/http.h"
#include "core/outside.h"
#include "platform/processlist.h"
#include "core/prompter.h"
#include "setup/movementlist.h"
#include "core/appcontext.h"
#include "core/codec.h"
#include "shell/ui/ebustatus.h"
#include "core/errorreport.h"
#include "core/fieldfile.h"
#include "core/inifile.h"
#include "core/safefile.h"
#include "core/scoretables.h"
#include "core/settingsstore.h"
#include "shell/ui/startwindow.h"
#include "core/textutil.h"
#include "shell/ui/updater.h"
#include "core/utilities.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

// The program's version; the revision counts releases of one minor version.
static constexpr int kMajor = 1;
static constexpr int kMinor = 0;
static constexpr int kRevision = 0;

ShellState &Shell()
{
    static ShellState state;
    return state;
}

QList<int> ProgramVersion()
{
    return {kMajor, kMinor, kRevision};
}

static void progress(StartWindow *w, const QString &text)
{
    if (w)
        AddProgressLine(w->lstLog, text);
}

// Fetches a small file whole; 0 when it arrived, else the failure's number.
static int fetchToFile(const QString &url, const QString &path)
{
    auto reply = TheHttp().open(QUrl(url), {}, TheUpdate().queryTimeoutMs);
    if (!reply || !reply->ok())
        return reply ? qMax(1, reply->errorNumber()) : 1;
    if (reply->status() >= 400)
        return reply->status();
    QByteArray all, piece;
    for (;;) {
        auto got = reply->read(20480, TheUpdate().pieceTimeoutMs, piece);
        if (got == HttpReply::Piece::End)
            break;
        if (got != HttpReply::Piece::Data)
            return qMax(1, reply->errorNumber());
        all += piece;
        if (all.size() > 4 * 1024 * 1024)
            return 7;  // far larger than any update note
    }
    return SaveFileSafely(path, all).ok ? 0 : 75;
}

void CheckForNewVersion(StartWindow *w)
{
    auto &files = TheUpdate().UpdateFiles;
    files[0].LocalPath = App().dataPath("version.txt");
    files[0].RemoteURL = UpdateFolder() + "ostwynversion.txt";
    files[0].RemoteModified.clear();
    files[1].LocalPath = UpdateDownloadFolder() + "OstwynUpdate.exe";
    files[1].RemoteURL = UpdateFolder() + "ostwynupdate.exe";

    progress(w, "Checking internet");
    bool connected = InternetConnected();
    Shell().LastInternetCheck = connected ? -1 : 0;
    if (!connected) {
        progress(w, "- not connected");
        return;
    }
    progress(w, "- connected");
    progress(w, "- contacting Talvidor website");
    files[0].RemoteModified = GetLastModified(files[0].RemoteURL);
    if (files[0].RemoteModified.isEmpty()) {
        progress(w, "- can't access Talvidor website at present");
        return;
    }
    int failure = fetchToFile(files[0].RemoteURL, files[0].LocalPath);
    if (failure != 0)
        progress(w, "- can't access Talvidor website at present" + QString::number(failure, 16).toUpper());
    QFileInfo info(files[0].LocalPath);
    if (failure != 0 || !info.isFile() || info.size() <= 1) {
        progress(w, "Update information could not be found");
        return;
    }
    progress(w, "Checking for updates");
    auto bytes = ReadWholeFile(files[0].LocalPath);
    const UpdateInformation update = ReadUpdateInformation(bytes ? *bytes : QByteArray());
    if (!update.found) {
        progress(w, "Update information could not be found");
        return;
    }
    if (CompareVersions(update.version, ProgramVersion()) <= 0) {
        progress(w, "Your version of Ostwyn Teams Talvidor is up-to-date");
        return;
    }
    const QString available = "Version " + update.parts.join(".") + " is available for download";
    progress(w, available);
    if (App().prompter->message(available + "\r\n" + update.notes + "\r\n\r\n" +
                                    "Do you want to download and install the update?",
                                Buttons::YesNo) == Answer::Yes)
        RunProgramUpdate(w);
}

void ReadMembersAtStartup(StartWindow *w)
{
    auto &m = TheMembers();
    m.MembersPath = App().dataPath("Membersh.dat");
    if (!QFileInfo::exists(m.MembersPath)) {
        m.NumMembers = 200;
        m.MembersDate = FormatDate(App().clock->today(), "dd/mm/yyyy");
        m.clear(13, 200);
        SaveMembersFile(m, 200, 13, m.MembersDate);
        progress(w, "Creating members database");
    }
    progress(w, "Reading members database - " + m.MembersPath);
    LoadMembersFile();
}

void Main(const std::function<void()> &setFolders)
{
    // 1. A fresh start window, shown without being modal.
    DiscardStartWindow();
    StartWindow *w = TheStartWindow();
    w->show();
    w->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // 2. No default movements until the tables are filled.
    DefaultMovement() = QStringList();
    for (int i = 0; i <= 52; ++i)
        DefaultMovement() << QString();

    // 3. Version.
    auto &sh = Shell();
    sh.AppVersion = QString::number(kMajor) + "." + QString::number(kMinor);
    sh.AppRevision = "." + QString::number(kRevision).rightJustified(2, '0');
    App().programVersion = sh.AppVersion + sh.AppRevision;
    w->lblVer->setText("Version " + sh.AppVersion + sh.AppRevision);
    w->centreLabels();

    // 4. A second copy is asked about before any folder or setting is touched.
    if (IsSecondCopyRunning(OwnProgramName())) {
        if (App().prompter->message(
                "Talvidor is already running.\r\nAre you really sure you want to run more than one copy of the program?",
                Buttons::YesNo) == Answer::No)
            App().outside->exitNow(0);
    }

    // 5-6. The folders, and this data folder's settings.
    if (setFolders)
        setFolders();
    ChooseSettingsTree();
    // 8-9. The club's name and the members file's path.
    Options().ClubName = GetSetting(AppName(), "Club", "Name", "");
    TheMembers().MembersPath = App().dataPath("Membersh.dat");

    // 11-12. The first section and the pairs method.
    if (SessionState *s = App().session) {
        s->CurSection = 1;
        s->NumSections = 1;
        s->ScoreMethod = QStringLiteral("Pairs");
        SetMethodPrecision(*s);
        s->CheckVul = -1;
    }

    // 13. Every club option.
    ScrambleStoredPasswords();
    ReadSettings();
    // The suspicious-score checks are read from the session by the traveller
    // and the session calculation.
    if (SessionState *s = App().session)
        s->SuspicOpt = {Options().SuspicOpt[0], Options().SuspicOpt[1]};
    Options().ClubName = GetSetting(AppName(), "Club", "Name", "");

    // 14. The day's log.
    if (Options().AutoLogFile == -1)
        OpenDailyLog("Ostwyn Teams - version " + sh.AppVersion + sh.AppRevision);

    // 15. The auto-launch box shows the option without storing it again.
    {
        QSignalBlocker block(w->chkAutoLaunch);
        w->chkAutoLaunch->setChecked(Options().AutoLaunch == -1);
    }

    // 16.
    if (SessionState *s = App().session) {
        s->EnterLead = -1;
        s->CalcPrompts = -1;
    }

    // 17-19. Fixed tables, the score tables file, the ini file.
    FillFixedTables();
    ReadScoreTablesFile();
    ReadIniFile();

    // 20. A newer version of the program.
    sh.LastInternetCheck = 1;
    if (Options().AutoUpdate == -1)
        CheckForNewVersion(w);

    // 21. Favourite movements (a missing file leaves them as they were).
    if (QFileInfo::exists(App().dataPath("favours.dat")))
        LoadFavourites();

    // 22. The members file.
    ReadMembersAtStartup(w);

    // 23. The EBU reference files of an affiliated club.
    if (Options().Affiliated == -1)
        RunEbuFileStep([w](const QString &t) { progress(w, t); }, sh.LastInternetCheck == -1);

    // 24-25. Hand over to the main window.
    if (Options().AutoLaunch == -1)
        w->launch();
    else
        w->cmdLaunch->setVisible(true);
}
