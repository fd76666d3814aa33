// bmpro-standin: plays the part of the terminals' control software, which
// does not exist on this platform. It takes the control software's command
// line (/f:[database] /s /r /h:[sections] /m /pi, as one text or split),
// reads its settings from the settings store (application "RFCM"), reads the
// session's tables, logs the tables on, and then plays a scenario file as
// the tables would: results into ReceivedData, player numbers into
// PlayerNumbers, log-ons and log-offs into Tables. It obeys the tables'
// UpdateFromRound marks (997 settings, 998 reset, n round data from round n)
// and ends on SIGTERM, logging the tables off.
//
// The scenario file comes from `--scenario FILE` or the setting
// RFCM/Settings/Scenario; see scenario.h for its format. A log of what it did
// goes to standard output and to "bmpro-standin.log" beside the database.
// On start it reads the players' names database "BMPlayerDB.mdb" in the
// folder of the setting BMPlayerDBLocation, as the control software does.
//
// `bmpro-standin --make-names-database FILE` makes an empty players' names
// database (the one shipped beside the program, seeded into data folders).
#include "scenario.h"

#include "core/safefile.h"
#include "core/settingsstore.h"
#include "terminals/playernames.h"
#include "terminals/terminalsdb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

// The handler does nothing but set this flag, as little else is allowed inside a signal handler.
// The loops in openDatabase and main poll it, so a stop takes effect at their next pass and the
// logging off runs as ordinary code.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

// What the switches asked for. Words that match no switch are kept in unknown for the log and do
// not stop the run.
struct CommandLine {
    QString database;
    bool newSession = false, resume = false, minimised = false, bothServers = false;
    QString handSections;
    QString settingsFolder, scenario;
    QStringList unknown;
};

// The command line as the control software takes it: one text or split.
CommandLine parseCommandLine(const QStringList &args)
{
    CommandLine c;
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // The two-word form takes the next argument as its value. When the option comes last there
        // is no value, so it falls through to rest and ends up among the unknown words.
        if ((a == QLatin1String("--settings") || a == QLatin1String("--scenario")) && i + 1 < args.size()) {
            (a == QLatin1String("--settings") ? c.settingsFolder : c.scenario) = args[++i];
        } else if (a.startsWith(QLatin1String("--settings="))) {
            c.settingsFolder = a.mid(11);
        } else if (a.startsWith(QLatin1String("--scenario="))) {
            c.scenario = a.mid(11);
        } else {
            rest << a;
        }
    }
    // Joining with blanks makes both forms alike: "/f:[/data/Club" and "Pairs.db]" as two
    // arguments become one switch again.
    QString text = rest.join(' ');
    const int f = text.indexOf(QLatin1String("/f:["), 0, Qt::CaseInsensitive);
    if (f >= 0) {
        int i = f + 4;
        int end;
        // In the quoted form the closing quote ends the path, so it may hold "]" followed by a
        // blank. Whatever stands between the quote and the next "]" is skipped. With no closing
        // quote the path runs to the end of the text.
        if (i < text.size() && text.at(i) == '"') {
            const int close = text.indexOf('"', i + 1);
            end = close < 0 ? text.size() : close;
            c.database = text.mid(i + 1, end - i - 1);
            end = text.indexOf(']', end);
            end = end < 0 ? text.size() : end + 1;
        } else {
            // The path ends at the first "]" followed by a blank or the end.
            end = i;
            // In "/f:[/data/a]b.db] /s" the first "]" is followed by "b" and so belongs to the
            // path, which comes out as /data/a]b.db.
            while (end < text.size() && !(text.at(end) == ']' && (end + 1 == text.size() || text.at(end + 1).isSpace())))
                ++end;
            c.database = text.mid(i, end - i);
            // Steps over the "]", but not past the end of the text when the bracket was never
            // closed.
            end = qMin(end + 1, int(text.size()));
        }
        // The switch is cut out before the split below, as a path with blanks would otherwise
        // break into unknown words. The blank put in its place keeps the words on either side
        // apart.
        text = text.left(f) + ' ' + text.mid(end);
    }
    for (const QString &word : text.split(' ', Qt::SkipEmptyParts)) {
        // Lower case is for comparing only; the sections are cut from word, so they keep their
        // case. "/h:[AB]" has 7 characters, and taking 7 - 5 = 2 of them from position 4 leaves
        // "AB".
        const QString w = word.toLower();
        if (w == QLatin1String("/s"))
            c.newSession = true;
        else if (w == QLatin1String("/r"))
            c.resume = true;
        else if (w == QLatin1String("/m"))
            c.minimised = true;
        else if (w == QLatin1String("/pi"))
            c.bothServers = true;
        else if (w.startsWith(QLatin1String("/h:[")) && w.endsWith(']'))
            c.handSections = word.mid(4, word.size() - 5);
        else
            c.unknown << word;
    }
    return c;
}

