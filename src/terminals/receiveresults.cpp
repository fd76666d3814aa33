/*
 * Turns rows of the ReceivedData table into traveller entries. A pass selects rows, converts each
 * to a ReceivedResult, then applies them in ID order, gathering changed boards and row IDs per
 * section. When the section changes, and again at the end, those boards are rescored, the section
 * is saved and the IDs are marked, in that order. The session's current section is shared state
 * that moves with the rows, so a row must not be applied before its own section is selected. Rows
 * that cannot be used are logged and marked without touching a traveller.
 */
#include "terminals/receiveresults.h"

#include "core/appcontext.h"
#include "core/clock.h"
#include "core/errorreport.h"
#include "core/prompter.h"
#include "engine/resultsfile.h"
#include "engine/scoreboard.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "terminals/playernames.h"
#include "terminals/receivedscore.h"
#include "terminals/terminalstate.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <set>

namespace {

// The place handed to ReportError; the last argument tells the failing step, 1 for opening the
// database and 2 for the query.
const QString kPlace = QStringLiteral("frmUseBridgemate");

// Does nothing when the application has no prompter, so a pass can run without message boxes.
void Say(const QString &text)
{
    if (App().prompter)
        App().prompter->message(text, Buttons::OK);
}

void Log(const ReceiveEvents &e, const QString &text)
{
    if (e.addlog)
        e.addlog(text);
}

// Accepts only whole numbers that fit 16 bits: 32767 passes and 32768 fails. `out` is written on
// success alone, so a failed column leaves the field at its earlier value. A column missing from
// the record gives an invalid variant and fails like an empty one.
bool NumberColumn(const QSqlRecord &r, const char *name, int &out)
{
    const QVariant v = r.value(QLatin1String(name));
    if (v.isNull() || !v.isValid())
        return false;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < -32768 || n > 32767)
        return false;
    out = static_cast<int>(n);
    return true;
}

QString TextColumn(const QSqlRecord &r, const char *name)
{
    const QVariant v = r.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

// The result as typing it gives: "=" or a signed number of tricks.
QString TravellerResult(int tricks)
{
    // Zero is handled apart because number() would give "0". The minus sign comes from number()
    // itself, so 2 gives "+2" and -1 gives "-1".
    if (tricks == 0)
        return QStringLiteral("=");
    return (tricks > 0 ? QStringLiteral("+") : QString()) + QString::number(tricks);
}

QString Where(const SessionState &s, const ReceivedResult &r)
{
    QString text;
    // The section is named only when there are several: "section 2 - round 3 - table 5 - board 9",
    // otherwise the text starts at "round".
    if (s.NumSections > 1)
        text = "section " + QString::number(r.Section) + " - ";
    return text + "round " + QString::number(r.Round) + " - table " + QString::number(r.Table) + " - board "
           + QString::number(r.Board);
}

// Shows the fields as they stand at the call. In a two-winner section ProcessResults has by then
// raised PairEW by the number of tables, except for rows refused for their section number.
QString InvalidLine(const ReceivedResult &r)
{
    return "Invalid Result - Section " + QString::number(r.Section) + " Table " + QString::number(r.Table)
           + " Round " + QString::number(r.Round) + " Board " + QString::number(r.Board) + " NS "
           + QString::number(r.PairNS) + " EW " + QString::number(r.PairEW) + " Contract "
           + ShownReceivedText(r.Contract) + " Result " + ShownReceivedText(r.Result) + " Remarks "
           + ShownReceivedText(r.Remarks);
}

// Takes the 1 to 3 that ProcessResults derives from a percentage, the same number it adds to 9000
// for the stored score.
QString AdjustedName(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Ave-");
    case 2: return QStringLiteral("Ave");
    case 3: return QStringLiteral("Ave+");
    default: return {};
    }
}

} // namespace

