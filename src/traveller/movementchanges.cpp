/*
 * Edits the movement and the traveller rows held in SessionState. Traveller cells may hold a
 * negative pair number, so lookups compare absolute values while swaps move the stored value as it
 * is. SwitchRound picks its rows through RowSwitchesWithRound and then has the movement table
 * switched too; PlanRoundsPlayed only sorts rounds with the help of RoundHasResult and changes
 * nothing.
 */
#include "traveller/movementchanges.h"

#include "engine/arrowswitch.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "traveller/travelupdate.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

bool RowSwitchesWithRound(const SessionState &s, int board, int row)
{
    if (s.ArrowMode != 2)
        return true;
    auto stationary = [&](int pair) {
        pair = std::abs(pair);
        return s.PairStationary.inRange(pair) && s.PairStationary(pair) > 0;
    };
    // Either column may hold the stationary pair, so the answer is the same after a swap and a
    // second switch picks the same rows.
    return stationary(s.TravPairs(board, row, 1)) || stationary(s.TravPairs(board, row, 2));
}

void SwitchRound(SessionState &s, int round)
{
    if (!s.RoundArrow.inRange(round) || round < 1)
        return;
    // Any positive value counts as switched, so the result is 0 or 1 whatever was stored.
    s.RoundArrow(round) = 1 - (s.RoundArrow(round) > 0 ? 1 : 0);
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravPairs(b, r, 0) == round && RowSwitchesWithRound(s, b, r))
                SwitchOneResult(s, b, r);
    SwitchMovementRound(s, round);
}

void SwitchOneResult(SessionState &s, int board, int row)
{
    std::swap(s.TravPairs(board, row, 1), s.TravPairs(board, row, 2));
}

bool RoundHasResult(const SessionState &s, int round)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravPairs(b, r, 0) == round && HasResult(s.TravScore(b, r, 1)))
                return true;
    return false;
}

int LastRoundWithResult(const SessionState &s)
{
    int last = 0;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (HasResult(s.TravScore(b, r, 1)) && s.TravPairs(b, r, 0) > last)
                last = s.TravPairs(b, r, 0);
    return last;
}

QString PairSideWord(const SessionState &s, int side)
{
    if (s.Winners != 2)
        return QStringLiteral("Pair ");
    return side == 1 ? QStringLiteral("North-South ") : QStringLiteral("East-West ");
}

int ShownPairNumber(const SessionState &s, int stored, int side)
{
    const int n = std::abs(stored);
    // With two winners and 7 tables a stored -9 on side 2 shows as 2; with one winner it shows as
    // 9.
    return (s.Winners == 2 && side == 2) ? n - s.NumTables : n;
}

int ReplaceLimit(const SessionState &s)
{
    // 28 pairs give 14 with two winners; the test also keeps a zero Winners out of the division.
    return s.Winners > 0 ? s.NumPairs / s.Winners : s.NumPairs;
}

ReplaceOutcome ReplacePair(SessionState &s, int board, int row, int side, int typed)
{
    ReplaceOutcome out;
    out.shownNew = typed;
    const int old = std::abs(s.TravPairs(board, row, side));
    const bool two = s.Winners == 2;
    const int n = (two && side == 2) ? s.NumTables + typed : typed;
    // With one winner a pair may stand in either column; with two, only in
    // the column of its line.
    const int firstColumn = two ? side : 1;
    const int lastColumn = two ? side : 2;
    // The search has to come before the write below, or it would find the new number in the
    // pressed cell. If it lands on the pressed cell anyway, old equals n and both writes store the
    // same value.
    for (int r = 1; r <= s.TravRows && out.otherRow == 0; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (std::abs(s.TravPairs(board, r, c)) == n) {
                out.otherRow = r;
                out.otherSide = c;
                break;
            }
    s.TravPairs(board, row, side) = -n;
    if (out.otherRow > 0) {
        s.TravPairs(board, out.otherRow, out.otherSide) = -old;
        // With two winners and 7 tables, typing 3 on side 2 over pair 12 looks for pair 10, whose
        // other cell takes -12 and shows 5. The pressed side serves for that cell too, because the
        // search then stays in one column.
        out.shownOld = ShownPairNumber(s, old, side);
    }
    return out;
}

RoundsPlayedPlan PlanRoundsPlayed(const SessionState &s, const QList<int> &ticked)
{
    RoundsPlayedPlan plan;
    for (int r = 1; r <= s.NumRounds && r < ticked.size(); ++r) {
        const int notPlayed = s.RoundNotPlayed.inRange(r) ? s.RoundNotPlayed(r) : 0;
        // A round is changed when its tick differs from its played state.
        if (notPlayed != (ticked[r] != 0 ? 1 : 0))
            continue;
        // A round stored as 0 gets here only when unticked, one stored as 1 only when ticked, so
        // just the first kind can be refused.
        if (notPlayed == 0 && RoundHasResult(s, r))
            plan.refused << r;
        else
            plan.changed << r;
    }
    return plan;
}

QString RoundsRefusedMessage(const QList<int> &refused)
{
    QString text = QStringLiteral("You have already entered results for round");
    if (refused.size() > 1)
        text += QLatin1Char('s');
    for (int r : refused)
        text += QLatin1Char(' ') + QString::number(r);
    return text + QLatin1Char('\n') + QStringLiteral("You must delete them first.");
}

void FillRoundBoards(SessionState &s)
{
    s.RoundBoards.redim(std::max(0, s.NumRounds));
    s.RoundBoards.fill(s.BoardsPerRound);
}

void ConvertMovementToSingleWinner(SessionState &s)
{
    s.Winners = 1;
    // The far corner is tested once for the whole table. With 7 tables East-West pair 3 becomes
    // 10; a second call would add 7 again.
    if (s.CurSection != 0 && s.Movement.inRange(s.NumTables, s.NumRounds, 2))
        for (int t = 1; t <= s.NumTables; ++t)
            for (int r = 1; r <= s.NumRounds; ++r)
                s.Movement(t, r, 2) += s.NumTables;
    DeriveMovementLookups(s);
}