// Writes each line to standard output and to a file. Lines logged while no file is open are held
// in early_ and written, with their original times, once openBeside succeeds in opening one.
class Log {
public:
    void openBeside(const QString &database)
    {
        // Without a database path or its folder the file stays closed, and logging goes on to
        // standard output alone.
        if (database.isEmpty() || !QFileInfo(database).absoluteDir().exists())
            return;
        file_.setFileName(QFileInfo(database).absoluteDir().filePath(QStringLiteral("bmpro-standin.log")));
        // It may name players with their numbers: the owner's alone, like
        // the program's own day log, also when an older one was open to all.
        if (file_.open(QIODevice::Append | QIODevice::Text, OwnerOnlyPermissions))
            file_.setPermissions(file_.permissions() &
                                 (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        for (const QString &line : early_)
            write(line);
        early_.clear();
    }
    void operator()(const QString &text)
    {
        const QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) + ' ' + text;
        std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
        // Flushed line by line, so that a process reading the output through a pipe sees each step
        // as it happens.
        std::fflush(stdout);
        if (file_.isOpen())
            write(line);
        else
            early_ << line;
    }

private:
    void write(const QString &line)
    {
        file_.write((line + '\n').toUtf8());
        file_.flush();
    }
    QFile file_;
    QStringList early_;
};

// Sections count from 1: 1 gives A, 2 gives B.
QString letter(int section) { return QString(QChar('A' + section - 1)); }

// Texts go in as the tables write them: empty, never Null.
QString text(const QString &t) { return t.isNull() ? QStringLiteral("") : t; }

// Acts for all the tables on one database. openDatabase must succeed first; readSession then fills
// seats_, from which play takes the pair numbers, and countPlayed, when wanted, must run before
// the first play. The log is held by reference and must outlive this object.
class StandIn {
public:
    StandIn(const CommandLine &c, Log &log) : cmd_(c), log_(log) {}

    // Waits as long as it takes for the database to become usable, and returns false only when a
    // stop was requested meanwhile.
    bool openDatabase()
    {
        QElapsedTimer waited;
        waited.start();
        bool told = false;
        while (!stopRequested) {
            if (db_.open(cmd_.database)) {
                DbRows rows;
                // Opening alone does not show that the tables have been created yet, so a query on
                // Tables has to work as well.
                if (db_.select(QStringLiteral("SELECT count(*) FROM \"Tables\""), rows))
                    return true;
            }
            // Said once only; with a try every 200 ms the log would otherwise gain about five
            // lines a second.
            if (!told) {
                log_("Cannot open the database " + cmd_.database + ": " + db_.lastError().description +
                     " - waiting for it");
                told = true;
            }
            // Closed after a failed try, also when only the query failed, so that the next one
            // opens the file afresh.
            db_.close();
            QThread::msleep(200);
        }
        return false;
    }

    void readSession()
    {
        // Each table is read on its own, and one that cannot be read is passed over. Apart from
        // the seatings, what is read here goes only to the log.
        DbRows rows;
        if (db_.selectTable(QStringLiteral("Session"), rows) && !rows.isEmpty())
            log_("Session \"" + rows.first().value("Name").toString() + "\" starting " +
                 rows.first().value("Time").toString());
        if (db_.selectTable(QStringLiteral("Section"), rows))
            for (const QSqlRecord &r : rows)
                log_("Section " + r.value("Letter").toString() + ": " + r.value("Tables").toString() +
                     " tables, missing pair " + r.value("MissingPair").toString() + ", scoring type " +
                     r.value("ScoringType").toString());
        if (db_.selectTable(QStringLiteral("Tables"), rows))
            log_(QStringLiteral("Tables: %1").arg(rows.size()));
        // Section 0 takes in all tables, from round 1 on. Without this play would find no seatings
        // and write pair numbers of 0.
        readRoundData(0, 0, 1);
        readSettings();
        if (db_.select(QStringLiteral("SELECT \"Section\", count(*) FROM \"HandRecord\" GROUP BY \"Section\" "
                                      "ORDER BY \"Section\""),
                       rows))
            for (const QSqlRecord &r : rows)
                log_("Hand records: section " + r.value(0).toString() + ", " + r.value(1).toString() + " boards");
    }

