// Movement queries, per-table move texts and the East-West move before play.
#include "movementtestutil.h"
#include "testapp.h"

#include "engine/sessionstate.h"
#include "movements/movementfile.h"
#include "movements/movetexts.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A session whose pair table is given directly: seats[t][r] = {set, NS, EW}.
SessionState WithTable(const SeatTable &seats, int winners = 1, int sets = 0)
{
    SessionState s;
    s.NumTables = static_cast<int>(seats.size());
    s.NumRounds = static_cast<int>(seats[0].size());
    s.NumSets = sets ? sets : s.NumTables;
    s.NumPairs = 2 * s.NumTables;
    s.Winners = winners;
    s.Movement.redim(s.NumTables, s.NumRounds, 2);
    for (int t = 0; t < s.NumTables; ++t)
        for (int r = 0; r < s.NumRounds; ++r)
            for (int k = 0; k < 3; ++k)
                s.Movement(t + 1, r + 1, k) = seats[t][r][k];
    return s;
}

struct MoveTextsTest : ::testing::Test {
    TestApp app;
    SessionState s;

    void loadFixture(const QString &name)
    {
        QDir().mkpath(app.dataFolder() + "/movement");
        const QString path = app.dataFolder() + "/movement/" + name;
        QFile::copy(TestApp::testData("movements/" + name), path);
        s.NumTables = 0;
        ASSERT_TRUE(LoadMovement(s, path));
        s.NumTables = s.NumSets;
        s.NumPairs = 2 * s.NumTables;
        ASSERT_TRUE(LoadMovement(s, path));
    }
};

}  // namespace

TEST_F(MoveTextsTest, OneWinnerMitchellFixture)
{
    loadFixture("mitchell3.CT3");
    MoveTextTable texts;
    BuildTableMoveTexts(s, texts);
    ASSERT_EQ(texts.size(), 4u);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(texts[t][1], " NS remain at this table");
    EXPECT_EQ(texts[1][2], " EW move to table 2  EW");
    EXPECT_EQ(texts[2][2], " EW move to table 3  EW");
    EXPECT_EQ(texts[3][2], " EW move to table 1  EW");
    EXPECT_TRUE(texts[0][1].isEmpty());
    EXPECT_TRUE(texts[1][0].isEmpty());
    EXPECT_TRUE(AllMoveInfo(s, texts));
    EXPECT_EQ(s.ChangeRounds[1], 2);

    int pair = -1;
    bool switched = true;
    GetStatPair(s, 2, pair, switched);
    EXPECT_EQ(pair, 2);
    EXPECT_FALSE(switched);
    EXPECT_TRUE(app.prompter.texts().isEmpty());
}

TEST_F(MoveTextsTest, RelayFixture)
{
    loadFixture("relay6.CT7");
    // Set 7 rests between table 6 and table 1 in round 1 and is played at table 6 in round 2.
    EXPECT_EQ(WhereTo(s, 7, 1, 0), 0);
    EXPECT_EQ(BoardsTo(s, 7, 6, 1, s.NumRounds).text(), "relay");
    EXPECT_EQ(BoardsTo(s, 7, 6, 2, s.NumRounds).text(), "6");
    EXPECT_EQ(BoardsTo(s, 1, 1, 1, 1).text(), "1");
    // No round after the last to be played.
    EXPECT_EQ(BoardsTo(s, 7, 6, 1, 1).text(), "finished");
}

TEST(MoveTexts, TextsOfIrregularAndMissingPairs)
{
    TestApp app;
    // Table 1: NS 1 stays; EW 2 goes to table 2 NS; round 3 does not repeat the move.
    // Pair 9 is at table 2 in round 1 and nowhere in round 2.
    SessionState s = WithTable({
        {{1, 1, 2}, {2, 1, 4}, {3, 1, 5}},
        {{2, 9, 4}, {1, 2, 7}, {2, 6, 2}},
        {{3, 3, 5}, {3, 5, 3}, {1, 4, 3}},
    });
    MoveTextTable texts;
    BuildTableMoveTexts(s, texts);
    EXPECT_EQ(texts[1][1], " NS remain at this table");
    EXPECT_EQ(texts[1][2], " EW move to table 2 ");
    EXPECT_EQ(texts[2][1], " Pair 9 seem to go nowhere!");
    EXPECT_EQ(texts[2][2], " EW move to table 1 ");
    EXPECT_EQ(texts[3][1], " NS move to  EW at this table");
    EXPECT_EQ(texts[3][2], " EW move to  NS at this table");
    EXPECT_TRUE(AllMoveInfo(s, texts));
    MoveTextTable none;
    EXPECT_FALSE(AllMoveInfo(s, none));
}

TEST(MoveTexts, TwoWinnerTextsSearchOnlyTheirOwnSide)
{
    TestApp app;
    // EW 1 at table 1 goes to table 2; NS pair 2 there is another pair.
    SessionState s = WithTable({
        {{1, 1, 1}, {2, 1, 2}},
        {{2, 2, 2}, {1, 2, 1}},
    }, 2);
    MoveTextTable texts;
    BuildTableMoveTexts(s, texts);
    EXPECT_EQ(texts[1][1], " NS remain at this table");
    EXPECT_EQ(texts[1][2], " EW move to table 2  EW");
    EXPECT_EQ(texts[2][2], " EW move to table 1  EW");
}

