// Storing a row and what the traveller shows for a board, without a window.
#include "engine/contractscore.h"
#include "engine/sessionstate.h"
#include "traveller/travellerhooks.h"
#include "testapp.h"
#include "traveller/rowentry.h"
#include "traveller/travelupdate.h"
#include "travellerfixture.h"

#include <gtest/gtest.h>

namespace {

// Fills a session in memory and checks what the traveller would show for a board. The fixture's
// tests store results or change session fields directly, then read the view that DescribeBoard or
// DescribeScoredResults gives. The RowEntry tests go the other way: typed text passes through
// ApplyContractText or ApplyLeadText, and both the outcome and the session are checked. Session
// rows count from 1, view rows from 0.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override { MakeMitchell(s); }
    // The hooks outlive the fixture, so a check left installed would act on later tests.
    void TearDown() override { TheTravellerHooks().checkBoardTricks = nullptr; }
    // Without a contract argument the row's text is emptied. The text is set first, so
    // StoreRowResult finds it in place.
    void result(int b, int r, double ns, double ew, const QString &contract = {})
    {
        s.TravText(b, r, 0) = contract;
        StoreRowResult(s, b, r, Value(ns), Value(ew));
    }

    TestApp app;
    SessionState s;
};

TEST_F(BoardViewTest, RowsShowPairsScoresAndChecks)
{
    result(1, 1, 420, -420);
    result(1, 2, 0, 0);
    result(1, 3, 9003, 9001);
    result(1, 4, 410, -410);
    result(1, 5, 420, -420, "F4S");
    const BoardView v = DescribeBoard(s, 1);
    EXPECT_EQ(v.vulnerability, "Love all");
    EXPECT_EQ(v.entries, 5);
    struct Expect {
        const char *nsPlus, *ewPlus, *check;
    };
    // Only the side with the plus gets a figure, and 0 reads as All Pass across both columns. No
    // contract makes 410 at this vulnerability, hence invalid. The sixth row has nothing stored.
    const Expect rows[] = {{"420", "", ""}, {"All", "Pass", ""}, {"Ave+", "Ave-", ""},
                           {"410", "", "invalid"}, {"420", "", "Fouled"}, {"", "", ""}};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(v.rows[r].nsPlus, rows[r].nsPlus) << r;
        EXPECT_EQ(v.rows[r].ewPlus, rows[r].ewPlus) << r;
        EXPECT_EQ(v.rows[r].check, rows[r].check) << r;
    }
    EXPECT_EQ(v.rows[4].contract, "4S");
    EXPECT_TRUE(v.rows[5].nsPoints.isEmpty());
    EXPECT_FALSE(v.rows[0].nsPoints.isEmpty());
}

TEST_F(BoardViewTest, TwoWinnerEastWestShowsItsNumberInTheLine)
{
    // Table 3 of board 1: East-West pair 7 + k shows as k.
    const BoardView v = DescribeBoard(s, 1);
    const int ew = s.TravPairs(1, 3, 2);
    EXPECT_GT(ew, 7);
    EXPECT_EQ(v.rows[2].ew, QString::number(ew - 7));
    EXPECT_EQ(v.rows[2].ewTip, QString("Pair EW%1").arg(ew - 7));
    // With one winner the stored number is shown whole, without taking off 7.
    s.Winners = 1;
    EXPECT_EQ(DescribeBoard(s, 1).rows[2].ew, QString::number(ew));
}

TEST_F(BoardViewTest, MarksRowsChangedByHandAndArrowSwitched)
{
    // A negative number marks a pair changed by hand; the view drops the sign and flags that side
    // only.
    s.TravPairs(1, 2, 1) = -2;
    s.RoundArrow(s.TravPairs(1, 4, 0)) = 1;
    const BoardView v = DescribeBoard(s, 1);
    EXPECT_TRUE(v.rows[1].nsByHand);
    EXPECT_EQ(v.rows[1].ns, "2");
    EXPECT_FALSE(v.rows[1].ewByHand);
    EXPECT_TRUE(v.rows[3].arrowSwitched);
    EXPECT_FALSE(v.rows[2].arrowSwitched);
    // Limited to tables with a stationary pair: none here.
    s.ArrowMode = 2;
    EXPECT_FALSE(DescribeBoard(s, 1).rows[3].arrowSwitched);
    s.PairStationary(4) = 4;
    EXPECT_TRUE(DescribeBoard(s, 1).rows[3].arrowSwitched);
}

TEST_F(BoardViewTest, RowsOutOfPlayAreDisabled)
{
    // Three separate reasons to close a row: the phantom pair, a pair number of 0 and a round not
    // played. Row 4 has none of them.
    s.Phantom = s.TravPairs(1, 1, 2);
    s.TravPairs(1, 2, 1) = 0;
    s.RoundNotPlayed(s.TravPairs(1, 3, 0)) = 1;
    const BoardView v = DescribeBoard(s, 1);
    EXPECT_FALSE(v.rows[0].enabled);
    EXPECT_FALSE(v.rows[1].enabled);
    EXPECT_FALSE(v.rows[2].enabled);
    EXPECT_TRUE(v.rows[3].enabled);
}

