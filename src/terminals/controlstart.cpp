/*
 * Puts together the control software's command line and starts it, and rewrites round data in the
 * session's terminals database. For a start, TerminalsDatabasePath gives the database path,
 * ControlSwitches the switches, ControlArguments joins the two and LaunchControlSoftware hands the
 * text to the program at Options().BMProExe; ResumeControlSoftware is the short way through the
 * last two. UpdateRoundData starts nothing: it works directly on the database at BwsPath, for the
 * current section only, steered by BMUpdateFromRound and BMUpdate in the session state.
 */
#include "terminals/controlstart.h"

#include "core/appcontext.h"
#include "core/errorreport.h"
#include "core/outside.h"
#include "core/prompter.h"
#include "core/settingsstore.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/controlsoftware.h"
#include "terminals/terminalsdb.h"
#include "terminals/terminalstate.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlRecord>

// A new database with hand records for "1,3", started minimised and with both kinds of server,
// gives "/m /s /r /h:[1,3] /pi". On a restart the same options give "/m /r /pi", since "/s" and
// "/h" belong to a new database.
QString ControlSwitches(const TerminalState &t, bool restart)
{
    QString sw;
    if (!restart && t.NewBwsFile != 0) {
        sw = QStringLiteral("/s /r");
        if (!t.BMOptions.HandRecordSections.isEmpty())
            sw += " /h:[" + t.BMOptions.HandRecordSections + "]";
    } else {
        sw = QStringLiteral("/r");
    }
    if (t.BMOptions.StartMinimized != 0)
        sw = "/m " + sw;
    if (t.BMUseBoth != 0)
        sw += QStringLiteral(" /pi");
    return sw;
}

QString ControlArguments(const QString &bwsPath, const QString &switches, int bridgemateType)
{
    // Only type 1 has its path quoted. The text begins with a space, so type 1 with "/r" gives '
    // /f:["P"] /r' for a path P.
    const QString q = bridgemateType == 1 ? QStringLiteral("\"") : QString();
    return " /f:[" + q + bwsPath + q + "] " + switches;
}

// BMPlayerDBLocation must stay the folder that PlayerDatabasePath uses, or the control software
// would look for members' names somewhere other than where they are written.
void WriteControlSettings()
{
    const QString section = QStringLiteral("Settings");
    // The four in one write of the control software's settings file: a
    // failure is told once, and the control software starts all the same.
    const QList<SettingValue> values{
        {section, QStringLiteral("ExternalUpdateReport"), QStringLiteral("no")},
        {section, QStringLiteral("OverrideDbSettings"), QStringLiteral("no")},
        {section, QStringLiteral("AnalyseNewHandrecord"), QStringLiteral("yes")},
        {section, QStringLiteral("BMPlayerDBLocation"), QDir::toNativeSeparators(SystemDriveRoot() + "/Bridgemate")},
    };
    SaveSettings(values, QStringLiteral("frmUseBridgemate"), __LINE__, RfcmAppName);
}

bool LaunchControlSoftware(const QString &arguments)
{
    // The switches travel as one list element, spaces included, and are not split into separate
    // arguments; the settings folder follows as two elements of its own.
    QStringList args{arguments};
    // The control software reads its settings where this program keeps its own.
    if (App().settings)
        args << QStringLiteral("--settings") << App().settings->folder();
    Outside fallback;
    Outside *out = App().outside ? App().outside : &fallback;
    if (!out->startProgram(Options().BMProExe, args)) {
        ReportError(QStringLiteral("frmUseBridgemate"), 53, "File not found: " + Options().BMProExe, 4);
        return false;
    }
    return true;
}

QString TerminalsDatabasePath(SessionState &s)
{
    const int current = s.CurSection;
    // The file name is built for the current section, so section 1 is made current for a moment.
    // The path must be copied before the second build, which overwrites the stem and extension
    // with those of the caller's section.
    s.CurSection = 1;
    BuildResultsFileName(s);
    const QString path = s.SessFileStem + s.SessFileExt + ".bws";
    s.CurSection = current;
    BuildResultsFileName(s);
    return path;
}

