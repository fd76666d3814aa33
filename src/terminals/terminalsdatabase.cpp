// The terminals' session database: creation, filling, the Settings row and
// the reading back of a reused file.
#include "terminals/terminalsdatabase.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/errorreport.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "terminals/receiveresults.h"
#include "terminals/terminaloptions.h"
#include "terminals/terminalshooks.h"
#include "terminals/terminalsschema.h"
#include "terminals/terminalstate.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <optional>

namespace {

// Builds the terminals' database in two calls, tables first and then rows, and later rereads or
// rewrites rows of it. FillTerminalsDatabase opens a file that must already be there, so
// CreateTerminalsDatabase runs before it. Each database routine works through its own local
// TerminalsDb, whose destructor closes the connection. SettingsRowValues supplies the columns for
// both the fill and the later rewrite, and ReadTerminalSettings takes them back by name. Many
// failures only clear a local ok and let the next step run, so a false result can still leave rows
// in the file or options already changed.
const QString WindowPlace = QStringLiteral("frmUseBridgemate");

// Tells of a failed step: in the shared way, or only in the day's log (in
// the words the shared report logs) when the caller says it in one message.
void tell(DbFailures failures, const QString &place, int number, const QString &description, int line)
{
    if (failures == DbFailures::Shown) {
        ReportError(place, number, description, line);
        return;
    }
    LogError(place, number, description, line);
}

void report(const QString &place, const DbError &e, int line, DbFailures failures = DbFailures::Shown)
{
    // An error without a number of its own goes out as 3146, the number TerminalsDb gives a
    // failure it cannot classify.
    tell(failures, place, e.number ? e.number : 3146, e.description, line);
}

// Adds a row and reports what did not go in; false when anything failed.
bool addRow(TerminalsDb &db, const QString &table, DbFailures failures, const DbFields &fields, int line,
            qint64 *id = nullptr)
{
    // A true result from db.addRow does not mean a complete row: when a value breaks a column's
    // constraint, the row is stored without it and the column is named in refused. Both outcomes
    // must be checked before the row counts as written.
    QStringList refused;
    if (!db.addRow(table, fields, id, &refused)) {
        report(WindowPlace, db.lastError(), line, failures);
        return false;
    }
    if (refused.isEmpty())
        return true;
    for (const QString &column : refused)
        tell(failures, WindowPlace, 3316, "The value for " + table + "." + column + " was refused: " +
                                              db.lastError().description, line);
    return false;
}

// Yes/no columns hold -1 for yes, so an option of 1 or any other nonzero value is brought to -1
// before it is stored.
int flag(int v) { return v != 0 ? -1 : 0; }

// Keeps the first failure's description for the caller to say.
void keepWhy(QString *why, const QString &description)
{
    // Only an empty string is filled, so later failures never replace the first one. A caller that
    // passes text already in *why gets that text back unchanged.
    if (why && why->isEmpty())
        *why = description.isEmpty() ? QStringLiteral("Database operation failed") : description;
}

// The movement's entry for a table and round, 0 where the table has none.
int movement(const SessionState &s, int table, int round, int item)
{
    return s.Movement.inRange(table, round, item) ? s.Movement(table, round, item) : 0;
}

// A pair number outside the array, such as the 0 that movement gives for a missing entry, counts
// as not withdrawn.
int withdrawn(const SessionState &s, int pair)
{
    return s.Sess2Withdrawn.inRange(pair) ? s.Sess2Withdrawn(pair) : 0;
}

// A number from a database value as the field's kind allows it; nullopt
// with the error's number and description when it does not convert.
std::optional<int> numberFrom(const QVariant &v, OptionKind kind, DbError &e)
{
    // Null is tested first because QVariant turns a null into 0, which would pass for a real
    // setting.
    if (v.isNull()) {
        e = {94, QStringLiteral("Invalid use of Null")};
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok) {
        e = {13, QStringLiteral("Type mismatch")};
        return std::nullopt;
    }
    const bool byte = kind == OptionKind::Byte;
    // Byte fields take 0 to 255, all other kinds the 16-bit range. A stored -1 is therefore
    // accepted for a Flag but is an overflow for a Byte, and 256 is an overflow for a Byte but
    // fine for an Integer.
    if (n < (byte ? 0 : -32768) || n > (byte ? 255 : 32767)) {
        e = {6, QStringLiteral("Overflow")};
        return std::nullopt;
    }
    return int(n);
}

} // namespace

