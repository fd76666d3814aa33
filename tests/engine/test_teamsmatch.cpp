// The home-v-away teams match: team differences, IMPs, halves, the three
// teams-of-eight methods, VPs and the sit-out pair's team.
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// Four tables, two teams a side. Team 1 is pairs 1 and 3, team 2 pairs 2 and
// 4 (away); team 3 pairs 5 and 7, team 4 pairs 6 and 8 (home). Teams 1 and 3
// meet at rows 1 and 2, teams 2 and 4 at rows 3 and 4, pairs of a team sitting
// in opposite directions.
SessionState TeamsState(int boards)
{
    SessionState s;
    s.NumTables = 4;
    s.NumPairs = 8;
    s.NumTeams = 2;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = 4;
    s.NumRounds = 1;
    s.TeamsScoring = 2;
    s.DimSessionArrays();
    const int seats[5][2] = {{0, 0}, {1, 5}, {7, 3}, {2, 6}, {8, 4}};
    for (int b = 1; b <= boards; ++b)
        for (int r = 1; r <= 4; ++r) {
            s.TravPairs(b, r, 0) = 1;
            s.TravPairs(b, r, 1) = seats[r][0];
            s.TravPairs(b, r, 2) = seats[r][1];
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
        }
    SetImpTable(s);
    return s;
}

void Result(SessionState &s, int b, int r, int ns)
{
    s.TravScore(b, r, 1) = Value(ns);
    s.TravScore(b, r, 2) = Value(-ns);
}

// Every row of every board played with the same North-South score, so that
// each team's difference is 0.
void AllFlat(SessionState &s)
{
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            Result(s, b, r, 100);
}

// The pairs' board scores as a session calculation leaves them.
void FillPairBoardScores(SessionState &s)
{
    s.PairBoardScore.redim(s.NumBoards, s.NumPairs);
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            for (int side = 1; side <= 2; ++side)
                s.PairBoardScore(b, std::abs(s.TravPairs(b, r, side))) = s.TravScore(b, r, side);
}

double Num(const Value &v) { return v.toDouble(); }

TEST(TeamOfPair, EightTables)
{
    SessionState s;
    s.NumTables = 8;
    const int cases[][2] = {{1, 1}, {5, 1}, {4, 4}, {8, 4}, {9, 5}, {13, 5}, {12, 8}, {16, 8}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TeamOfPair(s, c[0]), c[1]) << "pair " << c[0];
}

TEST(ScoreTeamsMatch, TeamNamesDefaultOnlyWhenEmpty)
{
    TestApp app;
    SessionState s = TeamsState(2);
    AllFlat(s);
    s.TeamNames[2] = "Riverside";
    ScoreTeamsMatch(s);
    EXPECT_EQ(s.TeamNames[1], "Away team");
    EXPECT_EQ(s.TeamNames[2], "Riverside");
}

TEST(ScoreTeamsMatch, TeamDifferenceAndImps)
{
    TestApp app;
    // Board 1 of team 1 v team 3, as (row 1 NS score, row 2 NS score).
    struct Case {
        Value row1Ns, row1Ew, row2Ns, row2Ew;
        Value diff;  // team 1's difference; Null for no figure
        Value imps;
    };
    const Case cases[] = {
        {420, -420, 400, -400, 20, 1},                     // +420 and -400
        {420, -420, 420, -420, 0, 0},
        {9003, 9001, -620, 620, 100, 3},                   // Ave+ decides whatever the other table
        {-620, 620, 9001, 9003, 100, 3},                   // Ave+ for pair 3 sitting East-West
        {9001, 9003, 400, -400, -100, -3},                 // Ave-
        {9002, 9002, 400, -400, 0, 0},                     // Ave
        {420, -420, Value::null(), Value::null(), Value::null(), Value::null()},  // one table missing
    };
    for (const Case &c : cases) {
        SessionState s = TeamsState(2);
        AllFlat(s);
        s.TravScore(1, 1, 1) = c.row1Ns;
        s.TravScore(1, 1, 2) = c.row1Ew;
        s.TravScore(1, 2, 1) = c.row2Ns;
        s.TravScore(1, 2, 2) = c.row2Ew;
        ScoreTeamsMatch(s);
        EXPECT_EQ(s.TeamBoardDiff(1, 1), c.diff) << c.row1Ns.toText().toStdString();
        EXPECT_EQ(s.TeamBoardIMPs(1, 1), c.imps) << c.row1Ns.toText().toStdString();
        if (!c.diff.isNull()) {
            EXPECT_EQ(s.TeamBoardOpp(1, 1).toInt(), 3);
        }
        // A missing figure adds 0 to the side's board figures.
        EXPECT_EQ(Num(s.T4Imps(1, 1)), Num(s.TeamBoardIMPs(1, 1)) + Num(s.TeamBoardIMPs(2, 1)));
    }
}

