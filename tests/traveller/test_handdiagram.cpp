// The hand panel's diagram of a deal: hands suit by suit, voids, the dealer
// line and the makeable contracts.
#include "traveller/handdiagram.h"
#include "traveller/travellerhooks.h"

#include <gtest/gtest.h>

namespace {

// A deal from the holder of each card 0..51 (spades, hearts, diamonds,
// clubs, ace down; 0 North, 1 East, 2 South, 3 West).
BoardHand Deal(const std::array<int, 52> &holder)
{
    BoardHand h;
    for (int i = 0; i < 26; ++i)
        h.deal += QChar('a' + 4 * holder[2 * i] + holder[2 * i + 1]);
    return h;
}

TEST(HandDiagram, SuitsVoidsAndTheWholeSpadeSuit)
{
    // North holds every spade, East every heart, South every diamond, West
    // every club: each hand has three voids.
    std::array<int, 52> holder{};
    for (int k = 0; k < 52; ++k)
        holder[k] = k / 13;
    const HandDiagram d = DescribeHand(Deal(holder), 1);
    EXPECT_EQ(d.hands[0], "S AKQJT98765432");
    EXPECT_EQ(d.hands[1], "H --");
    EXPECT_EQ(d.hands[3], "C --");
    EXPECT_EQ(d.hands[5], "H AKQJT98765432");
    EXPECT_EQ(d.hands[10], "D AKQJT98765432");
    EXPECT_EQ(d.hands[15], "C AKQJT98765432");
    EXPECT_EQ(d.hands[12], "S --");
}

TEST(HandDiagram, CardsReadFromTheHighest)
{
    // Cards dealt round the table: North gets cards 0, 4, 8, 12 of spades
    // (ace, ten, six, two), listed from the ace down.
    std::array<int, 52> holder{};
    for (int k = 0; k < 52; ++k)
        holder[k] = k % 4;
    const HandDiagram d = DescribeHand(Deal(holder), 1);
    EXPECT_EQ(d.hands[0], "S AT62");
    EXPECT_EQ(d.hands[4], "S K95");
    EXPECT_EQ(d.hands[1], "H J73");   // cards 16, 20, 24
}

TEST(HandDiagram, DealerAndVulnerability)
{
    BoardHand h;
    EXPECT_EQ(DescribeHand(h, 2).dealerLine, "Dealer East, NS vul");
    EXPECT_EQ(DescribeHand(h, 5).dealerLine, "Dealer North, NS vul");
    EXPECT_EQ(DescribeHand(h, 1).dealerLine, "Dealer North, Love all");
    EXPECT_EQ(DescribeHand(h, 16).dealerLine, "Dealer West, EW vul");
}

TEST(HandDiagram, MakeableContracts)
{
    BoardHand h;
    h.tricks[0] = {6, 13, 9, 7, 0};
    h.tricks[3] = {5, 12, 8, 2, 9};
    const HandDiagram d = DescribeHand(h, 1);
    EXPECT_EQ(d.makeable[0][0], "-");
    EXPECT_EQ(d.makeable[0][1], "7");
    EXPECT_EQ(d.makeable[0][2], "3");
    EXPECT_EQ(d.makeable[0][3], "1");
    EXPECT_EQ(d.makeable[0][4], "-");
    EXPECT_EQ(d.makeable[3][4], "3");
}

TEST(HandDiagram, ADamagedDealPlacesWhatItCan)
{
    BoardHand h;
    h.deal = "a?z";  // one good letter, then two that stand for no holders
    const HandDiagram d = DescribeHand(h, 1);
    EXPECT_EQ(d.hands[0], "S AK");
    EXPECT_EQ(d.hands[4], "S --");
}

} // namespace
