// Combining the teams tables of two sessions.
#include "names/twosessionteams.h"

#include "engine/contractscore.h"
#include "engine/impvp.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Copies each session's team tables into a TeamTables, then adds two such copies into the session
// state under session-1 team numbers. TakeTeamTables has to run while its session is loaded, since
// the combination overwrites the same arrays in the state. Empty values are carried through as "no
// figure" and kept apart from zero, because later steps skip them. Within the combination,
// opponent totals come first, then the joined boards, the victory points that need both, and
// lastly wins and draws.
bool NoValue(const Value &v) { return v.isEmpty() || v.isNull(); }

// The bounds check lets tables of different sizes be read with the same loops: a cell outside the
// array reads as an empty value.
Value At(const Array2<Value> &a, int i, int j) { return a.inRange(i, j) ? a(i, j) : Value(); }
Value At(const Array3<Value> &a, int i, int j, int k) { return a.inRange(i, j, k) ? a(i, j, k) : Value(); }

// The session-1 team of session-2 team i (0 when it has none).
int Translate(const TeamTables &two, int i, int teams)
{
    if (!two.sess2Pair.inRange(i))
        return 0;
    const Value &v = two.sess2Pair(i);
    const int k = v.isNumeric() ? v.toInt() : 0;
    // Anything but a session-1 team number becomes 0, so callers can test the result and then use
    // it as an index.
    return k >= 1 && k <= teams ? k : 0;
}

}  // namespace

Value AddSessionValues(const Value &a, const Value &b)
{
    // Two empty cells stay empty: a pair of teams that never met must not look like a match that
    // ended level at 0.
    if (NoValue(a) && NoValue(b))
        return Value();
    return Value((NoValue(a) ? 0.0 : a.toDouble()) + (NoValue(b) ? 0.0 : b.toDouble()));
}

TeamTables TakeTeamTables(const SessionState &s)
{
    TeamTables t;
    t.teams = std::max(s.NumTables, 0);
    t.boards = std::max(s.NumBoards, 0);
    t.boardsPlayed = s.BoardsPlayed;
    t.vsImps.redim(t.teams, t.teams);
    t.vsTotal.redim(t.teams, t.teams);
    t.vsExtra.redim(t.teams, t.teams);
    // Index 0 is included because column 0 of a row holds the team's own total.
    for (int i = 0; i <= t.teams; ++i)
        for (int j = 0; j <= t.teams; ++j) {
            t.vsImps(i, j) = At(s.TeamVsIMPs, i, j, 0);
            t.vsTotal(i, j) = At(s.TeamVsTotal, i, j, 0);
            t.vsExtra(i, j) = At(s.TeamVsExtra, i, j);
        }
    t.vsImpsAll = s.TeamVsIMPs;
    t.vsTotalAll = s.TeamVsTotal;
    t.diff.redim(t.teams, t.boards);
    t.opp.redim(t.teams, t.boards);
    t.imps.redim(t.teams, t.boards);
    for (int i = 1; i <= t.teams; ++i)
        for (int b = 1; b <= t.boards; ++b) {
            t.diff(i, b) = At(s.TeamBoardDiff, i, b);
            t.opp(i, b) = At(s.TeamBoardOpp, i, b);
            t.imps(i, b) = At(s.TeamBoardIMPs, i, b);
        }
    t.sess2Pair = s.Sess2Pair;
    return t;
}