TEST(ScoreTeamsMatch, HalvesAndTeamTotals)
{
    TestApp app;
    SessionState s = TeamsState(15);
    AllFlat(s);
    // Team 1 gains 20 (1 IMP) on board 7 (first half) and 50 (2 IMPs) on board 8.
    Result(s, 7, 1, 120);
    Result(s, 8, 1, 150);
    ScoreTeamsMatch(s);
    EXPECT_EQ(Num(s.TeamVsTotal(1, 3, 1)), 1);
    EXPECT_EQ(Num(s.TeamVsTotal(1, 3, 2)), 2);
    EXPECT_EQ(Num(s.TeamVsTotal(1, 0, 0)), 3);
    EXPECT_EQ(Num(s.TeamVsIMPs(1, 0, 0)), 70);
    EXPECT_EQ(Num(s.TeamVsTotal(3, 1, 0)), -3);
    EXPECT_EQ(Num(s.T4Total(1, 1)), 1);
    EXPECT_EQ(Num(s.T4Total(1, 2)), 2);
}

TEST(ScoreTeamsMatch, SideTwoIsSideOneNegated)
{
    TestApp app;
    SessionState s = TeamsState(4);
    const int scores[4][4] = {{420, 400, 450, 420}, {-50, -50, 100, -100}, {620, 170, -100, -200}, {0, 0, 110, 140}};
    for (int b = 1; b <= 4; ++b)
        for (int r = 1; r <= 4; ++r)
            Result(s, b, r, scores[b - 1][r - 1]);
    ScoreTeamsMatch(s);
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(Num(s.T4Imps(2, b)), -Num(s.T4Imps(1, b))) << b;
        EXPECT_EQ(Num(s.AddScore(2, b)), -Num(s.AddScore(1, b))) << b;
        EXPECT_EQ(Num(s.AddImps(2, b)), -Num(s.AddImps(1, b))) << b;
    }
    for (int part = 0; part <= 2; ++part) {
        EXPECT_EQ(Num(s.T4Total(2, part)), -Num(s.T4Total(1, part)));
        EXPECT_EQ(Num(s.AddTotal(2, part)), -Num(s.AddTotal(1, part)));
    }
    // Board 1: team 1 +20 (1 IMP), team 2 +30 (1 IMP); added, +50 is 2 IMPs.
    EXPECT_EQ(Num(s.T4Imps(1, 1)), 2);
    EXPECT_EQ(Num(s.AddScore(1, 1)), 50);
    EXPECT_EQ(Num(s.AddImps(1, 1)), 2);
}

