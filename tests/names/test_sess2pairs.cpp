// The session-2 pairs rules and the two-session window's options and files.
#include "twosessionfixture.h"

#include "core/prompter.h"
#include "names/sess2pairs.h"
#include "names/twosession.h"
#include "names/twosessionevent.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Session 1 of 4 tables (pair 8 its phantom), session 2 of 3 tables loaded,
// where only pair 1 (against pair 4) has played: round 1.
struct Sess2Pairs : ::testing::Test {
    TestApp app;
    SessionState s;

    // The application's session pointer and the tests share one state. The date is set before
    // loading because the file names are made from it. A failed load ends the test before its body
    // runs.
    void SetUp() override
    {
        App().session = &s;
        s.SessionDate = QDate(2026, 12, 14);
        ASSERT_TRUE(LoadSessionTwoAfterOneRound(s));
    }
};

TEST_F(Sess2Pairs, ANumberAboveSessionOneIsRefusedAndTheOldStands)
{
    // Session 2 has 6 pairs here, so pair 2 fills rows 2 and 2 + 6 = 8 with the two names of
    // session 1's pair 3.
    ASSERT_TRUE(CommitSession2Pair(s, 2, "3"));
    EXPECT_EQ(s.Sess2Pair(2).toInt(), 3);
    EXPECT_EQ(s.PlayerNames(2, 1).toText(), PlayerName(1, 1, 3, 1));
    EXPECT_EQ(s.PlayerNames(8, 1).toText(), PlayerName(1, 1, 3, 2));
    // Session 1 has 8 pairs, so 9 is the first number too high. The long one does not fit an int
    // and must be refused too, leaving number and names as they were.
    for (const char *refused : {"9", "123456789012345678901234567890"}) {
        EXPECT_FALSE(CommitSession2Pair(s, 2, refused));
        EXPECT_EQ(s.Sess2Pair(2).toInt(), 3);
        EXPECT_EQ(s.PlayerNames(2, 1).toText(), PlayerName(1, 1, 3, 1));
    }
}

// An empty box and "0" mean the same. Both empty the names in rows 4 and 4 + 6 = 10 and drop the
// withdrawn mark, which would otherwise pass to the next pair put there.
TEST_F(Sess2Pairs, ClearingABoxClearsNamesAndMark)
{
    ASSERT_TRUE(CommitSession2Pair(s, 4, "5"));
    s.Sess2Withdrawn(4) = 1;
    for (const char *cleared : {"", "0"}) {
        // Filled again on each pass, so that "0" is not tried on a box the empty text has already
        // cleared.
        ASSERT_TRUE(CommitSession2Pair(s, 4, "5"));
        s.Sess2Withdrawn(4) = 1;
        ASSERT_TRUE(CommitSession2Pair(s, 4, cleared));
        EXPECT_EQ(s.Sess2Pair(4).toInt(), 0);
        EXPECT_TRUE(s.PlayerNames(4, 1).toText().isEmpty());
        EXPECT_TRUE(s.PlayerNames(10, 1).toText().isEmpty());
        EXPECT_EQ(s.Sess2Withdrawn(4), 0);
        EXPECT_TRUE(Session1PairText(s, 0).isEmpty());
    }
}

TEST_F(Sess2Pairs, ThePhantomFollowsSessionOnesPhantom)
{
    ASSERT_EQ(s.Sess1Phantom, 8);
    // Starts without a phantom, so the numbers below come from the commits alone: the phantom is
    // the pair whose box holds session 1's phantom, 8.
    s.Phantom = 0;
    ASSERT_TRUE(CommitSession2Pair(s, 2, "8"));
    EXPECT_EQ(s.Phantom, 2);
    EXPECT_EQ(Session1PairText(s, 8), "Phantom");
    ASSERT_TRUE(CommitSession2Pair(s, 5, "8"));
    EXPECT_EQ(s.Phantom, 5);  // the higher pair wins
    ASSERT_TRUE(CommitSession2Pair(s, 5, "1"));
    ASSERT_TRUE(CommitSession2Pair(s, 2, "2"));
    // No box holds 8 any longer, so there is no phantom.
    EXPECT_EQ(s.Phantom, 0);
}

