// Changes to the movement made while the session is played, without any
// window: the arrow switch of whole rounds and of one result, replacing a pair
// on one board's traveller, the rounds played and the conversion of a
// two-winner movement to a single winner.
#pragma once

#include <QList>
#include <QString>

class SessionState;

// Whether row `row` of `board` takes part when its round is switched: always
// with ArrowMode 1, with ArrowMode 2 only when one of its pairs is stationary.
bool RowSwitchesWithRound(const SessionState &s, int board, int row);

// Switches round `round` (or switches it back): RoundArrow flips, every
// switching traveller row of the round on every board exchanges its pairs as
// stored (sign included), and so does the movement table at every switching
// table. Scores stay with their rows.
void SwitchRound(SessionState &s, int round);

// Exchanges the two stored pairs of one traveller row.
void SwitchOneResult(SessionState &s, int board, int row);

// Whether some row of the round holds a North-South result.
bool RoundHasResult(const SessionState &s, int round);
// The highest round with a result (0 when none).
int LastRoundWithResult(const SessionState &s);

// The traveller's pair-cell words: "Pair " with one winner, else
// "North-South " or "East-West " for side 1 or 2.
QString PairSideWord(const SessionState &s, int side);
// A stored pair number as the cell shows it: its absolute value, less
// NumTables for an East-West pair of a two-winner movement.
int ShownPairNumber(const SessionState &s, int stored, int side);
// The highest pair number "Replace" takes: all pairs with one winner, the
// tables' count with two.
int ReplaceLimit(const SessionState &s);

// What "Replace" did: the cell pressed now holds -n; `otherRow` > 0 when pair
// n stood elsewhere on the board (row and column), which then holds -old.
struct ReplaceOutcome {
    int shownNew = 0;   // the number typed, as the pressed cell shows it
    int otherRow = 0;
    int otherSide = 0;
    int shownOld = 0;   // the old number as the other cell shows it
};
// Puts pair `typed` (as typed: an East-West number within its line with two
// winners) in place of the pair on side `side` of row `row` of `board`; the
// pair's other place on the board, if any, takes the old pair. Both changed
// cells are stored negative (changed by hand).
ReplaceOutcome ReplacePair(SessionState &s, int board, int row, int side, int typed);

// The rounds to change when the rounds-played list comes back ticked:
// `changed` the rounds to flip, `refused` played rounds ticked off that
// already hold results (they stay played).
struct RoundsPlayedPlan {
    QList<int> changed;
    QList<int> refused;
};
// ticked(r) for rounds 1..NumRounds (index 0 unused).
RoundsPlayedPlan PlanRoundsPlayed(const SessionState &s, const QList<int> &ticked);
// The refusal message of the rounds-played command.
QString RoundsRefusedMessage(const QList<int> &refused);

// Sets RoundBoards to BoardsPerRound for every round 0..NumRounds.
void FillRoundBoards(SessionState &s);

// Turns a two-winner movement into a one-winner one: Winners becomes 1 and,
// unless the section is the combined one (0), every East-West entry of the
// movement table grows by NumTables; the stationary pairs are derived again.
// Traveller rows already hold East-West pairs as NumTables + 1 upward.
void ConvertMovementToSingleWinner(SessionState &s);