void WriteMateLog(const QString &description, int step, int number)
{
    QFile f(App().dataPath(QStringLiteral("matelog.log")));
    // A log that cannot be opened is skipped silently, so logging never stops a pass.
    if (!f.open(QIODevice::Append))
        return;
    // The application's clock goes before the system time, so the stamps follow whatever time the
    // program is running on.
    const QDateTime now = App().clock ? App().clock->now() : QDateTime::currentDateTime();
    const QString line = '"' + now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + ' ' + description + " - line "
                         + QString::number(step) + " - error no. " + QString::number(number) + "\"\r\n";
    f.write(line.toLatin1());
}

bool ReadReceivedRow(const QSqlRecord &record, ReceivedResult &row, QString *column)
{
    // Cleared first so that nothing of an earlier row survives a failed read. The ID is filled
    // before any check can fail, because the caller needs it to mark an unreadable row.
    row = ReceivedResult{};
    qlonglong id = record.value(QStringLiteral("ID")).toLongLong();
    row.ID = id;
    struct Num {
        const char *name;
        int *field;
    } nums[] = {{"Section", &row.Section}, {"Table", &row.Table},   {"Round", &row.Round},
                {"Board", &row.Board},     {"PairNS", &row.PairNS}, {"PairEW", &row.PairEW},
                {"Declarer", &row.Declarer}};
    // Stops at the first bad column, in the order of the table above, and only that one is named
    // to the caller.
    for (const Num &n : nums)
        if (!NumberColumn(record, n.name, *n.field)) {
            if (column)
                *column = QLatin1String(n.name);
            return false;
        }
    // Forced to exactly two characters: "N" becomes "N " and an empty column becomes two spaces.
    row.NSEW = TextColumn(record, "NS/EW").left(2).leftJustified(2, ' ');
    row.Contract = TextColumn(record, "Contract");
    row.Result = TextColumn(record, "Result");
    row.LeadCard = TextColumn(record, "LeadCard");
    // ProcessResults compares remarks with upper case texts such as "NOT P" and "ARB", so the case
    // is levelled here.
    row.Remarks = TextColumn(record, "Remarks").toUpper();
    int erased = 0;
    if (!NumberColumn(record, "Erased", erased)) {
        if (column)
            *column = QStringLiteral("Erased");
        return false;
    }
    row.Erased = erased != 0;
    return true;
}