TEST_F(Sess2Pairs, ASitOutOfSessionTwoPassesTheAllocationCheck)
{
    // Session 2's own sit-out (pair 6) has no session-1 pair and stays the phantom.
    s.Phantom = 6;
    // None of these five is given 8, yet the phantom is not reset to 0, because pair 6 still has
    // an empty box.
    for (int p = 1; p <= 5; ++p)
        ASSERT_TRUE(CommitSession2Pair(s, p, QString::number(p)));
    EXPECT_EQ(s.Phantom, 6);
    EXPECT_TRUE(CheckSession2Allocation(s)) << app.prompter.lastText().toStdString();
    // Given a pair, it is a sit-out no longer.
    ASSERT_TRUE(CommitSession2Pair(s, 6, "6"));
    EXPECT_EQ(s.Phantom, 0);
}

TEST_F(Sess2Pairs, WithdrawingIsRefusedForThePhantomAndForScoredPairs)
{
    // Each row reaches a different outcome: an empty box, the box holding session 1's phantom, the
    // pair that played round 1, and a pair with nothing against it.
    struct Case {
        int pair;
        QString box;
        QString message;  // "" marks
    } cases[] = {
        {3, "", "Please enter a pair number first"},
        {2, "8", "Cannot withdraw the phantom pair"},
        {1, "1", "There are already scores for pair 1\nYou must delete these first."},
        {6, "6", ""},
    };
    for (const Case &c : cases) {
        app.prompter.clear();
        ASSERT_TRUE(CommitSession2Pair(s, c.pair, c.box));
        const int box = c.box.toInt();
        EXPECT_EQ(ToggleSession2Withdrawn(s, c.pair, box), c.message.isEmpty()) << c.pair;
        EXPECT_EQ(app.prompter.texts().join("|"), c.message);
        EXPECT_EQ(s.Sess2Withdrawn(c.pair), c.message.isEmpty() ? 1 : 0);
    }
    // Taking a mark away is never refused.
    EXPECT_TRUE(ToggleSession2Withdrawn(s, 6, 0));
    // A box value of 0 refuses a new mark, as for pair 3 above, but does not stop an existing one
    // from being removed.
    EXPECT_EQ(s.Sess2Withdrawn(6), 0);
}

TEST_F(Sess2Pairs, ClosingWithPhantomScoresAsksFirst)
{
    // Make pair 1, which has played, the phantom.
    ASSERT_TRUE(CommitSession2Pair(s, 1, "8"));
    // Committing 8 makes pair 1 the phantom although it has scores. The conflict is settled on
    // closing, where No keeps the window open and the scores in place.
    ASSERT_EQ(s.Phantom, 1);
    ASSERT_TRUE(PairSideScored(s, 1));
    app.prompter.answer(Answer::No);
    EXPECT_FALSE(CloseSession2Pairs(s));
    EXPECT_EQ(app.prompter.lastText(), "There are already scores for pair 1\nIs it ok to delete these.");
    ASSERT_TRUE(PairSideScored(s, 1));

    app.prompter.answer(Answer::Yes);
    EXPECT_TRUE(CloseSession2Pairs(s));
    EXPECT_FALSE(PairSideScored(s, 1));
    // Counts the rows checked. Without it the loop would also pass if no row matched round 1 and
    // pair 1.
    int opponentsKept = 0;
    for (int b = 1; b <= s.NumBoards; ++b)
        for (int r = 1; r <= s.TravRows; ++r)
            if (s.TravPairs(b, r, 1) == 1 && s.TravPairs(b, r, 0) == 1) {
                EXPECT_TRUE(s.TravScore(b, r, 1).isNull());
                // Only the phantom's side is emptied; the opponents keep their -420.
                EXPECT_EQ(s.TravScore(b, r, 2).toDouble(), -420);
                ++opponentsKept;
            }
    EXPECT_EQ(opponentsKept, 2);
    // The allocation was saved with the file.
    SessionState again = s;
    ASSERT_TRUE(LoadResultsFile(again));
    EXPECT_EQ(again.Sess2Pair(1).toInt(), 8);
}

TEST_F(Sess2Pairs, WithdrawnMarksSurviveMovingBetweenSections)
{
    WriteSection(2, 1, 2, 3);
    WriteSection(2, 2, 2, 3);
    s.CurSection = 1;
    // The file name is rebuilt after CurSection is set and before the load, so that the load goes
    // to section 1's file.
    BuildResultsFileName(s);
    ASSERT_TRUE(LoadResultsFile(s));
    s.Sess2Withdrawn(3) = 1;
    // The mark belongs to its section: section 2 shows none for its own pair 3, and coming back
    // brings section 1's mark with it.
    SelectSection(s, 2);
    EXPECT_EQ(s.Sess2Withdrawn(3), 0);
    SelectSection(s, 1);
    EXPECT_EQ(s.Sess2Withdrawn(3), 1);
}