TEST_F(BoardViewTest, SuspiciousRowsCarryTheirDifferences)
{
    // Differences are indexed by session row, so d[2] reaches rows[1]. The first number is shown
    // as diff, the second as double dummy, and a zero is left out of the tip.
    TheTravellerHooks().checkBoardTricks = [](SessionState &, int, std::vector<std::array<int, 2>> &d) {
        d[2] = {2, -1};
        d[3] = {0, 3};
        return true;
    };
    EXPECT_FALSE(DescribeBoard(s, 1).suspicious);  // both checks off
    s.SuspicOpt[0] = -1;
    const BoardView v = DescribeBoard(s, 1);
    EXPECT_TRUE(v.suspicious);
    EXPECT_EQ(v.rows[1].checkTip, "NS tricks : diff +2 : double dummy -1");
    EXPECT_EQ(v.rows[2].checkTip, "NS tricks : double dummy +3");
    EXPECT_TRUE(v.rows[1].suspicious);
    EXPECT_FALSE(v.rows[0].suspicious);
    EXPECT_TRUE(v.rows[0].checkTip.isEmpty());
}

TEST_F(BoardViewTest, DeletingARowRescoresTheOthers)
{
    result(1, 1, 420, -420);
    result(1, 2, 450, -450);
    result(1, 3, 400, -400);
    EXPECT_EQ(s.BoardEntries(1), 3);
    // Here 420 beats 400 and loses to 450. Without the 400 it beats nothing, so its points must
    // change.
    const Value before = s.TravPoints(1, 1, 1);
    StoreRowResult(s, 1, 3, Value::null(), Value::null());
    EXPECT_EQ(s.BoardEntries(1), 2);
    EXPECT_NE(s.TravPoints(1, 1, 1), before);
    const BoardView v = DescribeBoard(s, 1);
    EXPECT_EQ(v.rows[2].nsPlus, "");
    EXPECT_EQ(v.rows[2].check, "");
    EXPECT_EQ(v.rows[2].nsPoints, "");
}

TEST_F(BoardViewTest, ButlerShowsItsDatum)
{
    s.ScoreMethod = "Butler";
    SetMethodPrecision(s);
    result(1, 1, 420, -420);
    result(1, 2, 450, -450);
    result(1, 3, -50, 50);
    BoardView v;
    DescribeScoredResults(s, 1, v);
    // The expected text is built from the session's own datums, so this checks how they are shown,
    // not their values.
    EXPECT_EQ(v.datum, QString::number(s.ButlerDatum(1, 1)) + "/" + QString::number(s.ButlerDatum(1, 2)));
}

TEST(RowEntry, ContractOutcomes)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s);
    // North-South are vulnerable on board 2, so 4S made scores 120 + 500 = 620.
    ContractOutcome out = ApplyContractText(s, 2, 1, "4s=n", false);
    EXPECT_EQ(out.kind, ContractOutcome::Accepted);
    EXPECT_EQ(out.ns, Value(620));
    EXPECT_EQ(s.EnterContract, -1);
    s.TravText(2, 1, 3) = "S9";
    // Four overtricks on a four-level contract would be 10 + 4 = 14 tricks, one more than there
    // are.
    out = ApplyContractText(s, 2, 1, "4s+4n", true);
    EXPECT_EQ(out.kind, ContractOutcome::Refused);
    EXPECT_EQ(s.TravText(2, 1, 0), "4S");  // unchanged
    out = ApplyContractText(s, 2, 1, "", true);
    EXPECT_EQ(out.kind, ContractOutcome::Deleted);
    EXPECT_TRUE(out.ns.isNull());
    EXPECT_EQ(s.TravText(2, 1, 3), "");
    // Spaces count as no text. The contract is already gone and the last argument is false, so the
    // outcome is Emptied, not Deleted.
    out = ApplyContractText(s, 2, 1, "  ", false);
    EXPECT_EQ(out.kind, ContractOutcome::Emptied);
}

// A contract typed, even one refused, means the next board starts in the
// Contract box; and emptying a fouled row's contract takes the mark with it.
TEST(RowEntry, RefusedContractStillMeansContractsAreTyped)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s);
    s.EnterContract = 0;  // a score was typed in another row
    const ContractOutcome out = ApplyContractText(s, 1, 1, "3nt1e", false);
    EXPECT_EQ(out.kind, ContractOutcome::Refused);
    EXPECT_EQ(s.EnterContract, -1);
}

TEST(RowEntry, DeletingAFouledContractClearsTheMark)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s);
    ASSERT_EQ(ApplyContractText(s, 1, 1, "4s=n", false).kind, ContractOutcome::Accepted);
    ToggleFouled(s, 1, 1);
    // The mark is part of the stored text, so the deletion below must leave an empty string and
    // not a lone F.
    ASSERT_EQ(s.TravText(1, 1, 0), "F4S");
    const ContractOutcome out = ApplyContractText(s, 1, 1, "", true);
    EXPECT_EQ(out.kind, ContractOutcome::Deleted);
    EXPECT_TRUE(out.ns.isNull());
    EXPECT_TRUE(out.contract.isEmpty());
    EXPECT_EQ(s.TravText(1, 1, 0), "");
}

TEST(RowEntry, LeadOutcomes)
{
    TestApp app;
    SessionState s;
    MakeMitchell(s);
    LeadOutcome out = ApplyLeadText(s, 1, 1, "ks");
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(out.shown, "SK");
    EXPECT_EQ(s.TravText(1, 1, 3), "SK");
    // A rank without a suit is refused, and the lead stored before stays.
    out = ApplyLeadText(s, 1, 1, "10");
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(s.TravText(1, 1, 3), "SK");
    EXPECT_EQ(s.EnterLead, -1);
    out = ApplyLeadText(s, 1, 1, "");
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(s.EnterLead, 0);
    EXPECT_EQ(s.TravText(1, 1, 3), "");
}

} // namespace
