// The printed results for one team of the match, on the recording surface.
#include "platform/printlayout.h"
#include "printfixture.h"
#include "results/ui/teamresultsprint.h"

namespace {

// Prints one side's results of a two-team match on a recording surface and checks the recorded
// texts, their places, fonts and sizes. A test fills the session `s` with MakeTeams2(), whose
// argument changes the columns that close a board line and what follows the table, then sets
// HalfShown and calls print(). The columns are read back from ModPrint(), the same object
// PrintTeamResults() draws through, so they belong to the last table laid out and must be read
// before the next print.
class TeamResults : public PrintTest {
protected:
    RecordingPrintSurface &print(int side, double width = 11000, double height = 15500)
    {
        // ASSERT_TRUE needs a function that returns void, and a failure leaves only that function.
        // In the lambda it skips the printing, and print() still returns the surface.
        return record([&] {
            ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
            PrintTeamResults(s, ModPrint(), side);
        }, width, height);
    }
    // Takes the layout's indexes in turn and asks FindColumn() which of the names in `known` lies
    // there, so the list follows the layout and not the order of `known`. Indexes start at 1, and
    // the first right edge of 0 ends the walk. A column that `known` lacks is left out silently,
    // so a new column has to be added there too.
    QStringList columns() const
    {
        QStringList names;
        PrintLayout &l = ModPrint();
        for (int i = 1; l.ColumnRight(i) > 0 || i == 1; ++i) {
            if (l.ColumnRight(i) == 0)
                break;
            for (const QString &n : known)
                if (l.FindColumn(n) == i)
                    names << n;
        }
        return names;
    }
    QStringList known = {"Board", "Contract1", "By1", "Lead1", "Score1", "Contract2", "By2", "Lead2", "Score2",
                         "Contract3", "By3", "Lead3", "Score3", "Contract4", "By4", "Lead4", "Score4",
                         "Imps1", "Imps2", "TotScore", "Total"};
};

TEST_F(TeamResults, ColumnOrderWithTwoTeams)
{
    MakeTeams2(1);  // "Add then IMP" prints nothing after the board table
    s.HalfShown = 1;
    auto &p = print(1);
    EXPECT_EQ(columns(), QStringList({"Board", "Contract1", "By1", "Lead1", "Score1", "Contract3", "By3", "Lead3",
                                      "Score3", "Contract2", "By2", "Lead2", "Score2", "Contract4", "By4", "Lead4",
                                      "Score4", "TotScore", "Total"}));
    EXPECT_EQ(p.orientation(), PageOrientation::Landscape);

    MakeTeams2(0);
    s.HalfShown = 1;
    auto &t4 = print(1);
    // Each team's IMPs follow its two tables; "Total" closes the line.
    const double teamA = xOf(t4, "Team A"), teamB = xOf(t4, "Team B");
    std::vector<double> imps;
    for (const auto &op : t4.textOps())
        if (op.text == "IMPs")
            imps.push_back(op.x);
    // Has to stop the test when it fails, because imps[0] and imps[1] are read below.
    ASSERT_EQ(imps.size(), 3u);
    EXPECT_LT(teamA, imps[0]);
    EXPECT_LT(imps[0], teamB);
    EXPECT_LT(teamB, imps[1]);
}

TEST_F(TeamResults, BodyAtSizeFiveWhenNoSizeFits)
{
    MakeTeams2(0);
    s.HalfShown = 1;
    auto &p = print(1, 11000, 3000);  // landscape: 3000 twips across
    for (const auto &op : p.textOps())
        if (op.text == "Team A" || op.text == "Board" || op.text == "IMPs")
            EXPECT_EQ(op.size, 5) << op.text.toStdString();
    // The summary lays out columns of its own, so finding "Names" at 1 shows that they have
    // replaced the board table's.
    EXPECT_EQ(ModPrint().FindColumn("Names"), 1);  // the team summary still follows
}

TEST_F(TeamResults, ScoresContractsAndSuits)
{
    MakeTeams2(0);
    s.HalfShown = 1;
    auto &p = print(1);
    const QStringList texts = p.texts();
    for (const char *t : {"Pass", "Ave+", "W2", "*", "W2 = 60% -620 / 40% 100"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_EQ(texts.count("W2 = 60% -620 / 40% 100"), 1);  // one line for the record
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains("910")) << t.toStdString();  // a split code never prints as a number
    EXPECT_FALSE(texts.contains("x"));
    // texts() carries no fonts, so the suit is looked for in the operations: the character and the
    // "symbol" font must meet in the same one.
    bool spade = false;
    for (const auto &op : p.textOps())
        spade = spade || (op.text == QString(QChar(0x2660)) && op.font == "symbol");
    EXPECT_TRUE(spade);
}

TEST_F(TeamResults, TitleAndHalves)
{
    struct Case {
        int half;
        QString line2;
        QString firstBoard;
    } cases[] = {{0, "FINAL RESULTS", "1"}, {1, "SESSION 1", "1"}, {2, "SESSION 2", "13"}};
    MakeTeams2(1);
    for (const Case &c : cases) {
        s.HalfShown = c.half;
        auto &p = print(2);
        const QStringList texts = p.texts();
        EXPECT_EQ(texts[0], "Riverside v Hilltop - December 14, 2026");
        EXPECT_EQ(texts[1], c.line2);
        EXPECT_EQ(texts[2], s.T8Captions[0]);
        EXPECT_TRUE(texts[3].startsWith("Hilltop : ")) << texts[3].toStdString();
        EXPECT_TRUE(texts[3].endsWith(" IMP"));
        // The first board line of the first block.
        PrintLayout &l = ModPrint();
        // The table is centred, so half of the width left over comes before the column's own right
        // edge.
        const double boardRight = (p.pageWidth() - l.ColumnsRight()) / 2 + l.ColumnRight(l.FindColumn("Board"));
        QString first;
        for (const auto &op : p.textOps())
            if (first.isEmpty() && op.text != "Board" && op.x + op.text.size() * op.size * 12 == boardRight)
                first = op.text;
        EXPECT_EQ(first, c.firstBoard) << c.half;
    }
}

TEST_F(TeamResults, WhatFollowsTheBoardTable)
{
    MakeTeams2(0);
    s.HalfShown = 1;
    QStringList texts = print(1).texts();
    EXPECT_TRUE(texts.contains("A Abbott & B Baines, A Ellery & B Foster"));
    EXPECT_EQ(texts.last(), "+16");  // the side's total under the team summary
    EXPECT_EQ(texts[texts.size() - 2], "Riverside");

    MakeTeams2(2);
    s.HalfShown = 1;
    // An empty pairing result has to print as "--", which the list below looks for.
    s.PairingImps(1, 2, 1) = Value::null();
    texts = print(1).texts();
    for (const char *t : {"NSA", "EWA", "NSB", "EWB", "AA", "AB", "BA", "BB", "--"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_FALSE(texts.contains("A Abbott & B Baines, A Ellery & B Foster"));
    // Columns NS A, EW A, NS B, EW B: odd slots first.
    PrintLayout &l = ModPrint();
    EXPECT_LT(l.FindColumn("Score3"), l.FindColumn("Score2"));

    MakeTeams2(1);
    s.HalfShown = 1;
    texts = print(1).texts();
    EXPECT_FALSE(texts.contains("NSA"));
    EXPECT_FALSE(texts.contains("A Abbott & B Baines, A Ellery & B Foster"));
    EXPECT_EQ(texts.count("Total"), 2);  // over "TotScore" and "Total"
}

TEST_F(TeamResults, ContractDoublesPrintAsStars)
{
    // Each small "x" at the end becomes one star; a capital "X" stays as it is.
    EXPECT_EQ(PrintedContract("2Hx"), "2H*");
    EXPECT_EQ(PrintedContract("3NTxx"), "3NT**");
    EXPECT_EQ(PrintedContract("4SX"), "4SX");
    EXPECT_EQ(PrintedContract("Pass"), "Pass");
}

}  // namespace