TEST_F(Sess2Pairs, GridListsSessionOneWithPlacesInAFinal)
{
    s.QualiFinal = -1;
    s.FinalPairs = 2;
    // One place text per session-1 pair. The text is appended to the names as it stands, blanks
    // included. With two pairs in the final, 1st qualifies and 3rd does not.
    s.Sess1Position.redim(8);
    s.Sess1Position(1) = "   1st ";
    s.Sess1Position(2) = "   3rd ";
    const auto rows = Session1Grid(s);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].label, "1");
    EXPECT_EQ(rows[0].names, PlayerName(1, 1, 1, 1) + " & " + PlayerName(1, 1, 1, 2) + "   1st ");
    EXPECT_TRUE(rows[0].qualified);
    EXPECT_FALSE(rows[1].qualified);
    EXPECT_EQ(rows[7].names, "Phantom");
}

TEST(TwoSessionEvent, PairsInTheFinalLieFromSixToForty)
{
    const struct {
        const char *text;
        int value;  // 0 refused
    } cases[] = {{"5", 0}, {"41", 0}, {"abc", 0}, {"6", 6}, {"40", 40}, {"14", 14}};
    for (const auto &c : cases) {
        const auto v = FinalPairsValue(c.text);
        // A refused text gives no value, which value_or turns into the 0 of the table. Both
        // limits, 6 and 40, are themselves accepted.
        EXPECT_EQ(v.value_or(0), c.value) << c.text;
    }
}

TEST(TwoSessionEvent, DeleteListsExactlySessionTwosFiles)
{
    TestApp app;
    SessionState s;
    s.SessionDate = QDate(2026, 12, 14);
    const QString dir = App().resFolder + "2026/";
    QDir().mkpath(dir);
    // Among the names to be left out are session 1's TMx files, another day's file, a backup with
    // a further extension and a name with a letter in front.
    const QStringList all = {"1214S1.TW2", "1214S2.TW2", "1214S0.TW2", "1214S1enc.TW2", "1214S1TW2.bws",
                             "1214S1.TMx", "1214S2.TMx", "1214S1TMx.bws", "1215S1.TW2", "1214S1.TW2.bak",
                             "x1214S1.TW2"};
    for (const QString &name : all) {
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString folder;
    const QStringList listed = Session2Files(s, &folder);
    EXPECT_EQ(folder, dir);
    // The order counts too: the TW2 files come first, sorted by name, and the bws file follows
    // them.
    EXPECT_EQ(listed, QStringList({"1214S0.TW2", "1214S1.TW2", "1214S1enc.TW2", "1214S2.TW2", "1214S1TW2.bws"}));
}

TEST(TwoSessionEvent, OptionsAreTakenOnlyWhenSessionOneExists)
{
    TestApp app;
    SessionState s;
    App().session = &s;
    s.SessionDate = QDate(2026, 12, 14);
    EventOptions o;
    o.qualiFinal = true;
    o.finalPairs = "20";
    o.showMPs = true;
    o.scaleIndex = 6;
    o.stratified = true;
    o.qfIndex = 12;
    o.chargeItem = "45 : county";
    StoreEventSettings(s, o);
    // No session 1 file exists yet, so the call leaves the settings as they were.
    EXPECT_EQ(s.MPScale, 1);
    EXPECT_EQ(s.QualiFinal, 0);

    WriteSection(1, 1, 1, 3);
    StoreEventSettings(s, o);
    EXPECT_EQ(s.QualiFinal, -1);
    EXPECT_EQ(s.FinalPairs, 20);
    // The scale is stored as list index plus one, 6 giving 7, while the QFTables index is stored
    // unchanged. The charge code is the part of the item before the colon.
    EXPECT_EQ(s.MPScale, 7);
    EXPECT_EQ(s.QFTables, 12);
    EXPECT_EQ(s.ChargeCode, "45");
    EXPECT_EQ(s.Stratified, -1);
    // The master-point flag goes into session 1's file.
    SessionState again;
    // A fresh state needs the date to build the same file name. Its ShowMPs can then come only
    // from the file.
    again.SessionDate = s.SessionDate;
    BuildResultsFileName(again);
    ASSERT_TRUE(LoadResultsFile(again));
    EXPECT_EQ(again.ShowMPs, -1);
}

}  // namespace