    // The seatings of one table (or all, table 0) from a round on.
    void readRoundData(int section, int table, int fromRound)
    {
        DbRows rows;
        QString sql = QStringLiteral("SELECT * FROM \"RoundData\" WHERE \"Round\" >= ?");
        QVariantList binds{fromRound};
        // The filter depends on section: when it is 0 the table argument is not looked at.
        if (section) {
            sql += QStringLiteral(" AND \"Section\" = ? AND \"Table\" = ?");
            binds << section << table;
        }
        if (!db_.select(sql, rows, binds)) {
            log_("Cannot read RoundData: " + db_.lastError().description);
            return;
        }
        // A row replaces the seating held for the same section, table and round. Rounds before
        // fromRound are not read, so their seatings stay as they were.
        for (const QSqlRecord &r : rows)
            seats_[key(r.value("Section").toInt(), r.value("Table").toInt(), r.value("Round").toInt())] = {
                r.value("NSPair").toInt(), r.value("EWPair").toInt()};
        if (!section)
            log_(QStringLiteral("Round data: %1 rows").arg(rows.size()));
    }

    // The players' names the tables may show, from the control software's own database.
    void readPlayerNames(const QString &folder)
    {
        // No names database is no reason to stop: each failure here is logged and the session goes
        // on without it.
        if (folder.isEmpty()) {
            log_(QStringLiteral("No players' names database: BMPlayerDBLocation is not set"));
            return;
        }
        const QString path = QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("BMPlayerDB.mdb"));
        TerminalsDb names;
        DbRows rows;
        // The count shows that the file really holds the names table, and gives the figure for the
        // log.
        if (!names.open(path) || !names.select(QStringLiteral("SELECT count(*) FROM PlayerNameDatabase"), rows)) {
            log_("Cannot read the players' names database " + path + ": " + names.lastError().description);
            return;
        }
        log_("Player names: " + rows.first().value(0).toString() + " in " + path);
    }

    void readSettings()
    {
        DbRows rows;
        // Only the first row counts. It is read again each time a table is marked 997.
        if (!db_.selectTable(QStringLiteral("Settings"), rows) || rows.isEmpty()) {
            log_(QStringLiteral("No Settings row"));
            return;
        }
        const QSqlRecord &r = rows.first();
        log_("Settings: ShowResults " + r.value("ShowResults").toString() + ", MemberNumbers " +
             r.value("MemberNumbers").toString() + ", BM2NameSource " + r.value("BM2NameSource").toString() +
             // The PIN guards the tables' director menu: whether there is
             // one is logged, never the PIN itself.
             (r.value("BM2PINcode").toString().isEmpty() ? QStringLiteral(", no PIN") : QStringLiteral(", PIN set")));
    }

    // State 1 is logged on, 2 logged off. Section 0 reaches all tables, and table 0 all tables of
    // the section.
    void setLogOn(int section, int table, int state)
    {
        QString sql = QStringLiteral("UPDATE \"Tables\" SET \"LogOnOff\" = ?");
        QVariantList binds{state};
        if (section) {
            sql += QStringLiteral(" WHERE \"Section\" = ?");
            binds << section;
            if (table) {
                sql += QStringLiteral(" AND \"Table\" = ?");
                binds << table;
            }
        }
        if (!db_.exec(sql, binds))
            log_("Cannot write LogOnOff: " + db_.lastError().description);
    }

