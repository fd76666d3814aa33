// The session-1 listing, the allocation check, the combination of two
// sessions (pairs and teams) and the carry-forward of session 1 into a final.
#include "twosessionfixture.h"

#include "core/prompter.h"
#include "engine/calculate.h"
#include "engine/combine.h"
#include "engine/enginehooks.h"
#include "names/twosession.h"
#include "names/twosessionteams.h"
#include "testapp.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh state s to read sessions into. Sections are written to results files from
// separate SessionState objects, so s learns of them only through calls such as GetSess1Info,
// LoadResultsFile and CombineSessions.
struct TwoSessions : ::testing::Test {
    TestApp app;
    SessionState s;
    // Copied when the fixture is built, before SetUp replaces a hook. TearDown puts the copy back,
    // so the replaced carryForward does not stay behind for other tests in the same process.
    EngineHooks saved = TheEngineHooks();

    void SetUp() override
    {
        App().session = &s;
        s.SessionDate = QDate(2026, 12, 14);
        s.NumSessions = 2;
        // The final tests call only CalculateSession; no test calls CarrySession1Forward itself,
        // so this is where the carry is tied in.
        TheEngineHooks().carryForward = [](SessionState &st) { CarrySession1Forward(st); };
    }
    void TearDown() override { TheEngineHooks() = saved; }

    // Session 1 of `tables` tables, every board played; session 2 of
    // `tables2` tables whose pair p is session-1 pair alloc[p - 1].
    void WriteEvent(int tables, int tables2, const std::vector<int> &alloc)
    {
        WriteSection(1, 1, 1, tables, 1, [](SessionState &one) { PlayRounds(one, one.NumRounds); });
        WriteSection(2, 1, 1, tables2, 1, [&](SessionState &two) {
            PlayRounds(two, two.NumRounds);
            // Bounded by both lengths: entries beyond session 2's pairs are ignored, and pairs
            // beyond the list keep what MakeSection gave them. An entry of 0 leaves a pair without
            // a session 1 number.
            for (int p = 1; p <= two.NumPairs && p <= int(alloc.size()); ++p)
                two.Sess2Pair(p) = alloc[p - 1];
        });
    }
};

TEST_F(TwoSessions, ListingNumbersSectionsOneAfterTheOther)
{
    WriteSection(1, 1, 2, 4, 2);
    WriteSection(1, 2, 2, 4, 2, [](SessionState &two) { two.Phantom = 7; });
    GetSess1Info(s);

    ASSERT_EQ(s.Sess1Pairs, 16);
    EXPECT_EQ(s.MergedPairs, 16);
    // k runs through section 1's eight pairs and then section 2's, while keys put all North-South
    // pairs before all East-West pairs. Section 1 has keys 1-4 and 9-12, section 2 has 5-8 and
    // 13-16. So k = 10, section 2's pair 2, has key 6.
    const std::vector<int> expected = {1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8, 13, 14, 15, 16};
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(s.Sess1Key(k), expected[k - 1]) << k;
    // Player 2 of key 6 (section 2's pair 2) is at row 22.
    EXPECT_EQ(s.Sess1Players(22, 1).toText(), PlayerName(1, 2, 2, 2));
    // A pair's first player is at the row of its key and the second at the key plus the number of
    // pairs: 6 and 6 + 16 = 22.
    EXPECT_EQ(s.Sess1Players(6, 1).toText(), PlayerName(1, 2, 2, 1));
    EXPECT_EQ(s.Sess1Label(6), "blue NS2");
    // Keys 1 to 8 are the North-South pairs of both sections, so key 11 is the third East-West
    // pair of the first section.
    EXPECT_EQ(s.Sess1Label(11), "red EW3");
    // Section 2's East-West pair 3 (its pair 7) is the phantom.
    EXPECT_EQ(s.Sess1Phantom, 15);
    // The listing leaves the state at session 1. A test that goes on with session 2 has to set
    // CurSession and CurSection again before building the file name.
    EXPECT_EQ(s.CurSession, 1);
}