// Failing to make the file does not end the work: the open below is still tried. With a file
// already at the path, the caller thus gets one report for the file and one for each table found
// in it, while *why keeps the file's.
bool CreateTerminalsDatabase(const QString &path, QString *why, DbFailures failures)
{
    bool ok = true;
    DbError e;
    if (!TerminalsDb::createFile(path, &e)) {
        report(WindowPlace, e, 1, failures);
        keepWhy(why, e.description);
        ok = false;
    }
    TerminalsDb db;
    if (!db.open(path)) {
        report(WindowPlace, db.lastError(), 2, failures);
        keepWhy(why, db.lastError().description);
        return false;  // every later step needs the file
    }
    // All tables are made in one transaction. A CREATE TABLE that fails undoes only itself, so the
    // loop can go on and the tables that did succeed are committed together.
    db.begin();
    for (const TableDef &t : TerminalsTables()) {
        if (!db.exec(CreateTableSql(t))) {
            const QString name = QString::fromLatin1(t.name);
            // The engine's text is the only thing that tells an existing table from other failures
            // here, as both arrive with the same general number. The wording is SQLite's own and
            // must be matched as it stands.
            if (db.lastError().description.contains(QLatin1String("already exists"))) {
                tell(failures, WindowPlace, 3010, "Table '" + name + "' already exists.", 5);
                keepWhy(why, "Table '" + name + "' already exists.");
            } else {
                report(WindowPlace, db.lastError(), 5, failures);
                keepWhy(why, db.lastError().description);
            }
            ok = false;
        }
    }
    if (!db.commit()) {
        report(WindowPlace, db.lastError(), 6, failures);
        keepWhy(why, db.lastError().description);
        ok = false;
    }
    return ok;
}

QString GetPCName()
{
    return QSysInfo::machineHostName();
}

