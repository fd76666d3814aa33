// Every file the program writes that holds a password (even scrambled) or the
// members' names and numbers, made and written again as the program does:
// each is its owner's alone once made and after every rewrite, also where an
// older version left it readable by all, and so are the companions the
// database engine keeps beside the terminals' files while they are open.
#include "shellfixture.h"

#include "../../members/membersfixture.h"
#include "core/appfolders.h"
#include "core/safefile.h"
#include "ebu/ebudownload.h"
#include "engine/resultsfile.h"
#include "engine/sessionlock.h"
#include "localhttpserver.h"
#include "members/memberscsv.h"
#include "members/membersgrid.h"
#include "members/ngsgrades.h"
#include "members/sessionhandicaps.h"
#include "members/ui/memberswindow.h"
#include "shell/settingsexport.h"
#include "submission/usebio.h"
#include "terminals/playernames.h"
#include "terminals/terminalsdatabase.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalstate.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <functional>
#include <sys/stat.h>

namespace {

// The permission bits of a file; -1 when it is not there.
int PermissionBits(const QString &path)
{
    // Zero-initialised, and read only after stat() has returned 0, so a missing file never yields
    // made-up bits.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask keeps the owner, group and other bits and drops the file type: a regular file with
    // mode 0100600 comes out as 0600.
    return int(st.st_mode & 0777);
}

// Loosens a file to 0644, the state an older version could have left. A missing file makes chmod
// fail, which is reported as a test failure; ASSERT_EQ returns from this helper only, so the
// calling test carries on.
void ReadableByAll(const QString &path)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

// Text for failure messages. The bits are printed in base 8 so that they read like chmod
// arguments, for example "BWmembers.csv 600; ".
QString Modes(const QStringList &files)
{
    QString out;
    for (const QString &f : files)
        out += QFileInfo(f).fileName() + " " + QString::number(PermissionBits(f), 8) + "; ";
    return out;
}

// Asks for exactly 0600, so 0640 fails, and so does a missing file, whose -1 never matches. A
// caller that lists a companion file therefore also checks that it exists.
bool OwnersAlone(const QStringList &files)
{
    for (const QString &f : files)
        if (PermissionBits(f) != 0600)
            return false;
    return true;
}

// The EBU's services are played by a server on 127.0.0.1, reached through
// the real network layer while this lives.
struct RealNetwork {
    // The member initialiser runs before the constructor's body, so the old pointer is kept before
    // App().http is set to null; the destructor puts it back.
    Http *recording = App().http;
    RealNetwork() { App().http = nullptr; }
    ~RealNetwork() { App().http = recording; }
};

class PrivateFiles : public ShellTest {
protected:
    // The base fixture is set up first because app and its data folder are used right after.
    // Members 11, 12 and 13 are then saved and loaded, and 11 and 12 return in the answers of the
    // local server.
    void SetUp() override
    {
        ShellTest::SetUp();
        TheMembers() = MembersTable();
        // Set after the table is replaced, since assigning a fresh MembersTable would overwrite
        // the path.
        TheMembers().MembersPath = app.dataFolder() + "/Membersh.dat";
        SaveAndLoad(MakeTable(3, {{"", "Anne", "Lee", "", "", "", "", "11"},
                                  {"", "Bob", "Ray", "", "", "", "", "12"},
                                  {"", "Cyril", "Fox", "", "", "", "", "13"}}));
        ASSERT_GE(TheMembers().NumMembers, 3);
        Options().AutoLogFile = -1;
        Options().BridgemateType = 0;
        Terminals() = TerminalState{};
    }
    // The members and the terminal state are global, so both are put back to empty here; otherwise
    // paths set by the cases would reach the next test.
    void TearDown() override
    {
        Terminals() = TerminalState{};
        TheMembers() = MembersTable();
        ShellTest::TearDown();
    }
    // A session of one section saved, so that it can be locked.
    void saveSession()
    {
        // The date shows up in the paths the test expects: 14 May 2024 gives files in RES2024
        // whose names start with 0514.
        session.SessionDate = QDate(2024, 5, 14);
        session.CurSection = session.NumSections = session.CurSession = session.NumSessions = 1;
        session.NumSets = session.BoardsPerRound = session.NumBoards = session.TravRows = 1;
        session.NumTables = session.NumRounds = 1;
        session.NumPairs = 2;
        session.Winners = 1;
        session.ScoreMethod = QStringLiteral("Pairs");
        session.DimSessionArrays();
        BuildResultsFileName(session);
        SaveResultsFile(session);
        // -1 is the value that means saved. The ASSERT leaves only this method when it fails, so a
        // caller still goes on to its next step.
        ASSERT_EQ(session.SaveOK, -1);
    }
    // Sets the request, password and end date anew on each call, so that it serves both for the
    // first lock and for locking again. The password is padded with spaces to ten characters, and
    // the date is written day first.
    void lock()
    {
        session.NumSections = session.CurSection = 1;
        session.LockPending = session.PasswordLock = 1;
        session.LockPassword = QStringLiteral("Tiger     ");
        session.LockUntil = QStringLiteral("21/05/2024");
        EXPECT_TRUE(LockSession(session));
    }
    // The path goes into the global state before the build, which is handed that same state. It
    // stays set afterwards, until another call or TearDown changes it.
    void buildNames(const QString &names)
    {
        Terminals().TerminalDbPath = names;
        EXPECT_TRUE(BuildNamesDatabase(session, Terminals(), {}));
    }
};

}  // namespace

