// The pairs' places as the results window shows them: each line of a pairs
// session by its factored totals, each club of a match apart.
#include "engine/calculate.h"
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "engine/teamsmatch.h"
#include "results/pairsranking.h"
#include "results/resultsdisplay.h"
#include "printqstring.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// The lines as "pair place score" texts, one list per line.
std::vector<QStringList> Listed(const PairsRanking &r)
{
    std::vector<QStringList> out;
    for (const RankedLine &line : r.lines) {
        QStringList l;
        for (const RankedPair &p : line.pairs)
            l << QString("%1 %2 %3").arg(p.pair).arg(p.place.trimmed(), RankedScoreText(p));
        out.push_back(l);
    }
    return out;
}

// A one-winner Howell of `tables` tables, its arrays dimensioned, and the
// pairs' totals (pairs 1 on) when given.
SessionState Field(int tables, int boards, const char *method, const std::vector<float> &totals = {})
{
    SessionState s;
    s.NumTables = tables;
    s.NumTeams = tables / 2;
    s.NumPairs = 2 * tables;
    s.NumSets = boards;
    s.BoardsPerRound = 1;
    s.NumBoards = boards;
    s.TravRows = tables;
    s.NumRounds = 1;
    s.Winners = 1;
    s.ScoreMethod = method;
    s.MovementDesc = "Howell";
    s.DimSessionArrays();
    for (std::size_t i = 0; i < totals.size(); ++i)
        s.PairScore(static_cast<int>(i) + 1) = totals[i];
    return s;
}

// A one-round Howell of two tables and four boards by match points on a top
// of 2: table 1 is 1 v 3, table 2 is 2 v 4. Every pair scores 4; pair 2's
// adjustment of 1 puts it first, the others share second place.
TEST(PairsRanking, PairsSessionRanksByTheTotalsAndShowsPercentages)
{
    TestApp app;
    SessionState s = Field(2, 4, "Pairs");
    const int t1[] = {420, 100, -50, 140};
    const int t2[] = {400, 110, -100, 170};
    for (int b = 1; b <= 4; ++b)
        for (int r = 1; r <= 2; ++r) {
            s.TravPairs(b, r, 0) = 1;
            s.TravPairs(b, r, 1) = r;
            s.TravPairs(b, r, 2) = r + 2;
            const int ns = r == 1 ? t1[b - 1] : t2[b - 1];
            s.TravScore(b, r, 1) = Value(ns);
            s.TravScore(b, r, 2) = Value(-ns);
        }
    s.PairAdjust(2) = Value(1);
    SetMethodPrecision(s);
    s.CalcPrompts = 0;
    CalculateSession(s, 0);
    ASSERT_EQ(s.CalcOK, -1);
    const PairsRanking r = RankPairsAsShown(s, 0);
    EXPECT_FALSE(r.teamsMatch);
    EXPECT_TRUE(r.percentages);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].name, "");
    EXPECT_EQ(Listed(r)[0], QStringList({"2 1st 5.00", "1 2nd= 4.00", "3 2nd= 4.00", "4 2nd= 4.00"}));
    EXPECT_EQ(RankedPercentText(*r.find(2)), "62.50");
    EXPECT_EQ(RankedPercentText(*r.find(4)), "50.00");
    // The engine's own places of the same totals.
    for (const RankedPair &p : r.lines[0].pairs)
        EXPECT_EQ(p.place, s.PairPosition(p.pair)) << p.pair;
}

TEST(PairsRanking, AFactoredPairTakesThePlaceItsTotalGives)
{
    // Pair 3 missed a board: 5 over 2 boards is 7.5 over 3, which beats pair
    // 1's 7 over 3; the sum of its results alone would not. Match points
    // carry percentages.
    SessionState s = Field(2, 3, "Pairs", {7, 4, 7.5f, 2});
    const float adj[] = {0, 7, 4, 5, 2};
    for (int p = 1; p <= 4; ++p) {
        s.PairAdjValue(p) = adj[p];
        s.PairPercent(p) = s.PairScore(p) * 10;
    }
    const PairsRanking r = RankPairsAsShown(s, 0);
    EXPECT_TRUE(r.percentages);
    EXPECT_EQ(Listed(r)[0], QStringList({"3 1st 7.50", "1 2nd 7.00", "2 3rd 4.00", "4 4th 2.00"}));
    EXPECT_EQ(RankedPercentText(*r.find(3)), "75.00");
}