QString QuarterHourAfter(const QTime &t)
{
    int hour = t.hour();
    // Whole division drops the minutes past the last quarter and the + 1 moves on to the next:
    // 19:07 gives 15 * (0 + 1) = 15. An exact quarter moves on too. The result can reach 60 but
    // not pass it, which the carry below handles.
    int minute = 15 * (t.minute() / 15 + 1);
    if (minute == 60) {
        minute = 0;
        hour = (hour + 1) % 24;
    }
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// Each letter places two cards: a to p stand for 0 to 15, the quotient by 4 is the holder of the
// first card and the remainder the holder of the second. Cards run from the spade ace down to the
// club two, so 26 letters make a full deal. A first letter "g" is 6, which gives East (1) the
// spade ace and South (2) the spade king.
std::array<QString, 16> DealToSuits(const QString &deal, QString *badLetters)
{
    if (badLetters)
        badLetters->clear();
    std::array<QString, 16> suits;
    suits.fill(QStringLiteral(""));  // a void suit is an empty text, not Null
    int card = 0;
    auto add = [&](int holder) {
        // The running card number gives suit and rank: card 0 is the spade ace, card 13 the heart
        // ace, card 51 the club two. Letters after the 26th still count up but add nothing, and a
        // short deal leaves the remaining cards with nobody.
        const int suit = card / 13, rank = card % 13;
        if (card < 52)
            suits[holder * 4 + suit] += RankLetters.at(rank);
        ++card;
    };
    for (const QChar c : deal) {
        const int code = c.unicode() - 'a';
        if (code < 0 || code > 15) {
            if (badLetters)
                *badLetters += c;
            // The count still moves on by two, or every later letter would be read as the wrong
            // cards.
            card += 2;  // both cards of the letter stay out
            continue;
        }
        add(code / 4);
        add(code % 4);
    }
    return suits;
}

// Yes/no options go through flag, while options with more than two values are stored as they are.
// The names must match the Settings columns, as the row is written and read back by name. An empty
// PIN is stored as Null, which ReadTerminalSettings turns back into an empty text.
DbFields SettingsRowValues(const BMOptionsRec &o, int curSession)
{
    return {
        {"ShowResults", flag(o.ShowResults)},
        {"ShowOwnResult", flag(o.ShowOwnResult)},
        {"RepeatResults", flag(o.RepeatResults)},
        {"MaximumResults", o.MaximumResults},
        {"ShowPercentage", flag(o.ShowPercentage)},
        {"GroupSections", flag(o.GroupSections)},
        {"ScorePoints", o.ScorePoints},
        {"EnterResultsMethod", o.EnterResultsMethod},
        {"ShowPairNumbers", flag(o.ShowPairNumbers)},
        {"IntermediateResults", flag(o.IntermediateResults)},
        {"AutopowerOffTime", o.AutopowerOffTime},
        {"VerificationTime", o.VerificationTime},
        {"ShowContract", o.ShowContract},
        {"LeadCard", flag(o.LeadCard)},
        // Numbers entered in the first session already name the players.
        {"MemberNumbers", curSession == 1 ? flag(o.MemberNumbers) : 0},
        {"MemberNumbersNoBlankEntry", flag(o.MemberNumbersNoBlankEntry)},
        {"BoardOrderVerification", flag(o.BoardOrderVerification)},
        {"AutoShutDownBPC", flag(o.AutoShutDownBPC)},
        {"TreatNotPlayedAsAverage", flag(o.TreatNotPlayedAsAverage)},
        {"BM2PINcode", o.BM2PINcode.isEmpty() ? QVariant() : QVariant(o.BM2PINcode)},
        {"BM2ConfirmNP", flag(o.BM2ConfirmNP)},
        {"BM2TDCall", flag(o.BM2TDCall)},
        {"BM2RemainingBoards", flag(o.BM2RemainingBoards)},
        {"BM2NextSeatings", flag(o.BM2NextSeatings)},
        {"BM2ScoreRecap", flag(o.BM2ScoreRecap)},
        {"BM2AutoShowScoreRecap", flag(o.BM2AutoShowScoreRecap)},
        {"BM2ScoreCorrection", flag(o.BM2ScoreCorrection)},
        {"BM2AutoBoardNumber", flag(o.BM2AutoBoardNumber)},
        {"BM2FirstBoardManually", flag(o.BM2FirstBoardManually)},
        {"BM2ValidateLeadCard", flag(o.BM2ValidateLeadCard)},
        {"BM2NumberEntryEachRound", 0},
        {"BM2NumberEntryPreloadValues", 0},
        {"BM2ResultsOverview", o.BM2ResultsOverview},
        {"BM2ShowPlayerNames", o.BM2ShowPlayerNames},
        {"BM2Ranking", o.BM2Ranking},
        {"BM2GameSummary", flag(o.BM2GameSummary)},
        {"BM2SummaryPoints", o.BM2SummaryPoints},
        {"BM2PairNumberEntry", o.BM2PairNumberEntry},
        {"BM2ResetFunctionKey", flag(o.BM2ResetFunctionKey)},
        {"BM2NameSource", o.BM2NameSource},
        {"BM2ViewHandrecord", flag(o.BM2ViewHandrecord)},
        {"BM2EnterHandrecord", flag(o.BM2EnterHandrecord)},
    };
}

bool FillTerminalsDatabase(SessionState &s, TerminalState &t, const QString &path, QString *why,
                           DbFailures failures)
{
    TerminalsDb db;
    if (!db.open(path)) {
        report(WindowPlace, db.lastError(), 1, failures);
        keepWhy(why, db.lastError().description);
        return false;
    }
    bool ok = true;
    // Nothing else has the new file open yet: one transaction makes the fill
    // fast and leaves either all of it or none on the disk.
    if (!db.begin()) {
        report(WindowPlace, db.lastError(), 1, failures);
        keepWhy(why, db.lastError().description);
        return false;
    }

    // This computer, and its number for every table.
    qint64 client = 0;
    // addRow stands before "&& ok" here and in the calls below, so the row is written even after
    // an earlier failure. With ok first, one refused value would stop every later row from being
    // tried.
    ok = addRow(db, "Clients", failures, {{"Computer", GetPCName().left(255)}}, 2) && ok;
    {
        DbRows rows;
        if (db.select(QStringLiteral("SELECT \"ID\" FROM \"Clients\" ORDER BY rowid LIMIT 1"), rows) &&
            !rows.isEmpty()) {
            // The ID is read back from the table and goes into every Tables row. If it cannot be
            // had, client stays 0 and the tables are still written with that.
            client = rows.first().value(0).toLongLong();
        } else {
            report(WindowPlace, rows.isEmpty() && !db.lastError().number ? DbError{3021, "No current record."}
                                                                         : db.lastError(), 2, failures);
            ok = false;
        }
    }

    // Section by section, so that each section's results file is read once.
    static const char *suitColumns[16] = {"NorthSpades", "NorthHearts", "NorthDiamonds", "NorthClubs",
                                          "EastSpades",  "EastHearts",  "EastDiamonds",  "EastClubs",
                                          "SouthSpades", "SouthHearts", "SouthDiamonds", "SouthClubs",
                                          "WestSpades",  "WestHearts",  "WestDiamonds",  "WestClubs"};
    const int update = t.BMOptions.ResetBridgemates != 0 ? 998 : 0;
    // The list is built by appending, so it is emptied first; a second fill with the same options
    // would otherwise repeat the sections.
    t.BMOptions.HandRecordSections.clear();
    int badDeals = 0;
    QString badDealText;
    const int sections = s.NumSections;
    for (int sec = 1; sec <= sections; ++sec) {
        // The section must be selected before anything else in the loop, because the tables,
        // rounds, movement, phantom and hands read below are those of the current section.
        SelectSection(s, sec);
        const int scoring = s.ScoreMethod == QLatin1String("Butler") ? 2 : s.ScoreMethod == QLatin1String("Cross-Imp") ? 3 : 1;
        ok = addRow(db, "Section", failures,
                    {{"ID", sec},
                     {"Letter", QString(QChar('A' + sec - 1))},
                     {"Tables", s.NumTables},
                     {"MissingPair", s.Winners == 1 ? s.Phantom : 0},
                     {"EWMoveBeforePlay", sec < int(s.EWMoveBeforePlay.size()) ? s.EWMoveBeforePlay[sec] : 0},
                     {"ScoringType", scoring}},
                    3) && ok;

        for (int table = 1; table <= s.NumTables; ++table)
            ok = addRow(db, "Tables", failures,
                        {{"Section", sec}, {"Table", table}, {"ComputerID", client}, {"Status", 0},
                         {"LogOnOff", 2}, {"UpdateFromRound", update}, {"Group", 0}},
                        4) && ok;

        for (int table = 1; table <= s.NumTables; ++table) {
            for (int round = 1; round <= s.NumRounds; ++round) {
                // Item 1 of a movement entry is the North-South pair, item 2 the East-West pair
                // and item 0 the board set.
                const int ns = movement(s, table, round, 1);
                const int ew = movement(s, table, round, 2);
                const int set = movement(s, table, round, 0);
                // With two winners, East-West pairs are numbered from 1 again in the movement, but
                // the phantom and the withdrawn pairs are counted on after the tables. With 7
                // tables, East-West pair 3 is compared as 10, while the row still stores 3.
                const int ewAll = s.Winners == 2 ? ew + s.NumTables : ew;
                // A round not played, or in the second session a withdrawn pair on either side,
                // writes 0 for both pairs. A phantom clears only its own side, so its opponents
                // keep their number. The boards are written in every case: set 3 with 4 boards a
                // round gives 9 to 12.
                bool sitsOut = s.RoundNotPlayed.inRange(round) && s.RoundNotPlayed(round) == 1;
                if (s.CurSession == 2 && (withdrawn(s, ns) == 1 || withdrawn(s, ewAll) == 1))
                    sitsOut = true;
                ok = addRow(db, "RoundData", failures,
                            {{"Section", sec}, {"Table", table}, {"Round", round},
                             {"NSPair", sitsOut || ns == s.Phantom ? 0 : ns},
                             {"EWPair", sitsOut || ewAll == s.Phantom ? 0 : ew},
                             {"LowBoard", (set - 1) * s.BoardsPerRound + 1},
                             {"HighBoard", set * s.BoardsPerRound}},
                            5) && ok;
            }
        }

        // The phantom's seats in round 1 carry "-1"; a later table that
        // matches replaces an earlier one.
        int phantomTable = 0;
        bool phantomNS = false;
        if (s.Phantom > 0) {
            for (int table = 1; table <= s.NumTables; ++table) {
                if (movement(s, table, 1, 1) == s.Phantom) {
                    phantomTable = table;
                    phantomNS = true;
                }
                const int ew = movement(s, table, 1, 2);
                if ((s.Winners == 2 ? ew + s.NumTables : ew) == s.Phantom) {
                    phantomTable = table;
                    phantomNS = false;
                }
            }
        }
        for (int table = 1; table <= s.NumTables; ++table) {
            for (const char *seat : {"N", "E", "S", "W"}) {
                const bool nsSeat = *seat == 'N' || *seat == 'S';
                // phantomTable stays 0 when no seat matches, and as tables count from 1, every
                // seat then gets "0".
                const bool phantom = table == phantomTable && nsSeat == phantomNS;
                ok = addRow(db, "PlayerNumbers", failures,
                            {{"Section", sec}, {"Table", table}, {"Direction", QString::fromLatin1(seat)},
                             {"Number", phantom ? QStringLiteral("-1") : QStringLiteral("0")},
                             {"Name", QStringLiteral("")}, {"Processed", -1}, {"Updated", 0}},
                            6) && ok;
            }
        }

        // Hand records of the sections that have them.
        if (s.HandsLoaded == 0)
            continue;
        if (!t.BMOptions.HandRecordSections.isEmpty())
            t.BMOptions.HandRecordSections += ',';
        t.BMOptions.HandRecordSections += QString::number(sec);
        const std::vector<QString> deals = TheTerminalsHooks().sectionDeals(s);
        // Deals are indexed by board number, so entry 0 is not used. The loop also ends with the
        // vector, and boards beyond it get no HandRecord row.
        for (int board = 1; board <= s.NumBoards && board < int(deals.size()); ++board) {
            QString bad;
            const auto suits = DealToSuits(deals[board], &bad);
            if (!bad.isEmpty()) {
                // Each damaged deal in the log; the user is told once, below.
                badDealText = "Invalid procedure call or argument: the deal of board " + QString::number(board) +
                              " in section " + QChar('A' + sec - 1) + " has the letter" +
                              (bad.size() > 1 ? "s '" : " '") + bad + "', not one of a to p; its cards are left out";
                WriteMateLog(badDealText, 7, 5);
                // Damaged letters are counted but leave ok alone: the board's row is still written
                // with the cards that could be read, and the fill can still return true.
                ++badDeals;
            }
            DbFields row{{"Section", sec}, {"Board", board}};
            for (int i = 0; i < 16; ++i)
                row.append({QString::fromLatin1(suitColumns[i]), suits[i]});
            ok = addRow(db, "HandRecord", failures, row, 7) && ok;
        }
    }

    // One message for the whole load of the hand records, however many deals are damaged.
    if (badDeals == 1)
        tell(failures, WindowPlace, 5, badDealText, 7);
    else if (badDeals > 1)
        tell(failures, WindowPlace, 5,
             "Invalid procedure call or argument: " + QString::number(badDeals) +
                 " deals of the hand records have letters that are not one of a to p; their cards are left out - "
                 "see matelog.log for each of them",
             7);

    ok = addRow(db, "Settings", failures, SettingsRowValues(t.BMOptions, s.CurSession), 8) && ok;

    // The loop leaves the last section current, so section 1 is selected again before the title is
    // read and, if empty, replaced in the session itself.
    SelectSection(s, 1);
    if (s.SessionTitle.isEmpty())
        s.SessionTitle = QStringLiteral("Session");
    const QTime now = App().clock ? App().clock->time() : QTime::currentTime();
    // The column holds 40 characters; a longer title is cut rather than lost.
    ok = addRow(db, "Session", failures,
                {{"ID", 1}, {"Name", s.SessionTitle.left(40)}, {"Time", QuarterHourAfter(now)},
                 {"ShowInApp", flag(t.ShowInApp)}},
                9) && ok;

    // The commit comes even when some rows failed, so whatever went in is kept. Only a failed
    // commit gives up the whole fill; the rollback then ends the transaction, which SQLite can
    // leave open after such a failure.
    if (!db.commit()) {
        report(WindowPlace, db.lastError(), 10, failures);
        keepWhy(why, db.lastError().description);
        db.rollback();
        return false;
    }
    // Single row failures are reported by addRow, which has no access to *why, so the caller gets
    // this general text for them.
    if (!ok)
        keepWhy(why, QStringLiteral("Not every row could be written"));
    return ok;
}

// All columns are first written in one UPDATE; if a constraint refuses it, they are written one by
// one. A false result with refused columns therefore means that the others have been stored.
bool RewriteSettingsRow(const QString &path, const BMOptionsRec &o, int curSession)
{
    TerminalsDb db;
    if (!db.open(path)) {
        report(WindowPlace, db.lastError(), 7);
        return false;
    }
    QStringList refused;
    if (!db.editFirstRow("Settings", SettingsRowValues(o, curSession), &refused)) {
        report(WindowPlace, db.lastError(), 7);
        return false;
    }
    for (const QString &column : refused)
        ReportError(WindowPlace, 3316, "The value for Settings." + column + " was refused", 7);
    return refused.isEmpty();
}

// A Settings table that cannot be read does not stop the Section rows from being read, but no
// Section rows at all ends the call. An empty Settings table is no failure: the options and the
// PIN then stay as they were.
bool GetSettings(SessionState &s, TerminalState &t, const QString &path, QString *why, DbFailures failures)
{
    TerminalsDb db;
    if (!db.open(path)) {
        report(WindowPlace, db.lastError(), 1, failures);
        keepWhy(why, db.lastError().description);
        return false;
    }
    bool ok = true;
    DbRows rows;
    if (!db.selectTable("Settings", rows)) {
        report(WindowPlace, db.lastError(), 1, failures);
        keepWhy(why, db.lastError().description);
        ok = false;
    } else if (!rows.isEmpty()) {
        const QSqlRecord &r = rows.first();
        // The target changes only when the column exists and its value converts, so a failure
        // leaves the option as it was. The error starts as "not found" and numberFrom replaces it
        // when the column is there but unusable. A quiet column fails without a report and without
        // clearing ok.
        auto read = [&](const char *column, int &into, bool quiet, int line) {
            const int i = r.indexOf(QString::fromLatin1(column));
            DbError e{3265, "Item not found in this collection."};
            if (i >= 0)
                if (auto v = numberFrom(r.value(i), OptionKind::Flag, e)) {
                    into = *v;
                    return;
                }
            if (!quiet) {
                report(WindowPlace, e, line, failures);
                keepWhy(why, "Settings." + QString::fromLatin1(column) + ": " + e.description);
                ok = false;
            }
        };
        read("MemberNumbers", t.BMOptions.MemberNumbers, false, 2);
        read("TreatNotPlayedAsAverage", t.BMOptions.TreatNotPlayedAsAverage, true, 2);
        read("GroupSections", t.BMOptions.GroupSections, false, 2);
        // The PIN is not taken from the file's own row; ReadStoredPin supplies it, with the club
        // options' PIN passed in.
        t.BMOptions.BM2PINcode = ReadStoredPin(t.BMOptionsClub.BM2PINcode);
    }
    if (!db.selectTable("Section", rows)) {
        report(WindowPlace, db.lastError(), 3, failures);
        keepWhy(why, db.lastError().description);
        return false;
    }
    if (rows.isEmpty()) {
        report(WindowPlace, {3021, QStringLiteral("No current record.")}, 3, failures);
        keepWhy(why, QStringLiteral("Section: No current record."));
        return false;
    }
    for (const QSqlRecord &r : rows) {
        DbError e;
        const auto id = numberFrom(r.value(QStringLiteral("ID")), OptionKind::Integer, e);
        const auto move = numberFrom(r.value(QStringLiteral("EWMoveBeforePlay")), OptionKind::Integer, e);
        // ID is used as an index, so it must lie from 1 to one below the array's size. Of the
        // rows, only the bad one is skipped; the rest still reach the session.
        if (!id || !move || *id < 1 || *id >= int(s.EWMoveBeforePlay.size())) {
            // When both values converted, e has no number and the ID itself was out of range,
            // which is reported as error 9.
            const DbError shown = e.number ? e : DbError{9, QStringLiteral("Subscript out of range")};
            report(WindowPlace, shown, 3, failures);
            keepWhy(why, "Section: " + shown.description);
            ok = false;
            continue;
        }
        s.EWMoveBeforePlay[*id] = *move;
    }
    return ok;
}

// Failures before the columns are only logged and leave all options untouched. From there on each
// column stands alone: a bad one is shown and makes the result false, while the options read
// before and after it are kept.
bool ReadTerminalSettings(TerminalState &t, const QString &path)
{
    const QString place = QStringLiteral("frmTraveller");
    TerminalsDb db;
    if (!db.open(path)) {
        report(place, db.lastError(), 1, DbFailures::Logged);
        return false;
    }
    DbRows rows;
    if (!db.selectTable("Settings", rows)) {
        report(place, db.lastError(), 1, DbFailures::Logged);
        return false;
    }
    if (rows.isEmpty()) {
        report(place, {3021, QStringLiteral("No current record.")}, 1, DbFailures::Logged);
        return false;
    }
    const QSqlRecord &r = rows.first();
    bool ok = true;
    int line = 1;
    for (const ColumnDef &c : FindTerminalsTable("Settings")->columns) {
        // The count moves on for quiet columns too, so a reported number gives the column's place:
        // the first is 2, the second 3.
        ++line;
        const QString name = QString::fromLatin1(c.name);
        // Databases made by older versions lack these two.
        const bool quiet = name == QLatin1String("TreatNotPlayedAsAverage") || name == QLatin1String("BM2TDCall");
        const int i = r.indexOf(name);
        DbError e{3265, "Item not found in this collection."};
        // The PIN is text and bypasses the number conversion. Every other column needs an entry
        // that FindOptionField can find; without one it is reported as not found even when the
        // file has it, unless it is quiet.
        if (name == QLatin1String("BM2PINcode")) {
            if (i >= 0) {
                t.BMOptions.BM2PINcode = r.value(i).isNull() ? QString() : r.value(i).toString();
                continue;
            }
        } else if (const OptionField *f = FindOptionField(name)) {
            if (i >= 0)
                if (auto v = numberFrom(r.value(i), f->kind, e)) {
                    t.BMOptions.*f->member = *v;
                    continue;
                }
        }
        if (!quiet) {
            report(place, e, line);
            ok = false;
        }
    }
    return ok;
}

// Must be constructed before the database is made, since it records which of the three paths are
// free at that moment. The link test is needed as well because exists() follows links and is false
// for one whose target is gone.
NewDatabaseFiles::NewDatabaseFiles(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QFileInfo there(path + QLatin1String(suffix));
        if (!there.exists() && !there.isSymLink())
            free_ << there.filePath();
    }
}

// Each path is looked at again, as not all three files need have been made. Only a plain file is
// removed; a folder or link that has appeared there since is left alone.
void NewDatabaseFiles::removeMade() const
{
    for (const QString &path : free_) {
        const QFileInfo there(path);
        if (there.isFile() && !there.isSymLink())
            QFile::remove(path);
    }
}
