// A session whose file holds fewer rounds than its movement (a combined
// section keeps section 1's rounds) can still be saved after the movement
// is read again.
#include "engine/resultsfile.h"
#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "testapp.h"

#include <gtest/gtest.h>

TEST(ReloadRounds, MoreRoundsInTheMovementThanInTheFile)
{
    TestApp app;
    app.seed("movement");
    SessionState s;
    s.NumTables = 7;
    s.NumPairs = 14;
    ASSERT_TRUE(LoadMovement(s, MovementFolder() + "/MITCH07.CTM"));
    s.BoardsPerRound = 3;
    s.NumBoards = s.NumSets * 3;
    s.SessionDate = QDate(2026, 12, 1);
    s.ScoreMethod = "Pairs";
    const int rounds = s.NumRounds;
    s.NumRounds = 3;  // what the file held
    s.DimSessionArrays();
    s.RoundNotPlayed(3) = 1;
    s.NumRounds = rounds;
    ASSERT_TRUE(ReloadMovementPairs(s));
    EXPECT_EQ(s.NumRounds, rounds);
    EXPECT_GE(s.RoundNotPlayed.upper(), s.NumRounds);
    EXPECT_EQ(s.RoundNotPlayed(3), 1);
    BuildResultsFileName(s);
    SaveResultsFile(s);
    EXPECT_EQ(s.SaveOK, -1) << app.prompter.texts().join("|").toStdString();
}
