// What a printed hand record shows of each board.
#include "hands/handsheet.h"

#include "handstestutil.h"

#include <gtest/gtest.h>

namespace {

DealRecord Figures(std::array<std::array<short, 5>, 4> byPlayer)
{
    DealRecord r;
    for (int p = 0; p < 4; ++p)
        for (int st = 0; st < 5; ++st)
            r.DDTricks[static_cast<std::size_t>(p)][static_cast<std::size_t>(st)] =
                byPlayer[static_cast<std::size_t>(p)][static_cast<std::size_t>(st)];
    return r;
}

}  // namespace

TEST(HandSheet, DiagramOfADeal)
{
    const HandDiagram d = DiagramOf("aaaaaabffffffkkkkkklpppppp");
    EXPECT_EQ(d.SuitCards[0], "AKQJT98765432");  // North's spades
    EXPECT_EQ(d.SuitCards[1], "");
    EXPECT_EQ(d.SuitCards[5], "AKQJT98765432");  // East's hearts
    EXPECT_EQ(d.SuitCards[10], "AKQJT98765432"); // South's diamonds
    EXPECT_EQ(d.SuitCards[15], "AKQJT98765432"); // West's clubs
    EXPECT_EQ(d.HandHCP, (std::array<int, 4>{10, 10, 10, 10}));

    // A board missing from the file: empty suits and no points.
    const HandDiagram none = DiagramOf("");
    EXPECT_EQ(none.HandHCP, (std::array<int, 4>{0, 0, 0, 0}));
    for (const QString &suit : none.SuitCards)
        EXPECT_TRUE(suit.isEmpty());
}

TEST(HandSheet, ShapeTotals)
{
    HandDiagram d;
    // North 4-3-3-3, East 4-4-3-2, South 5-4-2-2 (not balanced), West 7-6-0-0.
    const int shapes[4][4] = {{4, 3, 3, 3}, {4, 4, 3, 2}, {5, 4, 2, 2}, {7, 6, 0, 0}};
    for (int h = 0; h < 4; ++h)
        for (int suit = 0; suit < 4; ++suit)
            d.SuitCards[static_cast<std::size_t>(4 * h + suit)] = QString(shapes[h][suit], 'x');
    d.HandHCP = {12, 10, 8, 10};
    HandTotals t;
    t.add(d);
    t.add(DiagramOf("aaaaaabffffffkkkkkklpppppp"));
    EXPECT_EQ(t.balanced, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(t.longSuits, (std::array<int, 4>{1, 1, 1, 2}));
    EXPECT_EQ(t.voids, (std::array<int, 4>{3, 3, 3, 5}));
    EXPECT_EQ(t.line(), "N E S W | HCP: 11.0  10.0  9.0  10.0 | Bal: 1  1  0  0 | >6: 1  1  1  2 | =1: 0  0  0  0 "
                        "| =0: 3  3  3  5 ");
    EXPECT_EQ(HandTotals().line(), "N E S W | HCP: 0.0  0.0  0.0  0.0 | Bal: 0  0  0  0 | >6: 0  0  0  0 | =1: 0  0 "
                                   " 0  0 | =0: 0  0  0  0 ");
}

TEST(HandSheet, FiguresAsShown)
{
    EXPECT_EQ(DDFigureText(9, false), "9");
    EXPECT_EQ(DDFigureText(6, false), "6");
    EXPECT_EQ(DDFigureText(9, true), "3");
    EXPECT_EQ(DDFigureText(7, true), "1");
    EXPECT_EQ(DDFigureText(6, true), "");
    EXPECT_EQ(DDFigureText(0, true), "");
}

TEST(HandSheet, TheoreticalBest)
{
    // North-South take 9 in notrump and 10 in hearts: four hearts beats three
    // notrump, 420 not vulnerable (board 1) and 620 vulnerable (board 2).
    const DealRecord r = Figures({{{7, 6, 10, 8, 9}, {7, 6, 9, 8, 8}, {6, 7, 3, 5, 4}, {6, 6, 3, 4, 4}}});
    EXPECT_EQ(TheoreticalBest(r, 1, true), 420);
    EXPECT_EQ(TheoreticalBest(r, 2, true), 620);
    EXPECT_EQ(TheoreticalBest(r, 3, true), 420);  // East-West vulnerable
    // East-West make one diamond at most: 70 (board 3, vulnerable: still 70).
    EXPECT_EQ(TheoreticalBest(r, 3, false), 70);
    // Six tricks everywhere: no contract at all.
    EXPECT_EQ(TheoreticalBest(Figures({}), 1, true), std::nullopt);
    EXPECT_EQ(TheoreticalBest(DealRecord{}, 1, false), std::nullopt);
}

TEST(HandSheet, ActualBest)
{
    SessionState s = SessionOf(2, 5);
    EnterRow(s, 1, 1, "4H", "N", "=", 420);
    EnterRow(s, 1, 2, "3NT", "N", "+1", 430);
    EnterRow(s, 1, 3, "", "", "");
    s.TravScore(1, 3, 1) = 9003;  // Ave+ for both sides
    s.TravScore(1, 3, 2) = 9001;
    s.TravScore(1, 4, 1) = 9150;  // a split score
    s.TravScore(1, 4, 2) = 9150;
    EnterRow(s, 1, 5, "4SX", "E", "-2", 300);
    EXPECT_EQ(ActualBest(s, 1, true), 430);
    EXPECT_EQ(ActualBest(s, 1, false), std::nullopt);  // every table went minus for East-West
    EXPECT_EQ(ActualBest(s, 2, true), std::nullopt);
    EXPECT_EQ(ActualBest(s, 9, true), std::nullopt);
}

TEST(HandSheet, BoardsToPrint)
{
    SessionState s = SessionOf(6, 2);
    EnterRow(s, 2, 1, "Pass", "", "", 0);  // a passed-out board was played
    s.TravScore(4, 2, 1) = 9002;           // so was an averaged one
    EXPECT_EQ(BoardsToPrint(s, 1, 8, true), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(BoardsToPrint(s, 1, 8, false), (QList<int>{2, 4}));
    EXPECT_EQ(BoardsToPrint(s, 3, 8, false), (QList<int>{4}));
    EXPECT_TRUE(BoardsToPrint(s, 5, 8, false).isEmpty());
    EXPECT_TRUE(BoardsToPrint(s, 5, 4, true).isEmpty());
}

TEST(HandSheet, DefaultHeading)
{
    SessionState s;
    s.SessionDate = QDate(2024, 5, 7);
    s.NumSessions = 2;
    s.CurSession = 2;
    EXPECT_EQ(DefaultHandsHeading(s, "Northfield"), "NORTHFIELD - session 2 Tuesday 7 May 2024");
    s.NumSessions = 1;
    s.CurSession = 1;
    EXPECT_EQ(DefaultHandsHeading(s, "Northfield"), "NORTHFIELD Tuesday 7 May 2024");
}