    // The tables' marks asking for a reload: handled, logged and cleared.
    void obeyUpdates()
    {
        // Runs before the tables log on and then on each pass of the main loop. If the query fails
        // nothing is lost, as the marks stay in the database for the next pass.
        DbRows rows;
        if (!db_.select(QStringLiteral("SELECT \"Section\", \"Table\", \"UpdateFromRound\" FROM \"Tables\" "
                                       "WHERE \"UpdateFromRound\" <> 0 ORDER BY rowid"),
                        rows))
            return;
        for (const QSqlRecord &r : rows) {
            const int s = r.value(0).toInt(), t = r.value(1).toInt(), u = r.value(2).toInt();
            const QString where = "Table " + letter(s) + QString::number(t);
            if (u == 998) {
                log_(where + " UpdateFromRound 998: terminal reset for the new session");
            } else if (u == 997) {
                log_(where + " UpdateFromRound 997: settings reloaded");
                readSettings();
            } else {
                // Any other mark is a round number: 5 reloads this table's seatings from round 5
                // on.
                readRoundData(s, t, u);
                log_(where + QStringLiteral(" UpdateFromRound %1: round data reloaded from round %1").arg(u));
            }
            // The mark's value is part of the condition, so only the mark just handled is cleared.
            // If 997 is written over a 5 while the 5 is being handled, the row no longer matches
            // and the 997 is met on the next pass.
            db_.exec(QStringLiteral("UPDATE \"Tables\" SET \"UpdateFromRound\" = 0 WHERE \"Section\" = ? AND "
                                    "\"Table\" = ? AND \"UpdateFromRound\" = ?"),
                     {s, t, u});
        }
    }

    // On a resumed session, the events already in the database are not
    // played again, so nothing is doubled.
    void countPlayed()
    {
        // Counts the rows per key instead of noting just that there are some, since the same board
        // may have been sent more than once. Any Erased value but 0 counts as erased, which makes
        // the keys agree with those play builds.
        DbRows rows;
        if (db_.select(QStringLiteral("SELECT \"Section\", \"Table\", \"Round\", \"Board\", \"Erased\" FROM "
                                      "\"ReceivedData\""),
                       rows))
            for (const QSqlRecord &r : rows)
                ++inDatabase_[resultKey(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(),
                                        r.value(3).toInt(), r.value(4).toInt() != 0)];
    }

    // Carries out one event and returns false when a result, erasure, number or round could not be
    // written. A failed log-on or log-off is logged by setLogOn and still returns true.
    bool play(const ScenarioEvent &e)
    {
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        switch (e.kind) {
        // Timing belongs to the loop in main; there is nothing to write for these two.
        case ScenarioEvent::Wait:
        case ScenarioEvent::End:
            return true;
        case ScenarioEvent::LogOn:
        case ScenarioEvent::LogOff:
            // Table 0 means the whole section here, shown as "*" in the log.
            setLogOn(e.section, e.table, e.kind == ScenarioEvent::LogOn ? 1 : 2);
            log_((e.kind == ScenarioEvent::LogOn ? "Logged on " : "Logged off ") + letter(e.section) +
                 (e.table ? QString::number(e.table) : QStringLiteral("*")));
            return true;
        case ScenarioEvent::Round:
            return db_.exec(QStringLiteral("UPDATE \"Tables\" SET \"CurrentRound\" = ? WHERE \"Section\" = ? AND "
                                           "\"Table\" = ?"),
                            {e.round, e.section, e.table}) ||
                   logFailure(e);
        case ScenarioEvent::Number:
            // On a resumed session a number already in its seat is left alone, so its TimeLog and
            // Processed fields keep their values.
            if (cmd_.resume && !cmd_.newSession && alreadyNumbered(e))
                return true;
            if (!db_.exec(QStringLiteral("UPDATE \"PlayerNumbers\" SET \"Number\" = ?, \"Name\" = ?, \"TimeLog\" = ?, "
                                         "\"Processed\" = FALSE WHERE \"Section\" = ? AND \"Table\" = ? AND "
                                         "\"Direction\" = ?"),
                          {text(e.number), text(e.name), now, e.section, e.table, e.seat}))
                return logFailure(e);
            log_("Number " + letter(e.section) + QString::number(e.table) + " " + e.seat + " " + e.number);
            return true;
        case ScenarioEvent::Result:
        case ScenarioEvent::Erase: {
            const bool erase = e.kind == ScenarioEvent::Erase;
            const QString k = resultKey(e.section, e.table, e.round, e.board, erase);
            // If the database holds one such row, the scenario's first matching event counts 1 <=
            // 1 and is skipped, and a second counts 2 > 1 and is written. Without countPlayed the
            // stored count is 0, so every event is written.
            if (++played_[k] <= inDatabase_.value(k))
                return true;  // a resumed session has it already
            // A seating that was never read gives the pair 0 and 0, and the row is still written.
            const auto pairs = seats_.value(key(e.section, e.table, e.round));
            // N or S makes the North-South pair declarer, an empty seat gives 0, and any other
            // text gives the East-West pair.
            const int declarer = e.seat == QLatin1String("N") || e.seat == QLatin1String("S") ? pairs.first
                               : e.seat.isEmpty()                                             ? 0
                                                                                               : pairs.second;
            // The row has the same shape for results and erasures; only Erased differs, -1 or 0.
            // DateLog takes the first 10 characters of now, such as 2026-12-14, and TimeLog the
            // whole text.
            const DbFields row{{"Section", e.section},   {"Table", e.table},       {"Round", e.round},
                               {"Board", e.board},       {"PairNS", pairs.first},  {"PairEW", pairs.second},
                               {"Declarer", declarer},   {"NS/EW", text(e.seat)},  {"Contract", text(e.contract)},
                               {"Result", text(e.result)}, {"LeadCard", text(e.lead)}, {"Remarks", text(e.remarks)},
                               {"DateLog", now.left(10)}, {"TimeLog", now},        {"Processed", 0},
                               {"Processed1", 0},        {"Processed2", 0},        {"Processed3", 0},
                               {"Processed4", 0},        {"Erased", erase ? -1 : 0}};
            QStringList refused;
            // A row stored without some of its fields counts as a failure too.
            if (!db_.addRow(QStringLiteral("ReceivedData"), row, nullptr, &refused) || !refused.isEmpty())
                return logFailure(e);
            log_((erase ? "Erased " : "Result ") + letter(e.section) + QString::number(e.table) + " round " +
                 QString::number(e.round) + " board " + QString::number(e.board) +
                 (erase ? QString() : ": " + e.contract + " " + e.seat + " " + e.result));
            return true;
        }
        }
        return true;
    }

