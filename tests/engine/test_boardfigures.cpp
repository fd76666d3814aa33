// A pair's result on a board as every place shows it: the results window's
// decimals for the method, a half rounded as the traveller rounds it (under
// match points a half below the board's average goes down), cross-IMPs
// always with their decimal.
#include "core/value.h"
#include "engine/boardfigures.h"
#include "engine/sessionstate.h"
#include "printqstring.h"

#include <gtest/gtest.h>

TEST(BoardFigures, EachMethodsResultsReadAsTheWindowShowsThem)
{
    const struct {
        const char *method;
        int entries;  // on the board: its match-point top is 2n - 2
        double value;
        const char *text;
    } cases[] = {
        // Match points: one decimal; a half below the average of 3 (four
        // entries) goes down, one at or above it up.
        {"Pairs", 4, 0.25, "0.2"},
        {"Pairs", 4, 2.75, "2.7"},
        {"Pairs", 4, double(2.75f), "2.7"},
        {"Pairs", 4, 3.25, "3.3"},
        {"Pairs", 4, 11.25, "11.3"},
        {"Pairs", 4, 3, "3"},  // a whole figure whole, as the traveller shows it
        {"Pairs", 7, double(16.75f), "16.8"},
        {"Pairs", 7, double(48.35f), "48.4"},
        {"Pairs", 7, 4.8333333, "4.8"},
        {"Pairs", 6, 3.45, "3.4"},
        {"Pairs", 4, 3.45, "3.5"},
        // Cross-IMPs: one decimal always; every half away from zero.
        {"Cross-Imp", 4, 7.35, "7.4"},
        {"Cross-Imp", 4, -0.05, "-0.1"},
        {"Cross-Imp", 4, 9.84, "9.8"},
        {"Cross-Imp", 4, 7, "7.0"},
        {"Cross-Imp", 4, -0.04, "0.0"},
        {"Cross-Imp", 4, 0.15, "0.2"},
        // Butler IMPs and aggregates: whole; halves away from zero.
        {"Butler", 4, 1.25, "1"},
        {"Butler", 4, -3.5, "-4"},
        {"Butler", 4, 3.5, "4"},
        {"Butler", 4, -0.2, "0"},
        {"Aggregate", 4, 435, "435"},
        {"Aggregate", 4, -420, "-420"},
    };
    for (const auto &c : cases) {
        SessionState s;
        s.ScoreMethod = c.method;
        s.NumBoards = 1;
        s.BoardEntries.redim(1);
        s.BoardEntries(1) = c.entries;
        EXPECT_EQ(BoardResultText(s, 1, Value(c.value)), c.text) << c.method << " " << c.value;
        EXPECT_DOUBLE_EQ(ShownBoardResult(s, 1, c.value), QString(c.text).toDouble()) << c.method << " " << c.value;
    }
}

TEST(BoardFigures, NoResultShowsNothing)
{
    SessionState s;
    s.ScoreMethod = "Pairs";
    EXPECT_EQ(BoardResultText(s, 1, Value()), "");
    EXPECT_EQ(BoardResultText(s, 1, Value::null()), "");
}