TEST_F(TwoSessions, OneSectionOfTwoWinnersLabelsItsLines)
{
    WriteSection(1, 1, 1, 3, 2);
    GetSess1Info(s);
    ASSERT_EQ(s.Sess1Pairs, 6);
    EXPECT_EQ(s.Sess1Label(1), "NS1");
    // With three North-South pairs, key 5 is East-West pair 5 - 3 = 2. A single section puts no
    // section name before the label.
    EXPECT_EQ(s.Sess1Label(5), "EW2");
}

TEST_F(TwoSessions, PairsThatMissSessionTwoEndAtNothing)
{
    // 20 pairs in session 1, 14 of them play session 2.
    std::vector<int> alloc = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 17};
    WriteEvent(10, 7, alloc);
    CombineSessions(s);
    // Session number 3 marks the combined result. The assertion prints the prompts because a
    // refused combination leaves the session number unchanged and explains itself there.
    ASSERT_EQ(s.CurSession, 3) << app.prompter.texts().join(" | ").toStdString();
    ASSERT_EQ(s.NumPairs, 20);
    EXPECT_EQ(s.NumBoards, 0);
    EXPECT_EQ(s.Winners, 1);
    // These are the six session 1 pairs absent from alloc. They stay in the ranking and must still
    // be given a position, although all their figures are zero.
    for (int p : {8, 9, 10, 18, 19, 20}) {
        EXPECT_EQ(s.PairAdjValue(p), 0) << p;
        EXPECT_EQ(s.PairBoardsPlayed(p), 0) << p;
        EXPECT_EQ(s.PairPercent(p), 0) << p;
        EXPECT_EQ(s.PairScore(p), 0) << p;
        EXPECT_FALSE(s.PairPosition(p).trimmed().isEmpty()) << p;
    }
    // Ten tables give each pair 20 boards in session 1 and seven tables give 14 in session 2, so a
    // pair that played both has 34.
    for (int p : alloc)
        EXPECT_EQ(s.PairBoardsPlayed(p), 20 + 14) << p;
    EXPECT_EQ(s.PlayerNames(18, 1).toText(), PlayerName(1, 1, 18, 1));
    // The second player's row is offset by the combined 20 pairs: 18 + 20 = 38. Pair 18 missed
    // session 2, so its names can only come from session 1.
    EXPECT_EQ(s.PlayerNames(38, 1).toText(), PlayerName(1, 1, 18, 2));

    // Combining again gives the same result.
    const auto scores = s.PairScore.raw();
    const auto places = s.PairPosition.raw();
    const auto order = s.PairOrder.raw();
    // This run starts from the combined state, not from session 2. Scores added on top of the
    // earlier result would differ from the copies taken above.
    CombineSessions(s);
    ASSERT_EQ(s.CurSession, 3);
    EXPECT_EQ(s.PairScore.raw(), scores);
    EXPECT_EQ(s.PairPosition.raw(), places);
    EXPECT_EQ(s.PairOrder.raw(), order);
}

TEST_F(TwoSessions, MorePairsInSessionTwoStops)
{
    WriteEvent(3, 4, {1, 2, 3, 4, 5, 6, 1, 2});
    CombineSessions(s);
    EXPECT_EQ(app.prompter.lastText(), "You cannot have more pairs in session 2 than session 1");
    // Three tables give 6 pairs and four give 8, so the combination is refused and the state stays
    // at session 2 with its own 8 pairs.
    EXPECT_EQ(s.CurSession, 2);
    EXPECT_EQ(s.NumPairs, 8);
}

