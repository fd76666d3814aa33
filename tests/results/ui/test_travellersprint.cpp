// The printed travellers on the recording surface: the columns a session
// needs, the score texts, where results end, the heading and the pages.
#include "core/settingsstore.h"
#include "engine/contractscore.h"
#include "platform/printlayout.h"
#include "printfixture.h"
#include "results/ui/travellersprint.h"

namespace {

// Prints a small session's travellers on a recording surface and compares the recorded texts and
// positions with the column layout left in ModPrint(). Small() builds a session without results, a
// test enters just the scores, texts or points it is about, and print() runs PrintTravellers()
// without a status callback. Positions are checked through columnRight(), which combines the
// recorded margin with the current layout, so it must be called before anything else is printed.
class Travellers : public PrintTest {
protected:
    // `boards` boards of `tables` rows, no result on any row.
    void Small(int boards, int tables, int winners = 1)
    {
        s.NumTables = tables;
        s.NumPairs = 2 * tables;
        s.NumBoards = boards;
        s.NumSets = boards;
        s.BoardsPerRound = 1;
        s.TravRows = tables;
        s.Winners = winners;
        s.ScoreMethod = "Pairs";
        s.SessionTitle = "Tuesday pairs";
        s.SessionDate = QDate(2026, 12, 15);
        SetMethodPrecision(s);
        // The arrays are filled only after this call, with the counts above already set.
        s.DimSessionArrays();
        for (int b = 1; b <= boards; ++b)
            for (int r = 1; r <= tables; ++r) {
                // North-South pairs are numbered from 1 and East-West pairs go on after them: with
                // 3 tables, row 2 is pair 2 against pair 5.
                s.TravPairs(b, r, 1) = r;
                s.TravPairs(b, r, 2) = tables + r;
                s.TravScore(b, r, 1) = Value::null();
                s.TravScore(b, r, 2) = Value::null();
            }
    }
    RecordingPrintSurface &print()
    {
        return record([&] {
            ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
            PrintTravellers(s, ModPrint(), {});
        });
    }
    // The printed right edge of a text and where the named column ends, both
    // from the page's left edge (the first traveller starts at its margin).
    double columnRight(const RecordingPrintSurface &p, const QString &column)
    {
        // The heading of board 1 starts at the margin, while the layout's right edges are measured
        // from that margin, so the two are added.
        const double margin = xOf(p, " BOARD 1");
        return margin + ModPrint().ColumnRight(ModPrint().FindColumn(column));
    }
};

TEST_F(Travellers, ColumnsFollowWhatWasEntered)
{
    Small(2, 3);
    s.TravScore(1, 1, 1) = Value(420);
    s.TravScore(1, 1, 2) = Value(-420);
    auto &scoresOnly = print();
    EXPECT_FALSE(scoresOnly.texts().contains("Contract"));
    EXPECT_FALSE(scoresOnly.texts().contains("By"));
    EXPECT_FALSE(scoresOnly.texts().contains("Lead"));
    // FindColumn() gives 0 for a column that was not laid out; real columns count from 1.
    EXPECT_EQ(ModPrint().FindColumn("Contract"), 0);
    // Kept as a number now, because the next print lays the columns out anew in the same
    // ModPrint().
    const double narrow = ModPrint().ColumnsRight();

    s.TravText(1, 1, 0) = "4S";
    s.TravText(1, 1, 1) = "N";
    s.TravText(1, 1, 2) = "=";
    auto &contracts = print();
    EXPECT_TRUE(contracts.texts().contains("Contract"));
    EXPECT_TRUE(contracts.texts().contains("By"));
    EXPECT_FALSE(contracts.texts().contains("Lead"));
    EXPECT_GT(ModPrint().ColumnsRight(), narrow);

    // The lead is on the last row of board 2, while the contract is on board 1: a single entry
    // anywhere in the session is enough to bring in the column.
    s.TravText(2, 3, 3) = "H4";
    EXPECT_TRUE(print().texts().contains("Lead"));
}

TEST_F(Travellers, ScoreTexts)
{
    Small(1, 4);
    s.TravScore(1, 1, 1) = Value(0);  // passed out
    s.TravScore(1, 1, 2) = Value(0);
    s.TravScore(1, 2, 1) = Value(9003);
    s.TravScore(1, 2, 2) = Value(9001);
    // The same code on both sides, which accounts for the two "Ave" texts counted below.
    s.TravScore(1, 3, 1) = Value(9002);
    s.TravScore(1, 3, 2) = Value(9002);
    s.TravScore(1, 4, 1) = Value(9101);
    s.TravScore(1, 4, 2) = Value(9102);
    auto &p = print();
    // The height of the passed-out row, or -1 when "All" was not printed, which the assertion
    // below turns into a failure.
    const double rowY = [&] {
        for (const auto &op : p.textOps())
            if (op.text == "All")
                return op.y;
        return -1.0;
    }();
    ASSERT_GT(rowY, 0);
    EXPECT_EQ(yOf(p, "Pass"), rowY);
    // A passed-out board reads "All Pass" across two columns, one word ending at the right edge of
    // each.
    EXPECT_EQ(xOf(p, "All", true), columnRight(p, "NS+"));
    EXPECT_EQ(xOf(p, "Pass", true), columnRight(p, "EW+"));
    const QStringList texts = p.texts();
    for (const char *t : {"Ave+", "Ave-", "W1", "W2"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_EQ(texts.count("Ave"), 2);  // "Ave " without its blank
    EXPECT_FALSE(texts.contains("9101"));
}

TEST_F(Travellers, ResultsLineUpOnThePoint)
{
    Small(1, 2);
    // With 2 tables, pairs 1 and 2 sit North-South and pair 3 East-West, so 7 and 5 belong under
    // "MPNS" and 6.5 under "MPEW".
    s.PairBoardResult(1, 1) = Value(7);
    s.PairBoardResult(1, 3) = Value(6.5);
    s.PairBoardResult(1, 2) = Value(5.000001);  // within half a step of 5
    auto &p = print();
    // A whole number ends at "MPNS", and one with a fraction runs on to the end of the column with
    // the dot, so units stand under units.
    EXPECT_EQ(xOf(p, "7", true), columnRight(p, "MPNS"));
    EXPECT_EQ(xOf(p, "6.5", true), columnRight(p, "MPEW."));
    EXPECT_EQ(xOf(p, "5", true), columnRight(p, "MPNS"));
    EXPECT_TRUE(p.texts().contains("MatchPts"));

    s.ScoreMethod = "Aggregate";
    s.PairBoardResult(1, 1) = Value(430);
    auto &aggregate = print();
    // Aggregate points leave no room for a fraction: 430 ends at the dot column's edge.
    EXPECT_EQ(xOf(aggregate, "430", true), columnRight(aggregate, "MPNS."));
    EXPECT_TRUE(aggregate.texts().contains("Points"));
}

TEST_F(Travellers, ButlerDatumAndHeading)
{
    Small(1, 2);
    s.ScoreMethod = "Butler";
    // Both tables' results scored against the datum.
    for (int r = 1; r <= 2; ++r) {
        s.TravScore(1, r, 1) = Value(r == 1 ? 420 : 50);
        s.TravScore(1, r, 2) = Value(r == 1 ? -420 : -50);
        s.TravPoints(1, r, 1) = Value(r == 1 ? 5 : -5);
        s.TravPoints(1, r, 2) = Value(r == 1 ? -5 : 5);
    }
    // The datum is entered here and not worked out from the scores. Against 230, 420 is 190 up and
    // 50 is 180 down, which the IMP scale makes 5 and -5, the points entered above.
    s.ButlerDatum(1, 1) = 230;
    auto &p = print();
    EXPECT_TRUE(p.texts().contains("IMPs   "));
    EXPECT_EQ(xOf(p, "Datum 230", true), columnRight(p, "MPEW."));
    EXPECT_EQ(yOf(p, "Datum 230"), yOf(p, " BOARD 1"));
    // Cross-IMPs are headed as the results window heads them.
    s.ScoreMethod = "Cross-Imp";
    EXPECT_TRUE(print().texts().contains("XIMP"));
    EXPECT_FALSE(print().texts().contains("MatchPts"));
    // A board no result was scored on against a datum (played once) prints none.
    s.ScoreMethod = "Butler";
    // Row 1 keeps its 420, so the board still has a score, but no points on any row.
    s.TravScore(1, 2, 1) = Value::null();
    s.TravScore(1, 2, 2) = Value::null();
    for (int r = 1; r <= 2; ++r)
        s.TravPoints(1, r, 1) = s.TravPoints(1, r, 2) = Value::null();
    s.ButlerDatum(1, 1) = 0;
    for (const QString &t : print().texts())
        EXPECT_FALSE(t.startsWith("Datum")) << t.toStdString();
}

TEST_F(Travellers, TwoWinnersPrintEastWestFromOne)
{
    Small(1, 8, 2);
    s.TravPairs(1, 1, 2) = 9;
    s.TravScore(1, 1, 1) = Value(-100);
    s.TravScore(1, 1, 2) = Value(100);
    s.PairBoardResult(1, 9) = Value(11);
    s.PairBoardResult(1, 1) = Value(3);
    auto &p = print();
    const double y = yOf(p, "11");
    double ewX = -1;
    // North-South pair 1 also prints a "1" on this row. Starting 200 twips past the margin and
    // keeping the last match leads to the East-West column, where pair 9 of 8 tables prints as 9 -
    // 8 = 1. One character is 12 twips wide per point of size.
    for (const auto &op : p.textOps())
        if (op.y == y && op.text == "1" && op.x > xOf(p, " BOARD 1") + 200)
            ewX = op.x + 12 * op.size;
    EXPECT_EQ(ewX, columnRight(p, "EW"));
    EXPECT_EQ(xOf(p, "11", true), columnRight(p, "MPEW"));
}

TEST_F(Travellers, Heading)
{
    struct Case {
        int sections, section, sessions;
        QString title;
        bool sessionLine;
    } cases[] = {
        {1, 1, 1, "Tuesday pairs - December 15, 2026", false},
        {2, 2, 1, "Tuesday pairs - blue Section - December 15, 2026", false},
        {3, 0, 1, "Tuesday pairs - sections combined - December 15, 2026", false},
        {1, 1, 2, "Tuesday pairs - December 15, 2026", true},
    };
    for (const Case &c : cases) {
        Small(1, 2);
        s.NumSections = c.sections;
        s.CurSection = c.section;
        s.SectionName[2] = "blue";
        s.NumSessions = c.sessions;
        // Set to 2 in every case, so that only NumSessions decides whether the "SESSION 2" line
        // appears.
        s.CurSession = 2;
        const QStringList texts = print().texts();
        EXPECT_EQ(texts[0], "TALVIDOR BRIDGE CLUB");
        EXPECT_EQ(texts[1], c.title);
        EXPECT_EQ(texts.contains("SESSION 2"), c.sessionLine);
    }
}

TEST_F(Travellers, BlocksAcrossAndDownThePage)
{
    Small(12, 7);
    auto &p = print();
    // Travellers stand side by side, then the next row starts below them.
    std::vector<std::pair<double, double>> at;
    for (const auto &op : p.textOps())
        if (op.text.startsWith(" BOARD "))
            at.push_back({op.x, op.y});
    ASSERT_EQ(at.size(), 12u);
    EXPECT_EQ(at[1].second, at[0].second);
    EXPECT_GT(at[1].first, at[0].first);
    // Counts the travellers level with the first. The one after them, at[across], opens the next
    // row and must start at the same left edge.
    int across = 1;
    while (across < 12 && at[across].second == at[0].second)
        ++across;
    EXPECT_EQ(at[across].first, at[0].first);
    // A block that does not fit starts a new page, headed by nothing.
    auto &small = record([&] {
        ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
        PrintTravellers(s, ModPrint(), {});
    }, 11000, 4000);
    EXPECT_GT(small.pages(), 1);
    EXPECT_EQ(small.texts().count("TALVIDOR BRIDGE CLUB"), 1);
    // A line of text is taken as 24 twips high per point, so one of size 10 needs 240 twips above
    // the page's lower edge at 4000.
    for (const auto &op : small.textOps())
        EXPECT_LE(op.y + op.size * 24, 4000) << op.text.toStdString();
}

TEST_F(Travellers, StatusLine)
{
    Small(2, 2);
    QStringList shown;
    record([&] {
        ASSERT_TRUE(ModPrint().ChoosePrinter(nullptr));
        PrintTravellers(s, ModPrint(), [&](const QString &t) { shown << t; });
    });
    // One text to start, one for each board in order, and an empty one at the end to clear the
    // line.
    EXPECT_EQ(shown, QStringList({"Printing Travellers", "Board 1", "Board 2", ""}));
}

TEST_F(Travellers, OrientationStoredForTheMenuEntry)
{
    Small(1, 2);
    // Read before anything is stored, so this is the default.
    EXPECT_EQ(StoredTravellerOrientation(), PageOrientation::Portrait);
    SaveSetting(OldAppName, "TeamsOrient", "3", "2");
    EXPECT_EQ(StoredTravellerOrientation(), PageOrientation::Landscape);
    // No orientation is handed over here: PrintTravellers() has to take up the stored one itself.
    auto &p = print();
    EXPECT_EQ(p.orientation(), PageOrientation::Landscape);
}

}  // namespace