// Runs a table of cases through one cycle: make the file, check it, write it again, loosen it to
// 0644, write it again and check once more. The order of the cases matters, because later ones use
// what earlier ones left: the BridgePad case builds from the names database made before it, and
// the names cases use the session saved for the lock.
TEST_F(PrivateFiles, EveryFileHoldingAPasswordOrMembersIsTheOwnersAlone)
{
    LocalHttpServer server;
    const QString data = app.dataFolder();
    QDir().mkpath(data + "/BridgeWebs");
    QDir().mkpath(data + "/RES2024");
    // The players' names database of a data folder seeded from the program's.
    const QString club = data + "/club";
    const QString seeded = club + "/Bridgemate/BMPlayerDB.mdb";
    const QString names = data + "/names/BMPlayerDB.mdb";
    const QString bws = data + "/RES2024/0514S1TMx.bws";
    // The BridgePad control software's data folder.
    const QString pad = data + "/BridgePad";
    QDir().mkpath(pad + "/data");
    // Lives outside the table because the BridgeWebs lambdas capture it by reference; they pass
    // the result of the assignment, which is this string itself and not a temporary.
    QString csv;
    // Points the program's EBU host at the local server, so the NGS query finds the answer served
    // below. The members file is fetched by a full address instead.
    store->write("P2P", "EBUHost", server.base());
    {
        LocalHttpServer::Answer a;
        a.body = "<?xml version=\"1.0\"?><root><response><status>ok</status><Member><ebu>11</ebu>"
                 "<surname>Lee</surname><forenames>Anne</forenames><grade>48</grade></Member>"
                 "</response></root>";
        // The club number and password must match those given to RunNgsClubQuery below, or the
        // query asks for a path that has no answer.
        server.serve(NgsClubPath("1234", "pw"), a);
        LocalHttpServer::Answer members;
        members.body = "11,Lee,Anne,1,0\r\n12,Ray,Bob,1,0\r\n";
        server.serve("/mpsysfiles/members.txt", members);
    }
    // The network object is declared first and so destroyed last: the real layer stays in use for
    // the whole query, and the fixture's own is back once the lambda returns.
    const auto ngsReport = [&] {
        RealNetwork network;
        MembersGrid grid;
        grid.setRowCount(TheMembers().NumMembers);
        grid.fill(TheMembers());
        NgsClubIo io;
        EXPECT_TRUE(RunNgsClubQuery(grid, "1234", "pw", data + "/QV3.txt", 0, 1, io).reportWritten);
    };
    const auto ebuMembers = [&] {
        RealNetwork network;
        EXPECT_EQ(FetchReferenceFile(server.base() + "/mpsysfiles/members.txt", data + "/ebumembers.txt", {}), 0u);
    };
    // Triggers a menu action on a fresh window. The file chooser is replaced so that no dialog
    // opens, and both answers are queued before the trigger because the questions come while the
    // action runs.
    const auto membersWindow = [&](const char *action, const QString &saveAs = {}) {
        MembersWindow w;
        w.chooseSaveFile = [saveAs](QWidget *, const QString &) { return saveAs; };
        app.prompter.answer(Answer::Yes);  // see the handicaps
        app.prompter.answer(Answer::No);   // do not update the members
        w.findChild<QAction *>(action)->trigger();
        app.prompter.clear();
    };

    // files[0] is the main file, which must exist after make. make runs once and rewrite twice, so
    // rewrite must work on what make, or rewrite itself, left behind. The lambdas capture locals
    // by reference, so those must outlive the table.
    struct PrivateFile {
        const char *what;
        QStringList files;
        std::function<void()> make, rewrite;
        bool database = false;  // its companions are kept while it is open
    } cases[] = {
        {"the settings file (passwords)",
         {store->fileName(store->appName())},
         [&] { store->write("Club", "BMPassword", "||*||x"); },
         [&] { store->write("Club", "BMPassword", "||*||y"); }},
        {"the settings export (passwords)", {SettingsExportPath()},
         [&] { EXPECT_EQ(ExportOptions(), "ok"); }, [&] { EXPECT_EQ(ExportOptions(), "ok"); }},
        {"the members file", {TheMembers().MembersPath},
         [&] { EXPECT_TRUE(SaveMembersFile(TheMembers(), TheMembers().NumMembers, 13, "15/12/2024")); },
         [&] { EXPECT_TRUE(SaveMembersFile(TheMembers(), TheMembers().NumMembers, 13, "16/12/2024")); }},
        {"the members list for BridgeWebs", {data + "/BridgeWebs/BWmembers.csv"},
         [&] { EXPECT_TRUE(WriteBridgeWebsList(csv = "1,Anne,Lee", data + "/BridgeWebs/BWmembers.csv")); },
         [&] { EXPECT_TRUE(WriteBridgeWebsList(csv = "2,Bob,Ray", data + "/BridgeWebs/BWmembers.csv")); }},
        {"the session's lock (its password)", {data + "/RES2024/0514S1enc.TMx"},
         [&] {
             saveSession();
             lock();
         },
         [&] { lock(); }},
        {"the handicaps the session was scored with", {data + "/RES2024/0514S1TMx.han"},
         [&] {
             saveSession();
             session.PlayerNames(1, 0) = Value(11);
             session.PlayerNames(1, 1) = Value(QStringLiteral("Anne Lee"));
             session.PlayerHandicap(1) = Value(2.5);
             EXPECT_TRUE(SaveSessionHandicaps(session));
         },
         [&] {
             // Changes the handicap from 2.5 to 3, so that the second save has different contents
             // to write.
             session.PlayerHandicap(1) = Value(3);
             EXPECT_TRUE(SaveSessionHandicaps(session));
         }},
        {"the players' names database seeded into a new data folder", {seeded},
         [&] { EXPECT_TRUE(SeedDataFolder(club, TALVIDOR_BIN_DIR)); }, [&] { buildNames(seeded); }, true},
        {"the players' names database made", {names},
         [&] {
             QString why;
             EXPECT_TRUE(CreatePlayerDatabase(names, &why)) << why.toStdString();
         },
         [&] { buildNames(names); }, true},
        {"the session's terminals database", {bws},
         [&] {
             QString why;
             EXPECT_TRUE(CreateTerminalsDatabase(bws, &why)) << why.toStdString();
         },
         [&] {
             // This path is not set by making the database, so it has to be given before the names
             // are checked against it.
             Terminals().BwsPath = bws;
             EXPECT_TRUE(CheckUpdatedNames(session, Terminals()).ok);
         },
         true},
        {"the BridgePad names list", {pad + "/data/dbase.csv"},
         [&] {
             // Switches from type 0, set in SetUp, to type 1, and places the program in the pad
             // folder, whose data subfolder is where the list is expected. The rewrite relies on
             // these settings still being in force.
             Options().BridgemateType = 1;
             Options().BMProExe = pad + "/bpc.exe";
             Terminals().BwsPath = bws;
             buildNames(names);
         },
         [&] { buildNames(names); }},
        {"the handicap list", {data + "/Handicaps/list.csv"},
         [&] { membersWindow("mnuHandiSave", data + "/Handicaps/list.csv"); },
         [&] { membersWindow("mnuHandiSave", data + "/Handicaps/list.csv"); }},
        {"the handicaps report", {data + "/QVh1.txt"}, [&] { membersWindow("mnuHandiNGS"); },
         [&] { membersWindow("mnuHandiNGS"); }},
        {"the NGS grades report", {data + "/QV3.txt"}, ngsReport, ngsReport},
        {"the EBU members file", {data + "/ebumembers.txt"},
         ebuMembers, ebuMembers},
        {"the submission file (players' EBU numbers)", {data + "/UMS/event.xml"},
         [&] {
             QDir().mkpath(data + "/UMS");
             EXPECT_TRUE(SaveUsebioFile(UsebioDocument(), data + "/UMS/event.xml"));
         },
         [&] { EXPECT_TRUE(SaveUsebioFile(UsebioDocument(), data + "/UMS/event.xml")); }},
        {"the day's log (the terminals' readings)", {data + "/RES2024/2024-05-14.log"},
         [&] {
             // The clock decides the log's name, here 2024-05-14.log. The rewrite leaves the clock
             // alone and so opens the same day's file.
             app.clock.set(QDateTime(QDate(2024, 5, 14), QTime(19, 0)));
             OpenDailyLog("Section 1 - Table 1N - Number 11 - Anne Lee");
             CloseDailyLog();
         },
         [&] {
             OpenDailyLog("Section 1 - Table 1N - Number 12 - Bob Ray");
             CloseDailyLog();
         }},
    };

    for (PrivateFile &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // An ASSERT, so a file that was not made ends the whole test; the permission checks are
        // EXPECTs and let the remaining cases run.
        ASSERT_TRUE(QFile::exists(c.files[0])) << "not made";
        EXPECT_TRUE(OwnersAlone(c.files)) << "once made: " << Modes(c.files).toStdString();
        // The database engine's companions, while it is open.
        TerminalsDb reader;
        // A copy that gains the companions for a database, so the checks after each rewrite cover
        // them too.
        QStringList files = c.files;
        if (c.database) {
            ASSERT_TRUE(reader.open(c.files[0]));
            DbRows rows;
            // SQLite touches the file only when a statement runs, so a real read is needed before
            // the -wal and -shm files can be expected. sqlite_master is present in any SQLite
            // database, whatever its tables.
            ASSERT_TRUE(reader.select("SELECT count(*) FROM sqlite_master", rows));
            files << c.files[0] + "-wal" << c.files[0] + "-shm";
            EXPECT_TRUE(OwnersAlone(files)) << "while open: " << Modes(files).toStdString();
        }
        // Written again, also where an older version left them readable by all.
        c.rewrite();
        EXPECT_TRUE(OwnersAlone(files)) << "rewritten: " << Modes(files).toStdString();
        // The companions are loosened along with the main file while the reader still has them
        // open.
        for (const QString &f : files)
            ReadableByAll(f);
        c.rewrite();
        EXPECT_TRUE(OwnersAlone(files)) << "rewritten over an older version's: " << Modes(files).toStdString();
        // Closed only after the last check: SQLite normally removes the -wal and -shm files with
        // the last connection, and a missing file would count as a wrong mode.
        reader.close();
        EXPECT_FALSE(app.prompter.texts().join("|").contains("Error no.")) << app.prompter.texts().join("|").toStdString();
        // Emptied for each case, so that a message is not blamed on the next one.
        app.prompter.clear();
    }
}