TEST_F(TwoSessions, AllocationCheckTellsWhatIsMissingOrDoubled)
{
    struct Case {
        std::vector<int> alloc;
        int phantom;
        QString message;  // "" passes
    } cases[] = {
        {{1, 2, 3, 0, 0, 0}, 0, "You must first enter positions for Session 2 for 3 pair(s)"},
        {{5, 2, 5, 4, 1, 5}, 0,
         "You have allocated 2 pairs in Session 2 to the names " + PlayerName(1, 1, 5, 1) + " & " +
             PlayerName(1, 1, 5, 2)},
        {{1, 2, 3, 4, 5, 0}, 6, ""},
        {{1, 2, 3, 4, 5, 6}, 0, ""},
    };
    WriteSection(1, 1, 1, 4);
    GetSess1Info(s);
    for (const Case &c : cases) {
        // The prompter gathers texts, and the check below compares all of them joined, so a
        // message from the case before would make this one fail.
        app.prompter.clear();
        s.CurSession = 2;
        s.NumPairs = 6;
        s.Sess2Pair.redim(6);
        for (int p = 1; p <= 6; ++p)
            s.Sess2Pair(p) = c.alloc[p - 1];
        // A pair without a number is accepted when it is the phantom: in the third case pair 6 has
        // 0 and is the phantom, so nothing is reported.
        s.Phantom = c.phantom;
        EXPECT_EQ(CheckSession2Allocation(s), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(app.prompter.texts().join("|"), c.message);
    }
}

TEST_F(TwoSessions, CombinedScoresScaleToTheEventsTop)
{
    // In the first case 200 over 40 boards becomes 200 x 44 / 40 = 220, which is 50% of 44 x 10.
    // In the last, 12 over 10 of 20 boards becomes 24, which is 60% of 40.
    struct Case {
        int top1, top2, figure1, figure2, maxBoards;
        double step, total;
        int played1, played2;
        float score, percent;
    } cases[] = {
        // Equal tops: scaled up to the most boards played.
        {10, 10, 24, 20, 44, 1, 200, 20, 20, 220, 50},
        // Different tops: from the pair's own possible total to 12 x 24 + 10 x 24 = 528.
        {10, 12, 24, 24, 48, 1, 264, 24, 24, 264, 50},
        // Butler or aggregate with a top of 0: no division by it.
        {0, 0, 10, 10, 20, 0.01, 35.5, 10, 10, 35.5, 0},
        // Session 1 at a top of 0: scaled by boards, then against the event's top of 40.
        {0, 4, 10, 10, 20, 0.01, 12, 10, 0, 24, 60},
    };
    for (const Case &c : cases) {
        CombinedScale scale{c.top1, c.top2, c.figure1, c.figure2, c.maxBoards, c.step};
        // Started at -1 so that the expected percentage of 0 in the case without tops proves that
        // the function wrote it.
        float score = -1, percent = -1;
        ScaleCombinedPair(scale, c.total, c.played1, c.played2, score, percent);
        EXPECT_FLOAT_EQ(score, c.score) << c.top1 << "/" << c.top2;
        EXPECT_FLOAT_EQ(percent, c.percent) << c.top1 << "/" << c.top2;
    }
    EXPECT_EQ((CombinedScale{10, 12, 24, 24, 48, 1}).top(), 528);
}

// Two teams a session; session 2's team 1 is session 1's team 2.
struct TeamsCase {
    SessionState s;
    TeamTables one, two;

    // Both IMP figures are seen from session 1's team 1. Since that team is number 2 in session 2,
    // imps2 goes to two.vsTotal(2, 1). Thus (7, -7) comes out level and (100, 100) adds up to 200.
    TeamsCase(double imps1, double imps2, int boards1 = 24, int boards2 = 24)
    {
        s.TeamsScoring = 2;
        s.NumPairs = 4;
        s.PairBoardsPlayed.redim(4);
        s.PairBoardsPlayed(1) = s.PairBoardsPlayed(2) = boards1 + boards2;
        for (TeamTables *t : {&one, &two}) {
            t->teams = 2;
            t->vsImps.redim(2, 2);
            t->vsTotal.redim(2, 2);
            t->vsExtra.redim(2, 2);
        }
        one.boards = one.boardsPlayed = boards1;
        two.boards = two.boardsPlayed = boards2;
        // Session 1: team 1 v team 2; session 2 the same match, numbered the other way.
        one.vsTotal(1, 2) = imps1;
        one.vsTotal(2, 1) = -imps1;
        two.vsTotal(2, 1) = imps2;
        two.vsTotal(1, 2) = -imps2;
        two.sess2Pair.redim(4);
        two.sess2Pair(1) = 2;
        two.sess2Pair(2) = 1;
        for (TeamTables *t : {&one, &two}) {
            t->diff.redim(2, t->boards);
            t->opp.redim(2, t->boards);
            t->imps.redim(2, t->boards);
            for (int b = 1; b <= t->boards; ++b) {
                // The 10 goes to whichever team is number 1 in that session, so session 1's team 2
                // loses 10 a board in session 1 and gains 10 a board in session 2.
                t->diff(1, b) = 10;
                t->diff(2, b) = -10;
                t->opp(1, b) = 2;
                t->opp(2, b) = 1;
            }
        }
        // Combining here lets a test check the result at once. A test that changes the state
        // afterwards has to combine again.
        CombineTeamTables(s, one, two);
    }
};

TEST(TwoSessionTeams, LevelMatchesShareTheVictoryPoints)
{
    TeamsCase level(7, -7);
    EXPECT_EQ(level.s.TeamVsTotal(1, 2, 0).toDouble(), 0);
    EXPECT_EQ(level.s.TeamVsExtra(1, 2).toInt(), 10);
    EXPECT_EQ(level.s.TeamVsExtra(2, 1).toInt(), 10);
    EXPECT_EQ(level.s.TeamDraws(1), 1);  // level on IMPs is a draw
    EXPECT_EQ(level.s.TeamWins(1), 0);

    TeamsCase big(100, 100);
    // Makes sure that the combined 200 IMPs lie beyond this table entry, so that the full 20 to 0
    // is the right result to expect.
    EXPECT_GT(200, big.s.VPTable[10]);
    EXPECT_EQ(big.s.TeamVsExtra(1, 2).toInt(), 20);
    EXPECT_EQ(big.s.TeamVsExtra(2, 1).toInt(), 0);
    EXPECT_EQ(big.s.TeamWins(1), 1);
    EXPECT_EQ(big.s.TeamWins(2), 0);
}

TEST(TwoSessionTeams, VictoryPointEventsCountWinsFromTheCombinedVictoryPoints)
{
    SessionState s;
    s.TeamsScoring = 3;
    TeamsCase c(0, 0);
    c.s.TeamsScoring = 3;
    // The constructor combined under scoring 2, so the tables must be combined again for scoring 3
    // to take effect.
    CombineTeamTables(c.s, c.one, c.two);
    EXPECT_EQ(c.s.TeamDraws(1), 1);
    EXPECT_EQ(c.s.TeamDraws(2), 1);
}

TEST(TwoSessionTeams, BoardsRunOnAndTotalsScaleToTheEvent)
{
    TeamsCase c(22, 0);
    ASSERT_EQ(c.s.NumBoards, 48);
    // Session 2's team 1 plays as session 1's team 2, against team 1.
    EXPECT_EQ(c.s.TeamBoardDiff(2, 25).toDouble(), 10);
    EXPECT_EQ(c.s.TeamBoardOpp(2, 25).toInt(), 1);
    // Board 24 is the last of session 1; session 2's board 1 follows as board 25.
    EXPECT_EQ(c.s.TeamBoardDiff(2, 24).toDouble(), -10);

    // A team whose pair played 44 of the 48 boards: 48 x 22 / 44 = 24.
    c.s.PairBoardsPlayed(1) = 44;
    CombineTeamTables(c.s, c.one, c.two);
    EXPECT_EQ(c.s.TeamVsTotal(1, 0, 0).toDouble(), 24);

    // Two empty values stay empty instead of turning into 0, while a single empty one counts as
    // nothing beside the other.
    EXPECT_TRUE(AddSessionValues(Value(), Value()).isEmpty());
    EXPECT_EQ(AddSessionValues(Value(), Value(3)).toDouble(), 3);
}

TEST_F(TwoSessions, FinalCarriesSessionOneWithoutLosingUnsavedEdits)
{
    WriteEvent(3, 3, {1, 2, 3, 4, 5, 6});
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    s.QualiFinal = -1;
    // Entered after the load, so these scores exist only in s. Calculating session 1 for the carry
    // must not replace them with what the file holds.
    s.TravScore(1, 1, 1) = 450;  // typed, not saved
    s.TravScore(1, 1, 2) = -450;
    CalculateSession(s, 0);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(s.CurSession, 2);
    EXPECT_EQ(s.TravScore(1, 1, 1).toDouble(), 450);
    EXPECT_EQ(s.Sess1Pairs, 6);
    EXPECT_EQ(s.Sess1BoardsPlayed(1), 6);
    EXPECT_GT(s.Sess1Top, 0);
    EXPECT_EQ(s.Sess1Players(4, 1).toText(), PlayerName(1, 1, 4, 1));
}

// A final whose names window was left without some session-1 pair numbers:
// before it is ranked the director is told which pairs, and either goes to
// enter them (nothing is ranked) or has them ranked without a carry.
TEST_F(TwoSessions, FinalPairsWithoutTheirSessionOneNumberAreNamedFirst)
{
    WriteEvent(3, 3, {1, 0, 3, 4, 0, 6});
    const QString told = "Pair(s) 2, 5 have no session 1 pair number\n\n"
                         "Click Yes to enter them in the names window first\n"
                         "Click No to rank them without a carry forward";
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        app.prompter.clear();
        // Assigning a new state also wipes the date and session count from SetUp, so both are set
        // again. App().session still points at s, as the object itself stays.
        s = SessionState();
        s.SessionDate = QDate(2026, 12, 14);
        s.NumSessions = 2;
        s.CurSession = 2;
        s.CurSection = 1;
        BuildResultsFileName(s);
        ASSERT_TRUE(LoadResultsFile(s));
        s.QualiFinal = -1;
        app.prompter.answer(answer);
        CalculateSession(s, 0);
        EXPECT_EQ(app.prompter.texts().join("|"), told);
        EXPECT_EQ(s.CalcOK, answer == Answer::Yes ? 0 : -1);
        // The list is the same after either answer: choosing No ranks the pairs but does not
        // invent numbers for them.
        EXPECT_EQ(FinalPairsWithoutSession1(s), (QList<int>{2, 5}));
    }
    // Every pair seated: nothing is asked.
    app.prompter.clear();
    s.Sess2Pair(2) = 2;
    s.Sess2Pair(5) = 5;
    CalculateSession(s, 0);
    EXPECT_EQ(s.CalcOK, -1);
    EXPECT_EQ(app.prompter.texts().join("|"), "");
}