TEST(ScoreTeamsMatch, VictoryPointsFromTheScaleForTheMatchBoards)
{
    TestApp app;
    // 8 boards: margins 0, 1 to 3, 4 to 6, 7 to 9, ..., 17 to 20, 21 to 25 give
    // 10, 11, 12, 13, ..., 16, 17 VPs.
    struct Case {
        int gain;  // team 1's gain on board 1
        int away, home;
    };
    const Case cases[] = {{0, 10, 10}, {20, 11, 9}, {-20, 9, 11}, {170, 12, 8},
                          {290, 13, 7}, {-290, 7, 13}, {1500, 16, 4}, {7600, 17, 3}};
    for (const Case &c : cases) {
        SessionState s = TeamsState(8);
        AllFlat(s);
        Result(s, 1, 1, 100 + c.gain);
        ScoreTeamsMatch(s);
        EXPECT_EQ(s.MatchVPs(1).toInt(), c.away) << c.gain;
        EXPECT_EQ(s.MatchVPs(2).toInt(), c.home) << c.gain;
        EXPECT_EQ(s.MatchVPs(1).toInt() + s.MatchVPs(2).toInt(), 20);
        const int winner = s.T4Total(1, 0).toDouble() >= 0 ? 1 : 2;
        EXPECT_GE(s.MatchVPs(winner).toInt(), 10);
    }
}

TEST(ScoreTeamsMatch, CrossImpsOfFourEntries)
{
    TestApp app;
    SessionState s = TeamsState(1);
    // Side 1: North-South pairs 1 (420) and 2 (450); East-West pairs 3 (-320) and 4 (-360).
    Result(s, 1, 1, 420);
    Result(s, 1, 2, 320);
    Result(s, 1, 3, 450);
    Result(s, 1, 4, 360);
    FillPairBoardScores(s);
    ScoreTeamsMatch(s);
    // 420-320=100 (3), 420-360=60 (2), 450-320=130 (4), 450-360=90 (3).
    EXPECT_DOUBLE_EQ(Num(s.PairingImps(1, 1, 1)), 3);
    EXPECT_DOUBLE_EQ(Num(s.PairingImps(1, 2, 1)), 2);
    EXPECT_DOUBLE_EQ(Num(s.PairingImps(1, 3, 1)), 4);
    EXPECT_DOUBLE_EQ(Num(s.PairingImps(1, 4, 1)), 3);
    EXPECT_EQ(Num(s.XImps(1, 1)), 12);
    EXPECT_EQ(Num(s.XImpTotal(1, 0)), 12);
}

TEST(ScoreTeamsMatch, CrossImpFactorWithAMissingEntry)
{
    TestApp app;
    SessionState s = TeamsState(2);
    // Board 1: pair 2's result is missing: h = 1, j = 2, factor 4/3.
    Result(s, 1, 1, 420);
    Result(s, 1, 2, 320);
    Result(s, 1, 4, 360);
    // Board 2: only an entry of exactly 9000 on the North-South side; it is
    // neither counted nor adjusted, so no factor of its own can be formed.
    Result(s, 2, 2, 320);
    Result(s, 2, 4, 360);
    s.TravScore(2, 1, 1) = Value(9000);
    FillPairBoardScores(s);
    ScoreTeamsMatch(s);
    EXPECT_NEAR(Num(s.PairingImps(1, 1, 1)), 4.0, 1e-9);
    EXPECT_NEAR(Num(s.PairingImps(1, 2, 1)), 8.0 / 3, 1e-9);
    EXPECT_TRUE(s.PairingImps(1, 3, 1).isNull());
    EXPECT_TRUE(s.PairingImps(1, 4, 1).isNull());
    EXPECT_EQ(Num(s.XImps(1, 1)), 7);  // 6.67 rounded
    // The factor of board 1 is not carried over to board 2.
    EXPECT_EQ(Num(s.PairingImps(1, 1, 2)), 0);
    EXPECT_EQ(Num(s.XImps(1, 2)), 0);
}

