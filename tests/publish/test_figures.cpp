// The figures of the published pages and files: a value kept in single
// precision reads as the results window shows it, any other value keeps the
// digits it has.
#include "core/value.h"
#include "publish/figures.h"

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
        EXPECT_EQ(FigureText(c.value), c.text) << c.value;
    EXPECT_EQ(FigureText(Value(double(3.2f))), "3.2");
    EXPECT_EQ(FigureText(Value(QString("Ave+"))), "Ave+");
    EXPECT_EQ(FigureText(Value()), "");
    EXPECT_EQ(FigureText(Value::null()), "");
}
