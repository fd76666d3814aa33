// The names grid: rows and pairs, the order Enter visits the boxes, the
// caption, the labels and each box's colour and tip.
#include "names/namesgrid.h"

#include "engine/sessionstate.h"
#include "namesfixture.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Visits(int rowCol, int pairs, int from, int steps, const std::vector<int> &disabled = {})
{
    std::vector<int> seen{from};
    int box = from;
    for (int i = 0; i < steps; ++i) {
        box = MoveToNextBox(box, +1, rowCol, pairs, [&](int b) {
            return std::find(disabled.begin(), disabled.end(), b) == disabled.end();
        });
        seen.push_back(box);
    }
    return seen;
}

TEST(NamesGrid, EnterVisitsByColumnAndByRow)
{
    EXPECT_EQ(Visits(-1, 6, 0, 12), (std::vector<int>{0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 0}));
    EXPECT_EQ(Visits(0, 6, 0, 12), (std::vector<int>{0, 6, 3, 9, 1, 7, 4, 10, 2, 8, 5, 11, 0}));
}

TEST(NamesGrid, MovesPassOverThePhantomsBoxes)
{
    // Pair 4 the phantom: its boxes are 3 and 9.
    EXPECT_EQ(Visits(-1, 6, 2, 2, {3, 9}), (std::vector<int>{2, 8, 4}));
    const auto enabled = [](int b) { return b != 0 && b != 6 && b != 5 && b != 11; };
    // Up from box 0 goes to the last box; Home and End to the first and last enabled ones.
    EXPECT_EQ(MoveToNextBox(0, -1, -1, 6, nullptr), 11);
    EXPECT_EQ(MoveToNextBox(12, +1, -1, 6, enabled), 1);
    EXPECT_EQ(MoveToNextBox(0, -1, -1, 6, enabled), 10);
    EXPECT_EQ(MoveToNextBox(0, -1, 0, 6, enabled), 8);
    // Backward by row: from player 1 of a left row to player 2 of the right row above.
    EXPECT_EQ(MoveToNextBox(1, -1, 0, 6, nullptr), 9);
    EXPECT_EQ(MoveToNextBox(4, -1, 0, 6, nullptr), 7);
    // Nothing enabled: the focus stays.
    EXPECT_EQ(MoveToNextBox(2, +1, -1, 6, [](int) { return false; }), 2);
}

TEST(NamesGrid, RowsInTableOrderFollowRoundOne)
{
    SessionState s;
    MakeSection(s, 3, 1);
    // Round 1: table t holds North-South t and East-West 3 + t.
    std::vector<int> rowPair = BuildRowPair(s);
    EXPECT_EQ(rowPair, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // A movement whose East-West pairs do not start at their own table.
    s.Movement(1, 1, 2) = 6;
    s.Movement(3, 1, 2) = 4;
    rowPair = BuildRowPair(s);
    EXPECT_EQ(rowPair[4], 6);
    EXPECT_EQ(rowPair[6], 4);
    EXPECT_EQ(PlayerRowOfBox(3, 6, true, rowPair), 6);   // player 1 of row 4
    EXPECT_EQ(PlayerRowOfBox(9, 6, true, rowPair), 12);  // player 2 of row 4
    EXPECT_EQ(PlayerRowOfBox(9, 6, false, rowPair), 10);
    EXPECT_EQ(PlayerRowOfBox(0, 6, false, rowPair), 1);

    // Two winners: the movement counts East-West pairs within their line.
    MakeSection(s, 6, 2);
    rowPair = BuildRowPair(s);
    EXPECT_EQ(rowPair[7], 7);
    EXPECT_EQ(rowPair[12], 12);
}

TEST(NamesGrid, AnUnreadableMovementKeepsPairOrder)
{
    SessionState s;
    MakeSection(s, 3, 1);
    s.Movement(1, 1, 1) = -1;
    EXPECT_FALSE(MovementPairsKnown(s));
    EXPECT_EQ(BuildRowPair(s), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // A round 1 that names a pair outside the section, or one pair twice.
    MakeSection(s, 3, 1);
    s.Movement(2, 1, 2) = 9;
    EXPECT_FALSE(MovementPairsKnown(s));
    EXPECT_EQ(BuildRowPair(s), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    s.Movement(2, 1, 2) = 4;
    EXPECT_FALSE(MovementPairsKnown(s));
    s.Movement(2, 1, 2) = 0;
    EXPECT_FALSE(MovementPairsKnown(s));
}

TEST(NamesGrid, CaptionAndLabels)
{
    SessionState s;
    MakeSection(s, 3, 1);
    EXPECT_EQ(NamesCaption(s, true, false), "Names - in pair order");
    EXPECT_EQ(NamesCaption(s, true, true), "Names - in round 1 table order");
    s.NumSections = 2;
    s.CurSection = 2;
    s.SectionName[2] = "blue";
    s.NumSessions = 2;
    EXPECT_EQ(NamesCaption(s, false, false), "Names - blue section - session 1");

    // One winner, pair order: 1..3 then 4..6; table order: 1..3 twice.
    EXPECT_EQ(RowLabel(s, 4, false), "4");
    EXPECT_EQ(RowLabel(s, 4, true), "1");
    EXPECT_EQ(RowLabel(s, 3, true), "3");
    s.Winners = 2;
    EXPECT_EQ(RowLabel(s, 6, false), "3");
}

TEST(NamesGrid, ColoursAndTips)
{
    SessionState s;
    MakeSection(s, 3, 1);
    s.UseEBU = -1;
    s.Phantom = 2;
    struct Case {
        int row;
        const char *ebu;
        const char *name;
        BoxColour colour;
        const char *tip;
    };
    const Case cases[] = {
        {1, "", "Peter Lloyd", BoxColour::Yellow, ""},
        {1, "0", "Peter Lloyd", BoxColour::Yellow, ""},
        {1, "88888888", "Peter Lloyd", BoxColour::Cyan, "EBU guest"},
        {1, "12345", "Peter Lloyd", BoxColour::Normal, "ebuno: 12345"},
        {1, "", "", BoxColour::Normal, ""},
        {2, "", "Phantom pair", BoxColour::Normal, ""},
        {8, "12345", "Phantom pair", BoxColour::Normal, ""},
    };
    for (const Case &c : cases) {
        s.PlayerEBU(c.row) = c.ebu;
        const BoxLook look = PlayerBoxLook(s, c.row, c.name);
        EXPECT_EQ(look.colour, c.colour) << c.row << " " << c.ebu;
        EXPECT_EQ(look.tip, c.tip) << c.row << " " << c.ebu;
    }
    // Without the EBU features no colour, but the tip still tells the number.
    s.UseEBU = 0;
    s.PlayerEBU(1) = "";
    EXPECT_EQ(PlayerBoxLook(s, 1, "Peter Lloyd").colour, BoxColour::Normal);
    s.PlayerEBU(1) = "12345";
    EXPECT_EQ(PlayerBoxLook(s, 1, "Peter Lloyd").tip, "ebuno: 12345");
}

}  // namespace
