// The texts the printed results share.
#include "core/value.h"
#include "results/printedtexts.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(PrintedTexts, TableScores)
{
    struct Case {
        Value v;
        QString pattern, zero, expected;
    } cases[] = {
        {Value(), "+#;-#", "Pass", ""},          // no row on the board
        {Value::null(), "+#;-#", "Pass", ""},    // no result entered
        {Value(0), "+#;-#", "Pass", "Pass"},     // passed out
        {Value(0), "+#;-#;0", "0", "0"},         // the cross-IMP table writes it as a number
        {Value(9001), "+#;-#", "Pass", "Ave-"},
        {Value(9002), "+#;-#", "Pass", "Ave"},   // no trailing blank
        {Value(9003), "+#;-#", "Pass", "Ave+"},
        {Value(9101), "+#;-#", "Pass", "W1"},    // a split score, never "+9101"
        {Value(9112), "+#;-#;0", "0", "W12"},
        {Value(2147483647), "+#;-#", "Pass", "W2147474547"},  // the largest a file holds
        {Value(9100 + 4294967296.0), "+#;-#", "Pass", "W4294967296"},  // beyond every whole number
        {Value(9000), "+#;-#", "Pass", ""},      // other codes score as no result
        {Value(9050), "+#;-#", "Pass", ""},
        {Value(420), "+#;-#", "Pass", "+420"},
        {Value(-1370), "+#;-#", "Pass", "-1370"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintedScore(c.v, c.pattern, c.zero), c.expected) << c.v.toText().toStdString();
}

TEST(PrintedTexts, PairNamesAndDates)
{
    SessionState s;
    s.NumPairs = 4;
    s.DimSessionArrays();
    s.PlayerNames(3, 1) = Value("Ann Abbott");
    s.PlayerNames(7, 1) = Value("Ben Baines");
    EXPECT_EQ(PairNamesText(s, 3), "Ann Abbott & Ben Baines");
    EXPECT_EQ(PairNamesText(s, 2), "2");  // no names: known by its number
    EXPECT_EQ(LongDate(QDate(2026, 12, 4)), "December 4, 2026");
    EXPECT_EQ(SplitScoreMark(9107), "W7");
}

TEST(PrintedTexts, CellOutsideAnArrayIsEmpty)
{
    Array2<Value> a;
    a.redim(2, 3);
    a(1, 2) = Value(5);
    EXPECT_EQ(CellOf(a, 1, 2).toDouble(), 5);
    EXPECT_TRUE(CellOf(a, 3, 2).isEmpty());
    EXPECT_TRUE(CellOf(a, -1, 0).isEmpty());
}

TEST(PrintedTexts, PlainFigures)
{
    EXPECT_EQ(PlainText(Value(3)), "3");
    EXPECT_EQ(PlainText(Value(-12)), "-12");
    EXPECT_EQ(PlainText(Value(8.0 / 3)), "2.7");  // an averaged result's IMPs keep to their column
    EXPECT_EQ(PlainText(Value(-1.5)), "-1.5");
    EXPECT_EQ(PlainText(Value()), "");
    EXPECT_EQ(PlainText(Value::null()), "");
}

TEST(PrintedTexts, WeightedRecordText)
{
    SessionState s;
    s.WeightedCount = 1;
    s.Weighted.redim(12, 1);
    s.Weighted(3, 1) = 60;
    s.Weighted(4, 1) = 40;
    s.Weighted(8, 1) = 620;
    s.Weighted(9, 1) = -100;
    EXPECT_EQ(WeightedRecordText(s, Value(9101)), "60% 620 / 40% -100");
    EXPECT_EQ(WeightedRecordText(s, Value(9102)), "W2");  // no such record in this run
    EXPECT_EQ(WeightedRecordText(s, Value(420)), "");
    EXPECT_EQ(WeightedRecordText(s, Value::null()), "");
    EXPECT_TRUE(IsSplitCode(Value(9101)));
    EXPECT_FALSE(IsSplitCode(Value(9003)));
    // No split record stands behind a code that no whole number holds.
    EXPECT_FALSE(IsSplitCode(Value(1e87)));
    EXPECT_EQ(WeightedRecordText(s, Value(1e87)), "");
}
