// The live match standing of a home-v-away teams session.
#include "engine/contractscore.h"
#include "engine/impvp.h"
#include "engine/scoreboard.h"
#include "movements/movementfile.h"
#include "terminals/liverankings.h"
#include "terminalsfixture.h"

// Scores a few boards of a two-team match and checks the standing that ShowRankings builds from
// them: the half it shows, the grid and the summary text. teams() has to come first, as it loads
// the movement, sizes the arrays and sets the IMP table before play() scores a board in the shared
// session s.
class LiveRankingsTest : public TerminalsTest {
protected:
    void teams(int t8)
    {
        app.seed("movement");
        s = SessionState();
        s.NumTables = 4;
        s.NumPairs = 8;
        s.NumTeams = 2;
        ASSERT_TRUE(LoadMovement(s, MovementFolder() + "/TEAMS2.CTT"));
        ASSERT_EQ(s.TeamsScoring, 2);
        s.T8Scoring = t8;
        s.BoardsPerRound = 2;
        s.NumBoards = s.NumSets * 2;
        s.CalcPrompts = 0;
        s.SessionDate = QDate(2026, 12, 14);
        s.TeamNames[1] = "Away";
        s.TeamNames[2] = "Home";
        s.DimSessionArrays();
        for (int b = 1; b <= s.NumBoards; ++b) {
            // Two boards to a set: boards 1 and 2 belong to set 1, boards 3 and 4 to set 2.
            const int set = (b - 1) / 2 + 1;
            for (int row = 1; row <= s.TravRows; ++row) {
                // Rows the movement does not have get zeros, and play() skips them by testing
                // field 1.
                for (int f = 0; f <= 2; ++f)
                    s.TravPairs(b, row, f) = s.MovementSets.inRange(set, row, f) ? s.MovementSets(set, row, f) : 0;
                s.TravScore(b, row, 1) = Value::null();
                s.TravScore(b, row, 2) = Value::null();
            }
        }
        SetMethodPrecision(s);
        SetImpTable(s);
        BuildResultsFileName(s);
        QDir().mkpath(app.dataFolder() + "/RES2026");
    }
    // Every row of the board: the away side's pairs gain `ns` at one table
    // and lose it by `swing` less at the other.
    void play(int b, int ns, int swing)
    {
        int k = 0;
        for (int row = 1; row <= s.TravRows; ++row)
            if (s.TravPairs(b, row, 1) > 0) {
                // k counts the rows in use, so the sign alternates between them: 620 with a swing
                // of 200 gives 620, then -420.
                const int v = (k++ % 2 == 0) ? ns : -(ns - swing);
                s.TravScore(b, row, 1) = Value(v);
                s.TravScore(b, row, 2) = Value(-v);
            }
        ScoreBoard(s, b);
    }
};

TEST_F(LiveRankingsTest, HalvesAndTheLeadingClub)
{
    teams(0);
    // With four boards or more, board 1 and the last board lie in different halves.
    ASSERT_GE(s.NumBoards, 4);
    play(1, 420, 0);
    LiveRankings r = ShowRankings(s, "Round 1 complete");
    EXPECT_EQ(r.half, 1);
    EXPECT_EQ(r.heading, "Round 1 complete");
    EXPECT_EQ(r.caption, "Rankings");
    EXPECT_EQ(r.grid.at(0, 0), "FIRST HALF RESULTS");
    EXPECT_EQ(r.grid.rows, 8);
    EXPECT_EQ(r.grid.at(1, 0), "Away");
    EXPECT_EQ(r.grid.at(5, 0), "Home");
    EXPECT_TRUE(r.summary.startsWith("Session 1 : ")) << r.summary.toStdString();
    EXPECT_TRUE(r.summary.endsWith(" IMP\r\n"));
    EXPECT_EQ(r.summary.count("\r\n"), 1);
    // The sign of team 1's total decides the club named: below 0 it is Home, otherwise Away, a
    // level score included.
    const double first = s.T4Total.inRange(1, 1) ? s.T4Total(1, 1).toDouble() : 0;
    EXPECT_TRUE(r.summary.contains(first < 0 ? " : Home : " : " : Away : ")) << r.summary.toStdString();

    // One score in the second half is enough to move the standing on to it and to add the total.
    play(s.NumBoards, 620, 200);
    r = ShowRankings(s, "Round 3 complete");
    EXPECT_EQ(r.half, 2);
    EXPECT_EQ(r.grid.at(0, 0), "SECOND HALF RESULTS");
    EXPECT_TRUE(r.summary.contains("\r\nSession 2 : ")) << r.summary.toStdString();
    EXPECT_TRUE(r.summary.contains("\r\nTOTAL : ")) << r.summary.toStdString();
    EXPECT_FALSE(r.summary.endsWith("\r\n"));

    s.Handicapped = -1;
    EXPECT_EQ(ShowRankings(s, {}).caption, "Rankings adjusted for handicaps");
}

TEST_F(LiveRankingsTest, BoardGridOfTheSecondHalf)
{
    teams(2);
    play(1, 420, 0);
    play(s.NumBoards / 2 + 1, 100, 0);
    const LiveRankings r = ShowRankings(s, {});
    EXPECT_EQ(r.half, 2);
    EXPECT_EQ(r.grid.rows, 3);
    // Column 1 is the first board of the half: with 8 boards, columns 1 to 4 would head boards 5
    // to 8.
    EXPECT_EQ(r.grid.at(0, 1), QString::number(s.NumBoards / 2 + 1));
    EXPECT_EQ(r.grid.at(0, s.NumBoards / 2), QString::number(s.NumBoards));
    EXPECT_EQ(r.grid.at(1, 1), "");  // no score row for cross-IMPs
}