TEST(PairsRanking, LinesOfPlayThePhantomAndUnplacedPairs)
{
    SessionState s = Field(3, 2, "Butler", {3, 5, -999999, 4, 4, 1});
    struct Case {
        int winners, phantom;
        std::vector<QStringList> lines;
        std::vector<QString> names;
    } cases[] = {
        // Pair 3, which cannot be placed (no board), is left out as the phantom is.
        {2, 0, {{"2 1st 5.00", "1 2nd 3.00"}, {"4 1st= 4.00", "5 1st= 4.00", "6 3rd 1.00"}},
         {"North-South", "East-West"}},
        {2, 5, {{"2 1st 5.00", "1 2nd 3.00"}, {"4 1st 4.00", "6 2nd 1.00"}}, {"North-South", "East-West"}},
        {1, 0, {{"2 1st 5.00", "4 2nd= 4.00", "5 2nd= 4.00", "1 4th 3.00", "6 5th 1.00"}}, {""}},
    };
    for (const Case &c : cases) {
        s.Winners = c.winners;
        s.Phantom = c.phantom;
        const PairsRanking r = RankPairsAsShown(s, 0);
        EXPECT_FALSE(r.percentages);  // Butler totals have no percentages
        EXPECT_EQ(Listed(r), c.lines) << c.winners << " " << c.phantom;
        ASSERT_EQ(r.lines.size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(r.lines[i].name, c.names[i]);
        EXPECT_EQ(r.find(3), nullptr);
        EXPECT_TRUE(r.find(2)->placed);
        EXPECT_EQ(r.find(c.phantom), nullptr);
    }
}

// The run remembers a two-session event's quali-final; a one-session event
// reopened later in the run is no final: its Butler totals show no
// percentages, and its match points keep a one-session event's precision.
TEST(PairsRanking, AQualiFinalOfAnotherEventLeavesAOneSessionEventAsItIs)
{
    SessionState s = Field(3, 2, "Butler", {3, 5, 2, 4, 4, 1});
    s.NumSessions = 1;
    s.CurSession = 1;
    s.QualiFinal = -1;
    EXPECT_FALSE(RankPairsAsShown(s, 0).percentages);

    s.ScoreMethod = "Pairs";
    SetMethodPrecision(s);
    const double oneSession = s.CalcStep;
    s.QualiFinal = 0;
    SetMethodPrecision(s);
    EXPECT_EQ(oneSession, s.CalcStep);

    // Session 1 of the quali-final itself keeps the final's figures.
    s.NumSessions = 2;
    s.QualiFinal = -1;
    s.ScoreMethod = "Butler";
    EXPECT_TRUE(RankPairsAsShown(s, 0).percentages);
}

// Tied pairs of a pairs session are listed by their numbers; a match keeps
// the order of the ranking (for scores 3, 3, 5 it moves pair 1 below pair 2).
TEST(PairsRanking, OrderOfTiedPairs)
{
    SessionState s = Field(3, 2, "Butler", {3, 3, 5, 3, 3, 5});
    EXPECT_EQ(Listed(RankPairsAsShown(s, 0))[0],
              QStringList({"3 1st= 5.00", "6 1st= 5.00", "1 3rd= 3.00", "2 3rd= 3.00", "4 3rd= 3.00", "5 3rd= 3.00"}));
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams of four";
    ASSERT_TRUE(IsTeamsMatch(s));
    EXPECT_EQ(Listed(RankPairsAsShown(s, 0))[0], QStringList({"3 1st 5.00", "2 2nd= 3.00", "1 2nd= 3.00"}));
}

// Two teams a side by Butler IMPs: away pairs 1 to 4, home pairs 5 to 8.
SessionState TwoTeamsASide()
{
    SessionState s = Field(4, 4, "Butler");
    s.TeamsScoring = 2;
    s.MovementDesc = "Teams of four";
    s.TeamNames[1] = "Riverside";
    s.TeamNames[2] = "Hilltop";
    return s;
}

// Two teams a side: away pairs 1 to 4, home pairs 5 to 8. Each club's pairs
// are ranked among themselves: by their totals for the whole match, by the
// sum of their results over a half.
TEST(PairsRanking, EachClubOfAMatchApart)
{
    SessionState s = TwoTeamsASide();
    ASSERT_TRUE(IsTeamsMatch(s));
    // Results by pair on boards 1 to 4 (the first half is boards 1 and 2).
    const int results[9][4] = {{0},          {3, 1, -2, 0}, {0, 0, 5, 5},  {-1, -1, 1, 1}, {2, 2, -6, 0},
                               {-3, -1, 2, 0}, {0, 0, -5, -5}, {1, 1, -1, -1}, {-2, -2, 6, 0}};
    for (int p = 1; p <= 8; ++p) {
        float total = 0;
        for (int b = 1; b <= 4; ++b) {
            s.PairBoardResult(b, p) = Value(results[p][b - 1]);
            total += results[p][b - 1];
        }
        s.PairScore(p) = total;
    }
    s.PairBoardResult(4, 3) = Value::null();  // pair 3 did not play board 4
    s.PairScore(3) = 1.0f;                    // as the calculation factors it: 0 over 3 boards
    struct Case {
        int part;
        std::vector<QStringList> lines;
    } cases[] = {
        {0, {{"2 1st 10.00", "1 2nd 2.00", "3 3rd 1.00", "4 4th -2.00"},
             {"8 1st 2.00", "7 2nd 0.00", "5 3rd -2.00", "6 4th -10.00"}}},
        {1, {{"1 1st= 4.00", "4 1st= 4.00", "2 3rd 0.00", "3 4th -2.00"},
             {"7 1st 2.00", "6 2nd 0.00", "5 3rd= -4.00", "8 3rd= -4.00"}}},
        {2, {{"2 1st 10.00", "3 2nd 1.00", "1 3rd -2.00", "4 4th -6.00"},
             {"8 1st 6.00", "5 2nd 2.00", "7 3rd -2.00", "6 4th -10.00"}}},
    };
    for (const Case &c : cases) {
        const PairsRanking r = RankPairsAsShown(s, c.part);
        EXPECT_TRUE(r.teamsMatch);
        EXPECT_FALSE(r.percentages);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0].name, "Riverside");
        EXPECT_EQ(r.lines[1].name, "Hilltop");
        EXPECT_EQ(r.lines[0].side, 1);
        EXPECT_EQ(r.lines[1].side, 2);
        EXPECT_EQ(Listed(r), c.lines) << c.part;
    }
}