TEST_F(TwoSessions, StoppedSessionOneLeavesTheFinalAsItWas)
{
    // Session 1 without a result: its calculation stops.
    WriteSection(1, 1, 1, 3);
    WriteSection(2, 1, 1, 3, 1, [](SessionState &two) { PlayRounds(two, two.NumRounds); });
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    s.QualiFinal = -1;
    s.TravScore(2, 1, 1) = 450;
    CalculateSession(s, 0);
    // Session 2 has results of its own, but a final needs session 1's, so the stop there stops the
    // whole calculation.
    EXPECT_EQ(s.CalcOK, 0);
    EXPECT_EQ(s.CurSession, 2);
    EXPECT_EQ(s.TravScore(2, 1, 1).toDouble(), 450);
    EXPECT_TRUE(app.prompter.texts().join("|").contains("Session 1\nNo results have been entered"))
        << app.prompter.texts().join("|").toStdString();
}

TEST_F(TwoSessions, CheckAllNamesEnteredKeepsTheQualiFinalFlag)
{
    WriteEvent(3, 3, {1, 2, 3, 0, 5, 6});
    GetSess1Info(s);
    s.QualiFinal = -1;
    EXPECT_FALSE(CheckAllNamesEntered(s));
    // The flag was set only in s, after the files were written, so it has to survive the check's
    // move from session 1 to session 2.
    EXPECT_EQ(s.QualiFinal, -1);
    EXPECT_EQ(s.CurSession, 2);
    EXPECT_EQ(s.CurSection, 1);
    EXPECT_EQ(app.prompter.lastText(), "You must first enter positions for Session 2 for 1 pair(s)");
}

}  // namespace