void CombineTeamTables(SessionState &s, const TeamTables &one, const TeamTables &two)
{
    // Session-1 numbering throughout; a session-2 team is placed by its allocation.
    const int teams = one.teams;
    Array2<Value> imps2, total2, extra2;
    imps2.redim(teams, teams);
    total2.redim(teams, teams);
    extra2.redim(teams, teams);
    for (int i = 1; i <= two.teams; ++i)
        for (int j = 1; j <= two.teams; ++j) {
            const int si = Translate(two, i, teams);
            const int sj = Translate(two, j, teams);
            // A match is carried over only when both teams have a session-1 number; a result of 0
            // would otherwise land in the totals column.
            if (si < 1 || sj < 1)
                continue;
            // Assigned, not added, so this relies on no two session-2 teams sharing a session-1
            // team.
            imps2(si, sj) = At(two.vsImps, i, j);
            total2(si, sj) = At(two.vsTotal, i, j);
            extra2(si, sj) = At(two.vsExtra, i, j);
        }

    // The part entries 1 and 2 keep session 2's figures where they fit.
    s.TeamVsIMPs.redim(teams, teams, 2);
    s.TeamVsTotal.redim(teams, teams, 2);
    s.TeamVsExtra.redim(teams, teams);
    for (int i = 0; i <= teams; ++i)
        for (int j = 0; j <= teams; ++j)
            for (int part = 1; part <= 2; ++part) {
                s.TeamVsIMPs(i, j, part) = At(two.vsImpsAll, i, j, part);
                s.TeamVsTotal(i, j, part) = At(two.vsTotalAll, i, j, part);
            }
    for (int i = 1; i <= teams; ++i)
        for (int j = 0; j <= teams; ++j) {
            s.TeamVsIMPs(i, j, 0) = AddSessionValues(At(one.vsImps, i, j), imps2(i, j));
            s.TeamVsTotal(i, j, 0) = AddSessionValues(At(one.vsTotal, i, j), total2(i, j));
            s.TeamVsExtra(i, j) = AddSessionValues(At(one.vsExtra, i, j), extra2(i, j));
        }

    // IMP totals, scaled to the event's boards for a team that missed some.
    const int eventBoards = one.boardsPlayed + two.boardsPlayed;
    for (int i = 1; i <= teams; ++i) {
        double sum = 0;
        for (int j = 1; j <= teams; ++j)
            if (!NoValue(s.TeamVsTotal(i, j, 0)))
                sum += s.TeamVsTotal(i, j, 0).toDouble();
        // PairBoardsPlayed is read from the state as it stands, so it must already hold the boards
        // of both sessions by session-1 number.
        const int played = s.PairBoardsPlayed.inRange(i) ? s.PairBoardsPlayed(i) : 0;
        // With 48 event boards, a team that played 42 for a sum of 21 gets 48 * 21 / 42 = 24. The
        // test for played above 0 also keeps the division from a zero divisor.
        if (played > 0 && played != eventBoards)
            sum = RoundToUnit(eventBoards * sum / played, 1);
        s.TeamVsTotal(i, 0, 0) = Value(sum);
    }

    // Both sessions' boards in a row; session 2's rows and opponents by
    // session-1 team.
    const int b1 = one.boards;
    const int b2 = two.boards;
    // The state's board count now covers both sessions, and the arrays below are sized by it.
    s.NumBoards = b1 + b2;
    s.TeamBoardDiff.redim(teams, s.NumBoards);
    s.TeamBoardOpp.redim(teams, s.NumBoards);
    s.TeamBoardIMPs.redim(teams, s.NumBoards);
    for (int i = 1; i <= teams; ++i)
        for (int b = 1; b <= b1; ++b) {
            s.TeamBoardDiff(i, b) = At(one.diff, i, b);
            s.TeamBoardOpp(i, b) = At(one.opp, i, b);
            s.TeamBoardIMPs(i, b) = At(one.imps, i, b);
        }
    for (int i = 1; i <= two.teams; ++i) {
        const int si = Translate(two, i, teams);
        if (si < 1)
            continue;
        for (int b = 1; b <= b2; ++b) {
            // Session 2's boards follow session 1's: with 24 boards in session 1, board 3 of
            // session 2 goes to column 27.
            s.TeamBoardDiff(si, b1 + b) = At(two.diff, i, b);
            const Value opp = At(two.opp, i, b);
            const int o = opp.isNumeric() ? Translate(two, opp.toInt(), teams) : 0;
            s.TeamBoardOpp(si, b1 + b) = o > 0 ? Value(o) : opp;
            s.TeamBoardIMPs(si, b1 + b) = At(two.imps, i, b);
        }
    }

    // The longest match decides the VP scale.
    std::map<std::pair<int, int>, int> met;
    int length = 0;
    for (int i = 1; i <= teams; ++i)
        for (int b = 1; b <= s.NumBoards; ++b) {
            // A board without a difference does not lengthen the match.
            if (NoValue(s.TeamBoardDiff(i, b)))
                continue;
            const Value &opp = s.TeamBoardOpp(i, b);
            const int j = opp.isNumeric() ? opp.toInt() : 0;
            if (j < 1 || j > teams)
                continue;
            // Boards are counted per team and opponent over both sessions, so teams that met for
            // 12 boards in each have a match of 24. The map starts a new pairing at 0.
            length = std::max(length, ++met[{i, j}]);
        }
    SetVPScale(s, length);
    // Set after the scale is chosen, so the last step has a limit high enough for large margins.
    s.VPTable[11] = 9999;

    for (int i = 1; i <= teams; ++i) {
        double sum = 0;
        for (int j = 1; j <= teams; ++j) {
            if (j == i)
                continue;
            const Value &v = s.TeamVsTotal(i, j, 0);
            if (NoValue(v)) {
                s.TeamVsExtra(i, j) = Value();
                continue;
            }
            // The sign is put aside for the lookup and used again below, so both sides of a match
            // find the same step.
            const double margin = std::fabs(v.toDouble());
            int k = 11;
            for (int step = 1; step <= 11; ++step)
                if (margin <= s.VPTable[step]) {
                    k = step;
                    break;
                }
            // Steps 1 to 11 give 10 to 20 points. A margin that falls in step 4 is worth 13 to the
            // winner, and the loser's negative total turns that into 20 - 13 = 7.
            int vps = 9 + k;
            if (v.toDouble() < 0)
                vps = 20 - vps;
            s.TeamVsExtra(i, j) = Value(vps);
            sum += vps;
        }
        // Column 0 receives the sum of the team's victory points, replacing the value added up
        // earlier.
        s.TeamVsExtra(i, 0) = Value(sum);
    }

    // Wins and draws, counted once the victory points exist.
    s.TeamWins.redim(teams);
    s.TeamDraws.redim(teams);
    // The level result is 10 when matches are judged by victory points and 0 when judged by a
    // signed difference. Under victory points a small margin within step 1 therefore counts as a
    // draw.
    const double draw = s.TeamsScoring == 3 ? 10 : 0;
    for (int i = 1; i <= teams; ++i) {
        int wins = 0, draws = 0;
        for (int j = 1; j <= teams; ++j) {
            Value v;
            if (s.TeamsScoring == 1)
                v = s.TeamVsIMPs(i, j, 0);
            else if (s.TeamsScoring == 3)
                v = s.TeamVsExtra(i, j);
            else
                v = s.TeamVsTotal(i, j, 0);
            if (NoValue(v) || j == i)
                continue;
            if (v.toDouble() == draw)
                ++draws;
            else if (v.toDouble() > draw)
                ++wins;
        }
        s.TeamWins(i) = wins;
        s.TeamDraws(i) = draws;
    }
}