// Each row ends in one of three ways: applied, set aside as unusable, or left for a later pass
// because of a stop. The first two put its ID in `pending`; a stop leaves the ID out. The rows are
// changed in place (PairEW, NSEW), so in a two-winner section the same list must not be run
// through twice.
PassOutcome ProcessResults(SessionState &s, const TerminalState &t, QList<ReceivedResult> &rows,
                           const ReceiveEvents &events, const std::function<bool(const QList<qint64> &)> &mark)
{
    PassOutcome out;
    out.taken = static_cast<int>(rows.size());
    QList<qint64> pending;
    std::set<int> dirty;  // boards of the current section changed since the last save

    // Rescore what changed, save the section, then mark its rows taken.
    const auto flush = [&]() -> bool {
        // With no changed board there is nothing to save, but IDs of rejected rows may still wait
        // to be marked. The set holds a board once, so ten rows for board 7 cost one rescoring.
        if (!dirty.empty()) {
            for (int b : dirty)
                ScoreBoard(s, b);
            if (IsTeamsMatch(s))
                ScoreTeamsMatch(s);
            dirty.clear();
            SaveResultsFile(s);
            // SaveOK is -1 after a good save. Any other value drops the IDs unmarked, so the rows
            // are selected again.
            if (s.SaveOK != -1) {
                pending.clear();
                return false;
            }
        }
        // An empty `mark` function counts as success, so the rows can be applied without a
        // database behind them.
        if (!pending.isEmpty() && mark && !mark(pending)) {
            pending.clear();
            return false;
        }
        pending.clear();
        return true;
    };

    for (ReceivedResult &r : rows) {
        // This must come before SelectSection, which would otherwise be asked for a section the
        // session does not have.
        if (r.Section < 1 || r.Section > s.NumSections || r.Section > 26) {
            Log(events, InvalidLine(r));
            ++out.invalid;
            pending.append(r.ID);
            continue;
        }
        if (r.Section != s.CurSection) {
            // The changed boards belong to the section still current, so they must be scored and
            // saved before another is selected.
            if (!flush()) {
                out.stopped = true;
                break;
            }
            SelectSection(s, r.Section);
            RestoreTableEBU(s, t);
            // A section that did not load fully must not be written to or saved. The row's ID is
            // not yet in `pending`, so it stays unmarked.
            if (s.CurSection != r.Section || s.LoadIncomplete) {
                out.stopped = true;
                break;
            }
        }
        // In a two-winner movement the travellers number the East/West pairs after the North/South
        // ones: with 10 tables, a received pair 3 East/West is looked up as 13.
        if (s.Winners == 2)
            r.PairEW += s.NumTables;
        if (r.PairNS == 0 || r.PairEW == 0) {
            out.missingPair = true;
            pending.append(r.ID);
            continue;
        }
        // Stays 0 when the board or table is out of range or no traveller line has this pair
        // North/South against that pair East/West. Exchanged directions do not match. The inRange
        // test keeps the loop inside the array when TravRows is larger.
        int found = 0;
        if (r.Board >= 1 && r.Board <= s.NumBoards && r.Table >= 0 && r.Table <= 255) {
            for (int k = 1; k <= s.TravRows && s.TravPairs.inRange(r.Board, k, 2); ++k)
                if (s.TravPairs(r.Board, k, 1) == r.PairNS && s.TravPairs(r.Board, k, 2) == r.PairEW) {
                    found = k;
                    break;
                }
        }
        // Matches the shape "40%-60%". The tens digits less 3 give the grades: 4 gives n = 1
        // (Ave-) and 6 gives e = 3 (Ave+), stored as 9001 and 9003. The digits are read only after
        // the match, which guarantees that positions 0 and 4 exist.
        const bool percentages = r.Remarks.mid(1, 3) == QLatin1String("0%-") && r.Remarks.mid(5, 2) == QLatin1String("0%");
        const int n = percentages ? r.Remarks.at(0).unicode() - '0' - 3 : 0;
        const int e = percentages ? r.Remarks.at(4).unicode() - '0' - 3 : 0;
        const bool notPlayed = r.Remarks.left(5) == QLatin1String("NOT P") || r.Contract == QLatin1String("N P")
                               || r.Contract == QLatin1String("L P");
        const bool arbitral = r.Remarks.left(3) == QLatin1String("ARB");
        // An arbitral split the scoring knows nothing of is reported, not stored.
        const bool unknownSplit = !r.Erased && !notPlayed && !arbitral && percentages
                                  && (n < 1 || n > 3 || e < 1 || e > 3);
        if (found == 0 || unknownSplit) {
            Log(events, InvalidLine(r));
            ++out.invalid;
            pending.append(r.ID);
            continue;
        }
        const int b = r.Board;
        const Value none = Value::null();
        // The order of the branches decides when a row fits several: an erasure wins over
        // everything, and "not played" wins over an arbitral or percentage remark.
        if (r.Erased) {
            Log(events, "Score erased - " + Where(s, r));
            s.TravScore(b, found, 1) = none;
            s.TravScore(b, found, 2) = none;
        } else if (notPlayed) {
            const bool average = t.BMOptions.TreatNotPlayedAsAverage != 0;
            Log(events, (average ? "Not Played (scored as average) - " : "Not Played - ") + Where(s, r));
            s.TravScore(b, found, 1) = average ? Value(9002) : none;
            s.TravScore(b, found, 2) = average ? Value(9002) : none;
        } else if (arbitral) {
            Log(events, "Average - " + Where(s, r));
            s.TravScore(b, found, 1) = Value(9002);
            s.TravScore(b, found, 2) = Value(9002);
        } else if (percentages) {
            Log(events, "N/S " + AdjustedName(n) + ", E/W " + AdjustedName(e) + " - " + Where(s, r));
            s.TravScore(b, found, 1) = Value(9000 + n);
            s.TravScore(b, found, 2) = Value(9000 + e);
        } else {
            Log(events, "Score received - " + Where(s, r));
            const ReceivedScore sc = CalculateScore(b, r.Contract, r.NSEW, r.Result);
            r.NSEW = sc.declarer.left(2).leftJustified(2, ' ');
            if (sc.fault != ReceivedScoreFault::None) {
                // Listed with its reason, and the traveller keeps what it had:
                // a score no contract makes would otherwise be ranked. The
                // pass tells of all such rows in one message at its end.
                Log(events, sc.message);
                Log(events, InvalidLine(r));
                ++out.invalid;
                pending.append(r.ID);
                continue;
            }
            s.TravScore(b, found, 1) = Value(sc.score);
            // One score serves both sides: 420 for North/South is stored as 420 and -420.
            s.TravScore(b, found, 2) = Value(-sc.score);
            s.TravText(b, found, 0) = sc.contract;
            // A passed-out board has no declarer and no tricks, so texts left from an earlier
            // result are cleared.
            if (sc.pass) {
                s.TravText(b, found, 1).clear();
                s.TravText(b, found, 2).clear();
            } else {
                s.TravText(b, found, 1) = sc.declarer;
                s.TravText(b, found, 2) = TravellerResult(sc.tricks);
            }
            // A lead that is not one card is left out rather than kept as
            // sent or read as a card nobody led.
            s.TravText(b, found, 3) = ReceivedLead(r.LeadCard).value_or(QString());
            WriteLog(s.TravText(b, found, 0) + s.TravText(b, found, 2) + s.TravText(b, found, 1)
                     + s.TravText(b, found, 3) + " : " + QString::number(sc.score));
        }
        // Reached only by rows that changed the traveller; the rejected ones have left through
        // `continue`.
        dirty.insert(b);
        pending.append(r.ID);
        ++out.written;
    }
    // The last section has no section change after it to trigger its saving. After a stop this is
    // skipped.
    if (!out.stopped && !flush())
        out.stopped = true;
    if (out.stopped)
        Log(events, QStringLiteral("Results not saved - they will be read again"));

    if (out.missingPair)
        Say(QStringLiteral("Data for Missing Pair discarded"));
    if (out.invalid > 0)
        Say(QString::number(out.invalid) + " invalid results ignored - see the list on the screen for details");
    // Runs even when the pass stopped later on. readReceivedData calls checkTables itself when
    // nothing was written, so the two conditions must stay opposites to give one call per pass.
    if (out.written > 0 && events.checkTables)
        events.checkTables();
    if (out.written > 0 && events.afterResults)
        events.afterResults();
    return out;
}

