// The score of a result as the tables send it.
#include "terminals/receivedscore.h"

#include <gtest/gtest.h>

struct ScoreCase {
    const char *contract;
    const char *result;
    const char *declarer;
    int board;
    int score;
    ReceivedScoreFault fault;
};

TEST(ReceivedScore, WorkedTable)
{
    const ScoreCase cases[] = {
        {"PASS", "+3", "N", 5, 0, ReceivedScoreFault::None},
        {"3 NT", "=", "N", 1, 400, ReceivedScoreFault::None},
        {"4 S", "+1", "E", 2, -450, ReceivedScoreFault::None},
        {"6 H", "=", "S", 4, 1430, ReceivedScoreFault::None},
        {"7 NT", "=", "W", 13, -2220, ReceivedScoreFault::None},
        {"1 NT x", "=", "N", 1, 180, ReceivedScoreFault::None},
        {"2 H x", "=", "N", 1, 470, ReceivedScoreFault::None},
        {"1 C xx", "=", "N", 1, 230, ReceivedScoreFault::None},
        {"3 NT x", "-2", "N", 2, -500, ReceivedScoreFault::None},
        {"3 NT xx", "-2", "N", 2, -1000, ReceivedScoreFault::None},
        {"4 S", "-1", "E", 1, 50, ReceivedScoreFault::None},
        {"7 C", "+1", "N", 1, 1, ReceivedScoreFault::Inconsistent},
        {"1 C", "-8", "N", 1, 1, ReceivedScoreFault::Inconsistent},
        {"4 S X", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"Pass", "", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        // Board 17 is board 1 again, board 32 board 16.
        {"3 NT", "=", "N", 17, 400, ReceivedScoreFault::None},
        {"4 S", "+1", "E", 18, -450, ReceivedScoreFault::None},
        {"3 NT", "=", "E", 32, -600, ReceivedScoreFault::None},
        // A doubled no-trump contract written with "N" is doubled.
        {"3 N x", "-1", "N", 1, -100, ReceivedScoreFault::None},
        {"3 N", "=", "N", 1, 400, ReceivedScoreFault::None},
        {"3 N x", "=", "S", 2, 750, ReceivedScoreFault::None},
        // A declarer that is no seat is refused, not scored for a side.
        {"4 S", "=", "Q", 1, 1, ReceivedScoreFault::InvalidContract},
        {"4 S", "two", "N", 1, 1, ReceivedScoreFault::InvalidResult},
        {"8 S", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"", "=", "N", 1, 1, ReceivedScoreFault::InvalidContract},
        {"4 S", "=", "NS", 2, 620, ReceivedScoreFault::None},
    };
    for (const ScoreCase &c : cases) {
        const ReceivedScore r = CalculateScore(c.board, c.contract, c.declarer, c.result);
        EXPECT_EQ(r.fault, c.fault) << c.contract << " " << c.result << " " << c.declarer;
        if (c.fault == ReceivedScoreFault::None)
            EXPECT_EQ(r.score, c.score) << c.contract << " " << c.result << " " << c.declarer << " board " << c.board;
        else
            EXPECT_EQ(r.score, 1);
    }
}

TEST(ReceivedScore, DeclarerTrimmedAndMessages)
{
    ReceivedScore r = CalculateScore(1, "3 NT", "N ", "=");
    EXPECT_EQ(r.declarer, "N");
    EXPECT_EQ(r.score, 400);
    r = CalculateScore(1, "PASS", "N ", "=");
    EXPECT_TRUE(r.pass);
    EXPECT_EQ(r.score, 0);
    r = CalculateScore(3, "4 S X", "N ", "=");
    EXPECT_EQ(r.message, "Invalid Contract - Board / Contract / Dec / Result4 S X/3/N /=");
    r = CalculateScore(3, "4 S", "N", "x1");
    EXPECT_EQ(r.message, "Invalid Resultx1");
    r = CalculateScore(3, "7 C", "N", "+1");
    EXPECT_EQ(r.message, "Inconsistent Contract / Result 7 C/+1");
}
