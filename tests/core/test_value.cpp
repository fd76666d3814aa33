// Values of the program's files: numbers read from texts.
#include "core/fieldfile.h"
#include "core/value.h"

#include <gtest/gtest.h>

struct NumericCase {
    const char *text;
    bool numeric;
    double value;
};

TEST(Value, TextsThatReadAsNumbers)
{
    const NumericCase cases[] = {
        {"12", true, 12},   {" -1.5 ", true, -1.5}, {"", false, 0},     {"abc", false, 0},
        {"nan", false, 0},  {"inf", false, 0},      {"-inf", false, 0}, {"1e999", false, 0},
    };
    for (const auto &c : cases) {
        Value v(QString::fromLatin1(c.text));
        EXPECT_EQ(v.isNumeric(), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(v.toDouble(), c.value) << c.text;
    }
    EXPECT_EQ(Value(2.5).toInt(), 2);
    EXPECT_EQ(Value(3.5).toInt(), 4);
    EXPECT_EQ(Value(-2.5).toInt(), -2);
    EXPECT_EQ(Value::null().toText(), "");
}

TEST(Value, NotANumberInAFileIsATypeMismatch)
{
    for (const char *text : {"nan\r\n", "\"nan\"\r\n", "inf\r\n"}) {
        FieldReader r(QString::fromLatin1(text));
        EXPECT_EQ(r.nextInt16(), 0) << text;
        EXPECT_FALSE(r.ok()) << text;
    }
}
