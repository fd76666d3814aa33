// Questions answered from the movement table alone: where a pair or a board
// set is in a round, where a set goes next, which pair never leaves a table,
// the move instruction for each table and side, and how far the East-West
// pairs of a teams match move before the first round.
#pragma once

#include <QString>

#include <array>
#include <vector>

class SessionState;

// The table at which `pair` sits in `round` (direction 1 North-South, 2
// East-West; in a one-winner movement the other side is tried too), or, with
// direction 0, the table that plays board set `pair`. 0 when no table does.
int WhereTo(const SessionState &s, int pair, int round, int direction);

// Where a board set goes after a table has played it: the nearest table round
// the room that plays it in `round`, else a relay or the end of its play.
struct BoardsDestination {
    enum class Kind { Table, Relay, Finished };
    Kind kind = Kind::Finished;
    int table = 0;
    // The table number, "relay" or "finished".
    QString text() const;
};
BoardsDestination BoardsTo(const SessionState &s, int boardSet, int fromTable, int round, int lastRound);

// The pair that sits at `table` in every round (0 when none) and whether it
// changes direction at some round.
void GetStatPair(const SessionState &s, int table, int &stationaryPair, bool &switched);

// Per table (0..NumTables) and side (0..2; 1 NS, 2 EW) the move instruction
// for whoever sits there in round 1. Row 0 and column 0 stay empty.
using MoveTextTable = std::vector<std::array<QString, 3>>;
void BuildTableMoveTexts(const SessionState &s, MoveTextTable &moveText);
// True when every table and side has a move text.
bool AllMoveInfo(const SessionState &s, const MoveTextTable &moveText);

// How many tables up every East-West pair moves from its home table to its
// round-1 table; 0 when they start at home or do not all move alike. `text`
// is the players' instruction (not shown by the program).
void GetMovementText(const SessionState &s, int &distance, QString &text);