TEST(MoveTexts, StationaryPair)
{
    TestApp app;
    struct Case {
        const char *name;
        SeatTable seats;
        int winners;
        int table, pair;
        bool switched;
    } cases[] = {
        {"NS stays", {{{1, 1, 4}, {2, 1, 5}, {3, 1, 6}}}, 1, 1, 1, false},
        {"written EW in a round", {{{1, 1, 4}, {2, 5, 1}, {3, 1, 6}}}, 1, 1, 1, true},
        {"EW stays", {{{1, 2, 4}, {2, 3, 4}, {3, 5, 4}}}, 1, 1, 4, false},
        {"nobody stays", {{{1, 2, 4}, {2, 3, 5}, {3, 5, 6}}}, 1, 1, 0, false},
        {"EW of round 1 sat NS before leaving", {{{1, 2, 4}, {2, 4, 3}, {3, 5, 6}}}, 1, 1, 0, true},
        {"two winners share a number", {{{1, 1, 1}, {2, 1, 2}}}, 2, 1, 1, true},
    };
    for (const Case &c : cases) {
        SessionState s = WithTable(c.seats, c.winners);
        int pair = -1;
        bool switched = !c.switched;
        GetStatPair(s, c.table, pair, switched);
        EXPECT_EQ(pair, c.pair) << c.name;
        EXPECT_EQ(switched, c.switched) << c.name;
    }
}

TEST(MoveTexts, WhereTo)
{
    TestApp app;
    SessionState one = WithTable({
        {{1, 1, 5}, {2, 7, 1}},
        {{2, 2, 5}, {1, 5, 8}},
        {{3, 3, 6}, {3, 3, 6}},
    });
    EXPECT_EQ(WhereTo(one, 2, 2, 0), 1);  // board set 2 in round 2
    EXPECT_EQ(WhereTo(one, 3, 1, 0), 3);
    EXPECT_EQ(WhereTo(one, 1, 2, 2), 1);
    EXPECT_EQ(WhereTo(one, 7, 2, 2), 1);  // found as NS when asked for EW
    EXPECT_EQ(WhereTo(one, 5, 1, 2), 1);  // appears twice: the lower table
    EXPECT_EQ(WhereTo(one, 5, 2, 2), 2);  // NS there, EW not anywhere
    EXPECT_EQ(WhereTo(one, 4, 1, 1), 0);
    SessionState two = one;
    two.Winners = 2;
    EXPECT_EQ(WhereTo(two, 7, 2, 2), 0);  // only the asked side
    EXPECT_TRUE(app.prompter.texts().isEmpty());
    // A round outside the table is reported, not a crash.
    EXPECT_EQ(WhereTo(one, 1, 9, 1), 0);
    EXPECT_EQ(app.prompter.texts().size(), 1);
}

TEST(MoveTexts, BoardsToNearestTableRoundTheRoom)
{
    TestApp app;
    SeatTable seats(10, std::vector<std::array<int, 3>>(3));
    for (int t = 0; t < 10; ++t) {
        seats[t][0] = {t + 1, t + 1, t + 11};
        seats[t][1] = {t + 1, t + 1, t + 11};
        seats[t][2] = {t + 1, t + 1, t + 11};
    }
    // Round 2: set 5 at tables 9 and 4; set 11 nowhere, but at table 3 in round 3.
    seats[8][1][0] = 5;
    seats[3][1][0] = 5;
    seats[4][1][0] = 12;
    seats[2][2][0] = 11;
    SessionState s = WithTable(seats, 1, 12);
    struct Case {
        int set, from, round, last;
        QString want;
    } cases[] = {
        {5, 1, 2, 3, "9"},         // distance 2 round the room beats 3
        {5, 6, 2, 3, "4"},         // 2 beats 3 the other way
        {2, 2, 2, 3, "2"},         // the same table again
        {11, 1, 2, 3, "relay"},    // played later
        {11, 1, 2, 2, "finished"}, // not before the last round
        {12, 1, 3, 3, "finished"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BoardsTo(s, c.set, c.from, c.round, c.last).text(), c.want) << c.set << " from " << c.from;
}

TEST(MoveTexts, EastWestMoveBeforePlay)
{
    TestApp app;
    struct Case {
        std::vector<int> ew;
        int distance;
    } cases[] = {
        {{4, 1, 2, 3}, 1}, {{1, 2, 3, 4}, 0}, {{3, 4, 1, 2}, 2}, {{2, 1, 4, 3}, 0},
        {{8, 5, 6, 7}, 1},  // one winner: EW pairs 5 to 8 count as 1 to 4
        {{1}, 0},
        {{2, 2, 3, 4}, 0},  // pair 1 nowhere
    };
    for (const Case &c : cases) {
        SeatTable seats;
        for (std::size_t t = 0; t < c.ew.size(); ++t)
            seats.push_back({{static_cast<int>(t) + 1, static_cast<int>(t) + 1, c.ew[t]}});
        SessionState s = WithTable(seats);
        int distance = -1;
        QString text;
        GetMovementText(s, distance, text);
        EXPECT_EQ(distance, c.distance) << c.ew.size() << " tables, first " << c.ew[0];
    }
}
