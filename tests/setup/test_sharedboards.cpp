// Traveller order of a board set: numbered by North-South pair, unnumbered by
// round with the bottom-line play of tables sharing boards last.
#include "setup/sharedboards.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Small board sets are written as lists of plays, loaded into the 1-based array that the sorting
// code works on, reordered there in place, and read back one column at a time. Comparing the
// columns separately shows both the new row order and whether each play's round and pairs stayed
// together. The stationary table is passed by pointer, so it has to outlive the call.
struct Play {
    int round, ns, ew;
};

Array3<int> oneSet(const std::vector<Play> &plays)
{
    Array3<int> sets;
    // The arguments are upper bounds: set 1, rows up to the number of plays, and fields 0 to 2 for
    // round, North-South and East-West.
    sets.redim(1, int(plays.size()), 2);
    for (int i = 0; i < int(plays.size()); ++i) {
        sets(1, i + 1, 0) = plays[i].round;
        sets(1, i + 1, 1) = plays[i].ns;
        sets(1, i + 1, 2) = plays[i].ew;
    }
    return sets;
}

std::vector<int> column(const Array3<int> &sets, int field)
{
    std::vector<int> out;
    for (int r = 1; r <= sets.upper(1); ++r)
        out.push_back(sets(1, r, field));
    return out;
}

}  // namespace

// Both round 3 plays keep their input order, 5 before 4, which a sort that also compared pair
// numbers would reverse. Pair 12 must still follow pair 5.
TEST(SharedBoards, SortKeepsPlaysTogetherAndEqualsInOrder)
{
    auto sets = oneSet({{3, 5, 12}, {1, 2, 9}, {3, 4, 11}, {2, 7, 8}});
    SortSetPlays(sets, 0, 1, 4);
    EXPECT_EQ(column(sets, 0), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(column(sets, 1), (std::vector<int>{2, 7, 5, 4}));
    EXPECT_EQ(column(sets, 2), (std::vector<int>{9, 8, 12, 11}));
}

TEST(SharedBoards, OrderOfRows)
{
    Array1<int> stationary;
    stationary.redim(20);
    stationary(5) = 3;  // pair 5 sits at table 3 throughout

    // Sharing means two plays in the same round. In the two-winner row, pairs 5 and 3 both play in
    // round 2, so 5 drops below the round 3 play and the rounds read 1, 2, 3, 2.
    struct Case {
        const char *what;
        std::vector<Play> plays;
        bool unnumbered;
        int winners;
        int phantom;
        std::vector<int> nsOrder;
        std::vector<int> rounds;
        bool handled;
    } cases[] = {
        {"numbered: by NS pair, sharing ignored", {{2, 5, 9}, {1, 3, 8}, {2, 3, 10}}, false, 2, 0, {3, 3, 5}, {1, 2, 2}, false},
        {"unnumbered, no sharing: by round", {{3, 1, 8}, {1, 4, 9}, {2, 2, 10}}, true, 2, 0, {4, 2, 1}, {1, 2, 3}, false},
        {"two winners: higher NS pair to the bottom", {{2, 5, 9}, {1, 4, 8}, {2, 3, 10}, {3, 1, 6}}, true, 2, 0,
         {4, 3, 1, 5}, {1, 2, 3, 2}, true},
        {"sharing only at the phantom's table", {{2, 5, 9}, {1, 4, 8}, {2, 3, 14}, {3, 1, 6}}, true, 2, 14,
         {4, 5, 3, 1}, {1, 2, 2, 3}, false},
        {"one winner, neither stationary: later play to the bottom", {{2, 2, 9}, {1, 4, 8}, {2, 3, 10}}, true, 1, 0,
         {4, 2, 3}, {1, 2, 2}, true},
        {"one winner, stationary pair to the bottom", {{2, 5, 9}, {1, 4, 8}, {2, 3, 10}}, true, 1, 0, {4, 3, 5},
         {1, 2, 2}, true},
        {"single play", {{1, 1, 2}}, true, 1, 0, {1}, {1}, false},
    };
    for (const Case &c : cases) {
        // Built anew for each case, as the call reorders the array it is given.
        auto sets = oneSet(c.plays);
        SharedBoardsInput in;
        in.numSets = 1;
        in.travRows = int(c.plays.size());
        in.unnumbered = c.unnumbered;
        in.winners = c.winners;
        in.phantom = c.phantom;
        in.numRounds = 3;
        in.pairStationary = &stationary;
        const SharedBoardsResult r = CheckSharedBoards(sets, in);
        EXPECT_EQ(column(sets, 1), c.nsOrder) << c.what;
        EXPECT_EQ(column(sets, 0), c.rounds) << c.what;
        EXPECT_EQ(r.sharingHandled, c.handled) << c.what;
    }
}

TEST(SharedBoards, NoticeNamesTheBottomLinePairs)
{
    Array1<int> stationary;
    stationary.redim(20);
    stationary(5) = 3;
    auto sets = oneSet({{2, 5, 9}, {1, 4, 8}, {2, 3, 10}});
    // Filled by position, so the values must follow the order in which the struct declares its
    // fields. The table number in the notice comes from stationary(5).
    SharedBoardsInput in{1, 3, true, 1, 0, 3, &stationary};
    const auto r = CheckSharedBoards(sets, in);
    EXPECT_EQ(r.notice, "You have tables sharing boards.\r\n\r\nPair 5 at table 3\r\n"
                        "must score on the bottom line of the traveller");
}