    TerminalsDb &db() { return db_; }

private:
    // The slashes keep numbers apart: table 1 round 12 and table 11 round 2 would otherwise run
    // together as 112.
    static QString key(int s, int t, int r) { return QStringLiteral("%1/%2/%3").arg(s).arg(t).arg(r); }
    static QString resultKey(int s, int t, int r, int b, bool erased)
    {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(s).arg(t).arg(r).arg(b).arg(erased);
    }
    // True only if the seat holds this very number. A failed query or a missing row gives false,
    // and play then tries the write.
    bool alreadyNumbered(const ScenarioEvent &e)
    {
        DbRows rows;
        return db_.select(QStringLiteral("SELECT \"Number\" FROM \"PlayerNumbers\" WHERE \"Section\" = ? AND "
                                         "\"Table\" = ? AND \"Direction\" = ?"),
                          rows, {e.section, e.table, e.seat}) &&
               !rows.isEmpty() && rows.first().value(0).toString() == e.number;
    }
    // Must directly follow the failed call, as it reports the database's last error. It returns
    // false so that play can return its result as it stands.
    bool logFailure(const ScenarioEvent &e)
    {
        log_(QStringLiteral("Scenario line %1 could not be written: %2").arg(e.line).arg(db_.lastError().description));
        return false;
    }

    CommandLine cmd_;
    Log &log_;
    TerminalsDb db_;
    // North-South pair first, East-West second, under the section/table/round key.
    QHash<QString, QPair<int, int>> seats_;
    // Rows found by countPlayed, and events met so far in this run, both under resultKey.
    QHash<QString, int> inDatabase_, played_;
};

} // namespace