TEST(ScoreTeamsMatch, SitOutPairMarksItsOwnTeam)
{
    TestApp app;
    struct Case {
        int phantom;
        int team;
    };
    // Pair 3 is in team 1 and pair 6 in team 4, not teams 3 and 2.
    for (const Case c : {Case{3, 1}, Case{6, 4}, Case{5, 3}}) {
        SessionState s = TeamsState(2);
        AllFlat(s);
        Result(s, 1, 1, 120);  // team 1 +20
        Result(s, 1, 3, 150);  // team 2 +50
        s.Phantom = c.phantom;
        s.PairBoardsPlayed.fill(2);
        ScoreTeamsMatch(s);
        for (int team = 1; team <= 4; ++team) {
            const bool marked = team == c.team;
            EXPECT_EQ(s.TeamBoardIMPs(team, 1).isNull(), marked) << c.phantom << " team " << team;
            EXPECT_EQ(Num(s.TeamVsTotal(team, 0, 0)) == -999999, marked) << c.phantom << " team " << team;
            EXPECT_EQ(Num(s.TeamVsIMPs(team, 0, 0)) == -999999, marked) << c.phantom << " team " << team;
        }
        EXPECT_EQ(s.PairBoardsPlayed(c.phantom), 0);
        EXPECT_EQ(s.PairBoardsPlayed(1), 2);
        // The side totals are worked out before the marks are set.
        EXPECT_GT(std::fabs(Num(s.T4Total(1, 0))), 0);
        EXPECT_LT(std::fabs(Num(s.T4Total(1, 0))), 100);
    }
}

TEST(ScoreTeamsMatch, SplitScoreCountsAsItsWeightedScore)
{
    TestApp app;
    SessionState s = TeamsState(1);
    AllFlat(s);
    // Row 1 North-South: 50% of 420 and 50% of 460 = 440 against row 2's 400.
    s.WeightedCount = 2;
    s.Weighted.redim(12, 2);
    s.Weighted(0, 1) = Value(1); s.Weighted(1, 1) = Value(0); s.Weighted(2, 1) = Value(1);
    s.Weighted(3, 1) = Value(50); s.Weighted(4, 1) = Value(50);
    s.Weighted(8, 1) = Value(420); s.Weighted(9, 1) = Value(460);
    s.Weighted(0, 2) = Value(1); s.Weighted(1, 2) = Value(0); s.Weighted(2, 2) = Value(2);
    s.Weighted(3, 2) = Value(50); s.Weighted(4, 2) = Value(50);
    s.Weighted(8, 2) = Value(-420); s.Weighted(9, 2) = Value(-460);
    s.TravScore(1, 1, 1) = Value(9101);
    s.TravScore(1, 1, 2) = Value(9102);
    Result(s, 1, 2, 400);
    ScoreTeamsMatch(s);
    EXPECT_EQ(Num(s.TeamBoardDiff(1, 1)), 40);
    EXPECT_EQ(Num(s.TeamBoardIMPs(1, 1)), 1);
    EXPECT_EQ(Num(s.TeamBoardDiff(3, 1)), -40);
}

// Damaged split fields: a code far out of range is no result, and a record
// whose parts are absurd gives a bounded score, never an overflow.
TEST(ScoreTeamsMatch, HugeSplitValuesAreBounded)
{
    TestApp app;
    SessionState s = TeamsState(1);
    AllFlat(s);
    s.WeightedCount = 1;
    s.Weighted.redim(12, 1);
    s.Weighted(0, 1) = Value(1); s.Weighted(1, 1) = Value(0); s.Weighted(2, 1) = Value(1);
    s.Weighted(3, 1) = Value(100);
    s.Weighted(8, 1) = Value(1e30);
    s.TravScore(1, 1, 1) = Value(1e30);
    s.TravScore(1, 1, 2) = Value(-1e30);
    s.TravScore(1, 2, 1) = Value(9101);
    s.TravScore(1, 2, 2) = Value(9101);
    ScoreTeamsMatch(s);
    EXPECT_TRUE(s.TeamBoardDiff(1, 1).isNull() || std::isfinite(Num(s.TeamBoardDiff(1, 1))));
    for (int side = 1; side <= 2; ++side)
        EXPECT_TRUE(std::isfinite(Num(s.T4Total(side, 0))));
    EXPECT_LE(std::fabs(Num(s.T4Total(1, 0))), 24) << "one board is worth 24 IMPs at most";
}

}  // namespace
