// The figures of the results, as the window shows them and every page,
// printout and file writes them: a value kept in single precision reads as
// the decimal it stands for, and a figure shown to fewer decimals is rounded
// from that decimal, halves away from zero.
#include "core/value.h"
#include "results/figures.h"

#include <gtest/gtest.h>

TEST(Figures, SinglePrecisionValuesReadAsShown)
{
    float sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 14.24f;  // a total added up board by board in single precision
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {double(142.4f), "142.4"},
        {double(25.9f), "25.9"},
        {double(-7.3f), "-7.3"},
        {double(sum), "142.4"},
        {142.4, "142.4"},
        {2.5, "2.5"},
        {0, "0"},
        {1.0 / 3, "0.333333333333333"},   // a double keeps its digits
        {16777216, "16777216"},           // whole numbers are never cut
        {123456789, "123456789"},
        {-420, "-420"},
        {1e20, "100000000000000000000"},    // more digits than single precision holds
    };
    for (const auto &c : cases)
        EXPECT_EQ(StoredFigureText(c.value), c.text) << c.value;
    EXPECT_EQ(StoredFigureText(Value(double(3.2f))), "3.2");
    EXPECT_EQ(StoredFigureText(Value(QString("Ave+"))), "Ave+");
    EXPECT_EQ(StoredFigureText(Value()), "");
    EXPECT_EQ(StoredFigureText(Value::null()), "");
}

// Values ending in 5 at the shown decimal, many of them just below the half
// in binary (48.35 in single precision is 48.3499985), others just above it
// or exact: each rounds from its decimal, halves away from zero; whole and
// decimal figures alike show the decimals asked for.
TEST(Figures, ShownFiguresRoundTheirDecimal)
{
    const struct {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {double(16.75f), 1, "16.8"},  {double(48.35f), 1, "48.4"},   {double(-11.65f), 1, "-11.7"},
        {double(1.15f), 1, "1.2"},    {double(8.45f), 1, "8.5"},     {double(0.35f), 1, "0.4"},
        {double(24.95f), 1, "25.0"},  {double(-24.95f), 1, "-25.0"}, {double(2.25f), 1, "2.3"},
        {48.35, 1, "48.4"},           {1.005, 2, "1.01"},           {2.675, 2, "2.68"},
        {double(48.355f), 2, "48.36"}, {double(33.335f), 2, "33.34"}, {double(70.005f), 2, "70.01"},
        {double(39.995f), 2, "40.00"}, {double(61.125f), 2, "61.13"}, {double(0.125f), 2, "0.13"},
        {double(12.5f), 0, "13"},     {double(-12.5f), 0, "-13"},    {double(2.5f), 0, "3"},
        {26, 1, "26.0"},              {34.5, 1, "34.5"},             {0, 1, "0.0"},
        {double(-0.04f), 1, "0.0"},   {-0.05, 1, "-0.1"},            {145.95, 2, "145.95"},
        {250, 2, "250.00"},           {-3, 0, "-3"},                 {double(1234.565f), 2, "1234.57"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RoundedFigureText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
        EXPECT_DOUBLE_EQ(RoundedFigure(c.value, c.decimals), QString(c.text).toDouble()) << c.value;
    }
}