namespace {

TEST_F(TwoSessions, QualiFinalListingTakesSessionOnesPlaces)
{
    WriteSection(1, 1, 1, 3, 1, [](SessionState &one) { PlayRounds(one, one.NumRounds); });
    s.QualiFinal = -1;
    GetSess1Info(s);
    ASSERT_EQ(s.Sess1Position.upper(), 6);
    EXPECT_FALSE(s.Sess1Position(1).trimmed().isEmpty());

    // Several sections whose combined file was never written: no places.
    WriteSection(1, 1, 2, 3, 1, [](SessionState &one) { PlayRounds(one, one.NumRounds); });
    WriteSection(1, 2, 2, 3, 1, [](SessionState &one) { PlayRounds(one, one.NumRounds); });
    GetSess1Info(s);
    ASSERT_EQ(s.Sess1Position.upper(), 12);
    // The array is still sized for all 12 pairs, so positions can be read by pair number even when
    // there are none.
    for (int p = 1; p <= 12; ++p)
        EXPECT_TRUE(s.Sess1Position(p).isEmpty()) << p;
}

TEST_F(TwoSessions, SessionTwosSectionsCombineWithSessionOnesNames)
{
    // Session 1 has 12 pairs, session 2 two sections of 4 pairs each.
    WriteSection(1, 1, 1, 6, 1, [](SessionState &one) { PlayRounds(one, one.NumRounds); });
    for (int section = 1; section <= 2; ++section)
        WriteSection(2, section, 2, 2, 1, [section](SessionState &two) {
            PlayRounds(two, two.NumRounds);
            // Section 1 gets session 1's pairs 1 to 4 and section 2 gets 5 to 8, which leaves
            // pairs 9 to 12 out of session 2.
            for (int p = 1; p <= 4; ++p)
                two.Sess2Pair(p) = 4 * (section - 1) + p;
        });
    GetSess1Info(s);
    s.CurSession = 2;
    s.CurSection = 1;
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    EXPECT_EQ(s.PlayerNames(1 + 4, 1).toText(), PlayerName(1, 1, 1, 2));
    CombineSections(s);
    ASSERT_EQ(s.CurSection, 0);
    // Section 2's North-South pair 1 is combined pair 3, session 1's pair 5.
    EXPECT_EQ(s.PlayerNames(3, 1).toText(), PlayerName(1, 1, 5, 1));
    // The sections are combined into 8 pairs, so the second player of pair 3 is at row 3 + 8 = 11.
    EXPECT_EQ(s.PlayerNames(3 + 8, 1).toText(), PlayerName(1, 1, 5, 2));

    CombineSessions(s);
    ASSERT_EQ(s.CurSession, 3) << app.prompter.texts().join("|").toStdString();
    EXPECT_EQ(s.NumPairs, 12);
    EXPECT_EQ(s.AllSections, 3);
    for (int p = 1; p <= 8; ++p)
        EXPECT_GT(s.PairBoardsPlayed(p), 0) << p;
    for (int p = 9; p <= 12; ++p)
        EXPECT_EQ(s.PairBoardsPlayed(p), 0) << p;
}

}  // namespace