int main(int argc, char *argv[])
{
    // First of all, so that an early SIGTERM still logs the tables off.
    struct sigaction sa {};
    // SIGINT is treated like SIGTERM, so Ctrl+C at a terminal also logs the tables off.
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    QCoreApplication app(argc, argv);

    // A separate job that ends the program before any log, setting or session is touched. value()
    // gives an empty text when the argument is absent, which is reported as "no file given".
    if (app.arguments().value(1) == QLatin1String("--make-names-database")) {
        const QString path = app.arguments().value(2);
        QString error;
        if (path.isEmpty() || !CreatePlayerDatabase(path, &error)) {
            std::fprintf(stderr, "bmpro-standin: %s\n",
                         (path.isEmpty() ? QStringLiteral("no file given") : error).toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }

    const CommandLine cmd = parseCommandLine(app.arguments().mid(1));
    Log log;
    // Opened before the first line is logged, so the file begins with the command line.
    log.openBeside(cmd.database);
    log("Started: " + app.arguments().mid(1).join(' '));
    log("Database: " + cmd.database + (cmd.newSession ? " - new session" : "") + (cmd.resume ? " - resume" : "") +
        (cmd.handSections.isEmpty() ? QString() : " - hand records for sections " + cmd.handSections) +
        (cmd.minimised ? " - minimised" : "") + (cmd.bothServers ? " - both kinds of server" : ""));
    if (!cmd.unknown.isEmpty())
        log("Switches not understood: " + cmd.unknown.join(' '));

    SettingsStore store(cmd.settingsFolder.isEmpty() ? SettingsStore::DefaultFolder() : cmd.settingsFolder);
    for (const char *key : {"ExternalUpdateReport", "OverrideDbSettings", "AnalyseNewHandrecord", "BMPlayerDBLocation"})
        log(QStringLiteral("Setting %1 = %2")
                .arg(QLatin1String(key), store.get(RfcmAppName, QStringLiteral("Settings"), QLatin1String(key))));
    log("Setting AppPublication = " + store.get(RfcmAppName, QStringLiteral("app"), QStringLiteral("AppPublication"),
                                                QStringLiteral("no")));
    // The command line comes before the setting. With neither, no events are played and the tables
    // only obey their update marks.
    const QString scenarioPath =
        cmd.scenario.isEmpty() ? store.get(RfcmAppName, QStringLiteral("Settings"), QStringLiteral("Scenario"))
                               : cmd.scenario;
    QList<ScenarioEvent> events;
    if (!scenarioPath.isEmpty()) {
        QString error;
        // Read before the database is opened, so an unreadable scenario ends the run with code 2
        // while the tables are still untouched.
        if (!ReadScenario(scenarioPath, events, &error)) {
            log("Stopped: " + error);
            return 2;
        }
        log(QStringLiteral("Scenario %1: %2 events").arg(scenarioPath).arg(events.size()));
    }
    if (cmd.database.isEmpty()) {
        log(QStringLiteral("Stopped: no database given (/f:[path])"));
        return 2;
    }

    StandIn standIn(cmd, log);
    // False means a stop came while waiting. No table was logged on yet, so there is none to log
    // off, and the run counts as a normal end.
    if (!standIn.openDatabase()) {
        log(QStringLiteral("Ended"));
        return 0;
    }
    standIn.readSession();
    standIn.readPlayerNames(store.get(RfcmAppName, QStringLiteral("Settings"), QStringLiteral("BMPlayerDBLocation")));
    // A new session outweighs /r: with both switches given nothing is counted and the whole
    // scenario is played.
    if (cmd.resume && !cmd.newSession)
        standIn.countPlayed();
    // Marks already waiting are dealt with before the tables show as logged on.
    standIn.obeyUpdates();
    standIn.setLogOn(0, 0, 1);
    log(QStringLiteral("Tables logged on"));

    // Scenario events in order, the tables' reload marks between them.
    int next = 0;
    QElapsedTimer clock;
    clock.start();
    // Milliseconds on clock before which no further event is played; 0 lets the first ones start
    // at once.
    qint64 resumeAt = 0;
    while (!stopRequested) {
        // Comes before the events, so that results played in this pass use the seatings just
        // reloaded.
        standIn.obeyUpdates();
        // Plays events without a pause up to the next Wait or End. The stop flag is tested between
        // events, so a long scenario does not delay the end.
        while (next < events.size() && clock.elapsed() >= resumeAt && !stopRequested) {
            const ScenarioEvent &e = events[next++];
            if (e.kind == ScenarioEvent::End) {
                // End skips the events after it, but the program keeps obeying marks until it is
                // told to stop.
                next = int(events.size());
                break;
            }
            standIn.play(e);
            if (e.kind == ScenarioEvent::Wait) {
                // A Wait of 500 met at 1200 ms holds the next event until 1700. The outer loop
                // keeps running meanwhile, so update marks are obeyed during the wait.
                resumeAt = clock.elapsed() + e.ms;
                break;
            }
        }
        // Moving next one past the size makes this message appear once only. An empty scenario
        // leaves next at 0 and logs nothing here.
        if (next == events.size() && next > 0) {
            log(QStringLiteral("Scenario played"));
            next = int(events.size()) + 1;
        }
        QThread::msleep(50);
    }
    // Reached only through the stop flag, and while the database is still open.
    standIn.setLogOn(0, 0, 2);
    log(QStringLiteral("Tables logged off"));
    log(QStringLiteral("Ended"));
    return 0;
}
