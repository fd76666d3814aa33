// A second look at the home-v-away match, the session calculation and the
// combining of sections: whole matches worked out on paper, odd shapes of
// input, and the faults found on the way.
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "movements/movementfile.h"
#include "engine/enginehooks.h"
#include "core/scoretables.h"
#include "testapp.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <map>
#include <vector>

namespace {

double Num(const Value &v) { return v.toDouble(); }

// Two teams a club on four tables, seated as the shipped two-teams movement
// seats them. Away teams: 1 (pairs 1, 3) and 2 (pairs 2, 4); home teams:
// 3 (pairs 5, 7) and 4 (pairs 6, 8). On boards 1 and 2 team 1 meets team 3
// and team 2 meets team 4; from board 3 on team 1 meets team 4 and team 2
// meets team 3. Team-mates always sit in opposite directions.
SessionState MatchState(int boards)
{
    SessionState s;
    s.NumTables = 4;
    s.NumPairs = 8;
    s.NumTeams = 2;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = 4;
    s.NumRounds = boards;
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams of 2 a side";
    s.ScoreMethod = "Cross-Imp";
    s.CalcPrompts = 0;
    s.DimSessionArrays();
    const int early[5][2] = {{0, 0}, {1, 5}, {7, 3}, {2, 6}, {8, 4}};
    const int late[5][2] = {{0, 0}, {1, 6}, {8, 3}, {2, 5}, {7, 4}};
    for (int b = 1; b <= boards; ++b)
        for (int r = 1; r <= 4; ++r) {
            const auto &seat = b <= 2 ? early[r] : late[r];
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = seat[0];
            s.TravPairs(b, r, 2) = seat[1];
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
        }
    SetMethodPrecision(s);
    SetImpTable(s);
    return s;
}

void Result(SessionState &s, int b, int r, int ns)
{
    s.TravScore(b, r, 1) = Value(ns);
    s.TravScore(b, r, 2) = Value(-ns);
}

// The match worked on paper (North-South scores by row):
//   board 1: +420, +400, -100, -140    team 1 +20 (1), team 2 +40 (1)
//   board 2: -620, +100, +170, +170    team 1 -720 (-12), team 2 0 (0)
//   board 3: +110, -50, Ave+/Ave-, +600 team 1 +160 (4), team 2 Ave+ +100 (3)
//   board 4: -1430, -1430, none, +300  team 1 0 (0), team 2 no figure
void PlayWorkedMatch(SessionState &s)
{
    Result(s, 1, 1, 420);
    Result(s, 1, 2, 400);
    Result(s, 1, 3, -100);
    Result(s, 1, 4, -140);
    Result(s, 2, 1, -620);
    Result(s, 2, 2, 100);
    Result(s, 2, 3, 170);
    Result(s, 2, 4, 170);
    Result(s, 3, 1, 110);
    Result(s, 3, 2, -50);
    s.TravScore(3, 3, 1) = Value(9003);
    s.TravScore(3, 3, 2) = Value(9001);
    Result(s, 3, 4, 600);
    Result(s, 4, 1, -1430);
    Result(s, 4, 2, -1430);
    Result(s, 4, 4, 300);
}

TEST(MatchAudit, WorkedMatchBoardByBoard)
{
    TestApp app;
    SessionState s = MatchState(4);
    PlayWorkedMatch(s);
    CalculateSession(s, 0);
    ASSERT_EQ(s.CalcOK, -1);

    struct Case {
        int team, board;
        Value diff, imps;
        int opp;
    };
    const Value none = Value::null();
    const Case cases[] = {
        {1, 1, 20, 1, 3},     {2, 1, 40, 1, 4},     {3, 1, -20, -1, 1},   {4, 1, -40, -1, 2},
        {1, 2, -720, -12, 3}, {2, 2, 0, 0, 4},      {3, 2, 720, 12, 1},   {4, 2, 0, 0, 2},
        {1, 3, 160, 4, 4},    {2, 3, 100, 3, 3},    {3, 3, -100, -3, 2},  {4, 3, -160, -4, 1},
        {1, 4, 0, 0, 4},      {2, 4, none, none, 0}, {3, 4, none, none, 0}, {4, 4, 0, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(s.TeamBoardDiff(c.team, c.board), c.diff) << "team " << c.team << " board " << c.board;
        EXPECT_EQ(s.TeamBoardIMPs(c.team, c.board), c.imps) << "team " << c.team << " board " << c.board;
        if (c.opp) {
            EXPECT_EQ(s.TeamBoardOpp(c.team, c.board).toInt(), c.opp)
                << "team " << c.team << " board " << c.board;
        }
    }

    // Side 1 board by board: Teams of 4, the summed difference and its IMPs.
    struct SideCase {
        int board;
        double t4, add, addImps;
    };
    const SideCase side[] = {{1, 2, 60, 2}, {2, -12, -720, -12}, {3, 7, 260, 6}, {4, 0, 0, 0}};
    for (const SideCase &c : side) {
        EXPECT_EQ(Num(s.T4Imps(1, c.board)), c.t4) << c.board;
        EXPECT_EQ(Num(s.AddScore(1, c.board)), c.add) << c.board;
        EXPECT_EQ(Num(s.AddImps(1, c.board)), c.addImps) << c.board;
        EXPECT_EQ(Num(s.T4Imps(2, c.board)), -c.t4) << c.board;
    }
}

TEST(MatchAudit, WorkedMatchTotals)
{
    TestApp app;
    SessionState s = MatchState(4);
    PlayWorkedMatch(s);
    CalculateSession(s, 0);

    // (team, opponent, half): points and IMPs; half 0 is the whole match,
    // half 1 boards 1 and 2, half 2 boards 3 and 4.
    struct Case {
        int team, opp, part;
        double points, imps;
    };
    const Case cases[] = {
        {1, 3, 0, -700, -11}, {1, 3, 1, -700, -11}, {1, 4, 2, 160, 4}, {1, 0, 0, -540, -7},
        {1, 0, 1, -700, -11}, {1, 0, 2, 160, 4},    {2, 4, 0, 40, 1},  {2, 3, 2, 100, 3},
        {2, 0, 0, 140, 4},    {3, 1, 0, 700, 11},   {3, 2, 0, -100, -3}, {3, 0, 0, 600, 8},
        {4, 0, 0, -200, -5},  {4, 1, 2, -160, -4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Num(s.TeamVsIMPs(c.team, c.opp, c.part)), c.points)
            << c.team << " v " << c.opp << " part " << c.part;
        EXPECT_EQ(Num(s.TeamVsTotal(c.team, c.opp, c.part)), c.imps)
            << c.team << " v " << c.opp << " part " << c.part;
    }
    // Whole match, first half, second half.
    const double t4[3] = {-3, -10, 7};
    const double add[3] = {-4, -10, 6};
    for (int part = 0; part <= 2; ++part) {
        EXPECT_EQ(Num(s.T4Total(1, part)), t4[part]) << part;
        EXPECT_EQ(Num(s.T4Total(2, part)), -t4[part]) << part;
        EXPECT_EQ(Num(s.AddTotal(1, part)), add[part]) << part;
        EXPECT_EQ(Num(s.AddTotal(2, part)), -add[part]) << part;
    }
    // Four boards: a margin of 3 is 12-8 on the scale for 4 boards.
    EXPECT_EQ(s.MatchVPs(1).toInt(), 8);
    EXPECT_EQ(s.MatchVPs(2).toInt(), 12);
}

TEST(MatchAudit, WorkedMatchCrossImps)
{
    TestApp app;
    SessionState s = MatchState(4);
    PlayWorkedMatch(s);
    CalculateSession(s, 0);
    // Side 1, board 1: 420-400 (1), 420+140 (11), -100-400 (-11), -100+140 (1).
    // Board 2: -620-100 (-12), -620-170 (-13), 170-100 (2), 170-170 (0).
    // Board 3: pair 2's Ave+ leaves one ordinary North-South entry (h 1, j 2,
    // factor 4/3, weight 6 - 2): 110+50 (4) x 4/3, 110-600 (-10) x 4/3, and
    // the Ave+ pairing of team 2 counts +1 x 4; -16/3 + 4 rounds to -4.
    // Board 4: pair 2 has no result (h 1, j 2): -1430+1430 (0) and
    // -1430-300 (-17) x 4/3 = -22.67, rounded -23.
    const double side1[5] = {0, 2, -23, -4, -23};
    for (int b = 1; b <= 4; ++b)
        EXPECT_EQ(Num(s.XImps(1, b)), side1[b]) << b;
    EXPECT_EQ(Num(s.XImpTotal(1, 1)), -21);
    EXPECT_EQ(Num(s.XImpTotal(1, 2)), -27);
    EXPECT_EQ(Num(s.XImpTotal(1, 0)), -48);
    // Side 2, board 1, from its own pairs: North-South 7 (+400) and 8 (-140),
    // East-West 5 (-420) and 6 (+100): -20 (-1), 500 (11), -560 (-11), -40 (-1).
    EXPECT_EQ(Num(s.XImps(2, 1)), -2);
}

// One team a club on two tables, seated as the shipped one-team movement:
// pair 1 North-South against 3, pair 4 North-South against 2.
SessionState OneTeamState(int boards)
{
    SessionState s = MatchState(boards);
    s.NumTables = 2;
    s.NumPairs = 4;
    s.NumTeams = 1;
    s.TravRows = 2;
    s.DimSessionArrays();
    for (int b = 1; b <= boards; ++b) {
        const int seat[3][2] = {{0, 0}, {1, 3}, {4, 2}};
        for (int r = 1; r <= 2; ++r) {
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = seat[r][0];
            s.TravPairs(b, r, 2) = seat[r][1];
            s.TravScore(b, r, 1) = Value::null();
            s.TravScore(b, r, 2) = Value::null();
        }
    }
    SetImpTable(s);
    return s;
}

TEST(MatchAudit, OneTeamASideOverAnOddNumberOfBoards)
{
    TestApp app;
    SessionState s = OneTeamState(3);
    // Board 1: 420 and 420 (0); board 2: 620 and -100 (+720, 12);
    // board 3: -200 and 170 (-370, -9). Three boards: the first half is board 1.
    const int ns[4][2] = {{0, 0}, {420, 420}, {620, -100}, {-200, 170}};
    for (int b = 1; b <= 3; ++b)
        for (int r = 1; r <= 2; ++r)
            Result(s, b, r, ns[b][r - 1]);
    CalculateSession(s, 0);
    ASSERT_EQ(s.CalcOK, -1);
    const double imps[4] = {0, 0, 12, -9};
    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(Num(s.TeamBoardIMPs(1, b)), imps[b]) << b;
        EXPECT_EQ(Num(s.TeamBoardIMPs(2, b)), -imps[b]) << b;
        EXPECT_EQ(Num(s.XImps(1, b)), imps[b]) << b;
        EXPECT_EQ(Num(s.XImps(2, b)), -imps[b]) << b;
    }
    const double byPart[3] = {3, 0, 3};
    for (int part = 0; part <= 2; ++part) {
        EXPECT_EQ(Num(s.T4Total(1, part)), byPart[part]) << part;
        EXPECT_EQ(Num(s.AddTotal(1, part)), byPart[part]) << part;
        EXPECT_EQ(Num(s.XImpTotal(1, part)), byPart[part]) << part;
        EXPECT_EQ(Num(s.TeamVsTotal(2, 1, part)), -byPart[part]) << part;
    }
    EXPECT_EQ(Num(s.TeamVsIMPs(1, 2, 0)), 350);
    // Three boards: a margin of 3 is 12-8.
    EXPECT_EQ(s.MatchVPs(1).toInt(), 12);
    EXPECT_EQ(s.MatchVPs(2).toInt(), 8);
}

TEST(MatchAudit, ModifiedScaleServesOnlyAddThenImp)
{
    TestApp app;
    SessionState s = MatchState(4);
    PlayWorkedMatch(s);
    s.ImpScale = -1;
    SetImpTable(s);  // two teams: thresholds times the square root of 2
    CalculateSession(s, 0);
    // Summed differences 60, -720, 260, 0 on the scaled thresholds
    // 10, 60, 110, 170, 230, 300, ... 690, 830: 1, -11, 5, 0.
    const double addImps[5] = {0, 1, -11, 5, 0};
    for (int b = 1; b <= 4; ++b)
        EXPECT_EQ(Num(s.AddImps(1, b)), addImps[b]) << b;
    EXPECT_EQ(Num(s.AddTotal(1, 0)), -5);
    EXPECT_EQ(Num(s.AddTotal(1, 1)), -10);
    EXPECT_EQ(Num(s.AddTotal(1, 2)), 5);
    // Teams of 4 and the VPs stay on the standard scale.
    EXPECT_EQ(Num(s.T4Total(1, 0)), -3);
    EXPECT_EQ(s.MatchVPs(1).toInt(), 8);
}

// The sign of a pair number is the traveller's own mark: marking every pair
// of boards 1 and 3 changes no figure of the match or of the pairs.
TEST(MatchAudit, MarkedPairNumbersChangeNothing)
{
    TestApp app;
    SessionState plain = MatchState(4);
    PlayWorkedMatch(plain);
    CalculateSession(plain, 0);
    SessionState marked = MatchState(4);
    PlayWorkedMatch(marked);
    for (int b : {1, 3})
        for (int r = 1; r <= 4; ++r)
            for (int side = 1; side <= 2; ++side)
                marked.TravPairs(b, r, side) = -marked.TravPairs(b, r, side);
    CalculateSession(marked, 0);
    ASSERT_EQ(marked.CalcOK, -1);
    EXPECT_EQ(marked.TeamBoardDiff.raw(), plain.TeamBoardDiff.raw());
    EXPECT_EQ(marked.TeamVsTotal.raw(), plain.TeamVsTotal.raw());
    EXPECT_EQ(marked.XImps.raw(), plain.XImps.raw());
    EXPECT_EQ(marked.MatchVPs.raw(), plain.MatchVPs.raw());
    EXPECT_EQ(marked.PairAdjValue.raw(), plain.PairAdjValue.raw());
    EXPECT_EQ(marked.PairBoardsPlayed.raw(), plain.PairBoardsPlayed.raw());
}

// Every shipped home-v-away movement seats the teams as TeamOfPair reads
// them: on every board set each team's two pairs sit once each, in opposite
// directions, against the two pairs of one team of the other club.
TEST(MatchAudit, ShippedTeamsMovementsAgreeWithTeamOfPair)
{
    TestApp app;
    app.seed("movement");
    for (int teams = 1; teams <= 6; ++teams) {
        SCOPED_TRACE(teams);
        SessionState s;
        s.NumTables = 2 * teams;
        s.NumPairs = 4 * teams;
        ASSERT_TRUE(LoadMovement(s, MovementFolder() + QStringLiteral("/TEAMS%1.CTT").arg(teams)));
        ASSERT_EQ(s.TeamsScoring, 2);
        for (int set = 1; set <= s.NumSets; ++set) {
            std::map<int, std::vector<int>> seen;  // team: directions of its pairs
            std::map<int, int> against;            // team: the team it meets
            for (int play = 1; play <= s.TravRows; ++play) {
                const int ns = s.MovementSets(set, play, 1);
                const int ew = s.MovementSets(set, play, 2);
                ASSERT_NE(ns > s.NumTables, ew > s.NumTables) << "set " << set << " play " << play;
                const int a = TeamOfPair(s, ns);
                const int b = TeamOfPair(s, ew);
                seen[a].push_back(1);
                seen[b].push_back(2);
                for (auto [team, opp] : {std::pair{a, b}, std::pair{b, a}}) {
                    if (against.count(team)) {
                        EXPECT_EQ(against[team], opp) << "set " << set;
                    }
                    against[team] = opp;
                }
            }
            for (const auto &[team, dirs] : seen) {
                ASSERT_EQ(dirs.size(), 2u) << "set " << set << " team " << team;
                EXPECT_NE(dirs[0], dirs[1]) << "set " << set << " team " << team;
            }
        }
    }
}

// A club's score tables may end an older VP scale with a real margin instead
// of 9999. A margin beyond it is a 20-0 win, never 0 VPs for the winner.
TEST(MatchAudit, MarginBeyondTheLastVPStepIsTwentyNil)
{
    TestApp app;
    const ScoreTables kept = TheScoreTables();
    struct Restore {
        ScoreTables tables;
        ~Restore() { TheScoreTables() = tables; }
    } restore{kept};
    TheScoreTables().VPTableOld[11][0] = 50;  // boards up to 8: 20 VPs from 43 to 50

    struct Case {
        int oldScales;
        int gain;  // team 1's gain on each of boards 1 to 3
        int away, home;
    };
    // 2000 on each of three boards is 19 IMPs a board: a margin of 57.
    const Case cases[] = {{-1, 2000, 20, 0}, {-1, -2000, 0, 20}, {0, 2000, 20, 0}, {-1, 160, 13, 7}};  // 4 IMPs a board: 12, within the scale
    for (const Case &c : cases) {
        SessionState s = MatchState(4);
        s.OldVPScales = c.oldScales;
        for (int b = 1; b <= 4; ++b)
            for (int r = 1; r <= 4; ++r)
                Result(s, b, r, 100);
        for (int b = 1; b <= 3; ++b)
            Result(s, b, 1, 100 + c.gain);
        ScoreTeamsMatch(s);
        EXPECT_EQ(s.MatchVPs(1).toInt(), c.away) << c.oldScales << " " << c.gain;
        EXPECT_EQ(s.MatchVPs(2).toInt(), c.home) << c.oldScales << " " << c.gain;
    }
}

// One section of a pairs session, saved: row r is North-South pair r against
// East-West pair tables + r on every board.
SessionState SavedSection(int numSections, int section, int tables, int boards)
{
    SessionState s;
    s.NumSections = numSections;
    s.CurSection = section;
    s.SessionDate = QDate(2026, 12, 14);
    s.SessionTitle = "Club pairs";
    s.NumTables = tables;
    s.NumPairs = 2 * tables;
    s.NumTeams = tables / 2;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = tables;
    s.NumRounds = boards;
    s.Winners = 2;
    s.ScoreMethod = "Pairs";
    s.MovementDesc = "Test movement";
    s.DimSessionArrays();
    for (int b = 1; b <= boards; ++b)
        for (int r = 1; r <= tables; ++r) {
            s.TravPairs(b, r, 0) = b;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = tables + r;
            Result(s, b, r, 10 * r + 100 * section);
        }
    SetMethodPrecision(s);
    return s;
}

void SaveSection(SessionState &s)
{
    BuildResultsFileName(s);
    SaveResultsFile(s);
    ASSERT_EQ(s.SaveOK, -1);
}

SessionState Combined(int sections)
{
    SessionState s;
    s.SessionDate = QDate(2026, 12, 14);
    s.NumSections = sections;
    s.CalcPrompts = 0;
    CombineSections(s);
    return s;
}

// A refused stratification stops the combination: that must read as a
// calculation that did not go through, whatever the last one left.
TEST(MatchAudit, RefusedStratificationIsNotASuccess)
{
    TestApp app;
    struct Guard {
        EngineHooks saved = TheEngineHooks();
        ~Guard() { TheEngineHooks() = saved; }
    } guard;
    TheEngineHooks().stratifyPlayers = [](SessionState &st) { st.Cancelled = -1; };
    for (int section = 1; section <= 2; ++section) {
        SessionState sec = SavedSection(2, section, 2, 2);
        SaveSection(sec);
    }
    SessionState s;
    s.SessionDate = QDate(2026, 12, 14);
    s.NumSections = 2;
    s.CalcPrompts = 0;
    s.Stratified = -1;
    s.CalcOK = -1;  // as a previous calculation left it
    CombineSections(s);
    EXPECT_EQ(s.CalcOK, 0);
    EXPECT_EQ(s.Cancelled, 0);
}

// A file written without its split records keeps its split codes. Such a code
// names no record of its own section, so in section 0 it must not come to
// name (and rewrite) a record of another section.
TEST(MatchAudit, SplitCodeWithoutItsRecordTakesNoOtherSectionsRecord)
{
    TestApp app;
    SessionState a = SavedSection(2, 1, 3, 2);
    a.TravScore(1, 1, 1) = Value(9101);  // section 1 has no records
    a.TravScore(1, 1, 2) = Value(9102);
    SaveSection(a);
    SessionState b = SavedSection(2, 2, 3, 2);
    b.WeightedCount = 2;
    b.Weighted.redim(12, 2);
    for (int k = 1; k <= 2; ++k) {
        b.Weighted(0, k) = Value(2);
        b.Weighted(1, k) = Value(2);  // its row 3
        b.Weighted(2, k) = Value(k);
        b.Weighted(3, k) = Value(100);
        b.Weighted(8, k) = Value(k == 1 ? 500 : -500);
    }
    b.TravScore(2, 3, 1) = Value(9101);
    b.TravScore(2, 3, 2) = Value(9102);
    SaveSection(b);

    SessionState s = Combined(2);
    ASSERT_EQ(s.CurSection, 0);
    EXPECT_EQ(s.WeightedCount, 2);
    // Section 2's records keep their own row, now row 6 (5 from 0).
    EXPECT_EQ(s.Weighted(1, 1), Value(5));
    EXPECT_EQ(s.Weighted(1, 2), Value(5));
    EXPECT_EQ(s.TravScore(2, 6, 1), Value(9101));
    // Section 1's codes name no record of section 0.
    for (int side = 1; side <= 2; ++side) {
        const double code = s.TravScore(1, 1, side).toDouble();
        EXPECT_TRUE(code - 9100 > s.WeightedCount) << code;
    }
}

// A pair number beyond a section's own pairs belongs to no pair of it: the
// section's file is refused, so it can never become a pair of the next
// section in section 0. A sign mark is dropped.
TEST(MatchAudit, CombiningPairNumbersOutOfTheSection)
{
    TestApp app;
    SessionState a = SavedSection(2, 1, 3, 2);
    a.TravPairs(1, 1, 2) = 9;   // section 1 has pairs 1 to 6
    a.TravPairs(2, 2, 1) = -2;  // marked
    SaveSection(a);
    SessionState b = SavedSection(2, 2, 3, 2);
    SaveSection(b);
    SessionState refused = Combined(2);
    EXPECT_NE(refused.CurSection, 0);
    EXPECT_NE(refused.CalcOK, -1);
    refused.CurSection = 0;
    BuildResultsFileName(refused);
    EXPECT_FALSE(QFileInfo::exists(ResultsFilePath(refused)));

    a.TravPairs(1, 1, 2) = 4;
    SaveSection(a);
    SessionState s = Combined(2);
    ASSERT_EQ(s.CurSection, 0);
    EXPECT_EQ(s.TravPairs(1, 1, 2), 7);  // section 1's East-West pair 1
    EXPECT_EQ(s.TravPairs(2, 2, 1), 2);
    EXPECT_EQ(s.TravPairs(1, 4, 2), 10);  // section 2's East-West pair 1
}

// The worked match saved and read back, as the "Results" command meets it
// after reopening the session: the same figures to the last IMP.
TEST(MatchAudit, WorkedMatchThroughItsResultsFile)
{
    TestApp app;
    SessionState saved = MatchState(4);
    saved.SessionDate = QDate(2026, 12, 14);
    saved.MovementDesc = "Teams - 2 teams a club, home v away";
    PlayWorkedMatch(saved);
    BuildResultsFileName(saved);
    SaveResultsFile(saved);
    ASSERT_EQ(saved.SaveOK, -1);

    SessionState s;
    s.SessionDate = saved.SessionDate;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    SetImpTable(s);
    s.CalcPrompts = 0;
    CalculateSession(s, 0);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.NumTeams, 2);
    EXPECT_EQ(Num(s.T4Total(1, 0)), -3);
    EXPECT_EQ(Num(s.T4Total(1, 1)), -10);
    EXPECT_EQ(Num(s.AddTotal(1, 0)), -4);
    EXPECT_EQ(Num(s.XImpTotal(1, 0)), -48);
    EXPECT_EQ(Num(s.TeamVsTotal(3, 0, 0)), 8);
    EXPECT_EQ(s.MatchVPs(1).toInt(), 8);
    EXPECT_EQ(s.MatchVPs(2).toInt(), 12);
    EXPECT_EQ(s.TeamNames[1], "Away team");
    EXPECT_EQ(s.TeamNames[2], "Home team");
}

