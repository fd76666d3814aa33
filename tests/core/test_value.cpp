// Values of the program's files: numbers read from texts.
#include "core/fieldfile.h"
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

struct NumericCase {
    const char *text;
    bool numeric;
    double value;
};

TEST(Value, TextsThatReadAsNumbers)
{
    // Blanks around a number are accepted. 1e999 is too large for a double and counts as no
    // number, not as infinity.
    const NumericCase cases[] = {
        {"12", true, 12},   {" -1.5 ", true, -1.5}, {"", false, 0},     {"abc", false, 0},
        {"nan", false, 0},  {"inf", false, 0},      {"-inf", false, 0}, {"1e999", false, 0},
    };
    for (const auto &c : cases) {
        Value v(QString::fromLatin1(c.text));
        EXPECT_EQ(v.isNumeric(), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(v.toDouble(), c.value) << c.text;
    }
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Value(2.5).toInt(), 2);
    EXPECT_EQ(Value(3.5).toInt(), 4);
    EXPECT_EQ(Value(-2.5).toInt(), -2);
    EXPECT_EQ(Value::null().toText(), "");
}

TEST(Value, NotANumberInAFileIsATypeMismatch)
{
    // The value comes back as 0 either way, so only ok() tells a mismatch from a real 0 in the
    // file.
    for (const char *text : {"nan\r\n", "\"nan\"\r\n", "inf\r\n"}) {
        FieldReader r(QString::fromLatin1(text));
        EXPECT_EQ(r.nextInt16(), 0) << text;
        EXPECT_FALSE(r.ok()) << text;
    }
}

// Numbers from a file or a typed box can be anything: whole-number
// conversions give a whole number only where an int holds it, and say so
// otherwise, instead of a cast that is undefined beyond that range.
TEST(Value, WholeNumbersOnlyWithinTheRangeOfAnInt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        double n;
        std::optional<int> rounded;
        std::optional<int> truncated;
    };
    // The range applies to the result, not to the input: -2147483648.6 rounds to -2147483649,
    // which no int holds, but truncates to -2147483648, which fits. The lowest int is written as
    // -2147483647 - 1 because 2147483648 itself is no int literal.
    const Case cases[] = {
        {"1e+87", 1e87, std::nullopt, std::nullopt},
        {"-1e+87", -1e87, std::nullopt, std::nullopt},
        {"2147483648", 2147483648.0, std::nullopt, std::nullopt},
        {"-2147483649", -2147483649.0, std::nullopt, std::nullopt},
        {"nan", nan, std::nullopt, std::nullopt},
        {"inf", inf, std::nullopt, std::nullopt},
        {"-inf", -inf, std::nullopt, std::nullopt},
        {"2147483647", 2147483647.0, 2147483647, 2147483647},
        {"-2147483648", -2147483648.0, -2147483647 - 1, -2147483647 - 1},
        {"2147483647.4", 2147483647.4, 2147483647, 2147483647},
        // Halves go to the even neighbour, which here lies beyond the range.
        {"2147483647.5", 2147483647.5, std::nullopt, 2147483647},
        {"2147483646.5", 2147483646.5, 2147483646, 2147483646},
        {"-2147483648.5", -2147483648.5, -2147483647 - 1, -2147483647 - 1},
        {"-2147483648.6", -2147483648.6, std::nullopt, -2147483647 - 1},
        {"-2147483649.5", -2147483649.5, std::nullopt, std::nullopt},
        {"2.5", 2.5, 2, 2},
        {"-3.7", -3.7, -4, -3},
        {"0", 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RoundedWhole(c.n), c.rounded) << c.name;
        EXPECT_EQ(TruncatedWhole(c.n), c.truncated) << c.name;
        EXPECT_EQ(Value(c.n).toWhole(), c.rounded) << c.name;
        // A number beyond an int is no number for toInt(), as a text without one is.
        EXPECT_EQ(Value(c.n).toInt(), c.rounded.value_or(0)) << c.name;
    }
    struct TextCase {
        const char *text;
        std::optional<int> whole;
    };
    const TextCase texts[] = {
        {"1e+87", std::nullopt}, {"-1e+87", std::nullopt}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"2147483647", 2147483647}, {" -2147483648 ", -2147483647 - 1}, {"12.5", 12},
        {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &c : texts) {
        const Value v(QString::fromLatin1(c.text));
        EXPECT_EQ(v.toWhole(), c.whole) << c.text;
        EXPECT_EQ(v.toInt(), c.whole.value_or(0)) << c.text;
    }
    // Here the fraction is cut off towards zero, and a number beyond 16 bits gives the nearer
    // limit instead of nothing: 32768 becomes 32767. A nan has no nearer limit and gives 0.
    const std::pair<double, int> clamped[] = {
        {1e87, 32767},   {-1e87, -32768},   {32768, 32767}, {32767.9, 32767}, {-32768.9, -32768},
        {-3.7, -3},      {12, 12},          {nan, 0},       {inf, 32767},     {-inf, -32768},
    };
    for (const auto &[n, whole] : clamped)
        EXPECT_EQ(Clamped16(n), whole) << n;
    EXPECT_EQ(Value().toWhole(), std::nullopt);
    EXPECT_EQ(Value::null().toWhole(), std::nullopt);
    EXPECT_EQ(Value().toInt(), 0);
}
