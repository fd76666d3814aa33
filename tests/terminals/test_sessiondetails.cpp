// The session described for the director before it goes to the terminals.
#include "terminals/sessiondetails.h"
#include "terminalsfixture.h"

// Adds nothing to TerminalsTest; it only gives these tests a suite name of their own.
class DetailsTest : public TerminalsTest {};

TEST_F(DetailsTest, FourTablesWithASitOutAndAStruckOffRound)
{
    // With pair 8 missing, one of the four tables has a single pair, so the description counts 3½
    // tables.
    shape(4, 7, 3, 1, 8);
    s.MovementDesc = "Mitchell 4 tables";
    s.NumBoards = 21;
    s.NumSets = 7;
    // Dropping round 5 leaves 6 of 7 rounds: 6 x 3 = 18 boards, and 18 - 3 = 15 for a pair that
    // also sits out one round.
    s.RoundNotPlayed(5) = 1;
    s.Movement(4, 1, 1) = 8;  // the sit-out pair sits North-South at table 4 in round 1
    const SessionDetails d = DescribeSession(s);
    EXPECT_FALSE(d.movementMissing);
    const QStringList expected{QString("3") + QChar(0xBD) + " tables",
                               "Mitchell 4 tables",
                               "1 winner",
                               "21 boards in play",
                               "Round 5 of 7 will not be played",
                               "Only 6 rounds out of 7 will be played",
                               "6 rounds of 3 boards = 18 to be played",
                               " (15 for sitting out pairs)",
                               "Sitout - no pair 8",
                               " (round 1 - no pair at table 4 North/South)",
                               "No arrow switch (other than built into the movement)",
                               "",
                               ""};
    // The whole list is compared, so the order of the lines, the leading blanks and the two empty
    // lines at the end all count.
    EXPECT_EQ(d.lines, expected);
}

TEST_F(DetailsTest, RoundsArrowsTwoWinnersAndTeams)
{
    shape(8, 8, 2);
    s.RoundNotPlayed(3) = 1;
    s.RoundNotPlayed(5) = 1;
    s.RoundArrow(7) = 1;
    s.RoundArrow(8) = 1;
    // Together with ArrowTables this gives the "at 3 table(s) only" ending; the rounds named come
    // from RoundArrow.
    s.ArrowMode = 2;
    s.ArrowTables = 3;
    QStringList lines = DescribeSession(s).lines;
    EXPECT_TRUE(lines.contains("Rounds 3, 5 of 8 will not be played"));
    EXPECT_TRUE(lines.contains("Only 6 rounds out of 8 will be played"));
    EXPECT_TRUE(lines.contains("All 8 rounds will be played") == false);
    EXPECT_TRUE(lines.contains("Arrow switch rounds 7, 8 - at 3 table(s) only"));
    EXPECT_TRUE(lines.contains("No sitout"));
    EXPECT_FALSE(lines.join('|').contains("withdrawn"));  // first session

    // Two winners with East-West pair 3 (pair 11) sitting out: found at its table.
    shape(8, 8, 2, 2, 11);
    // Pair 11 is East-West pair 3 because East-West numbers follow the eight North-South ones: 11
    // - 8 = 3. Rounds 3 and 5 count as played again after the new shape.
    lines = DescribeSession(s).lines;
    EXPECT_TRUE(lines.contains("2 winners"));
    EXPECT_TRUE(lines.contains("All 8 rounds will be played"));
    EXPECT_TRUE(lines.contains("Sitout - no pair at table 3 East/West")) << lines.join('|').toStdString();
    // The lower-case text matches the "No arrow switch" line of a one-winner session, which must
    // not appear with two winners.
    EXPECT_FALSE(lines.join('|').contains("arrow switch"));

    // A teams event has no winners line.
    s.TeamsScoring = 2;
    lines = DescribeSession(s).lines;
    EXPECT_FALSE(lines.join('|').contains("winner"));
}

TEST_F(DetailsTest, SecondSessionListsWithdrawnPairs)
{
    shape(3, 3, 2);
    s.CurSession = 2;
    s.Sess2Withdrawn.redim(s.NumPairs);
    QStringList lines = DescribeSession(s).lines;
    EXPECT_TRUE(lines.contains("No withdrawn pairs"));
    // Pair 4 of this session was pair 2 in the first. Its players are looked up in rows 2 and 2 +
    // MergedPairs = 8 of Sess1Players, which is why that table has 12 rows for 6 pairs.
    s.Sess2Withdrawn(4) = 1;
    s.Sess2Pair(4) = Value(2);
    s.MergedPairs = 6;
    s.Sess1Players.redim(12, 2);
    s.Sess1Players(2, 1) = Value("Ann Lee");
    s.Sess1Players(8, 1) = Value("Bob Kay");
    lines = DescribeSession(s).lines;
    EXPECT_TRUE(lines.contains("Ann Lee & Bob Kay have withdrawn"));
}

TEST_F(DetailsTest, SectionsHaveHeadingsAndAMissingMovementEndsTheList)
{
    saveSections(2, 3, 3, 2);
    QStringList lines = DescribeSession(s).lines;
    EXPECT_EQ(lines.value(0), "SECTION 1 OF 2 - Room 1 section");
    EXPECT_EQ(lines.value(1), "Section A");
    EXPECT_TRUE(lines.contains("SECTION 2 OF 2 - Room 2 section"));
    EXPECT_TRUE(lines.contains("Section B"));
    EXPECT_EQ(s.CurSection, 2);

    // Section 1 gets a full movement and section 2 one without rounds, so the description fails
    // only on reaching the second section.
    TheEngineHooks().reloadMovementPairs = [](SessionState &st) {
        FillMovement(st);
        if (st.CurSection == 2)
            st.NumSets = 0;
    };
    SelectSection(s, 1);
    const SessionDetails d = DescribeSession(s);
    EXPECT_TRUE(d.movementMissing);
    EXPECT_EQ(d.lines.last(), "Movement must be set up");
    // Third from the end: the heading, one more line, then the message, with nothing about boards
    // or rounds after it.
    EXPECT_EQ(d.lines.at(d.lines.size() - 3), "SECTION 2 OF 2 - Room 2 section");
}