// A section whose file holds only its head (no movement chosen yet) has no
// boards and no pairs to give. Reading such a file leaves the arrays of the
// section read before it, which must not turn up again under its numbers.
TEST(MatchAudit, SectionWithoutAMovementAddsNothing)
{
    TestApp app;
    SessionState a = SavedSection(3, 1, 3, 2);
    SaveSection(a);
    SessionState empty;
    empty.NumSections = 3;
    empty.CurSection = 2;
    empty.SessionDate = QDate(2026, 12, 14);
    empty.NumTables = 2;
    empty.NumPairs = 4;
    SaveSection(empty);
    SessionState c = SavedSection(3, 3, 3, 2);
    SaveSection(c);

    SessionState s = Combined(3);
    ASSERT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.NumPairs, 12);
    EXPECT_EQ(s.TravRows, 6);
    EXPECT_EQ(s.SectionBoards(2), 0);
    // Section 3's rows follow section 1's, its pairs numbered next.
    EXPECT_EQ(s.TravPairs(1, 4, 1), 4);
    EXPECT_EQ(s.TravPairs(1, 4, 2), 10);
    EXPECT_EQ(s.TravScore(1, 4, 1), Value(310));
    EXPECT_EQ(s.PairLabels[4].Section, 3);
    EXPECT_EQ(s.PairLabels[4].PairNo, 1);
}

// A pair number beyond the match's pairs (a damaged row) belongs to no team:
// it must not be folded into a real team by the team formula. The other pair
// of that row still counts for its own team.
TEST(MatchAudit, PairNumberBeyondTheMatchBelongsToNoTeam)
{
    TestApp app;
    SessionState s = MatchState(4);
    PlayWorkedMatch(s);
    s.TravPairs(1, 4, 2) = 12;  // board 1, row 4: pair 8 against "pair 12"
    ScoreTeamsMatch(s);
    // Team 2 has only pair 2's -100 (-3); team 4 keeps its own two scores,
    // +100 and -140 (-1), and the opponent its pair 6 met.
    EXPECT_EQ(Num(s.TeamBoardDiff(2, 1)), -100);
    EXPECT_EQ(Num(s.TeamBoardIMPs(2, 1)), -3);
    EXPECT_EQ(Num(s.TeamBoardDiff(4, 1)), -40);
    EXPECT_EQ(Num(s.TeamBoardIMPs(4, 1)), -1);
    EXPECT_EQ(s.TeamBoardOpp(4, 1).toInt(), 2);
    EXPECT_EQ(Num(s.TeamBoardDiff(1, 1)), 20);
}

}  // namespace
