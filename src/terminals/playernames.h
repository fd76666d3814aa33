// Player numbers and names between the tables and the session: the numbers
// entered at the tables read into the players' names, the session's names
// written back for the tables to show, the count of names still missing, and
// the terminals' own player-names database rebuilt from the members, the
// visitors and the EBU members list.
#pragma once

#include <QString>
#include <functional>

class SessionState;
struct TerminalState;

// The lowest round not struck off; 0 when every round is.
int FirstPlayedRound(const SessionState &s);
// The pair sitting in seat `direction` ("N", "E", "S", "W") of `table` in
// `round` of the current section; 0 when there is none.
int PairForSeat(const SessionState &s, int table, const QString &direction, int round);
// Player 1 of pair p is row p, player 2 row p + NumPairs.
int PlayerRowForPair(const SessionState &s, int pair, const QString &direction);

// The name a number entered at a table stands for: a member (1..NumMembers),
// a visitor (5001..10000), an EBU member (above 10000); else `name`.
QString NameFromNumber(const TerminalState &t, const QString &name, double number, bool ignoreNumbers);
// The member whose name it is (as text), else `ebuNumber`.
QString NumberForName(const QString &name, const QString &ebuNumber);
// The first name, a blank and the surname, cut to 18 characters.
QString NameForTerminals(const QString &first, const QString &surname);

struct NamesResult {
    bool ok = true;
    QString invalidSeat;  // "Invalid Pair No - N12 - table 3 - section 1" when a seat has no pair
};

// Reads the visitors' list (numbers 5001 on) from the terminals'
// player-names database at t.TerminalDbPath (or where that database is kept
// when it is not set yet). False when there is no such file or it cannot be
// read; the list is then left as it was.
bool LoadVisitorNames(TerminalState &t);

// Reads every PlayerNumbers row into PlayerNames (and EBU numbers into
// PlayerEBU, kept per section in TerminalState), saves each section and marks
// every row read. Ends at once at a seat without a pair. The visitors'
// list is loaded first when it has not been this run, so that a visitor's
// number always names the visitor.
NamesResult ReadPlayerNumbers(SessionState &s, TerminalState &t, bool ignoreNumbers,
                              const std::function<void(const QString &)> &addlog);
// Writes the session's names into the PlayerNumbers rows that do not show them.
NamesResult CheckUpdatedNames(SessionState &s, TerminalState &t);
// Puts back the EBU numbers entered at the tables for the current section.
void RestoreTableEBU(SessionState &s, const TerminalState &t);

// "Names entry complete." or the duplicates and the names still missing;
// `warning` is set unless complete.
QString HowManyVisitors(SessionState &s, bool *warning);

// Rebuilds the terminals' player-names database at t.TerminalDbPath (and,
// for BridgePad, "dbase.csv" and the session database's PlayerNames table,
// made when missing and refilled rather than appended to). `showVisitors`
// runs before the rebuild at the first opening of a new first session with
// member numbers. False when something failed (reported).
bool BuildNamesDatabase(SessionState &s, TerminalState &t, const std::function<void()> &showVisitors);

// Makes the terminals' player-names database at `path`, its folder too, with
// its empty table of names (ID, Name) as the control software keeps it. A
// file already there is left as it is. False, with *error, when it cannot.
bool CreatePlayerDatabase(const QString &path, QString *error = nullptr);
