// Movement changes during play: switching rounds and single results,
// replacing a pair, the rounds played and the conversion to one winner.
#include "traveller/movementchanges.h"

#include "engine/arrowswitch.h"
#include "core/textutil.h"
#include "engine/calculate.h"
#include "engine/enginehooks.h"
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "sectionfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// A Mitchell: North-South pairs stationary, so every table has one.
class MovementChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeSection(s, 6);
        DeriveMovementLookups(s);
    }
    SessionState s;
};

TEST_F(MovementChanges, SwitchingARoundAndBack)
{
    ASSERT_EQ(s.ArrowTables, 6);
    s.ArrowMode = 1;
    SwitchRound(s, 3);
    EXPECT_EQ(s.RoundArrow(3), 1);
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            const bool third = s.TravPairs(b, r, 0) == 3;
            EXPECT_EQ(s.TravPairs(b, r, 1) > 6, third) << b << "/" << r;
        }
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(s.Movement(t, 3, 1), s.Movement(t, 2, 2) == 0 ? 0 : s.Movement(t, 3, 1));
        EXPECT_GT(s.Movement(t, 3, 1), 6);
        EXPECT_EQ(s.Movement(t, 3, 2), t);
    }
    SwitchRound(s, 3);
    EXPECT_EQ(s.RoundArrow(3), 0);
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(s.Movement(t, 3, 1), t);
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            EXPECT_LE(s.TravPairs(b, r, 1), 6);
}

TEST_F(MovementChanges, OnlyTablesWithAStationaryPair)
{
    // Pair 2 no longer stays put: table 2 has no stationary pair.
    for (int r = 1; r <= s.NumRounds; ++r) {
        std::swap(s.Movement(2, r, 1), s.Movement(2, r, 2));
        if (r % 2 == 0)
            std::swap(s.Movement(2, r, 1), s.Movement(2, r, 2));
    }
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (r == 2)
                s.TravPairs(b, r, 1) = s.Movement(2, s.TravPairs(b, r, 0), 1),
                s.TravPairs(b, r, 2) = s.Movement(2, s.TravPairs(b, r, 0), 2);
    DeriveMovementLookups(s);
    ASSERT_EQ(s.TableStationary(2), 0);
    ASSERT_EQ(s.ArrowTables, 5);
    s.ArrowMode = 2;
    const int before = s.Movement(2, 1, 1);
    SwitchRound(s, 1);
    EXPECT_EQ(s.Movement(2, 1, 1), before);  // no stationary pair: not switched
    EXPECT_EQ(s.Movement(1, 1, 1), 7);
}

TEST_F(MovementChanges, OneResultKeepsItsSigns)
{
    s.TravPairs(1, 1, 1) = -4;
    s.TravPairs(1, 1, 2) = 9;
    SwitchOneResult(s, 1, 1);
    EXPECT_EQ(s.TravPairs(1, 1, 1), 9);
    EXPECT_EQ(s.TravPairs(1, 1, 2), -4);
}

TEST(ReplacePair, OneWinnerSwapsBothCells)
{
    SessionState s;
    MakeSection(s, 6);
    s.TravPairs(1, 1, 1) = 3;
    s.TravPairs(1, 1, 2) = 8;
    s.TravPairs(1, 4, 1) = 5;
    s.TravPairs(1, 4, 2) = 10;
    const ReplaceOutcome out = ReplacePair(s, 1, 1, 2, 5);
    EXPECT_EQ(s.TravPairs(1, 1, 2), -5);
    EXPECT_EQ(s.TravPairs(1, 4, 1), -8);
    EXPECT_EQ(out.otherRow, 4);
    EXPECT_EQ(out.otherSide, 1);
    EXPECT_EQ(out.shownOld, 8);
    EXPECT_EQ(ReplaceLimit(s), 12);
    EXPECT_EQ(PairSideWord(s, 2), "Pair ");
}

TEST(ReplacePair, NowhereElseOrItsOwnNumber)
{
    SessionState s;
    MakeSection(s, 6);
    const int ns = s.TravPairs(1, 1, 1);
    const int ew = s.TravPairs(1, 1, 2);
    // A pair not on board 1 at all: only the cell pressed changes.
    int absent = 0;
    for (int p = 1; p <= 12 && absent == 0; ++p) {
        bool on = false;
        for (int r = 1; r <= 6; ++r)
            on = on || std::abs(s.TravPairs(1, r, 1)) == p || std::abs(s.TravPairs(1, r, 2)) == p;
        if (!on)
            absent = p;
    }
    if (absent != 0) {
        const ReplaceOutcome out = ReplacePair(s, 1, 1, 1, absent);
        EXPECT_EQ(out.otherRow, 0);
        EXPECT_EQ(s.TravPairs(1, 1, 1), -absent);
        EXPECT_EQ(s.TravPairs(1, 1, 2), ew);
    }
    // Its own number: the number stays and is marked changed by hand.
    ReplacePair(s, 1, 1, 2, ew);
    EXPECT_EQ(s.TravPairs(1, 1, 2), -ew);
    (void)ns;
}

