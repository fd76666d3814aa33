// The text, number and date routines.
#include "core/codec.h"
#include "core/textutil.h"

#include <gtest/gtest.h>

// Runs tables of inputs and expected results through the number, date, wildcard and code page
// routines. Each row is plain data handed to a free function, so rows and tests share no state and
// their order does not matter. The row loops use EXPECT checks, which let the remaining rows run
// after a mismatch, and they stream the input so that the failing row can be told from the
// message. Single checks after a loop cover overloads, optional arguments and limits that do not
// fit the table.
struct ValCase {
    const char *text;
    double value;
};

TEST(TextUtil, ValReadsTheLeadingNumber)
{
    // Blanks, tabs and line feeds are skipped even between digits, so "  1 2 3" gives 123, and
    // reading stops at the first character that cannot continue the number, so "1,000" gives 1. An
    // exponent without digits is dropped: "1e" is 1. Hex of up to four digits is a signed 16-bit
    // value, which makes &HFFFF -1 while &H10000 is 65536.
    const ValCase cases[] = {
        {"", 0},         {"   ", 0},      {"abc", 0},      {"12abc", 12},     {"  1 2 3", 123},
        {"\t4\n2", 42},  {"-3.5", -3.5},  {"+7", 7},       {".5", 0.5},       {"-.5", -0.5},
        {"- 3", -3},     {"--1", 0},      {"1.2.3", 1.2},  {"1,000", 1},      {"1e3", 1000},
        {"1.5D2", 150},  {"2E-1", 0.2},   {"1e", 1},       {"7e+", 7},        {"&HFF", 255},
        {"&hff", 255},   {"&HFFFF", -1},  {"&H7FFF", 32767}, {"&H10000", 65536}, {"&O17", 15},
        {"&17", 15},     {"&H", 0},       {"0012", 12},    {"-0", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// One input has two expected results, because the two rounding functions part only on exact
// halves: 2.5 gives 2 by even and 3 by away, while 2.4 gives 2 by both.
struct RoundCase {
    double x;
    int decimals;
    double even;
    double away;
};

TEST(TextUtil, RoundsHalvesToEvenOrAwayFromZero)
{
    // The double nearest to 2.675 lies slightly below it, yet both functions must give 2.68. They
    // have to round the decimal number as written, not the binary value, or this row fails.
    const RoundCase cases[] = {
        {2.5, 0, 2, 3},      {3.5, 0, 4, 4},       {-2.5, 0, -2, -3},   {-3.5, 0, -4, -4},
        {0.5, 0, 0, 1},      {1.5, 0, 2, 2},       {2.4, 0, 2, 2},      {-2.6, 0, -3, -3},
        {2.675, 2, 2.68, 2.68}, {2.665, 2, 2.66, 2.67}, {1.25, 1, 1.2, 1.3}, {1.35, 1, 1.4, 1.4},
        {-1.25, 1, -1.2, -1.3}, {0, 0, 0, 0},      {1234.5, 0, 1234, 1235},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.x, c.decimals), c.even) << c.x << " to " << c.decimals;
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.x, c.decimals), c.away) << c.x << " to " << c.decimals;
    }
}

// The error field counts only where value is empty; rows that convert carry 0 there and it is not
// compared.
struct IntCase {
    const char *text;
    std::optional<int> value;
    int error;
};