// A pair of a match that played no board (its total marked unplaceable by
// the calculation) has no place in either half either: a half's sum of no
// results would otherwise place it with 0.
TEST(PairsRanking, AMatchPairWithNoBoardIsPlacedInNoHalf)
{
    SessionState s = TwoTeamsASide();
    ASSERT_TRUE(IsTeamsMatch(s));
    const int results[9][4] = {{0},           {3, 1, -2, 0},  {0, 0, 5, 5},   {-1, -1, 1, 1}, {0, 0, 0, 0},
                               {-3, -1, 2, 0}, {0, 0, -5, -5}, {1, 1, -1, -1}, {-2, -2, 6, 0}};
    for (int p = 1; p <= 8; ++p) {
        float total = 0;
        for (int b = 1; b <= 4; ++b) {
            s.PairBoardResult(b, p) = p == 4 ? Value::null() : Value(results[p][b - 1]);
            total += results[p][b - 1];
        }
        s.PairScore(p) = total;
    }
    s.PairScore(4) = -999999.0f;  // as the calculation leaves a pair with no board
    struct Case {
        int part;
        QStringList away;
    } cases[] = {
        {0, {"2 1st 10.00", "1 2nd 2.00"}},
        {1, {"1 1st 4.00", "2 2nd 0.00"}},
        {2, {"2 1st 10.00", "3 2nd 2.00"}},
    };
    for (const Case &c : cases) {
        const PairsRanking r = RankPairsAsShown(s, c.part);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.find(4), nullptr) << c.part;
        EXPECT_EQ(Listed(r)[0].mid(0, 2), c.away) << c.part;
        EXPECT_EQ(Listed(r)[0].size(), 3) << c.part;  // pairs 1, 2 and 3
    }
}

}  // namespace