bool ResumeControlSoftware(const QString &bwsPath)
{
    if (!QFileInfo(Options().BMProExe).isFile())
        return false;
    LaunchControlSoftware(ControlArguments(bwsPath, QStringLiteral("/r"), Options().BridgemateType));
    // True says that a program file was there. A start that fails is reported by
    // LaunchControlSoftware and does not change this result.
    return true;
}

// A database that cannot be opened or read ends the work before anything is written, and BMUpdate
// stays set. Once the transaction has begun, a failed update is reported and the remaining rows
// are still handled and committed.
void UpdateRoundData(SessionState &s, const TerminalState &t)
{
    const QString place = QStringLiteral("ModTalvidor");
    TerminalsDb db;
    if (!db.open(t.BwsPath)) {
        ReportError(place, db.lastError().number, db.lastError().description, 1);
        return;
    }
    DbRows rows;
    if (!db.select(QStringLiteral("SELECT Section, Round, \"Table\" FROM RoundData WHERE Section = ? AND Round >= ?"),
                   rows, {s.CurSection, s.BMUpdateFromRound})) {
        ReportError(place, db.lastError().number, db.lastError().description, 2);
        return;
    }
    db.begin();
    for (const QSqlRecord &row : rows) {
        const int r = row.value(1).toInt();
        const int tb = row.value(2).toInt();
        // Rows for tables or rounds that the movement does not have are left as they are.
        if (!s.Movement.inRange(tb, r, 2))
            continue;
        int n = s.Movement(tb, r, 1);
        int e = s.Movement(tb, r, 2);
        // With two winners the program numbers the East-West pairs on from the tables: with 7
        // tables, pair 3 is 10 here. The phantom and withdrawn pairs are compared by that number,
        // while the database receives the plain 3.
        const int eProgram = s.Winners == 2 ? s.NumTables + e : e;
        if (s.Phantom > 0 && n == s.Phantom)
            n = 0;
        if (s.Phantom > 0 && eProgram == s.Phantom)
            e = 0;
        // A round not played, or a pair withdrawn in the second session, empties the whole table:
        // both pairs are written as 0. A phantom blanks only its own side.
        bool empty = s.RoundNotPlayed.inRange(r) && s.RoundNotPlayed(r) != 0;
        if (s.CurSession == 2) {
            const auto withdrawn = [&](int p) { return s.Sess2Withdrawn.inRange(p) && s.Sess2Withdrawn(p) == 1; };
            // The North-South pair is taken from the movement again because n may already have
            // been set to 0 for the phantom.
            empty = empty || withdrawn(s.Movement(tb, r, 1)) || withdrawn(eProgram);
        }
        const int set = s.Movement(tb, r, 0);
        // A round may have its own number of boards, but the sets are still spaced by
        // BoardsPerRound. With 3 boards a round, set 4 is boards 10 to 12; if that round plays
        // only 2, it is 10 to 11.
        const int played = s.RoundBoards.inRange(r) && s.RoundBoards(r) > 0 ? s.RoundBoards(r) : s.BoardsPerRound;
        if (!db.exec(QStringLiteral("UPDATE RoundData SET NSPair = ?, EWPair = ?, LowBoard = ?, HighBoard = ? "
                                    "WHERE Section = ? AND Round = ? AND \"Table\" = ?"),
                     {empty ? 0 : n, empty ? 0 : e, (set - 1) * s.BoardsPerRound + 1,
                      (set - 1) * s.BoardsPerRound + played, s.CurSection, r, tb}))
            ReportError(place, db.lastError().number, db.lastError().description, 2);
    }
    if (!db.exec(QStringLiteral("UPDATE Tables SET UpdateFromRound = ? WHERE Section = ?"),
                 {s.BMUpdateFromRound, s.CurSection}))
        ReportError(place, db.lastError().number, db.lastError().description, 3);
    // The missing pair is recorded only for a one-winner movement; otherwise 0 is written.
    if (!db.exec(QStringLiteral("UPDATE Section SET MissingPair = ? WHERE ID = ?"),
                 {s.Winners == 1 ? s.Phantom : 0, s.CurSection}))
        ReportError(place, db.lastError().number, db.lastError().description, 4);
    db.commit();
    if (App().prompter)
        App().prompter->message("The " + Options().TerminalName + "s have been updated from round "
                                + QString::number(s.BMUpdateFromRound));
    s.BMUpdate = 0;
}