TEST(ReplacePair, TwoWinnersWorkWithinTheEastWestLine)
{
    SessionState s;
    MakeSection(s, 8, 2);
    for (int r = 1; r <= 8; ++r) {
        s.TravPairs(1, r, 1) = r;
        s.TravPairs(1, r, 2) = 8 + r;
    }
    s.TravPairs(1, 3, 2) = 10;  // East-West 3 is not on the board
    s.TravPairs(1, 1, 1) = 2;
    s.TravPairs(1, 1, 2) = 11;  // East-West 3
    s.TravPairs(1, 2, 1) = 1;
    s.TravPairs(1, 5, 1) = 5;   // North-South 5: not touched
    s.TravPairs(1, 5, 2) = 13;  // East-West 5
    EXPECT_EQ(ShownPairNumber(s, 11, 2), 3);
    EXPECT_EQ(PairSideWord(s, 2), "East-West ");
    EXPECT_EQ(ReplaceLimit(s), 8);
    const ReplaceOutcome out = ReplacePair(s, 1, 1, 2, 5);
    EXPECT_EQ(s.TravPairs(1, 1, 2), -13);
    EXPECT_EQ(s.TravPairs(1, 5, 2), -11);
    EXPECT_EQ(s.TravPairs(1, 5, 1), 5);
    EXPECT_EQ(out.shownOld, 3);
}

TEST(RoundsPlayed, ResultsRefuseATickedOffRound)
{
    SessionState s;
    MakeSection(s, 7);
    // A result in round 4 (board 4, row 1: table 1 plays set 4 in round 4).
    s.TravScore(4, 1, 1) = Value(420);
    ASSERT_EQ(s.TravPairs(4, 1, 0), 4);
    EXPECT_TRUE(RoundHasResult(s, 4));
    EXPECT_EQ(LastRoundWithResult(s), 4);
    QList<int> ticked{0, 1, 1, 1, 0, 0, 1, 1};  // rounds 4 and 5 ticked off
    s.RoundNotPlayed(7) = 1;                    // round 7 ticked back on
    const RoundsPlayedPlan plan = PlanRoundsPlayed(s, ticked);
    EXPECT_EQ(plan.refused, QList<int>{4});
    EXPECT_EQ(plan.changed, (QList<int>{5, 7}));
    EXPECT_EQ(RoundsRefusedMessage({4}), "You have already entered results for round 4\nYou must delete them first.");
    EXPECT_EQ(RoundsRefusedMessage({3, 5}),
              "You have already entered results for rounds 3 5\nYou must delete them first.");
}

TEST(ConvertToSingleWinner, EastWestNumbersGrowAndTheFieldRanksAsOne)
{
    TestApp app;
    SessionState s;
    MakeSection(s, 8, 2);
    DeriveMovementLookups(s);
    const int ew = s.Movement(1, 7, 2);
    ASSERT_EQ(ew, 11);
    // Two winners: the movement table holds East-West as 1 to 8.
    for (int t = 1; t <= 8; ++t)
        for (int r = 1; r <= 8; ++r)
            s.Movement(t, r, 2) -= 8;
    // Every board played at every table, North-South winning more on higher rows.
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r) {
            const int score = 10 * ((r * 7 + b * 3) % 11) - 50;
            s.TravScore(b, r, 1) = Value(score * 10);
            s.TravScore(b, r, 2) = Value(-score * 10);
        }
    // The lowest place given: 8th or above in each line of two winners,
    // below 8th somewhere in one field of 16 pairs.
    auto lowestPlace = [&] {
        CalculateSession(s, 0);
        int lowest = 0;
        for (int p = 1; p <= s.NumPairs; ++p)
            lowest = std::max(lowest, static_cast<int>(Val(s.PairPosition(p))));
        return lowest;
    };
    EXPECT_LE(lowestPlace(), 8);
    ConvertMovementToSingleWinner(s);
    EXPECT_EQ(s.Winners, 1);
    EXPECT_EQ(s.Movement(1, 7, 2), 11);
    EXPECT_GT(lowestPlace(), 8);

    // The combined sections keep their movement table.
    SessionState c;
    MakeSection(c, 4, 2);
    c.CurSection = 0;
    const int before = c.Movement(1, 1, 2);
    ConvertMovementToSingleWinner(c);
    EXPECT_EQ(c.Movement(1, 1, 2), before);
}

TEST(ArrowSwitchSaved, AReopenedSessionShowsItSwitched)
{
    TestApp app;
    SessionState s;
    MakeSection(s, 6);
    DeriveMovementLookups(s);
    BuildResultsFileName(s);
    s.ArrowMode = 1;
    SwitchRound(s, 2);
    SwitchRound(s, 5);
    SaveResultsFile(s);

    // The movement is read afresh from its file on loading, and the rounds
    // marked switched are switched in it, as the movement reader does.
    const auto saved = TheEngineHooks().reloadMovementPairs;
    TheEngineHooks().reloadMovementPairs = [](SessionState &t) {
        SessionState fresh;
        MakeSection(fresh, 6);
        t.Movement = fresh.Movement;
        DeriveMovementLookups(t);
        ApplySavedArrowSwitch(t);
    };
    SessionState t;
    MakeSection(t, 6);
    BuildResultsFileName(t);
    ASSERT_TRUE(LoadResultsFile(t));
    TheEngineHooks().reloadMovementPairs = saved;
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(t.RoundArrow(r), (r == 2 || r == 5) ? 1 : 0) << r;
    EXPECT_EQ(t.ArrowMode, 1);
    for (int tb = 1; tb <= 6; ++tb)
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(t.Movement(tb, r, 1), s.Movement(tb, r, 1)) << tb << "/" << r;
    EXPECT_EQ(t.TravPairs(1, 1, 1), s.TravPairs(1, 1, 1));

    // Switched back and saved: the file holds no switch any more.
    SwitchRound(s, 2);
    SwitchRound(s, 5);
    SaveResultsFile(s);
    SessionState u;
    MakeSection(u, 6);
    BuildResultsFileName(u);
    ASSERT_TRUE(LoadResultsFile(u));
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(u.RoundArrow(r), 0);
}

} // namespace
