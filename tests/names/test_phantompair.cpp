// The phantom pair and withdrawn pairs.
#include "names/phantompair.h"

#include "core/settingsstore.h"
#include "names/nameshooks.h"
#include "namesfixture.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// Replaces the terminal software with two hooks. They capture the fixture, so a test can set
// running after SetUp and the next call sees it; updates counts how often round data was sent.
struct Phantom : ::testing::Test {
    TestApp app;
    SessionState s;
    NamesHooks hooks;
    bool running = false;
    int updates = 0;
    void SetUp() override
    {
        // The prompts are compared word for word and contain this name. The options are global,
        // which is why TearDown puts the defaults back.
        Options().TerminalName = "Bridgemate";
        hooks.isControlSoftwareRunning = [this] { return running; };
        hooks.updateRoundData = [this](SessionState &st) {
            ++updates;
            // The fake clears the request on the session it is given, so no update stays pending
            // for the next step of a test.
            st.BMUpdate = 0;
        };
    }
    void TearDown() override { Options() = ClubOptions(); }
};

TEST_F(Phantom, ScoresForThePairRefuseIt)
{
    // With two winners the message counts pairs within their line: pair 9 of 6 tables is 9 - 6 =
    // East/West 3. With one winner, further down, the same pair is plain 9.
    MakeSection(s, 6, 2);
    PlayRounds(s, 1, 9);
    EXPECT_FALSE(ChangePhantomPair(s, 9, false, hooks).changed);
    EXPECT_EQ(app.prompter.lastText(),
              "There are already scores for pair East/West 3\nYou must delete these first.");
    EXPECT_EQ(app.prompter.shown.back().icon, Icon::Warning);
    EXPECT_EQ(s.Phantom, 0);

    PlayRounds(s, 1, 2);
    ChangePhantomPair(s, 2, false, hooks);
    EXPECT_EQ(app.prompter.lastText(),
              "There are already scores for pair North/South 2\nYou must delete these first.");

    MakeSection(s, 6, 1);
    PlayRounds(s, 1, 9);
    ChangePhantomPair(s, 9, false, hooks);
    EXPECT_EQ(app.prompter.lastText(), "There are already scores for pair 9\nYou must delete these first.");
}

// The refusal follows the third argument, by which the caller says that the row holds text. The
// test itself types no name.
TEST_F(Phantom, NamesRefuseIt)
{
    MakeSection(s, 3);
    EXPECT_FALSE(ChangePhantomPair(s, 5, true, hooks).changed);
    EXPECT_EQ(app.prompter.lastText(),
              "There are already names entered for this pair so you cannot make this a phantom pair");
}

TEST_F(Phantom, MovesAndRemovesThePhantom)
{
    MakeSection(s, 3);
    s.Phantom = 2;
    s.PlayerNames(2, 1) = "Phantom pair";
    // Choosing another pair moves the phantom in one step: the old number is returned, and the
    // text in the old pair's row is emptied.
    PhantomChange c = ChangePhantomPair(s, 5, false, hooks);
    EXPECT_TRUE(c.changed);
    EXPECT_EQ(c.oldPhantom, 2);
    EXPECT_EQ(s.Phantom, 5);
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), "");
    // Choosing the present phantom again removes it. The text in its row does not refuse the
    // change here, unlike the same argument for an ordinary pair.
    c = ChangePhantomPair(s, 5, true, hooks);  // the phantom's own row reads "Phantom Pair"
    EXPECT_TRUE(c.changed);
    EXPECT_EQ(s.Phantom, 0);
    EXPECT_TRUE(app.prompter.shown.empty());
}

TEST_F(Phantom, TerminalsAreUpdatedFromTheRoundAfterTheLastResult)
{
    MakeSection(s, 6, 1);
    running = true;
    // No results yet, so the round after the last result is round 1.
    EXPECT_EQ(TerminalUpdateRound(s), 1);
    ChangePhantomPair(s, 7, false, hooks);
    // Text 0 is the question whether to go ahead, text 1 names the round, and the last one comes
    // once the update is done.
    EXPECT_EQ(app.prompter.texts().at(1), "The Bridgemates will be updated from round 1");
    EXPECT_EQ(app.prompter.lastText(), "Players may now continue to enter results");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(s.RoundBoards(3), s.BoardsPerRound);

    // Results up to round 4 and no phantom before: round 5 and the hint.
    MakeSection(s, 6, 1);
    // Only pair 1 needs scores to move the round on to 4 + 1 = 5. Pair 12 stays without any, or
    // the change would be refused.
    PlayRounds(s, 4, 1);
    app.prompter.clear();
    ChangePhantomPair(s, 12, false, hooks);
    EXPECT_EQ(s.BMUpdateFromRound, 5);
    EXPECT_EQ(app.prompter.texts().at(1),
              "The Bridgemates will be updated from round 5\r\n\r\n"
              "You might need to enter NOT PLAYED on the table where there is now a missing pair");

    // No to the question: nothing changes and the terminals are left alone.
    MakeSection(s, 6, 1);
    app.prompter.clear();
    app.prompter.answer(Answer::No);
    // The changes above have already counted updates, so the count restarts before the refusal is
    // checked.
    updates = 0;
    EXPECT_FALSE(ChangePhantomPair(s, 7, false, hooks).changed);
    EXPECT_EQ(app.prompter.texts().at(0),
              "Do you want to change the phantom pair and update the Bridgemates with these changes?\r\n\r\n"
              "If so, please ask the players not to enter any results into the Bridgemates at this stage");
    EXPECT_EQ(updates, 0);
    // Cancel: the round worked out stays.
    app.prompter.clear();
    // The answers are used in order: Yes to the question, then Cancel to the message naming the
    // round. With results up to round 2 that round is 3, and it stays stored while BMUpdate goes
    // back to 0.
    app.prompter.answer(Answer::Yes);
    app.prompter.answer(Answer::Cancel);
    PlayRounds(s, 2, 1);
    EXPECT_FALSE(ChangePhantomPair(s, 7, false, hooks).changed);
    EXPECT_EQ(s.BMUpdateFromRound, 3);
    EXPECT_EQ(s.BMUpdate, 0);
}