bool ResultReceiver::openFor(const QString &path)
{
    if (db_.isOpen() && db_.path() == path)
        return true;
    return db_.open(path);
}

PassOutcome ResultReceiver::readReceivedData(SessionState &s, TerminalState &t, bool readAll,
                                             const ReceiveEvents &events)
{
    PassOutcome out;
    // A message box shown during a pass lets timer events through, and one of them could start a
    // second pass over the same rows and session. Such a call returns an empty outcome.
    if (busy_)
        return out;
    busy_ = true;
    // Clears the flag on every way out, including the early returns, so that a failed pass does
    // not block the later ones.
    struct Release {
        bool &b;
        ~Release() { b = false; }
    } release{busy_};

    if (!openFor(t.BwsPath)) {
        ReportError(kPlace, db_.lastError().number, db_.lastError().description, 1);
        if (events.checkTables)
            events.checkTables();
        return out;
    }
    DbRows records;
    // The normal pass takes unmarked rows only, while "Read All" takes marked and "L P" rows too.
    // ID order matters: a later correction for the same board and pairs must be applied last. The
    // limit equals kResultBufferSize and has to be changed with it.
    const QString sql = readAll
        ? QStringLiteral("SELECT * FROM ReceivedData ORDER BY ID ASC LIMIT 5000")
        : QStringLiteral("SELECT * FROM ReceivedData WHERE Processed = FALSE And Contract <> 'L P' ORDER BY ID ASC LIMIT 5000");
    if (!db_.select(sql, records)) {
        ReportError(kPlace, db_.lastError().number, db_.lastError().description, 2);
        // Closed so that the next pass opens the database afresh instead of reusing the connection
        // that failed.
        db_.close();
        if (events.checkTables)
            events.checkTables();
        return out;
    }
    if (readAll && records.isEmpty())
        Log(events, QStringLiteral("No results yet available"));

    const auto mark = [this](const QList<qint64> &ids) {
        // An empty list would build "IN ()", which is not a usable statement.
        if (ids.isEmpty())
            return true;
        if (!db_.begin()) {
            WriteMateLog(db_.lastError().description, 66, db_.lastError().number);
            return false;
        }
        // One statement for the lot: a pass marks up to a whole buffer of rows.
        QString marks;
        QVariantList binds;
        binds.reserve(ids.size());
        for (qint64 id : ids) {
            // Three IDs give "?, ?, ?", one placeholder for each value bound, in the same order.
            marks += marks.isEmpty() ? QLatin1String("?") : QLatin1String(", ?");
            binds << id;
        }
        if (!db_.exec("UPDATE ReceivedData SET Processed = TRUE WHERE ID IN (" + marks + ")", binds)) {
            db_.rollback();
            WriteMateLog(db_.lastError().description, 66, db_.lastError().number);
            return false;
        }
        if (!db_.commit()) {
            WriteMateLog(db_.lastError().description, 66, db_.lastError().number);
            return false;
        }
        return true;
    };

    QList<ReceivedResult> rows;
    rows.reserve(records.size());
    QList<qint64> unreadable;
    QString unreadableText;
    for (const QSqlRecord &rec : records) {
        ReceivedResult r;
        QString column;
        if (!ReadReceivedRow(rec, r, &column)) {
            // Never applied with another row's values: listed, set aside, and
            // told of once for the pass, however many there are.
            unreadableText = "Result " + QString::number(r.ID) + " from the tables cannot be read: its " + column
                             + " is missing or not a number";
            WriteMateLog(unreadableText, 64, 13);
            Log(events, unreadableText);
            unreadable.append(r.ID);
            continue;
        }
        rows.append(r);
    }
    if (!unreadable.isEmpty()) {
        // These rows change no traveller, so they can be marked without waiting for a save.
        mark(unreadable);
        Say(unreadable.size() == 1 ? unreadableText
                                   : QString::number(unreadable.size())
                                         + " results from the tables cannot be read - see the list on the screen "
                                           "for details");
    }
    bool markFailed = false;
    QString markError;  // kept: the table status read after the pass uses the same database
    out = ProcessResults(s, t, rows, events, [&](const QList<qint64> &ids) {
        const bool ok = mark(ids);
        if (!ok)
            markError = db_.lastError().description;
        markFailed = markFailed || !ok;
        return ok;
    });
    // Replaces the count from ProcessResults, which was given only the readable rows.
    out.taken = static_cast<int>(records.size());
    // Told once until a pass goes through again: the log file alone would
    // leave the scorer unaware that the tables' results are not coming in.
    if (markFailed && !reportedMarking_)
        Say("Results from the tables could not be marked as read: " + markError
            + "\r\nThey will be read again; see matelog.log in the data folder.");
    // Any pass without a failed marking clears this, so a later failure is told again.
    reportedMarking_ = markFailed;
    if (out.written == 0 && events.checkTables)
        events.checkTables();
    return out;
}
