// IMP and VP scales.
#include "engine/impvp.h"
#include "engine/sessionstate.h"
#include "core/scoretables.h"

#include <gtest/gtest.h>

TEST(ImpScaleTest, GetImps)
{
    struct Case {
        double difference;
        int imps;
    };
    // Each threshold is the largest difference still worth the lower figure: 10 gives 0 and 11
    // gives 1. A fraction counts, so 10.5 is already 1, and past the last threshold the answer
    // stays at 24.
    const Case cases[] = {
        {0, 0},     {10, 0},    {11, 1},     {40, 1},    {50, 2},     {-50, -2},  {420, 9},
        {430, 10},  {3990, 23}, {4000, 24},  {9999, 24}, {25000, 24}, {-25000, -24},
        {10.5, 1},  {-0.5, 0},  {2490, 20},  {2500, 21},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetImps(c.difference), c.imps) << c.difference;
    // The same rule on any table, and symmetric for every difference.
    for (int d = 0; d <= 5000; d += 7) {
        // A step of 7 lands both on and between the multiples of ten where the thresholds lie.
        EXPECT_EQ(GetImps(-d), -GetImps(d));
        EXPECT_EQ(GetImps(d), GetImps(d, DefaultImpTable()));
    }
}

TEST(ImpScaleTest, FollowsTheScoreTablesFile)
{
    // TheScoreTables hands out the one shared set of tables, so a changed copy left behind would
    // alter the tests that run later.
    const ScoreTables saved = TheScoreTables();
    TheScoreTables().ImpTable[0] = 20;  // a club's own table
    EXPECT_EQ(GetImps(20), 0);
    EXPECT_EQ(GetImps(21), 1);
    TheScoreTables() = saved;
    // 20 is worth 1 IMP again once the first threshold is back at 10.
    EXPECT_EQ(GetImps(20), 1);
}

TEST(ImpScaleTest, SetImpTable)
{
    struct Case {
        int scale, teams;
        std::vector<std::pair<int, int>> entries;  // index, threshold in use
    };
    // Scale -1 multiplies each threshold by the square root of the number of teams and rounds to
    // the nearest ten: for two teams 40 becomes 56.57, then 60. Scale 0 ignores the teams. The top
    // entry is never scaled.
    const std::vector<Case> cases = {
        {0, 3, {{0, 10}, {1, 40}, {5, 210}, {23, 3990}, {24, 9999}}},
        {-1, 4, {{0, 20}, {1, 80}, {5, 420}, {23, 7980}, {24, 9999}}},   // doubled
        {-1, 2, {{1, 60}, {3, 170}, {24, 9999}}},                        // 56.57, 169.71
        {-1, 3, {{1, 70}, {3, 210}, {24, 9999}}},                        // 69.28, 207.85
    };
    for (const Case &c : cases) {
        SessionState s;
        s.ImpScale = c.scale;
        s.NumTeams = c.teams;
        SetImpTable(s);
        for (auto [i, threshold] : c.entries)
            EXPECT_EQ(s.ImpsInUse[i], threshold) << "scale " << c.scale << " teams " << c.teams << " entry " << i;
    }
    // The top entry is 9999 whatever the file holds.
    const ScoreTables saved = TheScoreTables();
    TheScoreTables().ImpTable[24] = 5000;
    SessionState s;
    SetImpTable(s);
    EXPECT_EQ(s.ImpsInUse[24], 9999);
    TheScoreTables() = saved;
}

TEST(VPScaleTest, ContinuousScale)
{
    struct Case {
        int boards;
        VPThresholds table;
    };
    const Case cases[] = {
        {8, {0, 0, 3, 6, 9, 12, 16, 20, 25, 30, 38, 9999}},
        {16, {0, 1, 4, 8, 12, 17, 22, 28, 35, 43, 53, 9999}},
        {24, {0, 1, 5, 10, 15, 21, 27, 34, 43, 53, 65, 9999}},
    };
    for (const Case &c : cases) {
        SessionState s;
        SetVPScale(s, c.boards);
        // Entries count from 1; the 0 at the front of each expected table is only a filler.
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(s.VPTable[i], c.table[i]) << c.boards << " boards, entry " << i;
    }
}

TEST(VPScaleTest, ReadingsOfEightBoards)
{
    SessionState s;
    SetVPScale(s, 8);
    struct Case {
        int margin, vps;
    };
    // The first entry that is not below the margin decides, and entry i is worth 9 + i VPs: 16 is
    // entry 6, so 15. A losing margin gets 20 less the winner's figure, so -39 gives 0.
    const Case cases[] = {{0, 10}, {1, 11}, {3, 11}, {4, 12}, {16, 15}, {38, 19}, {39, 20}, {500, 20},
                          {-1, 9}, {-39, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(VPsForMargin(s.VPTable, c.margin), c.vps) << c.margin;
}

TEST(VPScaleTest, VPsOfAMatchAddUpToTwenty)
{
    // Zero and negative board counts must also yield a usable scale.
    for (int boards : {-3, 0, 1, 2, 4, 8, 12, 16, 20, 24, 32, 40}) {
        SessionState s;
        SetVPScale(s, boards);
        for (int margin = -150; margin <= 150; ++margin) {
            const int a = VPsForMargin(s.VPTable, margin);
            const int b = VPsForMargin(s.VPTable, -margin);
            EXPECT_EQ(a + b, 20) << boards << " boards, margin " << margin;
            EXPECT_GE(a, 0);
            EXPECT_LE(a, 20);
        }
        // Reading a margin off the scale relies on entries that never decrease.
        for (int i = 2; i <= 11; ++i)
            EXPECT_GE(s.VPTable[i], s.VPTable[i - 1]) << boards << " boards, entry " << i;
    }
}

TEST(VPScaleTest, OldScales)
{
    const ScoreTables saved = TheScoreTables();
    ScoreTables &t = TheScoreTables();
    for (int band = 0; band <= 7; ++band) {
        t.VPTableOld[0][band] = static_cast<qint16>(8 * (band + 1));  // 8, 16, ... 64 boards
        // Each figure names its own place, band in the hundreds and column below, so a wrong band
        // or column shows at once: 702 is band 7, column 2.
        for (int col = 1; col <= 11; ++col)
            t.VPTableOld[col][band] = static_cast<qint16>(100 * band + col);
    }
    struct Case {
        int boards, band;
    };
    // The band is the first whose board limit reaches the count: 9 boards pass the limit of 8 and
    // use the band for 16.
    const Case cases[] = {{8, 0}, {9, 1}, {16, 1}, {64, 7}, {65, 0}};  // beyond every band: the first
    for (const Case &c : cases) {
        SessionState s;
        s.OldVPScales = -1;
        SetVPScale(s, c.boards);
        for (int i = 1; i <= 11; ++i)
            EXPECT_EQ(s.VPTable[i], 100 * c.band + i) << c.boards << " boards, entry " << i;
    }
    // Puts the shared tables back for the tests that follow.
    TheScoreTables() = saved;
}