// With the terminals running, a refusal because of scores has to take back the update request as
// well. The user is told so in a further message, which is therefore the last one here.
TEST_F(Phantom, ARefusedChangeDoesNotLeaveTheTerminalsToBeUpdated)
{
    MakeSection(s, 6, 1);
    running = true;
    PlayRounds(s, 1, 9);
    EXPECT_FALSE(ChangePhantomPair(s, 9, false, hooks).changed);
    EXPECT_EQ(s.BMUpdate, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(app.prompter.lastText(),
              "The phantom pair has not been changed, so the Bridgemates will not be updated");
}

// The running flag keeps its default of false, so the phantom changes without a question and
// without an update.
TEST_F(Phantom, NotRunningAsksNothing)
{
    MakeSection(s, 6, 1);
    ChangePhantomPair(s, 7, false, hooks);
    EXPECT_TRUE(app.prompter.shown.empty());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(s.Phantom, 7);
}

struct Withdraw : Phantom {
    // 12 tables of 2 boards: 24 boards in play for every pair.
    void make() { MakeSection(s, 12, 1, 2); }
};

TEST_F(Withdraw, HalfTheBoardsAsksOnlyForConfirmation)
{
    make();
    s.PlayerNames(1, 1) = "Peter Lloyd";
    // The second player of a pair sits NumPairs rows below the first: with 24 pairs, pair 1 has
    // rows 1 and 25.
    s.PlayerNames(1 + s.NumPairs, 1) = "Petra Long";
    // 6 rounds of 2 boards make 12, exactly half of 24. The extra question needs more than half,
    // so one prompt is expected.
    PlayRounds(s, 6);  // 12 of 24 boards
    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(WithdrawPair(s, 1));
    ASSERT_EQ(app.prompter.shown.size(), 1u);
    EXPECT_EQ(app.prompter.lastText(),
              "Please confirm that you wish to remove the scores for pair 1\r\n - Peter Lloyd & Petra Long");
    for (int b = 1; b <= s.NumBoards; ++b) {
        // Row 1 of these boards belongs to pair 1. Withdrawing empties its score and text but
        // leaves the pair numbers, so the row still tells who was due to meet.
        EXPECT_TRUE(s.TravScore(b, 1, 1).isNull()) << b;
        EXPECT_TRUE(s.TravText(b, 1, 0).isEmpty()) << b;
        EXPECT_EQ(s.TravPairs(b, 1, 1), 1);  // the row keeps its pairs
    }
    // Other pairs keep their results.
    EXPECT_EQ(s.TravScore(3, 2, 1).toInt(), 420);  // pair 2 at table 2 in round 1
}

TEST_F(Withdraw, MoreThanHalfAsksFirst)
{
    make();
    s.PlayerNames(1, 1) = "Peter Lloyd";
    s.PlayerNames(1 + s.NumPairs, 1) = "Petra Long";
    PlayRounds(s, 6);
    // One more board for pair 1 in round 7: 13 of 24.
    for (int b = 1; b <= s.NumBoards; ++b)
        if (s.TravPairs(b, 1, 0) == 7) {
            // Scores a single board by hand and then stops, giving 12 + 1 = 13. A whole further
            // round would give 14 and miss the boundary.
            s.TravScore(b, 1, 1) = 100;
            s.TravScore(b, 1, 2) = -100;
            break;
        }
    app.prompter.answer(Answer::No);
    EXPECT_FALSE(WithdrawPair(s, 1));
    EXPECT_EQ(app.prompter.lastText(),
              "Peter Lloyd & Petra Long have played more than half the boards\r\n\r\n"
              "It is normal to retain their scores.\r\n"
              "Any contestant required to 'sit out' as a result of the withdrawal receives Ave+.\r\n\r\n"
              "Do you still want to proceed?");
    EXPECT_EQ(s.TravScore(1, 1, 1).toInt(), 420);
}

TEST_F(Withdraw, RoundsNotPlayedCountOut)
{
    // 8 rounds of 3 boards, two rounds not played: 18 boards in play, so 10
    // played is more than half.
    MakeSection(s, 8, 1, 3);
    // The two rounds take 2 x 3 = 6 boards from the 24. Half of the remaining 18 is 9, so 9 + 1 =
    // 10 is over it, whereas 10 of 24 would not be.
    s.RoundNotPlayed(7) = -1;
    s.RoundNotPlayed(8) = -1;
    PlayRounds(s, 3);  // 9 boards each
    for (int b = 1; b <= s.NumBoards; ++b)
        if (s.TravPairs(b, 1, 0) == 4) {
            s.TravScore(b, 1, 1) = 100;
            s.TravScore(b, 1, 2) = -100;
            break;
        }
    app.prompter.answer(Answer::No);
    EXPECT_FALSE(WithdrawPair(s, 1));
    // No names are entered in this test, so the message calls the contestants by their pair
    // number.
    EXPECT_TRUE(app.prompter.lastText().startsWith("Pair 1 have played more than half the boards"))
        << app.prompter.lastText().toStdString();
}

TEST_F(Withdraw, NoResultsNothingToDo)
{
    make();
    EXPECT_FALSE(WithdrawPair(s, 3));
    EXPECT_EQ(app.prompter.lastText(), "There are no results for this pair - nothing to do");
}

}  // namespace