TEST(TextUtil, TextToWholeNumber)
{
    // Unlike Val, the whole text must be a number, so "12abc" and "1 2" fail with 13. A number
    // outside -32768 to 32767 fails with 6. Fractions round half to even: 12.5 gives 12 and 13.5
    // gives 14.
    const IntCase cases[] = {
        {"12", 12, 0},        {" -7 ", -7, 0},     {"12.5", 12, 0},     {"13.5", 14, 0},
        {"-2.5", -2, 0},      {"32767", 32767, 0}, {"-32768", -32768, 0}, {"32768", std::nullopt, 6},
        {"-32769", std::nullopt, 6}, {"", std::nullopt, 13}, {"  ", std::nullopt, 13},
        {"abc", std::nullopt, 13}, {"12abc", std::nullopt, 13}, {"1 2", std::nullopt, 13},
        {"&H10", 16, 0},      {"1e2", 100, 0},     {"-1", -1, 0},       {"+3", 3, 0},
    };
    for (const auto &c : cases) {
        // No row expects -99, so a conversion that fails without setting the error code is caught.
        int error = -99;
        auto v = TextToInt16(QString::fromUtf8(c.text), &error);
        EXPECT_EQ(v, c.value) << c.text;
        if (!c.value) {
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
    // 40000 is too big for the 16-bit conversion but fits here; 3000000000 is past 2147483647 and
    // gives no value.
    EXPECT_EQ(TextToInt32("40000"), 40000);
    EXPECT_FALSE(TextToInt32("3000000000").has_value());
    EXPECT_TRUE(IsNumericText(" 1.5 "));
    EXPECT_FALSE(IsNumericText("1.5x"));
    EXPECT_FALSE(IsNumericText(""));
}

struct FormatCase {
    double n;
    const char *pattern;
    const char *text;
};

TEST(TextUtil, FormatsNumbersWithPatterns)
{
    // Semicolons part the patterns for positive, negative and zero. Without a third part zero
    // takes the first, and "#" prints no digit for it, so 0 with "+#;-#" is a bare "+". Halves
    // round away from zero here: 2.5 with "0" gives "3". A value that rounds to zero loses its
    // sign, as -0.4 does. Digits fill the placeholders across literal text, so 123456 with "000 -
    // 000" gives "123 - 456".
    const FormatCase cases[] = {
        {5, "+#;-#", "+5"},           {-5, "+#;-#", "-5"},          {0, "+#;-#", "+"},
        {0, "+#;-#;0", "0"},          {12, "+#;-#;0", "+12"},       {-3, "+#;-#;0", "-3"},
        {12, " +#; -#; 0", " +12"},   {-12, " +#; -#; 0", " -12"},  {0, " +#; -#; 0", " 0"},
        {3.4, "0", "3"},              {2.5, "0", "3"},              {-2.5, "0", "-3"},
        {-0.4, "0", "0"},             {0.25, "0.0", "0.3"},         {12, "0.0", "12.0"},
        {-1.25, "0.0", "-1.3"},       {0.5, "#.0", ".5"},           {7, "00", "07"},
        {123, "00", "123"},           {2.5, "0.00", "2.50"},        {0.456, "0%", "46%"},
        {1234567, "#,##0", "1,234,567"}, {123456, "000 - 000", "123 - 456"}, {5, "+0000", "+0005"},
        {3, "0.", "3."},              {1, "#.##", "1."},            {1.5, "#.##", "1.5"},
        {0.0004, "0.000", "0.000"},   {1.5, "", "1.5"},             {-1.25, "", "-1.25"},
        {99.95, "0.0", "100.0"},      {5, "\"Pair \"0", "Pair 5"},  {0, "#", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatNumber(c.n, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.n << " with " << c.pattern;
}

TEST(TextUtil, GeneralFormatAndPrintedNumbers)
{
    EXPECT_EQ(FormatGeneralNumber(3), "3");
    EXPECT_EQ(FormatGeneralNumber(0.5), "0.5");
    EXPECT_EQ(FormatGeneralNumber(-1.25), "-1.25");
    // Fifteen significant digits are kept.
    EXPECT_EQ(FormatGeneralNumber(1.0 / 3), "0.333333333333333");
    // A number that is not negative has a blank where the minus sign would stand, and a blank
    // follows either kind.
    EXPECT_EQ(PrintNumber(24), " 24 ");
    EXPECT_EQ(PrintNumber(-3), "-3 ");
    EXPECT_EQ(PrintNumber(0), " 0 ");
}

struct DateCase {
    QDateTime when;
    const char *pattern;
    const char *text;
};

TEST(TextUtil, FormatsDatesWithEnglishNames)
{
    const QDateTime monday(QDate(2026, 12, 14), QTime(14, 5, 9));
    const QDateTime may(QDate(2024, 5, 4), QTime(9, 7, 3));
    // "mm" means the month except after the hours, where it means minutes: "mmdd" gives "1214" but
    // "hh:mm" gives "14:05". "nn" is minutes in either place.
    const DateCase cases[] = {
        {monday, "dd/mm/yy", "14/12/26"},
        {monday, "dddd dd mmmm yyyy", "Monday 14 December 2026"},
        {monday, "mmmm d, yyyy", "December 14, 2026"},
        {monday, "dddd dd mmm yyyy", "Monday 14 Dec 2026"},
        {monday, "yyyy-mm-dd", "2026-12-14"},
        {monday, "hh:nn:ss", "14:05:09"},
        {monday, "hh:mm", "14:05"},
        {monday, "mmdd", "1214"},
        {monday, "ddd", "Mon"},
        {may, "d/m/yyyy", "4/5/2024"},
        {may, "dd/mm/yy", "04/05/24"},
        {may, "dddd dd mmmm", "Saturday 04 May"},
        {may, "h:nn", "9:07"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDate(c.when, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
    EXPECT_EQ(FormatDate(QDate(2000, 1, 1), "dddd"), "Saturday");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthName(m, true), MonthName(m).left(3));
    // DayName ends its week with Sunday as 7, while WeekdayFromSunday starts with Sunday as 1.
    // Passing a result of the second to the first would name Saturday, 7, as Sunday.
    EXPECT_EQ(DayName(7), "Sunday");
    EXPECT_EQ(WeekdayFromSunday(QDate(2026, 12, 13)), 1);  // a Sunday
    EXPECT_EQ(WeekdayFromSunday(QDate(2026, 12, 14)), 2);
    EXPECT_EQ(WeekdayFromSunday(QDate(2026, 12, 19)), 7);  // a Saturday
    // A month number out of range gives empty text.
    EXPECT_EQ(MonthName(13), "");
}

TEST(TextUtil, ReadsDatesAndTimes)
{
    EXPECT_EQ(TextToDate("01/01/1900"), QDate(1900, 1, 1));
    // Dates are read day first. A two-digit year falls in either century: 26 becomes 2026, but 45
    // becomes 1945.
    EXPECT_EQ(TextToDate("14/12/26"), QDate(2026, 12, 14));
    EXPECT_EQ(TextToDate("14/12/45"), QDate(1945, 12, 14));
    EXPECT_EQ(TextToDate("4/5/2024"), QDate(2024, 5, 4));
    EXPECT_EQ(TextToDate("2024-05-14"), QDate(2024, 5, 14));
    EXPECT_EQ(TextToDate("14/12/2026 10:00:00"), QDate(2026, 12, 14));
    // A day the month does not have is refused, not carried over into March.
    EXPECT_FALSE(TextToDate("31/02/2024").has_value());
    EXPECT_FALSE(TextToDate("abc").has_value());
    EXPECT_FALSE(TextToDate("").has_value());

    EXPECT_EQ(TextToTime("12:00"), QTime(12, 0));
    EXPECT_EQ(TextToTime("09:30:15"), QTime(9, 30, 15));
    EXPECT_EQ(TextToTime("1:05 PM"), QTime(13, 5));
    EXPECT_EQ(TextToTime("12:00 AM"), QTime(0, 0));
    // A date in front of the time is passed over.
    EXPECT_EQ(TextToTime("30/12/1899 18:30:00"), QTime(18, 30));
    EXPECT_FALSE(TextToTime("25:00").has_value());
    EXPECT_FALSE(TextToTime("noon").has_value());
    EXPECT_FALSE(TextToTime("").has_value());
    EXPECT_EQ(TimeText(QTime(14, 5, 9)), "14:05:09");
}

struct LikeCase {
    const char *text;
    const char *pattern;
    bool matches;
};

TEST(TextUtil, WildcardMatcher)
{
    // "#" stands for one digit, so "MITCH.10" fails "*.1##" for want of a second digit after the
    // 1. Brackets make a wildcard literal, as in "a[*]b", and a bracket that is never closed
    // matches itself. In "m*iss*ppi" the first star covers nothing and the second covers "issi".
    // Case counts unless the third argument is false.
    const LikeCase cases[] = {
        {"abc", "a*", true},         {"abc", "*c", true},          {"abc", "a?c", true},
        {"abc", "a?", false},        {"a1c", "a#c", true},         {"abc", "a#c", false},
        {"b", "[a-c]", true},        {"d", "[a-c]", false},        {"d", "[!a-c]", true},
        {"b", "[!a-c]", false},      {"", "*", true},              {"", "?", false},
        {"", "", true},              {"a", "", false},             {"ABC", "abc", false},
        {"a*b", "a[*]b", true},      {"axb", "a[*]b", false},      {"x", "[xyz]", true},
        {"k", "[a-cx-z]", false},    {"y", "[a-cx-z]", true},      {"aXb", "a[!x]b", true},
        {"mississippi", "m*iss*ppi", true}, {"abc", "abc*", true}, {"ab", "abc*", false},
        {"HOWELLF.108", "HOWELL*.1##", true}, {"MITCH.10", "*.1##", false}, {"a[b", "a[b", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
            << c.text << " like " << c.pattern;
    // Ignoring case applies inside a bracket range too: "B" falls in [a-c].
    EXPECT_TRUE(MatchesLike("ABC", "a[a-c]c", false));
    EXPECT_TRUE(MatchesLike("Howellf.108", "HOWELL*", false));
}

// A control character is what Unicode calls one: the codes 0 to 31, DEL
// (127) and 128 to 159. Each goes, wherever it stands; every other character
// stays.
TEST(TextUtil, ControlCharactersAreUnicodesOwn)
{
    // The counter is wider than 16 bits so that it can pass 0xFFFF; a char16_t would wrap to 0 and
    // the loop would not end.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        // Half of a surrogate pair is not a character by itself.
        if (c.isSurrogate())
            continue;
        const bool control = c.category() == QChar::Other_Control;
        // The character stands at the start, in the middle and at the end, so a routine that only
        // trims the ends would fail.
        const QString text = QString(c) + "a" + c + "b" + c;
        EXPECT_EQ(WithoutControlCharacters(text), control ? QString("ab") : text) << std::hex << unsigned(u);
        // Stopping at the first failure avoids a flood of up to 65,000 messages.
        if (HasFailure())
            return;
    }
    // In text read from a file of the code page, the byte 127 and the five
    // bytes the code page leaves unassigned.
    EXPECT_EQ(WithoutControlCharacters(DecodeText("A\x7f" "B\x81\x8d\x8f\x90\x9d" "C\x80\x9f")),
              QString::fromUtf16(u"ABC\u20ac\u0178"));
}

struct CodeCase {
    unsigned char byte;
    char16_t unicode;
};

TEST(Codec, MapsTheWindowsCodePage)
{
    // Bytes the code page leaves unassigned, such as 0x81, map to the code of the same number, so
    // they survive decoding and encoding again.
    const CodeCase cases[] = {
        {0x41, u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x85, 0x2026}, {0x8D, 0x008D},
        {0x8F, 0x008F},  {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x9D, 0x009D},
        {0x9F, 0x0178},  {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const auto &c : cases) {
        // Giving a count keeps the byte 0x00 as one byte; built from a C string it would be empty.
        QByteArray b(1, static_cast<char>(c.byte));
        EXPECT_EQ(DecodeText(b), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(EncodeText(QString(QChar(c.unicode))), b) << int(c.byte);
    }
    EXPECT_EQ(EncodeText(QString()), QByteArray());
    // A letter outside the code page becomes "?", so encoding such text cannot be undone.
    EXPECT_EQ(EncodeText(QString::fromUtf8("Ł")), QByteArray("?"));
}
